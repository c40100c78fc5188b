// The valuables of the item catalog (the brass gear, the willow-silver ring,
// the phial of star sand) are only worth selling: the battle's item list does
// not take them (it greys them), the party menu does not use them, and
// neither spends one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/battle_dump.h"
#include "scenes/battle/battle_scene.h"
#include "battle_support.h"
#include "rules/item_count_list.h"
#include "scenes/menu/field_effects.h"
#include "scenes/shared/list_scroll.h"

namespace bw {

namespace {

constexpr int kValuables[] = {16, 17, 18};

class DemoValuables : public BattleDirTest {
protected:
    void SetUp() override {
        BattleDirTest::SetUp();
        pf::headless::setClock(1767225600);
        game = std::make_unique<Game>();
    }
    void TearDown() override {
        game.reset();
        BattleDirTest::TearDown();
    }
    std::unique_ptr<Game> game;
};

TEST_F(DemoValuables, AreNeitherChosenInBattleNorUsedFromTheMenu) {
    const std::string skills = writeSkills("idle", {57});
    startBattleFromReplay(*game, writeGroup("idle", 3, 20, {enemyRow(1, "NULL", "NULL", "案山子", 999, 1, 0, 0, 1, 0, skills)}),
                          false);
    GameContext& ctx = game->context();
    ItemCountList& bag = ctx.data.inventory;
    for (int item : kValuables) addItem(bag, item, 1);
    Driver d{*game};
    const Battle& battle = game->scene<Battle>(kSceneBattle);
    ASSERT_TRUE(d.until([&] {
        return game->currentScene() == kSceneBattle && battle.entered() && battle.fields().phase == kPhaseCommandInput &&
               battle.fields().actorIndex == 0;
    }));
    d.press("Down");
    d.press("Down");
    d.press("Z");  // アイテム
    // Greyed in the list, as the skill list greys what cannot be used; the
    // cursor's row has a background of its own.
    auto rowPixels = [](int row, unsigned colour) {
        int n = 0;
        for (int y = 101 + 32 * row; y < 101 + 32 * row + 20; ++y)
            for (int x = 220; x < 340; ++x) n += pf::headless::pixel(x, y) == colour;
        return n;
    };
    d.frames(60);  // the battle's opening flash has passed
    // The cursor on the last valuable brings all of them into the rows shown.
    const int last = findItem(bag, kValuables[2]);
    for (int i = 0; i < last; ++i) d.press("Down");
    const int first = firstVisibleRow(last, static_cast<int>(bag.items.size()), CommandInput::kListRows);
    ASSERT_LE(first, 1) << "a usable item on the screen too";
    ASSERT_LE(last - findItem(bag, kValuables[0]), CommandInput::kListRows - 1) << "every valuable on the screen";
    ASSERT_GE(findItem(bag, kValuables[0]), 2) << "a usable item above the valuables";
    EXPECT_GT(rowPixels(1 - first, 0xFFFFFF), 0) << "a usable item in white";
    for (int item : kValuables) {
        EXPECT_EQ(rowPixels(findItem(bag, item) - first, 0xFFFFFF), 0) << item;
        EXPECT_GT(rowPixels(findItem(bag, item) - first, 0xA0A0A0), 0) << item;
    }
    while (battle.fields().listCursor > findItem(bag, kValuables[0])) d.press("Up");
    for (int item : kValuables) {
        SCOPED_TRACE(item);
        d.press("Z");
        EXPECT_EQ(battle.fields().subWindowOpen, 0) << "the list stays open: nothing was chosen";
        EXPECT_EQ(ctx.data.party.members[0]->itemUsed, 0);
        d.press("Down");
    }

    PartyRecord& party = ctx.data.party;
    party.members[0]->hp = 1;
    for (int item : kValuables) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(useItemOnMember(party, ctx.data.items, bag, findItem(bag, item), 0));
    }
    EXPECT_EQ(party.members[0]->hp, 1);
    for (int item : kValuables) {
        ASSERT_GE(findItem(bag, item), 0);
        EXPECT_EQ(bag.items[static_cast<size_t>(findItem(bag, item))].count, 1) << item << " was spent";
        EXPECT_GT(ctx.data.items.entryAt(item)->price, 0) << item << " sells";
    }
}

}  // namespace

}  // namespace bw
