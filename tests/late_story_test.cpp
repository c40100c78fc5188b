// The second half of the demo adventure played in the real game: the dunes
// (ルカ stays behind, ヴィン joins, the monad of the true eye is won), the
// other dimension (ヴィン is lost, ルカ catches up, the gate keeper) and the
// heart of the crack (the last battle and the ending story). Every enemy
// falls to one blow here: the fights at the story's own levels are the
// balance tests' business.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "battle_support.h"
#include "scenes/battle/battle_scene.h"
#include "rules/monad_catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "core/csv.h"
#include "scenes/field/chip_map.h"
#include "app/field_dump.h"
#include "scenes/field/map_events.h"
#include "scenes/field/walk_map.h"
#include "rules/game_state.h"
#include "rules/save_store.h"

namespace bw {

namespace {

constexpr const char* kDunes = "data/map/05_dunes/05_dunes_06_info.csv";
constexpr const char* kRift = "data/map/06_rift/06_rift_06_info.csv";
constexpr const char* kHeart = "data/map/07_lastbattle/07_lastbattle_06_info.csv";

class DemoLateStory : public BattleDirTest {
protected:
    // A new game with ルカ and セラ joined as the temple leaves the party,
    // everyone at kLevel, at story step 4.
    void SetUp() override {
        BattleDirTest::SetUp();
        pf::headless::setClock(1767225600);
        game = std::make_unique<Game>();
        GameContext& ctx = game->context();
        setUpNewGame(ctx);
        PartyRecord& party = ctx.data.party;
        for (int number : {2, 3}) {
            party.monads.load("data/monad/monad0" + std::to_string(number + 1) + ".csv");
            addMemberFromFile("data/chara/chara0" + std::to_string(number) + ".csv", party, ctx.data.growth);
        }
        for (auto& m : party.members) {
            m->exp = static_cast<int32_t>(expThreshold(kLevel - 1)) + 1;
            while (checkLevelUps(party, ctx.data.growth)) {
            }
            m->levelUpFlag = 0;
        }
        fullRecover(party);
        ctx.state.storyProgress.storyStep = 4;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        const PartyRecord& party = game->context().data.party;
        for (int i = 0; i < party.count(); ++i)
            out.push_back(party.members[static_cast<size_t>(i)]->name);  // code page 932, as the literals
        return out;
    }
    // The walkers on the map that are also in the party (compared by name).
    std::vector<std::string> membersStandingOnTheMap() const {
        std::vector<std::string> out;
        const WalkMap& field = game->scene<WalkMap>(kSceneWalkMap);
        const std::vector<std::string> party = names();
        for (const Walker& w : field.walkers())
            for (const std::string& name : party)
                if (w.name == name) out.push_back(name);
        return out;
    }
    bool someoneStands(const std::string& name) const {
        for (const Walker& w : game->scene<WalkMap>(kSceneWalkMap).walkers())
            if (w.name == name) return true;
        return false;
    }
    int step() const { return game->context().state.storyProgress.storyStep; }
    int scriptState() const { return game->context().state.fieldEvent.scriptState; }

    // Arrives on a map, lets it fade in and holds a direction for a while.
    void walk(const char* map, int x, int y, const char* key, int frames) {
        arriveOnMap(*game, map, x, y);
        Driver d{*game};
        d.frames(40);
        pf::headless::setKeys({pf::physicalKey(key)});
        d.frames(frames);
        pf::headless::setKeys({});
    }
    // Presses the decide key through scripts, battles and their rewards
    // until `done` holds; whether it did.
    template <class Predicate>
    bool decideUntil(Predicate done, int presses = 4000) {
        Driver d{*game};
        for (int i = 0; i < presses && !done(); ++i) {
            // The fights are not this test's business: every enemy is one
            // blow from falling.
            BattleRoster& roster = game->scene<Battle>(kSceneBattle).roster();
            for (int k = 0; k < roster.enemyCount(); ++k) roster.enemy(k)->hp = std::min(roster.enemy(k)->hp, 1);
            d.press("Z");
            d.frames(2);
        }
        return done();
    }

    static constexpr int kLevel = 8;  // about where the temple leaves the party
    std::unique_ptr<Game> game;
};

TEST_F(DemoLateStory, TheDunesTradeLukaForVinAndGiveTheMonadOfTheTrueEye) {
    walk(kDunes, 848, 464, "Down", 30);
    ASSERT_EQ(scriptState(), 2) << "the event at the end of the pass has started";
    bool battled = false;
    ASSERT_TRUE(decideUntil([&] {
        battled = battled || game->currentScene() == kSceneBattle;
        return step() == 5 && scriptState() == 0 && game->currentScene() == kSceneWalkMap;
    }));
    EXPECT_TRUE(battled) << "the ruins' guardian is fought";
    EXPECT_EQ(names(), (std::vector<std::string>{"ミラ", "トート", "セラ", "ヴィン"}));
    EXPECT_NE(game->context().data.party.monads.findById(26), nullptr) << "the monad of the true eye";
    EXPECT_TRUE(membersStandingOnTheMap().empty());

    // Back in the dunes later: the event is over and does not fire again.
    walk(kDunes, 848, 464, "Down", 60);
    EXPECT_EQ(scriptState(), 0);
    EXPECT_EQ(step(), 5);
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

TEST_F(DemoLateStory, TheRiftTakesVinGivesLukaBackAndTheHeartOfTheCrackEndsTheGame) {
    GameContext& ctx = game->context();
    PartyRecord& party = ctx.data.party;
    // The party as the dunes leave it: ルカ gone, ヴィン with his monad.
    removeMember(party, 2);
    party.monads.load("data/monad/monad05.csv");
    addMemberFromFile("data/chara/chara04.csv", party, ctx.data.growth);
    // ヴィン wears the monad of the true eye when he falls.
    party.monads.load("data/monad/monad26.csv");
    party.monads.setEquipped(party.members[3]->equippedMonad, false);
    party.members[3]->equippedMonad = 26;
    party.monads.setEquipped(26, true);
    // セラ took up ルカ's sword monad while he was away.
    party.monads.setEquipped(party.members[2]->equippedMonad, false);
    party.members[2]->equippedMonad = 3;
    party.monads.setEquipped(3, true);
    const int lukaMonadProgress = party.monads.progressOf(3);
    ctx.state.storyProgress.storyStep = 5;

    walk(kRift, 448, 272, "Up", 40);
    ASSERT_EQ(scriptState(), 2) << "the event on the bridge has started";
    const std::vector<std::string> before = names();
    bool storyBattle = false;
    ASSERT_TRUE(decideUntil([&] {
        storyBattle = storyBattle || (game->currentScene() == kSceneBattle && ctx.state.fieldEvent.scriptState == 2);
        return step() == 6 && scriptState() == 0 && game->currentScene() == kSceneWalkMap;
    }));
    EXPECT_TRUE(storyBattle);
    EXPECT_EQ(names(), (std::vector<std::string>{"ミラ", "トート", "セラ", "ルカ"}));
    std::string lost;  // the one the rift took
    const std::vector<std::string> after = names();
    for (const std::string& name : before)
        if (std::find(after.begin(), after.end(), name) == after.end()) lost = name;
    ASSERT_FALSE(lost.empty());
    ASSERT_NE(party.monads.findById(26), nullptr);
    EXPECT_FALSE(party.monads.findById(26)->equipped) << "the monad ヴィン wore is free to wear again";
    EXPECT_EQ(party.members[3]->equippedMonad, 3) << "ルカ has his sword monad back";
    EXPECT_NE(party.members[2]->equippedMonad, 3) << "セラ wears another";
    EXPECT_EQ(party.monads.findById(party.members[2]->equippedMonad)->equipped, 1);
    const PartyMember& luka = *party.members[3];
    EXPECT_GE(luka.level, 11) << "ルカ comes back as strong as the party";
    // His monad taught the first ルカ already: it teaches nothing twice.
    EXPECT_GE(party.monads.progressOf(3), lukaMonadProgress);
    const int next = party.monads.nextSkill(3);
    EXPECT_TRUE(next == -1 || std::find(luka.skills.begin(), luka.skills.end(), next) == luka.skills.end());
    std::vector<int> skills = luka.skills;
    std::sort(skills.begin(), skills.end());
    EXPECT_EQ(std::adjacent_find(skills.begin(), skills.end()), skills.end()) << "no skill twice";

    // Up the runes to the heart of the crack, the last battle and the ending.
    walk(kRift, 464, 80, "Up", 30);
    Driver d{*game};
    ASSERT_TRUE(d.until([&] {
        return game->scene<WalkMap>(kSceneWalkMap).mapPath() == kHeart && ctx.state.fade.phase == 0;
    }));
    // The heart of the crack holds the one the rift took; nobody of the
    // party stands there as well.
    EXPECT_TRUE(someoneStands(lost)) << lost;
    EXPECT_TRUE(membersStandingOnTheMap().empty());
    pf::headless::setKeys({pf::physicalKey("Up")});
    d.frames(20);
    pf::headless::setKeys({});
    ASSERT_EQ(scriptState(), 2) << "the event at the way in has started";
    bool lastBattle = false;
    ASSERT_TRUE(decideUntil([&] {
        lastBattle = lastBattle || game->currentScene() == kSceneBattle;
        return game->currentScene() == kSceneStory;
    }));
    EXPECT_TRUE(lastBattle);
    EXPECT_EQ(step(), 7) << "the script ended as the ending began";
    EXPECT_EQ(ctx.state.nextFilePath, "story/movie02.csv");
    ASSERT_TRUE(d.until([&] { return game->currentScene() == kSceneTitle; }, 8000));
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
}

// A story event that moves the party leaves it where a way off the map is
// open without going back through the event: the ruins behind the dunes'
// pass have a way out of their own, so nobody walks back up the pass ルカ
// holds.
TEST_F(DemoLateStory, APartyMovedByAStoryEventHasAWayOutBesideTheEvent) {
    int moved = 0;
    for (const char* map : {kDunes, kRift, kHeart}) {
        csv::DataFile info = csv::DataFile::inDataDir(map);
        std::vector<std::string> lines;
        std::string line;
        while (info.readLine(line)) lines.push_back(csv::firstField(line));
        ASSERT_GE(lines.size(), 4u) << map;
        ChipMap chips;
        chips.load(lines[1]);
        MapEventList events;
        GameState everything;
        everything.storyProgress.storyStep = -1;
        events.load(lines[3], everything);
        for (const MapEvent& story : events.list) {
            if (story.kind != kEventStory || story.destX == 0 || story.destY == 0) continue;
            ++moved;
            auto inside = [](const MapEvent& e, int x, int y) {
                return x >= e.x / kTilePixels && x <= e.x / kTilePixels + e.extraColumns && y >= e.y / kTilePixels &&
                       y <= e.y / kTilePixels + e.extraRows;
            };
            std::set<std::pair<int, int>> seen;
            std::deque<std::pair<int, int>> todo = {{story.destX / kTilePixels, story.destY / kTilePixels}};
            bool out = false;
            while (!todo.empty() && !out) {
                const auto [x, y] = todo.front();
                todo.pop_front();
                if (chips.tileBlocked(x, y) || inside(story, x, y) || !seen.insert({x, y}).second) continue;
                for (const MapEvent& e : events.list)
                    if ((e.kind == kEventExit || e.kind == kEventWorldMapExit) && inside(e, x, y)) out = true;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({x + dx, y + dy});
            }
            EXPECT_TRUE(out) << map << ": from " << story.destX << ", " << story.destY
                             << " no exit is reached without the story event's area";
        }
    }
    EXPECT_GT(moved, 0) << "no story event moves the party";
}

// Each story event stands across the only way on: a party that has not
// had the event cannot reach what lies behind it.
TEST_F(DemoLateStory, EachStoryEventBarsTheOnlyWayOn) {
    struct Bar {
        const char* map;
        int step;        // of the story event that bars the way
        int fromX, fromY;  // where the party arrives
        int behindX, behindY;  // a spot behind the event
        const char* what;
    };
    const Bar bars[] = {
        {kDunes, 4, 144, 112, 928, 640, "the ruins with the altar"},
        {kRift, 5, 416, 592, 464, 48, "the way up to the heart of the crack"},
        {kHeart, 6, 352, 432, 352, 256, "the ring of runes"},
    };
    for (const Bar& bar : bars) {
        csv::DataFile info = csv::DataFile::inDataDir(bar.map);
        std::vector<std::string> lines;
        std::string line;
        while (info.readLine(line)) lines.push_back(csv::firstField(line));
        ASSERT_GE(lines.size(), 4u) << bar.map;
        ChipMap chips;
        chips.load(lines[1]);
        MapEventList events;
        GameState everything;
        everything.storyProgress.storyStep = -1;
        events.load(lines[3], everything);
        std::set<std::pair<int, int>> barred;
        for (const MapEvent& e : events.list)
            if (e.kind == kEventStory && e.step == bar.step)
                for (int i = 0; i <= e.extraColumns; ++i)
                    for (int j = 0; j <= e.extraRows; ++j)
                        barred.insert({e.x / kTilePixels + i, e.y / kTilePixels + j});
        ASSERT_FALSE(barred.empty()) << bar.map << ": no story event for step " << bar.step;
        // Every tile the party could stand on without entering the event.
        auto reach = [&](bool withEvent) {
            std::set<std::pair<int, int>> seen;
            std::deque<std::pair<int, int>> todo = {{bar.fromX / kTilePixels, bar.fromY / kTilePixels}};
            while (!todo.empty()) {
                const auto [x, y] = todo.front();
                todo.pop_front();
                if (chips.tileBlocked(x, y) || (withEvent && barred.count({x, y})) || !seen.insert({x, y}).second) continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({x + dx, y + dy});
            }
            return seen.count({bar.behindX / kTilePixels, bar.behindY / kTilePixels}) != 0;
        };
        EXPECT_TRUE(reach(false)) << bar.map << ": " << bar.what << " is out of reach even after the event";
        EXPECT_FALSE(reach(true)) << bar.map << ": " << bar.what << " can be reached past the event";
    }
}

}  // namespace

}  // namespace bw
