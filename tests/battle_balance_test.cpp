// The demo's enemy groups against the party the story brings to them, at
// the levels a straight walk through the story has by then: random groups
// fall to plain attacks and, fought with the potions at hand, rarely fell
// anyone; the bosses withstand plain attacks and fall to a plan, the last two
// only after their tricks have shown more than once. Every battle ends
// cleanly. Each fight prints a line (rounds, seconds of play, members fallen,
// tricks) for comparing one tuning with another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/battle_dump.h"
#include "scenes/battle/after_battle_scene.h"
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
    bool boss;                    // withstands plain attacks: a plan is needed
    const char* label = nullptr;  // the test's name when a group plays twice
    bool story = boss;            // met in a story battle, not at random
};

// The levels are those the playthrough (tests/flows/playthrough.replay), a
// straight walk fighting what it meets, has when it meets each group.
const Stage kStages[] = {
    {"forest01", {0, 1, 2}, 1, false},
    {"forest02", {0, 1, 2}, 3, false},
    {"forest_boss", {0, 1, 2}, 4, true},
    // the hill below the temple, before セラ joins in the hall, and after
    {"temple01", {0, 1, 2}, 6, false, "temple01_beforeSera"},
    {"temple02", {0, 1, 2}, 6, false, "temple02_beforeSera"},
    {"temple01", {0, 1, 2, 3}, 6, false},
    {"temple02", {0, 1, 2, 3}, 6, false},
    // the dunes with ルカ, until the end of the pass, then with ヴィン
    {"dunes01", {0, 1, 2, 3}, 8, false},
    {"dunes02", {0, 1, 2, 3}, 8, false},
    {"dunes_guard", {0, 1, 3, 4}, 8, false, nullptr, true},
    {"dunes01", {0, 1, 3, 4}, 9, false, "dunes01_withVin"},
    {"dunes02", {0, 1, 3, 4}, 9, false, "dunes02_withVin"},
    {"rift01", {0, 1, 3, 2}, 10, false},
    {"rift02", {0, 1, 3, 2}, 10, false},
    {"rift_story", {0, 1, 3, 2}, 9, true},
    {"last", {0, 1, 3, 2}, 11, true},
};

// What one battle came to.
struct Fight {
    int outcome = -1;  // 0 victory, 1 defeat, -1 the battle did not end
    int rounds = 0;    // rounds of commands given
    int frames = 0;
    int fallen = 0;  // members who fell at some time
    int tricks = 0;  // barriers raised and attribute shifts, by the enemies
};

class Balance : public BattleDirTest {
protected:
    void TearDown() override {
        pf::headless::setDrawing(true);
        BattleDirTest::TearDown();
    }
    // A new game, the members of the stage joined, levelled and taught as
    // the story would have them.
    void prepare(const Stage& stage, int second) {
        pf::headless::setClock(1767225600 + second);
        pf::headless::setDrawing(false);  // the fights' logic alone, many times faster
        game = std::make_unique<Game>();
        GameContext& ctx = game->context();
        setUpNewGame(ctx);
        PartyRecord& party = ctx.data.party;
        for (int number : stage.members) {
            if (number < 2) continue;
            party.monads.load("data/monad/monad0" + std::to_string(number + 1) + ".csv");
            addMemberFromFile("data/chara/chara0" + std::to_string(number) + ".csv", party, ctx.data.growth);
        }
        for (int i = party.count() - 1; i >= 0; --i) {
            const int number = party.members[static_cast<size_t>(i)]->characterNumber;
            if (std::find(stage.members.begin(), stage.members.end(), number) == stage.members.end()) {
                removeMember(party, i);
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
    enum class Plan {
        Attacks,           // plain attacks on the first enemy
        AttacksAndPotions, // the same, and a potion for a member below 40 %
        Wisely,            // chooseWisely
    };
    // Fights the stage's group with a plan, watching the battle frame by
    // frame.
    Fight fight(const Stage& stage, Plan plan) {
        Driver d{*game};
        startBattleFromReplay(*game, std::string("data/enemy/") + stage.group + ".csv", stage.boss);
        Fight result;
        const PartyRecord& party = game->context().data.party;
        std::vector<bool> fell(static_cast<size_t>(party.count()), false);
        std::vector<const Battler*> reflecting;
        int lastPhase = -1;
        int lastShift = 0;
        int64_t firstFrame = -1;
        const bool ended = d.until(
            [&] {
                const Battle& battle = game->scene<Battle>(kSceneBattle);
                const BattleFields& f = battle.fields();
                if (f.ending == 2) return true;
                if (game->currentScene() != kSceneBattle || !battle.entered()) return false;
                if (firstFrame < 0) firstFrame = pf::headless::frameCount();
                result.frames = static_cast<int>(pf::headless::frameCount() - firstFrame);
                if (f.phase == kPhaseCommandInput && lastPhase != kPhaseCommandInput) ++result.rounds;
                lastPhase = f.phase;
                for (size_t i = 0; i < fell.size(); ++i) fell[i] = fell[i] || party.members[i]->dead;
                if (battle.shiftCounter() < lastShift) ++result.tricks;
                lastShift = battle.shiftCounter();
                for (int k = 0; k < battle.roster().enemyCount(); ++k) {
                    const Battler* enemy = battle.roster().enemy(k);
                    const bool was = std::find(reflecting.begin(), reflecting.end(), enemy) != reflecting.end();
                    if (enemy->magicReflect == 1 && !was) {
                        ++result.tricks;
                        reflecting.push_back(enemy);
                    } else if (enemy->magicReflect == 0 && was) {
                        reflecting.erase(std::find(reflecting.begin(), reflecting.end(), enemy));
                    }
                }
                if (f.phase != kPhaseCommandInput) return false;
                const bool choosing = f.menuCommand == 0 && f.subWindowOpen == 0 && f.actorIndex >= 0 &&
                                      f.actorIndex < party.count();
                const PartyMember* m = choosing ? party.members[static_cast<size_t>(f.actorIndex)].get() : nullptr;
                if (m && (m->dead || m->paralysed || m->confused)) return false;
                if (plan == Plan::Wisely) {
                    if (m) chooseWisely(f.actorIndex);
                } else if (plan == Plan::Attacks || !m || !usePotion()) {
                    pf::headless::setKeys({pf::physicalKey("Z")});
                    game->frame();
                    pf::headless::setKeys({});
                }
                return false;
            },
            60000);
        for (bool f : fell) result.fallen += f ? 1 : 0;
        if (ended) result.outcome = game->scene<Battle>(kSceneBattle).fields().phase == kPhaseVictory ? 0 : 1;
        std::printf("%-22s LV%-2d %-8s %-7s %2d rounds %5.1f s, %d fallen, %d tricks\n", stage.label ? stage.label : stage.group,
                    stage.level, plan == Plan::Wisely ? "plan" : plan == Plan::Attacks ? "attacks" : "potions",
                    result.outcome == 0 ? "won" : result.outcome == 1 ? "lost" : "unended", result.rounds,
                    result.frames / 60.0, result.fallen, result.tricks);
        return result;
    }
    // A potion (the strongest healing item the party holds) for the weakest
    // living member below 40 % of its HP; whether one was given.
    bool usePotion() {
        const PartyRecord& party = game->context().data.party;
        int weakest = -1;
        for (int i = 0; i < party.count(); ++i) {
            const PartyMember& c = *party.members[static_cast<size_t>(i)];
            if (!c.dead && c.hp * 100 < c.maxHp * 40 && (weakest < 0 || c.hp < party.members[static_cast<size_t>(weakest)]->hp))
                weakest = i;
        }
        return weakest >= 0 && (useItem(1, weakest) || useItem(0, weakest));  // 真鍮の霊薬, ヤナギの葉薬
    }
    // Gives one of the item of row `item` to party member `target` from the
    // command menu; false when the party has none.
    bool useItem(int item, int target) {
        const auto& items = game->context().data.inventory.items;
        int row = -1;
        for (size_t k = 0; k < items.size() && row < 0; ++k)
            if (items[k].item == item && items[k].count > 0) row = static_cast<int>(k);
        if (row < 0) return false;
        Driver d{*game};
        d.press("Down");
        d.press("Down");
        d.press("Z");  // アイテム
        for (int k = 0; k < row; ++k) d.press("Down");
        d.press("Z");
        for (int k = 0; k < target; ++k) d.press("Right");
        d.press("Z");
        return true;
    }
    // A player with a plan: raises a fallen member, guards the members
    // against a death sentence, heals a member below 45 %, breaks a magic
    // mirror with a small spell, otherwise uses
    // the strongest attack the target does not turn back (by what the
    // member sees of its attributes and barriers), otherwise guards.
    void chooseWisely(int actorIndex) {
        GameContext& ctx = game->context();
        PartyRecord& party = ctx.data.party;
        const PartyMember& m = *party.members[static_cast<size_t>(actorIndex)];
        const Battler* enemy = game->scene<Battle>(kSceneBattle).roster().enemy(0);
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
        // A fallen member raised, by リヴァイヴ or a 蘇りの羽根.
        for (int i = 0; i < party.count(); ++i) {
            if (!party.members[static_cast<size_t>(i)]->dead) continue;
            const int node = skillRow(12);
            if (node > 0) {
                useSkill(node, i);
                return;
            }
            if (useItem(6, i)) return;
        }
        // Against an enemy that pronounces death, 守りの陣 on a member
        // without the barrier.
        bool deathSpoken = false;
        for (int k = 0; enemy && k < enemy->skillCount(); ++k) {
            const CatalogEntry* e = ctx.data.skills.entryAt(enemy->skills[static_cast<size_t>(k)]);
            deathSpoken = deathSpoken || (e && e->actionKind == 7 && e->secondary == 0);
        }
        const int barrier = skillRow(18);
        for (int i = 0; deathSpoken && barrier > 0 && i < party.count(); ++i) {
            const PartyMember& c = *party.members[static_cast<size_t>(i)];
            if (!c.dead && c.deathGuard == 0) {
                useSkill(barrier, i);
                return;
            }
        }
        // Healing.
        int weakest = -1;
        for (int i = 0; i < party.count(); ++i) {
            const PartyMember& c = *party.members[static_cast<size_t>(i)];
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
        // A mirror up on the enemy is broken by a member in good health
        // with the weakest spell that it turns back.
        if (enemy && enemy->magicReflect == 1 && m.hp * 100 >= m.maxHp * 60) {
            int weakestSpell = -1, weakestPower = 0;
            for (int k = 1; k < m.skillCount(); ++k) {
                const CatalogEntry* e = ctx.data.skills.entryAt(m.skills[static_cast<size_t>(k)]);
                if (!e || e->mpCost > m.mp || e->actionKind != 14 || e->targetType != 1) continue;
                if (e->attribute < 1 || e->attribute > 4) continue;
                if (weakestSpell < 0 || e->power < weakestPower) {
                    weakestSpell = k;
                    weakestPower = e->power;
                }
            }
            if (weakestSpell > 0) {
                useSkill(weakestSpell, 0);
                return;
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
        EXPECT_EQ(fight(stage, Plan::Attacks).outcome, 0) << stage.group << " falls to plain attacks";
    } else {
        EXPECT_EQ(fight(stage, Plan::Attacks).outcome, 1) << stage.group << " withstands plain attacks";
        prepare(stage, kSecond + 1);
        EXPECT_EQ(fight(stage, Plan::Wisely).outcome, 0) << stage.group << " falls to a plan";
    }
    EXPECT_FALSE(std::filesystem::exists("Log.txt")) << stage.group << ": " << readFile("Log.txt");
}

// A random group met at different seconds (other enemies, other choices),
// fought with plain attacks and the party's potions: won every time, in less
// than a minute of play on average and never much longer, and at most one
// member fallen in all of them.
TEST_P(BalanceOfGroup, ARandomGroupRarelyFellsAMember) {
    const Stage& stage = GetParam();
    if (stage.story) GTEST_SKIP() << "a story battle";
    constexpr int kSeconds[] = {5, 29, 41, 53};
    int fallen = 0, frames = 0;
    for (int second : kSeconds) {
        prepare(stage, second);
        const Fight f = fight(stage, Plan::AttacksAndPotions);
        EXPECT_EQ(f.outcome, 0) << stage.group << " at second " << second;
        EXPECT_LT(f.frames, 80 * 60) << stage.group << " at second " << second;
        fallen += f.fallen;
        frames += f.frames;
    }
    EXPECT_LT(frames / std::size(kSeconds), 60u * 60) << stage.group << ": a minute on average";
    EXPECT_LE(fallen, 1) << stage.group << ": members fallen in four battles";
}

INSTANTIATE_TEST_SUITE_P(DemoGroups, BalanceOfGroup, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             return std::string(info.param.label ? info.param.label : info.param.group);
                         });

// The two last battles fought with a plan last long enough for the boss's
// trick (the gate keeper's shadow mirror, ニャルラトホテプ's attribute
// shift) to show at least twice, and are still won.
TEST_F(Balance, TheLastBossesShowTheirTricksTwice) {
    for (const Stage& stage : kStages) {
        if (std::string(stage.group) != "rift_story" && std::string(stage.group) != "last") continue;
        for (int second : {kSecond + 1, 44}) {
            prepare(stage, second);
            const Fight f = fight(stage, Plan::Wisely);
            EXPECT_EQ(f.outcome, 0) << stage.group << " at second " << second;
            EXPECT_GE(f.tricks, 2) << stage.group << " at second " << second;
            EXPECT_GE(f.rounds, 6) << stage.group << " at second " << second;
        }
    }
}

}  // namespace

}  // namespace bw
