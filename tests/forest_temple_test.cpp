// The forest and the temple as the story plays them: the boss waits at the
// neck of the deep forest's clearing at step 2 and its script's end opens
// the temple; セラ stands before the altar at step 3, joins, and the party
// wakes up rested at step 4 in a hall she no longer stands in. Neither story
// event fires again.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/party.h"
#include "field_fixture.h"
#include "rules/save_store.h"

namespace bw {

namespace {

constexpr const char* kDeepForest = "data/map/03_forest/03_forest_deep_06_info.csv";
constexpr const char* kBossScript = "data/map/03_forest/03_forest_deep_05_script_02.csv";
constexpr const char* kHill = "data/map/04_temple/04_temple_06_info.csv";
constexpr const char* kHall = "data/map/04_temple/04_temple_hall_06_info.csv";
constexpr const char* kSeraScript = "data/map/04_temple/04_temple_hall_05_script_03.csv";

// The field's fixture, played on the demo's own maps.
class DemoForestAndTemple : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow" / "data";
        fs::remove_all("Brasswillow/data/map");
        fs::create_directory_symlink(built / "map", "Brasswillow/data/map");
        fs::remove("Brasswillow/data/WorldMap.csv");
        fs::create_symlink(built / "WorldMap.csv", "Brasswillow/data/WorldMap.csv");
    }
    // A new game with ルカ, at the given story step.
    void newGameAt(int step) {
        game_ = std::make_unique<Game>();
        setUpNewGame(ctx());
        PartyRecord& party = ctx().data.party;
        party.monads.load("data/monad/monad03.csv");
        addMemberFromFile("data/chara/chara02.csv", party, ctx().data.growth);
        state().storyProgress.storyStep = step;
    }
    // The walkers on the map that are also in the party (compared by name).
    std::vector<std::string> membersStandingOnTheMap() {
        std::vector<std::string> out;
        const PartyRecord& party = ctx().data.party;
        for (const Walker& w : field().walkers())
            for (int i = 0; i < party.count(); ++i)
                if (w.name == party.members[static_cast<size_t>(i)]->name) out.push_back(w.name);
        return out;
    }
    bool someoneStands(const std::string& name) {
        for (const Walker& w : field().walkers())
            if (w.name == name) return true;
        return false;
    }
    // Walks up until a script starts (or the frames run out).
    bool walkUpIntoAScript(int frames) {
        for (int i = 0; i < frames; ++i) {
            hold({"Up"}, 1);
            if (requests().scriptState == 2) return true;
        }
        return false;
    }
    // Decides through the lines until the condition holds.
    template <class Condition>
    bool decideUntil(Condition done, int presses = 40) {
        for (int i = 0; i < presses; ++i) {
            if (done()) return true;
            runUntil([&] { return state().fade.phase == 0 || done(); }, 120);
            press("Z");
            runUntil([&] { return requests().messageState == 2 || requests().scriptState == 0 || done(); }, 600);
        }
        return done();
    }
    // The battle a script asked for is won: the field takes over again.
    void winTheBattle() {
        requests().battleRequest = 3;
        state().fade.phase = 2;
        game().setCurrentScene(kSceneWalkMap);
    }
};

TEST_F(DemoForestAndTemple, TheBossWaitsInTheClearingOnceAndItsEndOpensTheTemple) {
    newGameAt(2);
    arrive(kDeepForest, 480, 400);  // on the path below the clearing's neck
    ASSERT_TRUE(walkUpIntoAScript(60)) << "the boss event covers the neck";
    EXPECT_EQ(field().scriptPath(), kBossScript);

    ASSERT_TRUE(decideUntil([&] { return game().currentScene() == kSceneBattle; }));
    EXPECT_EQ(state().nextFilePath, "data/enemy/forest_boss.csv");
    EXPECT_EQ(requests().scriptState, 2) << "a script's battle: no escape";
    winTheBattle();
    ASSERT_TRUE(decideUntil([&] { return requests().scriptState == 0; }));
    EXPECT_EQ(state().storyProgress.storyStep, 3);
    EXPECT_EQ(field().mapPath(), kDeepForest);

    // Back on the path below and up through the neck: the clearing is quiet now.
    arrive(kDeepForest, 480, 400);
    EXPECT_FALSE(walkUpIntoAScript(40));
    EXPECT_LT(leader().y, 288) << "the party walked through the neck";
    EXPECT_EQ(state().storyProgress.storyStep, 3);
}

TEST_F(DemoForestAndTemple, SeraJoinsBeforeTheAltarWhicheverWayThePartyComesAndEverybodyRests) {
    struct Approach {
        const char* way;
        int x, y;
    };
    for (const Approach& a : {Approach{"up the carpet", 336, 432}, Approach{"beside the pillars", 112, 368},
                              Approach{"by the east wall", 528, 432}}) {
        SCOPED_TRACE(a.way);
        newGameAt(3);
        PartyRecord& party = ctx().data.party;
        for (int i = 0; i < party.count(); ++i) party.members[static_cast<size_t>(i)]->hp = 1;
        arrive(kHall, a.x, a.y);
        ASSERT_TRUE(walkUpIntoAScript(200));
        EXPECT_EQ(field().scriptPath(), kSeraScript);
        ASSERT_TRUE(decideUntil([&] { return requests().scriptState == 0; }));
        EXPECT_EQ(state().storyProgress.storyStep, 4);
        ASSERT_EQ(party.count(), 4);
        EXPECT_EQ(party.members[3]->name, std::string("セラ"));
        for (int i = 0; i < party.count(); ++i) {
            const PartyMember& m = *party.members[static_cast<size_t>(i)];
            EXPECT_EQ(m.hp, m.maxHp) << m.name;
            EXPECT_EQ(m.mp, m.maxMp) << m.name;
        }
        EXPECT_EQ(field().currentTrack(), 9) << "the temple's music after the night";

        // Out and back in: nobody waits before the altar any more.
        arrive(kHall, 336, 432);
        EXPECT_FALSE(walkUpIntoAScript(200));
        EXPECT_EQ(party.count(), 4);
        game_.reset();
    }
}

// セラ is seen standing before the altar while the story waits for her, and
// never again once she has joined: the temple door leads to her hall only at
// her step, and her script ends in the hall without her.
TEST_F(DemoForestAndTemple, SeraStandsBeforeTheAltarOnlyUntilSheJoins) {
    const std::string sera = "セラ";
    newGameAt(3);
    arrive(kHill, 384, 176);  // on the forecourt, below the temple door
    hold({"Up"}, 30);
    ASSERT_TRUE(runUntil([&] { return field().mapPath() != kHill && state().fade.phase == 0; }, 300));
    EXPECT_NE(field().mapPath(), kHall) << "her step has a hall of its own";
    EXPECT_TRUE(someoneStands(sera));
    ASSERT_TRUE(walkUpIntoAScript(300));
    EXPECT_EQ(field().scriptPath(), kSeraScript);
    ASSERT_TRUE(decideUntil([&] {
        return requests().scriptState == 0 && requests().mapChangeRequest == 0 && state().fade.phase == 0;
    }));
    EXPECT_EQ(state().storyProgress.storyStep, 4);
    EXPECT_EQ(ctx().data.party.members.back()->name, sera);
    EXPECT_EQ(field().mapPath(), kHall);
    EXPECT_TRUE(membersStandingOnTheMap().empty());

    // Later the door opens on the hall she has left.
    arrive(kHill, 384, 176);
    hold({"Up"}, 30);
    press("Z");
    ASSERT_TRUE(runUntil([&] { return field().mapPath() != kHill && state().fade.phase == 0; }, 300));
    EXPECT_EQ(field().mapPath(), kHall);
    EXPECT_TRUE(membersStandingOnTheMap().empty());
}

}  // namespace

}  // namespace bw
