// Nothing a screen draws reaches over the frames of its windows: a monad's
// list of teachings, however long.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/monad_catalog.h"
#include "combatants/party.h"
#include "menu/monad_screen.h"
#include "menu/party_menu.h"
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
    Character& member(int i) { return *ctx().data.party.members[static_cast<size_t>(i)]; }
    void command(int index) {
        for (int i = 0; i < index; ++i) driver().press({Key::Down});
        driver().press({Key::Z});
    }
};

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
