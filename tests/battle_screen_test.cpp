// The battle screen stays readable: a full member's bars are full, the
// skill and item lists leave the choosing member's panel in view however
// long they are, and what stands under the translucent command window shows
// through it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/battle_dump.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/battle/command_input.h"
#include "scenes/battle/party_battlers.h"
#include "battle_support.h"
#include "rules/party.h"
#include "rules/save_store.h"
#include "scenes/shared/member_pictures.h"

namespace bw {

namespace {

struct Rect {
    int x1, y1, x2, y2;
};

std::vector<unsigned> pixelsOf(const Rect& r) {
    std::vector<unsigned> out;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) out.push_back(pf::headless::pixel(x, y));
    return out;
}

// Pixels of one colour from x on along row y, up to `limit`.
int runOf(int x, int y, unsigned colour, int limit) {
    int n = 0;
    while (n < limit && pf::headless::pixel(x + n, y) == colour) ++n;
    return n;
}

class BattleScreen : public BattleDirTest {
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
    GameContext& ctx() { return game->context(); }
    PartyMember& member(int i) { return *ctx().data.party.members[static_cast<size_t>(i)]; }
    Battle& battle() { return game->scene<Battle>(kSceneBattle); }
    Driver drive() { return Driver{*game}; }
    // A battle against one harmless enemy, waiting for the first member's
    // command.
    void start() {
        const std::string group = writeGroup("one", 1, 20, {enemyRow(1, "NULL", "NULL", "的", 50, 1, 1, 1, 1, 1,
                                                                         "data/enemy/skill/sporeling.csv")});
        startBattleFromReplay(*game, group, false);
        ASSERT_TRUE(drive().until([&] {
            const BattleFields& f = battle().fields();
            return game->currentScene() == kSceneBattle && ctx().state.fade.phase == 0 &&
                   f.phase == kPhaseCommandInput && f.actorIndex == 0;
        }));
    }

    std::unique_ptr<Game> game;
};

TEST_F(BattleScreen, BarsAreFullAtTheMaximum) {
    start();
    // The second member's panel (not raised): HP bar at y 390, MP bar at
    // 430, 110 px from x 175.
    const int x0 = 20 + 155;
    const unsigned green = 0x00FF00, orange = 0xFF8040;
    PartyMember& m = member(1);
    struct Case {
        int hp, mp;
    };
    for (const Case c : {Case{m.maxHp, m.maxMp}, Case{m.maxHp - 1, 1}, Case{0, 0}, Case{m.maxHp / 2, m.maxMp}}) {
        m.hp = c.hp;
        m.mp = c.mp;
        drive().frames(1);
        EXPECT_EQ(runOf(x0, 395, green, 200), 110 * c.hp / m.maxHp) << "HP " << c.hp << "/" << m.maxHp;
        EXPECT_EQ(runOf(x0, 435, orange, 200), 110 * c.mp / m.maxMp) << "MP " << c.mp << "/" << m.maxMp;
    }
}

TEST_F(BattleScreen, LongListsLeaveTheChoosingMembersPanelInView) {
    start();
    // The first member guards; the second, whose panel stands under the
    // lists, chooses.
    for (const char* key : {"Down", "Down", "Down", "Z"}) drive().press(key);
    ASSERT_EQ(battle().fields().actorIndex, 1);
    PartyMember& m = member(1);
    m.mp = m.maxMp = 999;
    // The second member's panel, raised while the member chooses.
    const Rect panel{165, 285, 309, 445};
    auto skillPanel = [&](const std::vector<int>& skills) {
        m.skills = skills;
        drive().frames(1);
        return pixelsOf(panel);
    };
    drive().press("Down");
    drive().press("Z");  // スキル
    ASSERT_EQ(battle().fields().menuCommand, kMenuSkill);
    const auto shortList = skillPanel({0, 1});
    EXPECT_EQ(skillPanel({0, 1, 2, 3, 4, 5, 7, 72, 74}), shortList);
    // Scrolled to the last skill, the list still ends above the panel.
    drive().press("Up");
    EXPECT_EQ(battle().fields().listCursor, 7);
    EXPECT_EQ(pixelsOf(panel), shortList);

    drive().press("X");
    drive().press("Down");
    drive().press("Z");  // アイテム
    ASSERT_EQ(battle().fields().menuCommand, kMenuItem);
    auto itemPanel = [&](int kinds) {
        ctx().data.inventory.items.clear();
        for (int k = 0; k < kinds; ++k) ctx().data.inventory.items.push_back({k % ctx().data.items.count(), 1});
        drive().frames(1);
        return pixelsOf(panel);
    };
    EXPECT_EQ(itemPanel(20), itemPanel(1));
}

TEST_F(BattleScreen, WhatStandsUnderTheCommandWindowShowsThroughIt) {
    setUpNewGame(ctx());
    CommandIcons icons;
    BattleRoster roster(ctx().data.party);
    const CommandInput input(roster, icons, ctx().data, ctx().input, ctx().skin, ctx().battleIcons,
                             ctx().attributeIcons);
    BattleFields f;
    f.phase = kPhaseCommandInput;
    f.actorIndex = 0;
    const unsigned red = 0xFF0000;
    pf::clearScreen();
    input.drawMenu(f, [] { pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, 0xFF0000, true); });
    // Kept to the window (10, 10)-(170, 250)...
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{175, 100}, std::pair{100, 255}, std::pair{300, 300}})
        EXPECT_EQ(pf::headless::pixel(x, y), 0u) << x << "," << y;
    // ...under the frame and the words, over the window's background.
    EXPECT_EQ(pf::headless::pixel(150, 238), red);
    const std::vector<unsigned> top = pixelsOf({10, 10, 170, 26});
    EXPECT_LT(std::count(top.begin(), top.end(), red), static_cast<long>(top.size())) << "the frame";
    const std::vector<unsigned> word = pixelsOf({80, 50, 112, 66});  // 攻撃
    EXPECT_TRUE(std::any_of(word.begin(), word.end(), [](unsigned p) { return (p & 0xC0C0C0) == 0xC0C0C0; }));
}

TEST(StatusIcons, FollowTheStripOrderWithDeathOnlyWhenAskedFor) {
    PartyMember m;
    EXPECT_TRUE(statusIconsOf(m, true).empty());
    m.dead = m.confused = m.poisoned = 1;
    EXPECT_EQ(statusIconsOf(m, true), (std::vector<int>{kBadStatusIconDeath, kBadStatusIconPoison, kBadStatusIconConfusion}));
    EXPECT_EQ(statusIconsOf(m, false), (std::vector<int>{kBadStatusIconPoison, kBadStatusIconConfusion}));
    m.paralysed = 1;
    m.poisoned = 0;
    EXPECT_EQ(statusIconsOf(m, false), (std::vector<int>{kBadStatusIconParalysis, kBadStatusIconConfusion}));
}

}  // namespace

}  // namespace bw
