// The battle screen stays readable: a full member's bars are full.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_dump.h"
#include "battle/battle_scene.h"
#include "battle_support.h"
#include "combatants/party.h"

namespace bw {

namespace {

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
    Character& member(int i) { return *ctx().data.party.members[static_cast<size_t>(i)]; }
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
    Character& m = member(1);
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

}  // namespace

}  // namespace bw
