// The slot screen in the party menu's save mode, and its display of long
// play times.
#include <filesystem>
#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "rules/save_store.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"
#include "scenes/shared/slot_screen.h"
#include "test_support.h"

namespace bw {

namespace {

using pf::Key;

class SaveScreen : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ctx = std::make_unique<GameContext>();
        setUpNewGame(*ctx);
        screen = std::make_unique<SlotScreen>(*ctx, ctx->input, ctx->skin, ctx->memberPictures, SlotScreen::Mode::Save);
        screen->open();
    }

    // One frame of the save screen with these keys down (after a frame
    // without keys, so every key counts as a new press).
    SlotScreen::Outcome frame(std::initializer_list<Key> down) {
        ctx->input.refresh({});
        pf::KeyStates keys{};
        for (Key k : down) keys[static_cast<size_t>(k)] = true;
        ctx->input.refresh(keys);
        return screen->update();
    }

    // The pixels of a rectangle of the canvas.
    static std::vector<unsigned> region(int x1, int y1, int x2, int y2) {
        std::vector<unsigned> pixels;
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y) pixels.push_back(pf::headless::pixel(x, y));
        return pixels;
    }

    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<SlotScreen> screen;
};

TEST_F(SaveScreen, SavingTwiceNeedsDecideCloseDecide) {
    frame({Key::Down});
    EXPECT_EQ(screen->cursor(), 1);
    frame({Key::Z});
    EXPECT_TRUE(std::filesystem::exists("Slot2.bin"));
    EXPECT_TRUE(screen->popupShown());
    EXPECT_EQ(ctx->data.lastSlot, 1);
    frame({Key::Down});
    EXPECT_EQ(screen->cursor(), 1) << "the cursor stays while the popup is shown";
    EXPECT_EQ(frame({Key::X}), SlotScreen::Outcome::Open) << "X does not leave while the popup is shown";

    std::filesystem::remove("Slot2.bin");
    frame({Key::Z});  // closes the popup
    EXPECT_FALSE(screen->popupShown());
    EXPECT_FALSE(std::filesystem::exists("Slot2.bin"));
    frame({Key::Z});  // saves again
    EXPECT_TRUE(std::filesystem::exists("Slot2.bin"));

    frame({Key::Z});
    EXPECT_EQ(frame({Key::X}), SlotScreen::Outcome::Closed) << "back to the menu";
}

TEST_F(SaveScreen, SaysWhetherTheSaveWasWritten) {
    std::filesystem::create_directory("Slot1.bin.tmp");  // the save cannot be written
    frame({Key::Z});
    EXPECT_TRUE(screen->popupShown());
    screen->draw();
    // The last of the popup's eight characters: ん or た.
    const auto failed = region(290, 178, 310, 200);
    frame({Key::Z});
    std::filesystem::remove("Slot1.bin.tmp");
    frame({Key::Z});
    screen->draw();
    EXPECT_NE(region(290, 178, 310, 200), failed) << "「セーブできません」 and 「セーブできました」 differ";
}

TEST_F(SaveScreen, PlayTimesBeyondNinetyNineHoursShowAsTheMaximum) {
    auto drawnTime = [&](int64_t seconds) {
        ctx->data.playSeconds = static_cast<double>(seconds);
        ctx->data.clockStart = pf::wallClockSeconds();
        EXPECT_TRUE(saveSlot(*ctx, 0));
        screen->open();
        pf::clearScreen();
        screen->draw();
        return region(30, 144, 110, 162);
    };
    const auto most = drawnTime(99 * 3600 + 59 * 60 + 59);
    EXPECT_EQ(drawnTime(100 * 3600 + 61), most);
    EXPECT_NE(drawnTime(5 * 3600), most);
}

}  // namespace

}  // namespace bw
