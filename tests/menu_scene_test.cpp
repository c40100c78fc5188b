// The party menu played with keys: items and skills used on members,
// monads equipped (the help entry, the member who keeps his own), saving and
// loading back into the same place, and closing the menu.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "scenes/menu/monad_screen.h"
#include "scenes/menu/party_menu.h"
#include "rules/save_store.h"
#include "town_scene_driver.h"

namespace bw {

namespace {

using pf::Key;

// Plays the party menu with key presses and compares both the menu's own state (mode, sub-state,
// cursors, popup) and the game data behind it. A test opens the menu, walks from the command list
// into one command, and reads members, items and monads straight from the driver's context, which
// the menu works on too. That shared data is also edited between presses to set up the next case.
// A press starts from the cursor and sub-state left by the one before, so steps cannot be
// reordered freely.
class MenuScene : public SceneTest<GameDirTest> {
protected:
    Menu& menu() { return driver().scene<Menu>(kSceneMenu); }
    GameData& data() { return driver().ctx().data; }
    PartyMember& member(int i) { return *data().party.members[static_cast<size_t>(i)]; }
    // Opens the menu on the first game, as the field does.
    void openMenu() { driver().open(kSceneMenu); }
    // From the command list, the command at `index`.
    void command(int index) {
        // Counts Downs from the first command, so it reaches `index` only while the main cursor
        // still stands there, as it does right after opening.
        for (int i = 0; i < index; ++i) driver().press({Key::Down});
        driver().press({Key::Z});
    }
};

TEST_F(MenuScene, ItemsAreUsedOnTheChosenMember) {
    openMenu();
    // The request reads 2 with the menu open and 3 once closing has begun, as the closing test
    // shows.
    ASSERT_EQ(driver().ctx().state.fieldEvent.menuRequest, 2);
    member(1).hp = 10;
    member(0).dead = 1;
    member(0).hp = 0;
    command(2);  // アイテム
    ASSERT_EQ(menu().mode(), Menu::kItems);

    driver().press({Key::Z});  // ヤナギの葉薬 x5: 50 HP
    ASSERT_EQ(menu().subState(), Menu::kChoosingTarget);
    EXPECT_EQ(menu().chosenMember(), Menu::kItemUser);
    EXPECT_EQ(menu().subCursor(), 0) << "the member cursor starts on the first member";
    driver().pressEach({Key::Down, Key::Z});
    EXPECT_EQ(member(1).hp, 60);
    EXPECT_EQ(data().inventory.items[0].count, 4);
    // The member choice stays open after a use, so Z alone repeats the item on the same member: 60
    // + 50 = 110, or the maximum if that is lower.
    driver().press({Key::Z});
    EXPECT_EQ(member(1).hp, std::min(110, member(1).maxHp)) << "the same item again";

    // The last 蘇りの羽根 brings the fallen leader back; its empty entry
    // stays listed until the member choice is left.
    driver().press({Key::X});
    ASSERT_EQ(menu().subState(), Menu::kNoMember);
    driver().pressEach({Key::Down, Key::Down, Key::Z});
    ASSERT_EQ(menu().chosenIndex(), 2);
    // The member cursor is back on the first member although it last stood on member 1, so a
    // single Z reaches the fallen leader.
    driver().press({Key::Z});
    EXPECT_EQ(member(0).dead, 0);
    EXPECT_EQ(member(0).hp, member(0).maxHp / 2);
    EXPECT_EQ(data().inventory.items.size(), 3u);
    // With the entry erased at once the list would hold two entries, and the chosen index 2 would
    // point past its end.
    EXPECT_EQ(data().inventory.items[2].count, 0);
    driver().press({Key::X});
    EXPECT_EQ(data().inventory.items.size(), 2u);
    EXPECT_EQ(menu().mode(), Menu::kItems);
    driver().press({Key::X});
    EXPECT_EQ(menu().mode(), Menu::kCommands);
}

TEST_F(MenuScene, SkillsAreUsedByLivingMembersWithTheMp) {
    openMenu();
    member(0).skills = {0};  // nothing listed besides the first skill
    command(1);              // スキル
    driver().pressEach({Key::Z, Key::Down, Key::Z});
    EXPECT_EQ(menu().subState(), Menu::kMemberChosen) << "an empty list offers nothing";
    EXPECT_EQ(menu().subCursor(), 0);
    driver().press({Key::X});
    ASSERT_EQ(menu().subState(), Menu::kChoosingMember);
    ASSERT_EQ(menu().subCursor(), 0);
    // Set only now, because the empty-list step above needed a leader who could still be chosen.
    member(0).dead = 1;
    member(0).hp = 0;
    driver().press({Key::Z});
    EXPECT_EQ(menu().subState(), Menu::kChoosingMember) << "a fallen member uses no skill";
    driver().pressEach({Key::Down, Key::Z});  // トート: ヒール, ホーリー
    ASSERT_EQ(menu().subState(), Menu::kMemberChosen);
    EXPECT_EQ(menu().chosenMember(), 1);
    driver().pressEach({Key::Down, Key::Z});
    EXPECT_EQ(menu().subState(), Menu::kMemberChosen) << "an attack spell is not used here";
    driver().pressEach({Key::Up, Key::Z});
    ASSERT_EQ(menu().subState(), Menu::kChoosingTarget);
    // This is the spell's catalog row, not its place in the member's list, where it stands first.
    EXPECT_EQ(menu().chosenIndex(), 8);
    // The healing spell as a fixture: power 10, 4 MP; a healer of magic 9
    // restores 18.
    CatalogEntry& heal = data().skills.entries.at(8);
    heal.power = 10;
    heal.mpCost = 4;
    member(1).magic = 9;
    member(1).hp = 30;
    member(1).mp = 20;
    // 30 + 18 = 48 must fit under the maximum, or the cap would hide the amount healed.
    ASSERT_GE(member(1).maxHp, 48);
    // The cursor starts on member 0, so Down makes the caster the target as well; the MP goes from
    // 20 to 16.
    driver().pressEach({Key::Down, Key::Z});
    EXPECT_EQ(member(1).hp, 48);
    EXPECT_EQ(member(1).mp, 16);
    driver().pressEach({Key::Up, Key::Z});
    EXPECT_EQ(member(0).hp, 0) << "healing does not raise the fallen";
    EXPECT_EQ(member(1).mp, 12) << "the MP is spent all the same";
    driver().press({Key::X});
    EXPECT_EQ(menu().subState(), Menu::kMemberChosen);
    driver().pressEach({Key::X, Key::X});
    EXPECT_EQ(menu().mode(), Menu::kCommands) << "X on the member choice goes back to the commands";
    EXPECT_EQ(driver().game().currentScene(), kSceneMenu);
}

TEST_F(MenuScene, MonadsTheHelpEntryAndTheMemberWhoKeepsHisOwn) {
    openMenu();
    MonadCatalog& monads = data().party.monads;
    monads.load("data/monad/monad03.csv");
    ASSERT_EQ(monads.count(), 4);
    // A mark that equipping must not reset; it is compared again after the leader takes this
    // monad.
    monads.entries[3].progress = 2;
    command(3);  // モナド
    driver().press({Key::Z});  // ミラ
    ASSERT_EQ(menu().subState(), Menu::kMemberChosen);

    driver().press({Key::Z});  // the help entry
    EXPECT_EQ(menu().popup(), std::string("help"));
    driver().press({Key::Down});
    EXPECT_EQ(menu().subCursor(), 0) << "the list stays while a popup is shown";
    driver().press({Key::Z});
    EXPECT_EQ(menu().popup(), std::string("none"));
    EXPECT_EQ(monads.entries[0].equipped, 0);

    driver().pressEach({Key::Down, Key::Down, Key::Z});
    EXPECT_EQ(member(0).equippedMonad, 1) << "トートの書 is taken";
    // Reaching entry 3 also shows that the taken monad opened no popup: a popup would have held
    // the cursor still and used up the Z.
    driver().pressEach({Key::Down, Key::Z});
    EXPECT_EQ(member(0).equippedMonad, 3);
    EXPECT_EQ(monads.entries[1].equipped, 0) << "紅玉のモナド is free again";
    EXPECT_EQ(monads.entries[3].equipped, 1);
    EXPECT_EQ(monads.entries[3].progress, 2) << "the monad keeps its progress";

    driver().pressEach({Key::X, Key::Down, Key::Z});  // トート
    ASSERT_EQ(menu().chosenMember(), 1);
    driver().pressEach({Key::Down, Key::Z});
    EXPECT_EQ(menu().popup(), std::string("refusal"));
    EXPECT_EQ(member(1).equippedMonad, 2);
    // X closes the refusal and leaves the monad list in one press, while Z on the help popup
    // stayed in the list.
    driver().press({Key::X});
    EXPECT_EQ(menu().popup(), std::string("none"));
    EXPECT_EQ(menu().subState(), Menu::kChoosingMember) << "back to the member choice";
    EXPECT_EQ(menu().mode(), Menu::kMonads);
}

TEST_F(MenuScene, SavesAndLoadsBackIntoTheSamePlace) {
    openMenu();
    GameContext& ctx = driver().ctx();
    ctx.state.setNextFilePath("data/map/02_village/02_village_06_info.csv");
    *member(0).pose = MapPose{400, 288, 7, 0};
    ctx.state.storyProgress.storyStep = 1;
    data().party.money = 123;
    member(1).hp = 5;
    data().lastSlot = 2;
    command(4);  // セーブ
    ASSERT_EQ(menu().mode(), Menu::kSave);
    EXPECT_EQ(menu().subCursor(), 2) << "the slot used last";
    driver().press({Key::Z});
    EXPECT_EQ(menu().popup(), std::string("slot"));
    // Slots count from 0 in the game data and from 1 in the file names, so slot 2 is Slot3.bin.
    ASSERT_TRUE(std::filesystem::exists("Slot3.bin"));
    driver().pressEach({Key::Z, Key::X});
    EXPECT_EQ(menu().mode(), Menu::kCommands);

    // Resets the live data so that the values compared below come from the slot file and are not
    // left over.
    resetGameData(ctx);
    ctx.state.setNextFilePath("elsewhere");
    ASSERT_TRUE(loadSlot(ctx, 2));
    EXPECT_EQ(ctx.state.nextFilePath, "data/map/02_village/02_village_06_info.csv");
    EXPECT_EQ(*member(0).pose, (MapPose{400, 288, 7, 0}));
    EXPECT_EQ(ctx.state.storyProgress.storyStep, 1);
    EXPECT_EQ(data().party.money, 123);
    EXPECT_EQ(member(1).hp, 5);
    EXPECT_EQ(data().inventory.items.size(), 3u);
}

TEST_F(MenuScene, ClosingIgnoresKeysDuringTheFadeOut) {
    openMenu();
    driver().press({Key::X});
    EXPECT_EQ(driver().ctx().state.fieldEvent.menuRequest, 3);
    // Taken as input, these would move the main cursor to 1 and open that command; cursor and mode
    // are compared after the scene change.
    driver().pressEach({Key::Down, Key::Z});  // while the screen darkens
    driver().untilScene(kSceneWalkMap);
    EXPECT_EQ(menu().mode(), Menu::kCommands);
    EXPECT_EQ(menu().mainCursor(), 0);
    driver().open(kSceneMenu);
    EXPECT_EQ(menu().mode(), Menu::kCommands);
}

}  // namespace

}  // namespace bw
