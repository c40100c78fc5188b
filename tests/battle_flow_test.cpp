// Battles played through the whole game, frame by frame: rounds and the
// order of turns, the poison, regeneration and attribute-shift steps, the
// three endings, the after-battle rewards and dialogs, and the game over.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/battle_dump.h"
#include "scenes/battle/after_battle_scene.h"
#include "scenes/battle/battle_scene.h"
#include "battle_support.h"
#include "rules/party.h"

namespace bw {

namespace {

// One game for each test, reached through accessors that look it up anew at each call. A test may
// therefore replace the game halfway and go on using them, but must not keep a reference from
// before. The party is ミラ at position 0 and トート at 1, so the first enemy is battler(2).
class BattleFlow : public BattleDirTest {
protected:
    void SetUp() override {
        BattleDirTest::SetUp();
        // Set before the game is built, so that each run starts from the same time; battles met at
        // different seconds can bring other enemies and choices.
        pf::headless::setClock(1767225600);
        game = std::make_unique<Game>();
    }
    void TearDown() override {
        // The game goes before the base fixture is torn down, the reverse of the order in SetUp.
        game.reset();
        BattleDirTest::TearDown();
    }

    GameContext& ctx() { return game->context(); }
    PartyRecord& party() { return ctx().data.party; }
    // By list position: the members, then the enemies.
    Battler& battler(int i) { return *battle().roster().at(i); }
    // Reaches the party list alone, so i must stay below the number of members, while battler(i)
    // runs on into the enemies.
    PartyMember& member(int i) { return *party().members[static_cast<size_t>(i)]; }
    Battle& battle() { return game->scene<Battle>(kSceneBattle); }
    const BattleFields& fields() { return battle().fields(); }
    const EndBattle& endBattle() { return game->scene<AfterBattle>(kSceneAfterBattle).endBattle(); }
    // Made anew for each use, because it is bound to the game it is given and would not follow a
    // replaced one.
    Driver drive() { return Driver{*game}; }

    // Returns once the battle has faded in. A failed ASSERT leaves just this helper, not the test,
    // so callers check their next wait as well. Tests that must change battlers before that point
    // call startBattleFromReplay themselves.
    void start(const std::string& group, bool story = false) {
        startBattleFromReplay(*game, group, story);
        ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneBattle && ctx().state.fieldEvent.battleRequest == 3; }));
    }
    // Until the command menu waits for member i.
    bool awaitCommand(int i) {
        // Members choose one after another in the same phase, so the phase alone is not enough and
        // the actor must match too. The result is false when the wait runs out, hence the
        // ASSERT_TRUE around the calls.
        return drive().until([&] {
            return game->currentScene() == kSceneBattle && battle().entered() && fields().phase == kPhaseCommandInput &&
                   fields().actorIndex == i;
        });
    }
    // A plain attack on the first enemy.
    // Until the gauge has filled (and the levels have caught up).
    bool awaitGauge() {
        const bool filled = drive().until([&] {
            return game->currentScene() == kSceneAfterBattle && endBattle().gauge().record().gaugeStep >= 10;
        });
        // The levels follow the gauge, so ten more frames pass before a test reads them.
        drive().frames(10);
        return filled;
    }
    // The first press takes the command under the cursor, the second confirms the target. The
    // cursor must stand on 攻撃, the top of the menu, and one call serves one member, so a party of
    // two needs two calls.
    void attack() {
        drive().press("Z");
        drive().press("Z");
    }
    // The displays shown until the next command input (or the end): who
    // acted and what.
    struct Shown {
        int actor;
        std::string name;
        bool operator==(const Shown&) const = default;
        // The name is held in CP932; it is converted just for the message of a failed comparison,
        // where GoogleTest finds this function by itself.
        friend void PrintTo(const Shown& s, std::ostream* os) { *os << s.actor << ":" << pf::cp932ToUtf8(s.name); }
    };
    // Counts the moments the phase turns to showing a result, so two displays are told apart by a
    // frame of another phase between them. Call it after the last member's command: while a
    // command is still awaited it stops at once and returns nothing.
    std::vector<Shown> playRound() {
        std::vector<Shown> shown;
        int before = -1;  // a display already running counts
        drive().until([&] {
            const int now = fields().phase;
            if (now == kPhaseShowingResult && before != kPhaseShowingResult)
                shown.push_back({fields().actorIndex, battle().effect().effectName()});
            before = now;
            return now == kPhaseCommandInput || fields().ending != 0;
        });
        return shown;
    }
    bool playing(const SoundList& list, int index) {
        for (int i : list.playingEntries())
            if (i == index) return true;
        return false;
    }

    std::unique_ptr<Game> game;
};

TEST_F(BattleFlow, VictoryAwardsExperienceSkillsAndSpoilsThenReturnsToTheField) {
    const std::string skills = writeSkills("pushover", {57});
    // The 3 and 20 come back below as background and music, and the row's 50, item 3 and monad
    // file as experience and spoils. With 1 HP the enemy falls in the first round.
    const std::string group = writeGroup("pushover", 3, 20,
                                         {enemyRow(50, "3", "data/monad/monad03.csv", "弱い敵", 1, 1, 0, 0, 1, 0, skills)});
    start(group);
    EXPECT_EQ(ctx().state.backgroundIndex, 3);
    EXPECT_EQ(ctx().state.fieldEvent.battleRequest, 3) << "faded in";
    EXPECT_TRUE(playing(ctx().bgm, 20));
    // The experience is set when the battle starts, before a blow is struck; escaping has to take
    // it away again.
    EXPECT_EQ(party().battleExp, 50);
    ASSERT_TRUE(awaitCommand(0));
    // Both members choose before the round is played, so the second command is needed even if the
    // first blow ends the battle.
    attack();
    attack();
    ASSERT_TRUE(drive().until([&] { return fields().ending == 2; }));
    EXPECT_EQ(fields().phase, kPhaseVictory);
    EXPECT_FALSE(playing(ctx().bgm, 20));
    EXPECT_TRUE(playing(ctx().bgm, 24)) << "the victory theme";
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneAfterBattle; }));
    EXPECT_EQ(ctx().state.battleOutcome, BattleOutcome::Victory);
    EXPECT_EQ(battle().roster().enemyCount(), 0) << "the enemies are gone";
    EXPECT_EQ(party().count(), 2);

    // The gauge fills; both members climb to level 4 on 50 experience.
    ASSERT_TRUE(awaitGauge());
    // The experience is not shared out: both members get the whole 50 rather than 25, and the flag
    // set with the new level is what leads to the skill dialogs next.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(battler(i).exp, 50);
        EXPECT_EQ(battler(i).level, 4);
        EXPECT_EQ(member(i).levelUpFlag, 1);
    }
    drive().press("Z");
    EXPECT_EQ(endBattle().state(), kStateGetSkill);
    EXPECT_EQ(endBattle().current(), 0);
    drive().press("Z");
    EXPECT_EQ(battler(0).skills.back(), 5) << "ミラ learns サンダー";
    ASSERT_TRUE(drive().until([&] { return endBattle().current() == 1 && endBattle().state() == kStateGetSkill; }, 10));
    drive().press("Z");
    EXPECT_EQ(battler(1).skills.back(), 14) << "トート learns 解毒";
    // Once no member has a skill left to learn, current() is -1 and the spoils are shown.
    ASSERT_TRUE(drive().until([&] { return endBattle().current() == -1; }, 10));
    EXPECT_EQ(endBattle().spoils().itemText, "星屑の粉");
    EXPECT_EQ(endBattle().spoils().monadText, "真鍮の剣のモナド");
    // Item 3 was not held before, so it stands as a new entry at the end of the list with a count
    // of 1.
    EXPECT_EQ(ctx().data.inventory.items.back(), (ItemCount{3, 1}));
    EXPECT_NE(party().monads.findById(3), nullptr);
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneWalkMap; }));
    EXPECT_FALSE(playing(ctx().bgm, 24));
}

TEST_F(BattleFlow, DefeatShowsTheGameOverAndResetsTheGame) {
    const std::string skills = writeSkills("brute", {59});
    start(writeGroup("brute", 1, 20, {enemyRow(10, "NULL", "NULL", "強い敵", 999, 1, 99, 99, 99, 0, skills)}));
    ASSERT_TRUE(awaitCommand(0));
    attack();
    attack();
    ASSERT_TRUE(drive().until([&] { return fields().ending == 2; }));
    EXPECT_EQ(fields().phase, kPhaseDefeat);
    // The flags are 0 or 1, so a sum of 2 means that both members fell.
    EXPECT_EQ(battler(0).dead + battler(1).dead, 2);
    drive().press("Z");
    EXPECT_EQ(ctx().state.battleOutcome, BattleOutcome::Defeat);
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneAfterBattle; }));
    drive().frames(20);
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneTitle; }));
    EXPECT_TRUE(party().members.empty());
    // The skill catalog is emptied along with the party, so a game started from the title has to
    // load it again.
    EXPECT_EQ(ctx().data.skills.count(), 0);
    EXPECT_TRUE(ctx().data.inventory.items.empty());
    EXPECT_EQ(party().monads.count(), 1) << "only the help entry";
}

TEST_F(BattleFlow, EscapeAlwaysSucceedsExceptInAStoryBattle) {
    const std::string skills = writeSkills("watcher", {39});
    const std::string group = writeGroup("watcher", 6, 20, {enemyRow(80, "2", "NULL", "見張り", 999, 1, 99, 0, 1, 0, skills)});
    // Four steps down from 攻撃, past スキル, アイテム and guarding, stand on escape. The cursor must be at
    // the top when this is called.
    auto escape = [&] {
        for (int i = 0; i < 4; ++i) drive().press("Down");
        drive().press("Z");
    };
    start(group, true);
    ASSERT_TRUE(awaitCommand(0));
    escape();
    // A refused escape changes nothing that could be waited for, so ten frames pass to let a
    // wrongly accepted one show itself.
    drive().frames(10);
    EXPECT_EQ(game->currentScene(), kSceneBattle);
    EXPECT_EQ(fields().phase, kPhaseCommandInput) << "a story battle refuses escape";
    EXPECT_EQ(fields().menuCommand, 0);
    EXPECT_EQ(fields().actorIndex, 0);

    // The new game is built before the old one is destroyed, and the accessors and the lambda
    // above then reach the new one.
    game = std::make_unique<Game>();
    start(group);
    ASSERT_TRUE(awaitCommand(0));
    const int expBefore = battler(0).exp;
    escape();
    EXPECT_EQ(fields().phase, kPhaseEscape);
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneAfterBattle; }));
    EXPECT_EQ(ctx().state.battleOutcome, BattleOutcome::Escape);
    // The enemy was worth 80 experience and item 2; both must be gone by now, or the after-battle
    // scene would hand them out.
    EXPECT_EQ(party().battleExp, 0);
    EXPECT_EQ(ctx().data.inventory.pendingDropItem, -1);
    EXPECT_EQ(party().monads.pendingDrop, "NULL");
    EXPECT_EQ(endBattle().spoils().itemText, "なし");
    EXPECT_EQ(endBattle().spoils().monadText, "なし");
    // The gauge still has to be waited for though there is nothing to add, and the dialogs then
    // end without offering a skill.
    ASSERT_TRUE(awaitGauge());
    EXPECT_EQ(battler(0).exp, expBefore);
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return endBattle().current() == -1; }, 10));
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneWalkMap; }));
}

TEST_F(BattleFlow, APoisonedBattlersPoisonStepFollowsItsAction) {
    const std::string skills = writeSkills("watcher", {39});
    startBattleFromReplay(*game, writeGroup("watcher", 6, 20, {enemyRow(5, "NULL", "NULL", "見張り", 999, 1, 99, 0, 1, 0, skills)}),
                          false);
    // Set before the battle has faded in, so that the first choice of commands already passes over
    // the paralysed member.
    battler(0).poisoned = 1;
    battler(1).poisoned = 1;
    battler(1).paralysed = 1;
    ASSERT_TRUE(awaitCommand(0));
    EXPECT_EQ(battler(1).actionKind, kKindNone) << "the paralysed member is passed over";
    // One command is enough to start the round, as トート has none to give.
    attack();
    const std::vector<Shown> round = playRound();
    // ミラ attacks and takes her poison at once; トート, paralysed, only his.
    const std::vector<Shown> expected = {{0, "攻撃"}, {0, "毒"}, {1, "毒"}};
    EXPECT_EQ(round, expected);
    // Poison takes a tenth of the HP, rounded down: 58 / 10 = 5 for ミラ and 82 / 10 = 8 for トート.
    EXPECT_EQ(battler(0).hp, 58 - 5);
    EXPECT_EQ(battler(1).hp, 82 - 8);
    EXPECT_EQ(fields().phase, kPhaseCommandInput) << "the round ended";
}

TEST_F(BattleFlow, SpecialEnemiesRegenerateAndShiftAttributes) {
    const std::string skills = writeSkills("watcher", {39});
    // Apart from the name, HP, background and music this is the watcher of the test before. The
    // round 1000 HP makes a tenth come to 100.
    const std::string regenerating = writeGroup(
        "regenerating", 7, 23, {enemyRow(5, "NULL", "NULL", "シュブ＝ニグラス", 1000, 1, 99, 0, 1, 0, skills)});
    startBattleFromReplay(*game, regenerating, false);
    ASSERT_TRUE(awaitCommand(0));
    battler(2).poisoned = 1;
    // At half its HP the enemy has room to heal, and a tenth of the full 1000 can be told from a
    // tenth of the present 500, which would be 50.
    battler(2).hp = 500;
    attack();
    attack();
    // Its own action shows nothing; then the poison step, then regeneration.
    const std::vector<Shown> expected = {{0, "攻撃"}, {1, "攻撃"}, {2, "毒"}, {2, "再生"}};
    EXPECT_EQ(playRound(), expected);
    // Poison and regeneration cancel out and the two attacks take nothing, so 500 alone would
    // prove little; the displays compared above show that both steps ran.
    EXPECT_EQ(battler(2).hp, 500 - 100 + 100);

    game = std::make_unique<Game>();
    const std::string shifting =
        writeGroup("shifting", 14, 22, {enemyRow(5, "NULL", "NULL", "ニャルラトホテプ", 1000, 1, 99, 0, 1, 0, skills)});
    start(shifting);
    // The counter goes 1, 2 and back to 0: the third round brings the shift, whose display follows
    // the two attacks, so 3 are shown instead of 2.
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(awaitCommand(0));
        attack();
        attack();
        const std::vector<Shown> shown = playRound();
        EXPECT_EQ(shown.size(), round < 3 ? 2u : 3u) << round;
        EXPECT_EQ(battle().shiftCounter(), round < 3 ? round : 0) << round;
    }
    int weak = 0;
    // Which two of the first five attributes become weak (4) is left open; their number is
    // checked, and the sixth must be 1.
    for (int a = 0; a < 5; ++a) weak += battler(2).attributeAffinity[static_cast<size_t>(a)] == 4;
    EXPECT_EQ(weak, 2);
    EXPECT_EQ(battler(2).attributeAffinity[5], 1);
}

TEST_F(BattleFlow, AnEnemyFallingToItsOwnBlowLosesItsPoisonStep) {
    // ミラ poisons and confuses the enemy; confused, it strikes itself down.
    const std::string skills = writeSkills("fragile", {57});
    start(writeGroup("fragile", 3, 20, {enemyRow(5, "NULL", "NULL", "もろい敵", 30, 8, 0, 0, 1, 0, skills)}));
    // Node 0 is the plain attack and is not in the skill window, so 毒針 is node 1 and まどわしの歌 node
    // 2.
    battler(0).skills = {0, 33, 35};
    // Enough HP for both members to outlast the rounds needed to poison and then confuse the
    // enemy.
    battler(1).hp = battler(1).maxHp = 999;
    battler(0).hp = battler(0).maxHp = 999;
    // Plays the commands of a whole round. The list cursor starts on node 1, so node 2 takes a
    // single step down; the three steps after that bring トート's menu to guarding.
    auto castOnEnemy = [&](int node) {
        drive().press("Down");
        drive().press("Z");  // スキル
        for (int i = 1; i < node; ++i) drive().press("Down");
        drive().press("Z");  // the skill
        drive().press("Z");  // the enemy
        for (int i = 0; i < 3; ++i) drive().press("Down");
        drive().press("Z");  // トート guards
    };
    ASSERT_TRUE(awaitCommand(0));
    castOnEnemy(1);  // 毒針
    playRound();
    EXPECT_EQ(battler(2).poisoned, 1);
    ASSERT_TRUE(awaitCommand(0));
    castOnEnemy(2);  // まどわしの歌
    playRound();
    ASSERT_EQ(battler(2).confused, 1);
    ASSERT_TRUE(awaitCommand(0));
    // Both members guard this round, so no blow of theirs can bring the enemy down.
    for (int i = 0; i < 3; ++i) drive().press("Down");
    drive().press("Z");
    for (int i = 0; i < 3; ++i) drive().press("Down");
    drive().press("Z");
    playRound();
    // The poison step still due to the fallen enemy must not hold the battle up: it has to reach
    // its ending.
    ASSERT_TRUE(drive().until([&] { return fields().ending == 2; }));
    EXPECT_EQ(fields().phase, kPhaseVictory);
}

TEST_F(BattleFlow, AnItemReservedAndNeverUsedComesBack) {
    // The storm fells ミラ before she uses the last feather she chose.
    const std::string skills = writeSkills("storm", {59});
    start(writeGroup("storm", 3, 20, {enemyRow(5, "NULL", "NULL", "嵐の主", 999, 1, 99, 24, 99, 0, skills)}));
    ItemCountList& inventory = ctx().data.inventory;
    const int feather = findItem(inventory, 6);
    ASSERT_GE(feather, 0);
    // It must be the last one, so that reserving it leaves an entry with a count of 0.
    ASSERT_EQ(inventory.items[static_cast<size_t>(feather)].count, 1);
    ASSERT_TRUE(awaitCommand(0));
    drive().press("Down");
    drive().press("Down");
    drive().press("Z");  // アイテム
    for (int i = 0; i < feather; ++i) drive().press("Down");
    drive().press("Z");
    // Choosing an item takes it out of the count at once, but the entry stays until the round
    // ends, so the index found above still holds here.
    EXPECT_EQ(inventory.items[static_cast<size_t>(feather)].count, 0) << "reserved";
    drive().press("Z");  // on ミラ herself
    // This is トート's command; ミラ has already given hers.
    attack();
    playRound();
    ASSERT_EQ(battler(0).dead, 1);
    EXPECT_EQ(findItem(inventory, 6), -1) << "the empty entry went at the round's end";
    // ミラ has fallen, so the menu goes straight to トート.
    ASSERT_TRUE(awaitCommand(1));
    for (int i = 0; i < 4; ++i) drive().press("Down");
    drive().press("Z");  // トート escapes
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneAfterBattle; }));
    // The entry was removed and made again, so it is looked up afresh rather than at the old
    // index.
    ASSERT_GE(findItem(inventory, 6), 0);
    EXPECT_EQ(inventory.items[static_cast<size_t>(findItem(inventory, 6))].count, 1) << "given back";
}

TEST_F(BattleFlow, CancelStepsBackOneWindowAtATime) {
    const std::string skills = writeSkills("idler", {57});
    start(writeGroup("idler", 3, 20, {enemyRow(5, "NULL", "NULL", "弱い敵", 1, 1, 0, 0, 1, 0, skills)}));
    ItemCountList& inventory = ctx().data.inventory;
    const int herbs = inventory.items[0].count;
    // The command, whether a window is open, the target mode, the list cursor.
    auto windows = [&] {
        // Compared as one array, so a step back that clears one value and leaves another behind
        // fails.
        return std::array{fields().menuCommand, fields().subWindowOpen, fields().targetMode, fields().listCursor};
    };
    ASSERT_TRUE(awaitCommand(0));
    drive().press("Down");
    drive().press("Down");
    drive().press("Z");  // アイテム
    drive().press("Z");  // the herbs
    ASSERT_EQ(fields().subWindowOpen, 1);
    EXPECT_EQ(inventory.items[0].count, herbs - 1) << "reserved";
    // Leaving the target choice must undo the reservation, or a cancelled item would be lost from
    // the inventory.
    drive().press("X");
    EXPECT_EQ(windows(), (std::array{kMenuItem, 0, 0, 0})) << "from the target back to the item list";
    EXPECT_EQ(inventory.items[0].count, herbs) << "given back";
    drive().press("X");
    EXPECT_EQ(windows(), (std::array{0, 0, 0, 0})) << "from the list back to the menu";
    EXPECT_EQ(battler(0).actionKind, kKindNotChosen);
    EXPECT_EQ(battler(0).itemUsed, 0);

    // Cancelling left the menu cursor on アイテム, two below the top, although menuCommand is 0: that
    // field holds the command taken, not the cursor's place.
    drive().press("Up");
    drive().press("Up");
    drive().press("Z");  // 攻撃
    ASSERT_EQ(fields().subWindowOpen, 1);
    drive().press("X");
    // An item takes two cancels because a list lies between its target and the menu; an attack has
    // no list, so one is enough.
    EXPECT_EQ(windows(), (std::array{0, 0, 0, 0})) << "an attack's target goes straight back to the menu";
    EXPECT_EQ(fields().actorIndex, 0);
    EXPECT_EQ(battler(0).command, kCommandActed);
}

TEST_F(BattleFlow, AMemberWithAFullListForgetsOrGivesUpTheNewSkill) {
    const std::string skills = writeSkills("pushover", {57});
    startBattleFromReplay(*game, writeGroup("pushover", 3, 20, {enemyRow(50, "NULL", "NULL", "弱い敵", 1, 1, 0, 0, 1, 0, skills)}),
                          false);
    // Nine skills are a full list, and neither the 5 nor the 14 that the members are about to
    // learn is among them.
    battler(0).skills = {0, 1, 3, 20, 21, 22, 23, 24, 25};
    battler(1).skills = {0, 8, 17, 20, 21, 22, 23, 24, 25};
    ASSERT_TRUE(awaitCommand(0));
    attack();
    attack();
    ASSERT_TRUE(drive().until([&] { return fields().ending == 2; }));
    drive().press("Z");
    ASSERT_TRUE(awaitGauge());
    drive().press("Z");  // the gauge
    drive().press("Z");  // "ミラは「サンダー」を覚えた": the list is full
    ASSERT_EQ(endBattle().state(), kStateForgetList);
    // Nine skills give eight choices: the plain attack at node 0 cannot be forgotten.
    EXPECT_EQ(endBattle().dialog()->choiceCount, 8);
    drive().press("Down");
    drive().press("Down");
    // Two steps down reach the third choice, which is node 3, skill 20, as node 0 is not listed.
    drive().press("Z");  // forget アイス ... no: the third learned skill
    ASSERT_EQ(endBattle().state(), kStateForgetConfirm);
    EXPECT_EQ(endBattle().cursor(), 0) << "はい first";
    drive().press("Right");
    drive().press("Z");  // いいえ: back to the list
    ASSERT_EQ(endBattle().state(), kStateForgetList);
    EXPECT_EQ(endBattle().cursor(), 0) << "the list starts at the top again";
    // The cursor was reset, so the same two steps are needed again to reach skill 20.
    drive().press("Down");
    drive().press("Down");
    drive().press("Z");
    drive().press("Z");  // はい
    // The new skill takes the place of the forgotten one, here node 3, and the order of the others
    // is kept.
    EXPECT_EQ(battler(0).skills, (std::vector<int>{0, 1, 3, 5, 21, 22, 23, 24, 25})) << "真鍮の一閃 gave way to サンダー";
    EXPECT_EQ(party().monads.progressOf(1), 3);

    ASSERT_TRUE(drive().until([&] { return endBattle().current() == 1 && endBattle().state() == kStateGetSkill; }, 10));
    drive().press("Z");
    ASSERT_EQ(endBattle().state(), kStateForgetList);
    drive().press("X");
    // Cancelling the list asks whether to give up the new skill. This question starts on いいえ,
    // unlike the one about forgetting, so Left is needed to answer はい.
    ASSERT_EQ(endBattle().state(), kStateDenyConfirm);
    EXPECT_EQ(endBattle().cursor(), 1) << "いいえ first";
    drive().press("Left");
    drive().press("Z");  // はい: give the new skill up
    EXPECT_EQ(battler(1).skills, (std::vector<int>{0, 8, 17, 20, 21, 22, 23, 24, 25}));
    // The progress reaches 3 just as it did for ミラ, who took her skill: refusing uses up the offer
    // as learning does.
    EXPECT_EQ(party().monads.progressOf(2), 3) << "never offered again";
    EXPECT_EQ(endBattle().current(), -1);
}

TEST_F(BattleFlow, ChangesMadeInBattleEndWithIt) {
    const std::string skills = writeSkills("pushover", {57});
    startBattleFromReplay(*game, writeGroup("pushover", 3, 20, {enemyRow(5, "NULL", "NULL", "弱い敵", 1, 1, 0, 0, 1, 0, skills)}),
                          false);
    // With one skill after the plain attack, the list opens on it and needs no steps down.
    battler(0).skills = {0, 77};  // プリズムの衣
    battler(1).skills = {0};
    // A copy, not a reference, so it keeps the values from before the battle for both comparisons
    // below.
    const auto before = battler(0).attributeAffinity;
    ASSERT_TRUE(awaitCommand(0));
    drive().press("Down");
    drive().press("Z");  // スキル
    drive().press("Z");
    drive().press("Z");  // on herself
    // トート has nothing past his first skill: the list takes no decision.
    ASSERT_TRUE(awaitCommand(1));
    drive().press("Down");
    drive().press("Z");
    drive().press("Down");
    drive().press("Z");
    EXPECT_EQ(fields().menuCommand, kMenuSkill);
    EXPECT_EQ(fields().subWindowOpen, 0);
    EXPECT_EQ(fields().listCursor, 0);
    drive().press("X");
    EXPECT_EQ(fields().menuCommand, 0);
    // The menu cursor is still on スキル, and attack() needs it on 攻撃, one step up.
    drive().press("Up");
    attack();
    ASSERT_TRUE(drive().until([&] { return fields().phase == kPhaseShowingResult && battle().effect().effectName() == "プリズムの衣"; }));
    // The change is read after the display has ended and before the battle does, the span in which
    // it can be seen.
    ASSERT_TRUE(drive().until([&] { return fields().phase != kPhaseShowingResult; }));
    EXPECT_NE(battler(0).attributeAffinity, before) << "changed in battle";
    ASSERT_TRUE(drive().until([&] { return fields().ending == 2; }));
    EXPECT_EQ(battler(0).attributeAffinity, before) << "as before the battle";
    // The attributes are put back but the cost is not: the 10 MP spent on the skill stay spent.
    EXPECT_EQ(battler(0).mp, 26 - 10);
}

TEST_F(BattleFlow, TheAfterBattleSceneWithoutAPartyGrantsOnceAndLeaves) {
    startBattleFromReplay(*game, writeGroup("watcher2", 3, 20, {}), false);
    drive().frames(2);
    // Item 0 is set by hand as the waiting drop, since the group was written without enemies and
    // no battle is fought here.
    ctx().data.inventory.pendingDropItem = 0;
    const int potions = ctx().data.inventory.items[0].count;
    clearMembers(party());
    // The outcome, the fade and the scene are set directly, which stands in for the end of a
    // battle.
    ctx().state.battleOutcome = BattleOutcome::Victory;
    ctx().state.fade.phase = 2;
    game->setCurrentScene(kSceneAfterBattle);
    // Many frames, so that a scene granting the item again on each of them would raise the count
    // by more than 1.
    drive().frames(30);
    EXPECT_EQ(endBattle().state(), kStateBetween);
    EXPECT_EQ(ctx().data.inventory.items[0].count, potions + 1) << "granted once";
    drive().press("Z");
    ASSERT_TRUE(drive().until([&] { return game->currentScene() == kSceneWalkMap; }, 200));
}

}  // namespace

}  // namespace bw
