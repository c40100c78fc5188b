// The slot screen in the party menu's save mode, and its display of long
// play times.
#include <filesystem>
#include <initializer_list>

#include <gtest/gtest.h>

#include "combatants/party.h"
#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "story/save_slots.h"
#include "test_support.h"

namespace bw {

namespace {

constexpr int kMenuScene = 2;
constexpr int kMenuSaveMode = 5;

class SlotScreen : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::filesystem::create_directory_symlink(std::filesystem::path(BRASSWILLOW_GAME_DIR) / "Brasswillow",
                                                  "Brasswillow");
        saved_ = systemFile();
        systemFile().decideButton = 0;
        slots().resetGameData();
        slots().setUpNewGame();
        slots().popupShown = false;
    }
    void TearDown() override {
        slots().resetGameData();
        slots().popupShown = false;
        systemFile() = saved_;
        ScratchDirTest::TearDown();
    }
    static SaveSlots& slots() { return saveSlots(); }

    // One frame of the save screen with these keys down (after a frame
    // without keys, so every key counts as a new press).
    void frame(std::initializer_list<int> down) {
        char none[256] = {};
        keyCounters().refresh(none);
        char keys[256] = {};
        for (int k : down) keys[k] = 1;
        keyCounters().refresh(keys);
        slots().slotScreenInput(cursor_, scene_, mode_, cursor_);
    }

    int cursor_ = 0;
    int scene_ = kMenuScene;
    int mode_ = kMenuSaveMode;
    SystemFile saved_;
};

TEST_F(SlotScreen, SavingTwiceNeedsDecideCloseDecide) {
    frame({pf::kKeyDown});
    EXPECT_EQ(cursor_, 1);
    frame({pf::kKeyZ});
    EXPECT_TRUE(std::filesystem::exists("Slot2.bin"));
    EXPECT_TRUE(slots().popupShown);
    EXPECT_EQ(slots().popupWindow.lines[0], std::string("セーブできました"));
    EXPECT_EQ(slots().lastSlot, 1);
    frame({pf::kKeyDown});
    EXPECT_EQ(cursor_, 1) << "the cursor stays while the popup is shown";
    frame({pf::kKeyX});
    EXPECT_EQ(mode_, kMenuSaveMode) << "X does not leave while the popup is shown";

    std::filesystem::remove("Slot2.bin");
    frame({pf::kKeyZ});  // closes the popup
    EXPECT_FALSE(slots().popupShown);
    EXPECT_FALSE(std::filesystem::exists("Slot2.bin"));
    frame({pf::kKeyZ});  // saves again
    EXPECT_TRUE(std::filesystem::exists("Slot2.bin"));

    frame({pf::kKeyZ});
    frame({pf::kKeyX});
    EXPECT_EQ(mode_, 0) << "back to the menu";
    EXPECT_EQ(cursor_, 0);
}

TEST_F(SlotScreen, AFailedSaveSaysSo) {
    std::filesystem::create_directory("Slot1.bin.tmp");  // the save cannot be written
    frame({pf::kKeyZ});
    EXPECT_TRUE(slots().popupShown);
    EXPECT_EQ(slots().popupWindow.lines[0], std::string("セーブできません"));
}

TEST_F(SlotScreen, PlayTimesBeyondNinetyNineHoursShowAsTheMaximum) {
    slots().slotHours = {100, 99, 5};
    slots().slotMinutes = {1, 30, 6};
    slots().slotSeconds = {2, 40, 7};
    slots().slotScreenDraw(0, kMenuScene, kMenuSaveMode);
    EXPECT_EQ(slots().slotHours, (std::array<int, 3>{99, 99, 5}));
    EXPECT_EQ(slots().slotMinutes, (std::array<int, 3>{59, 30, 6}));
    EXPECT_EQ(slots().slotSeconds, (std::array<int, 3>{59, 40, 7}));
}

}  // namespace

}  // namespace bw
