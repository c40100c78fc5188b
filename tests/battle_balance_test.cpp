// The demo's enemy groups against the party the story brings to them, at
// the levels it has by then: random groups fall to plain attacks, and every
// group's battle ends cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/battle_dump.h"
#include "scenes/battle/battle_finalize.h"
#include "scenes/battle/battle_scene.h"
#include "battle_support.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "scenes/battle/skill_dialogs.h"
#include "rules/save_store.h"

namespace bw {

namespace {

struct Stage {
    const char* group;
    std::vector<int> members;  // character numbers in party order
    int level;
    bool boss;
    const char* label = nullptr;  // the test's name when a group plays twice
};

const Stage kStages[] = {
    {"forest01", {0, 1, 2}, 1, false},   {"forest02", {0, 1, 2}, 3, false},
    {"forest_boss", {0, 1, 2}, 5, true}, {"temple01", {0, 1, 2, 3}, 6, false},
    {"temple02", {0, 1, 2, 3}, 6, false}, {"dunes01", {0, 1, 3, 4}, 8, false},
    {"dunes02", {0, 1, 3, 4}, 8, false},  {"dunes_guard", {0, 1, 3, 4}, 7, false},
    {"rift01", {0, 1, 3, 2}, 10, false},
    {"rift02", {0, 1, 3, 2}, 10, false},  {"rift_story", {0, 1, 3, 2}, 9, true},
    {"last", {0, 1, 3, 2}, 11, true},
    // the hill below the temple, before セラ joins in the hall
    {"temple01", {0, 1, 2}, 6, false, "temple01_beforeSera"},
    {"temple02", {0, 1, 2}, 6, false, "temple02_beforeSera"},
};

class Balance : public BattleDirTest {
protected:
    // A new game, the members of the stage joined, levelled and taught as
    // the story would have them.
    void prepare(const Stage& stage, int second) {
        pf::headless::setClock(1767225600 + second);
        game = std::make_unique<Game>();
        GameContext& ctx = game->context();
        setUpNewGame(ctx);
        PartyRecord& party = ctx.data.party;
        for (int number : stage.members) {
            if (number < 2) continue;
            party.monads.load("data/monad/monad0" + std::to_string(number + 1) + ".csv");
            addMemberFromFile("data/chara/chara0" + std::to_string(number) + ".csv", party, ctx.data.growth);
        }
        for (int i = party.memberCount - 1; i >= 0; --i) {
            const int number = party.members[static_cast<size_t>(i)]->characterNumber;
            if (std::find(stage.members.begin(), stage.members.end(), number) == stage.members.end()) {
                removeMember(party, i);
                --party.memberCount;
            }
        }
        for (auto& m : party.members) {
            if (m->level < stage.level) m->exp = static_cast<int32_t>(expThreshold(stage.level - 1)) + 1;
            while (checkLevelUps(party, ctx.data.growth)) {
            }
            for (m->levelUpFlag = 1; dueSkill(party, *m) != -1 && m->skillCount() < kMaxMemberSkills;)
                learnDueSkill(party, *m);
            m->levelUpFlag = 0;
        }
        fullRecover(party);
    }
    // Fights with plain attacks on the first enemy; the outcome (0 victory,
    // 1 defeat), -1 when the battle did not end.
    int fightWithAttacks(const Stage& stage) {
        Driver d{*game};
        startBattleFromReplay(*game, std::string("data/enemy/") + stage.group + ".csv", stage.boss);
        const bool ended = d.until(
            [&] {
                const BattleFields& f = game->scene<Battle>(kSceneBattle).fields();
                if (f.ending == 2) return true;
                if (game->currentScene() == kSceneBattle && f.phase == kPhaseCommandInput) {
                    pf::headless::setKeys({pf::physicalKey("Z")});
                    game->frame();
                    pf::headless::setKeys({});
                }
                return false;
            },
            40000);
        if (!ended) return -1;
        return game->scene<Battle>(kSceneBattle).fields().phase == kPhaseVictory ? 0 : 1;
    }
    // A player with a plan: heals a member below 45 %, otherwise uses the
    // strongest attack the target does not turn back (by what the member
    // sees of its attributes and barriers), otherwise guards.
    void chooseWisely(int actorIndex) {
        GameContext& ctx = game->context();
        PartyRecord& party = ctx.data.party;
        const Character& m = *party.members[static_cast<size_t>(actorIndex)];
        const Character* enemy = party.members.size() > static_cast<size_t>(party.memberCount)
                                     ? party.members[static_cast<size_t>(party.memberCount)].get()
                                     : nullptr;
        Driver d{*game};
        auto skillRow = [&](int row) {
            for (int k = 1; k < m.skillCount(); ++k)
                if (m.skills[static_cast<size_t>(k)] == row) {
                    const CatalogEntry* e = ctx.data.skills.entryAt(row);
                    if (e && e->mpCost <= m.mp) return k;
                }
            return -1;
        };
        auto useSkill = [&](int node, int rightSteps) {
            d.press("Down");
            d.press("Z");
            for (int i = 1; i < node; ++i) d.press("Down");
            d.press("Z");
            for (int i = 0; i < rightSteps; ++i) d.press("Right");
            d.press("Z");
        };
        // Healing.
        int weakest = -1;
        for (int i = 0; i < party.memberCount; ++i) {
            const Character& c = *party.members[static_cast<size_t>(i)];
            if (!c.dead && c.hp * 100 < c.maxHp * 45 && (weakest < 0 || c.hp < party.members[static_cast<size_t>(weakest)]->hp))
                weakest = i;
        }
        if (weakest >= 0) {
            for (int row : {11, 8}) {
                const int node = skillRow(row);
                if (node > 0) {
                    useSkill(node, weakest);
                    return;
                }
            }
        }
        // Attacking: plain attack is node 0.
        int best = -2;
        double bestDamage = 0;
        if (enemy) {
            for (int k = 0; k < m.skillCount(); ++k) {
                const CatalogEntry* e = ctx.data.skills.entryAt(m.skills[static_cast<size_t>(k)]);
                if (!e || e->mpCost > m.mp || (e->actionKind != 0 && e->actionKind != 14)) continue;
                if (e->targetType != 1 && e->targetType != 3 && e->targetType != 5) continue;
                const int power = k == 0 ? 10 : e->power;
                const int attribute = k == 0 ? 0 : e->attribute;
                double damage = e->actionKind == 0 ? m.attack * power / 10.0 - enemy->defence / 2
                                                   : m.magicAttack * power / 10.0 - enemy->magicDefence / 2;
                if (e->targetType == 5) damage *= 3;
                switch (expectedReaction(*enemy, attribute)) {
                    case 1: damage = -1; break;
                    case 2: damage = 0; break;
                    case 3: damage *= 0.5; break;
                    case 4: damage *= 2; break;
                    default: break;
                }
                if (damage > bestDamage) {
                    bestDamage = damage;
                    best = k;
                }
            }
        }
        if (best == 0) {
            d.press("Z");
            d.press("Z");
        } else if (best > 0) {
            useSkill(best, 0);
        } else {
            for (int i = 0; i < 3; ++i) d.press("Down");
            d.press("Z");
        }
    }
    // Fights as chooseWisely plays; the outcome as fightWithAttacks.
    int fightWisely(const Stage& stage) {
        Driver d{*game};
        startBattleFromReplay(*game, std::string("data/enemy/") + stage.group + ".csv", stage.boss);
        const bool ended = d.until(
            [&] {
                const BattleFields& f = game->scene<Battle>(kSceneBattle).fields();
                if (f.ending == 2) return true;
                const PartyRecord& party = game->context().data.party;
                if (game->currentScene() == kSceneBattle && game->scene<Battle>(kSceneBattle).entered() &&
                    f.phase == kPhaseCommandInput && f.menuCommand == 0 && f.subWindowOpen == 0 && f.actorIndex >= 0 &&
                    f.actorIndex < party.memberCount) {
                    const Character& m = *party.members[static_cast<size_t>(f.actorIndex)];
                    if (!m.dead && !m.paralysed && !m.confused) chooseWisely(f.actorIndex);
                }
                return false;
            },
            60000);
        if (!ended) return -1;
        return game->scene<Battle>(kSceneBattle).fields().phase == kPhaseVictory ? 0 : 1;
    }
    std::unique_ptr<Game> game;
};

// One battle per group, at a second that gives each a full group; a data
// problem would show in Log.txt.
constexpr int kSecond = 17;

class BalanceOfGroup : public Balance, public ::testing::WithParamInterface<Stage> {};

TEST_P(BalanceOfGroup, PlaysToTheEnd) {
    const Stage& stage = GetParam();
    prepare(stage, kSecond);
    if (!stage.boss) {
        EXPECT_EQ(fightWithAttacks(stage), 0) << stage.group << " falls to plain attacks";
    } else {
        EXPECT_EQ(fightWithAttacks(stage), 1) << stage.group << " withstands plain attacks";
        prepare(stage, kSecond + 1);
        EXPECT_EQ(fightWisely(stage), 0) << stage.group << " falls to a plan";
    }
    EXPECT_FALSE(std::filesystem::exists("Log.txt")) << stage.group << ": " << readFile("Log.txt");
}

INSTANTIATE_TEST_SUITE_P(DemoGroups, BalanceOfGroup, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             return std::string(info.param.label ? info.param.label : info.param.group);
                         });

}  // namespace

}  // namespace bw
