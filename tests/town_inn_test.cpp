// The inn: a night's stay with and without the money, the yes/no question's
// way back, the night fade, and leaving back to the field.
#include <gtest/gtest.h>

#include "rules/party.h"
#include "scenes/town/inn.h"
#include "town_scene_driver.h"

namespace bw {

namespace {

using pf::Key;

class InnStay : public SceneTest<GameDirTest> {
protected:
    Inn& inn() { return driver().scene<Inn>(kSceneInn); }
    PartyRecord& party() { return driver().ctx().data.party; }
    // Hurts and poisons the first member, so that a night shows.
    void hurtLeader() {
        PartyMember& leader = *party().members[0];
        leader.hp = 1;
        leader.mp = 0;
        leader.poisoned = 1;
    }
};

TEST(InnTerms, TheQuestionNamesThePrice) {
    InnTerms terms = kInnTerms;
    terms.price = 120;
    terms.priceBefore = "一晩";
    terms.priceAfter = "Gです";
    terms.messages[4] = "バイト";
    const std::vector<std::string> messages = innMessages(terms);
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_EQ(messages[5], "一晩120Gです");
    EXPECT_EQ(messages[4], "バイト") << "the others as written";
}

TEST_F(InnStay, StayIsPaidFirstAndRecoversOnTheMorningMessage) {
    struct Case {
        int money;
        int stateAfterYes;
        int moneyAfter;
        bool recovered;
    };
    // The price is the inn's own (kInnTerms).
    const int price = kInnTerms.price;
    for (const Case c : {Case{price, Inn::kNight, 0, true}, Case{price - 1, Inn::kNoMoney, price - 1, false},
                         Case{1000, Inn::kNight, 1000 - price, true}}) {
        SCOPED_TRACE(c.money);
        driver().open(kSceneInn);
        hurtLeader();
        party().money = c.money;
        driver().press({Key::Z});
        EXPECT_EQ(inn().state(), Inn::kMainMenu) << "the first press only opens the menu";
        driver().press({Key::Z});  // 宿泊する
        ASSERT_EQ(inn().state(), Inn::kStayQuestion);
        EXPECT_EQ(inn().backdrop().talk().lines[0], innMessages(kInnTerms)[5]);
        driver().press({Key::Z});  // はい
        EXPECT_EQ(inn().state(), c.stateAfterYes);
        EXPECT_EQ(party().money, c.moneyAfter);
        const PartyMember& leader = *party().members[0];
        EXPECT_EQ(leader.hp, 1) << "nothing is recovered before the morning message is confirmed";
        if (c.recovered) {
            driver().frames(40);
            EXPECT_EQ(inn().backdrop().nightPhase, 2) << "the room is dark during the night";
            EXPECT_EQ(inn().backdrop().speaker(), std::string()) << "nobody speaks the night's message";
        }
        driver().press({Key::Z});
        EXPECT_EQ(inn().state(), Inn::kMainMenu);
        EXPECT_EQ(leader.hp == leader.maxHp && leader.mp == leader.maxMp && !leader.poisoned, c.recovered);
        driver().frames(60);
        EXPECT_EQ(inn().backdrop().nightPhase, 0) << "the room is light again";
        // Leave for the next case: 出る, then the goodbye.
        driver().pressEach({Key::Down, Key::Down, Key::Z, Key::Z});
        driver().untilScene(kSceneWalkMap);
        driver().untilFadeDone();
    }
}

TEST_F(InnStay, NoAndCancelOnTheQuestionNeverPay) {
    struct Case {
        const char* what;
        std::vector<Key> keys;  // none: X and Z in the same frame
    };
    for (const Case& c : {Case{"X", {Key::X}}, Case{"いいえ", {Key::Down, Key::Z}}, Case{"X with Z", {}}}) {
        SCOPED_TRACE(c.what);
        driver().open(kSceneInn);
        party().money = 50;
        driver().pressEach({Key::Z, Key::Z});
        ASSERT_EQ(inn().state(), Inn::kStayQuestion);
        if (c.keys.empty()) {
            driver().press({Key::X, Key::Z});  // cancel wins over a decide in the same frame
        } else {
            driver().pressEach(c.keys);
        }
        EXPECT_EQ(inn().state(), Inn::kMainMenu);
        EXPECT_EQ(inn().cursor(), 0);
        EXPECT_EQ(party().money, 50);
        driver().pressEach({Key::Down, Key::Down, Key::Z, Key::Z});
        driver().untilScene(kSceneWalkMap);
        driver().untilFadeDone();
    }
}

TEST_F(InnStay, LeavesOnlyOnceFadedInAndReturnsToTheField) {
    driver().open(kSceneInn, false);
    GameState& state = driver().ctx().state;
    EXPECT_EQ(state.fieldEvent.innRequest, 3);
    EXPECT_EQ(driver().ctx().bgm.playingEntries(), std::vector<int>{kInnTerms.music});
    // 出る and its goodbye before the inn has faded in.
    driver().pressEach({Key::Z, Key::Down, Key::Down, Key::Z, Key::Z});
    ASSERT_EQ(inn().state(), Inn::kLeaving);
    ASSERT_NE(state.fade.phase, 0) << "still fading in";
    driver().untilFadeDone();
    EXPECT_EQ(driver().game().currentScene(), kSceneInn) << "a goodbye during the fade-in is not taken";
    driver().press({Key::Z});
    driver().untilScene(kSceneWalkMap);
    EXPECT_EQ(state.fieldEvent.innRequest, 3) << "the field finishes the request";
    EXPECT_FALSE(driver().ctx().standing.shown());
    EXPECT_TRUE(driver().ctx().bgm.playingEntries().empty());

    // The next visit starts with the welcome again.
    driver().open(kSceneInn);
    EXPECT_FALSE(inn().started());
    EXPECT_EQ(inn().messageIndex(), 0);
    EXPECT_EQ(inn().backdrop().nightPhase, 0);
}

}  // namespace

}  // namespace bw
