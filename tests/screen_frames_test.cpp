// Nothing a screen draws reaches over the frames of its windows: the status
// screen's standing picture, the faces of the save slots and a monad's list
// of teachings, whatever they hold.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/monad_catalog.h"
#include "rules/party.h"
#include "scenes/menu/monad_screen.h"
#include "scenes/menu/party_menu.h"
#include "rules/save_store.h"
#include "town_scene_driver.h"

namespace bw {

namespace {

using pf::Key;

struct Rect {
    int x1, y1, x2, y2;
};

// The canvas pixels of a rectangle, row by row.
std::vector<unsigned> pixelsOf(const Rect& r) {
    std::vector<unsigned> out;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) out.push_back(pf::headless::pixel(x, y));
    return out;
}

// The four 16 px bands of a window's frame.
std::vector<Rect> frameOf(int x, int y, int columns, int rows) {
    const int x2 = x + 16 * columns, y2 = y + 16 * rows;
    return {{x, y, x2, y + 16}, {x, y2 - 16, x2, y2}, {x, y, x + 16, y2}, {x2 - 16, y, x2, y2}};
}

std::vector<std::vector<unsigned>> framePixels(const std::vector<Rect>& bands) {
    std::vector<std::vector<unsigned>> out;
    for (const Rect& band : bands) out.push_back(pixelsOf(band));
    return out;
}

class ScreenFrames : public SceneTest<OverlayDataDirTest> {
protected:
    Menu& menu() { return driver().scene<Menu>(kSceneMenu); }
    GameContext& ctx() { return driver().ctx(); }
    PartyMember& member(int i) { return *ctx().data.party.members[static_cast<size_t>(i)]; }
    void command(int index) {
        for (int i = 0; i < index; ++i) driver().press({Key::Down});
        driver().press({Key::Z});
    }
};

TEST_F(ScreenFrames, TheStatusPictureStaysInsideTheWindow) {
    driver().open(kSceneMenu);
    command(0);                // ステータス
    driver().press({Key::Z});  // the first member
    ASSERT_EQ(menu().subState(), Menu::kMemberChosen);
    const std::vector<Rect> frame = frameOf(160, 0, 30, 30);
    member(0).characterNumber = -1;  // no picture
    driver().frames(1);
    const auto bare = framePixels(frame);
    for (int n = 0; n < kPlayableCharacters; ++n) {
        SCOPED_TRACE("character " + std::to_string(n));
        member(0).characterNumber = n;
        driver().frames(1);
        EXPECT_EQ(framePixels(frame), bare) << "the frame is as it was without the picture";

        // And the picture is whole: drawn alone where the screen puts it,
        // nothing of it lies on the frame or beyond.
        pf::clearScreen();
        const int picture = ctx().memberPictures.standing(n);
        ASSERT_NE(picture, -1);
        pf::drawImageRotated(StatusScreen::kPictureX, StatusScreen::kPictureY, 1.0, 0.0, picture, true);
        for (const Rect& band : frame) {
            const std::vector<unsigned> px = pixelsOf(band);
            EXPECT_EQ(std::count(px.begin(), px.end(), 0u), static_cast<long>(px.size()))
                << "band at " << band.x1 << "," << band.y1;
        }
        int w = 0, h = 0;
        pf::getImageSize(picture, &w, &h);
        EXPECT_GE(StatusScreen::kPictureY - h / 2, -16) << "nothing above the screen either";
    }
}

TEST_F(ScreenFrames, TheSlotIconsStayInsideTheirSlots) {
    PartyRecord& party = ctx().data.party;
    driver().open(kSceneMenu);
    command(4);  // セーブ, with no slot files yet
    ASSERT_EQ(menu().mode(), Menu::kSave);
    driver().frames(1);
    std::vector<Rect> frames;
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (const Rect& band : frameOf(0, 48 + 144 * slot, 40, 9)) frames.push_back(band);
    const auto empty = framePixels(frames);
    driver().press({Key::X});

    // A party of four in every slot, every character somewhere.
    for (int number : {2, 3}) addMemberFromFile("data/chara/chara0" + std::to_string(number) + ".csv", party, ctx().data.growth);
    ASSERT_EQ(party.count(), 4);
    const int slots[kSlotCount][4] = {{0, 1, 2, 3}, {4, 3, 2, 1}, {2, 4, 0, 1}};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int m = 0; m < 4; ++m) member(m).characterNumber = slots[slot][m];
        ASSERT_TRUE(saveSlot(ctx(), slot));
    }
    driver().press({Key::Z});  // セーブ again, on the slot saved last
    driver().press({Key::Down});
    ASSERT_EQ(menu().mode(), Menu::kSave);
    ASSERT_EQ(menu().subCursor(), 0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int m = 0; m < 4; ++m) EXPECT_EQ(readSlotViews()[static_cast<size_t>(slot)].members[static_cast<size_t>(m)], slots[slot][m]);
    }
    EXPECT_EQ(framePixels(frames), empty) << "the icons leave every slot's frame as it was";

    // Each icon shows the whole head: nothing of it touches the icon's top
    // or sides, where hair would be cut off.
    for (int n = 0; n < kPlayableCharacters; ++n) {
        SCOPED_TRACE("character " + std::to_string(n));
        const int icon = ctx().memberPictures.slotIcon(n);
        int w = 0, h = 0;
        ASSERT_TRUE(pf::getImageSize(icon, &w, &h));
        pf::clearScreen();
        pf::drawImage(0, 0, icon, true);
        for (const Rect& edge : {Rect{0, 0, w, 1}, Rect{0, 0, 1, h}, Rect{w - 1, 0, w, h}}) {
            const std::vector<unsigned> px = pixelsOf(edge);
            EXPECT_EQ(std::count(px.begin(), px.end(), 0u), static_cast<long>(px.size()))
                << "edge at " << edge.x1 << "," << edge.y1;
        }
    }
}

class MonadTeachings : public ScreenFrames {
protected:
    // A monad file under data/monad/ with `teachings` teaching lines.
    static std::string writeMonad(const std::string& name, int id, int teachings) {
        overlay("data/monad");
        std::string text = "name,description,id\n" + name + ",fixture," + std::to_string(id) + "\nskill,level\n";
        for (int i = 0; i < teachings; ++i) text += std::to_string(1 + i % 3) + "," + std::to_string(10 + i) + "\n";
        const std::string path = "data/monad/" + name + ".csv";
        writeFile("Brasswillow/" + path, text);
        return path;
    }
};

TEST_F(MonadTeachings, RowsShareTheWindowWhenMoreThanSevenMustFit) {
    // Seven rows stand 30 px apart from y 185; more come closer, the last
    // one always ending above the frame (y 384) and none over another.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(teachingRowY(i, 7), 185 + 30 * i);
    EXPECT_EQ(teachingRowY(0, 1), 185);
    for (int count : {7, 8, 12}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(teachingRowY(0, count), 185);
        EXPECT_LE(teachingRowY(count - 1, count) + 16, 384);
        for (int i = 1; i < count; ++i) EXPECT_GE(teachingRowY(i, count) - teachingRowY(i - 1, count), 16);
    }
}

TEST_F(MonadTeachings, EveryTeachingIsDrawnInsideTheWindow) {
    driver().open(kSceneMenu);
    MonadCatalog& monads = ctx().data.party.monads;
    struct Case {
        int id;
        int lines;   // teaching lines in the file
        int shown;   // teachings read
    };
    const Case cases[] = {{71, 1, 1}, {77, 7, 7}, {78, 8, 8}, {80, 10, 8}};
    for (const Case& c : cases) monads.load(writeMonad("fx" + std::to_string(c.id), c.id, c.lines));
    member(0).level = 99;  // every skill named
    command(3);                // モナド
    driver().press({Key::Z});  // the first member
    ASSERT_EQ(menu().subState(), Menu::kMemberChosen);
    const Rect teachings{416, 160, 624, 384};
    const std::vector<Rect> frame = frameOf(400, 144, 15, 16);
    std::vector<std::vector<unsigned>> bare;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ASSERT_EQ(monads.findById(c.id)->teachingCount, c.shown);
        member(0).equippedMonad = c.id;
        driver().frames(1);
        if (bare.empty()) bare = framePixels(frame);
        EXPECT_EQ(framePixels(frame), bare) << "the frame is as it was with one teaching";
        // The last row's level ("1" + its number) is drawn inside the window.
        const int lastY = teachingRowY(c.shown - 1, c.shown);
        const std::vector<unsigned> level = pixelsOf({600, lastY, 624, lastY + 16});
        EXPECT_TRUE(std::any_of(level.begin(), level.end(), [](unsigned p) { return (p & 0xC0C0C0) == 0xC0C0C0; }))
            << "white text there";
        EXPECT_LT(lastY + 16, teachings.y2);
    }
}

}  // namespace

}  // namespace bw
