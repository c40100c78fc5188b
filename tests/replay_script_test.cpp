// Replay scripts as the driver reads them before anything runs: what each
// command takes from its line, and the line and reason of a script that
// cannot be read.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/replay.h"
#include "platform/platform.h"

namespace bw {

namespace {

using Verb = ReplayCommand::Verb;

// Feeds the script from memory through a string stream, so both tests reach the parser without a
// script file. The outcome comes back in the returned error, errorLine and commands.
ReplayScript parse(const std::string& text) {
    std::istringstream in(text);
    return parseReplayScript(in);
}

// Looks codes up by the platform's own key name, which may hold a space. A script splits its words
// at spaces, so there the same key is spelled with an underscore: Keypad_Enter is matched against
// key("Keypad Enter").
int key(const char* name) { return pf::physicalKey(name); }

TEST(ReplayScript, EachCommandTakesWhatItsLineSays) {
    const ReplayScript s = parse(
        "# a comment line, then a blank one\n"
        "\n"
        "wait 5   # frames\n"
        "press Z Keypad_Enter\n"
        "hold 3 Left Up\n"
        "shot a.png\n"
        "state b.json\n"
        "clock 1700000000\n"
        "story story/movie02.csv\n"
        "scene shop\n"
        "map data/m.csv 320 -16\n"
        "battle data/enemy/a.csv\n"
        "battle data/enemy/b.csv story\n"
        "walkto 10 20\n"
        "walkto 30 40 Z X\n"
        "talk \"two  words\"\n"
        "talk one 2\n"
        "expect party.0.name \"a b\"\n"
        "until scene 1\n"
        "until scene 6 50 Z\n"
        "until scene 6 Z\n"
        "restart\n");
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.errorLine, 0);
    // One expected command. Fields a verb does not use are listed as zero or empty and compared
    // too, so a value stored in the wrong field fails the test.
    struct Want {
        int line;
        Verb verb;
        // The meaning depends on the verb: frames for wait and hold, seconds for clock, tries for
        // talk, and 1 for a battle marked story.
        long long count;
        std::vector<int> keys;
        std::string file;
        int x, y;
        std::string name, value;
    };
    // Left-out numbers get defaults: talk gets 5 and until gets 3600. In "until scene 6 Z" the
    // word after the value is no number, so the count stays 3600 and Z becomes a key, while "until
    // scene 6 50 Z" gives 50 and Z. Quotes keep both spaces of "two  words".
    const Want want[] = {
        {3, Verb::Wait, 5, {}, "", 0, 0, "", ""},
        {4, Verb::Press, 0, {key("Z"), key("Keypad Enter")}, "", 0, 0, "", ""},
        {5, Verb::Hold, 3, {key("Left"), key("Up")}, "", 0, 0, "", ""},
        {6, Verb::Shot, 0, {}, "a.png", 0, 0, "", ""},
        {7, Verb::State, 0, {}, "b.json", 0, 0, "", ""},
        {8, Verb::Clock, 1700000000, {}, "", 0, 0, "", ""},
        {9, Verb::Story, 0, {}, "story/movie02.csv", 0, 0, "", ""},
        {10, Verb::Scene, 0, {}, "shop", 0, 0, "", ""},
        {11, Verb::Map, 0, {}, "data/m.csv", 320, -16, "", ""},
        {12, Verb::Battle, 0, {}, "data/enemy/a.csv", 0, 0, "", ""},
        {13, Verb::Battle, 1, {}, "data/enemy/b.csv", 0, 0, "", ""},
        {14, Verb::WalkTo, 0, {}, "", 10, 20, "", ""},
        {15, Verb::WalkTo, 0, {key("Z"), key("X")}, "", 30, 40, "", ""},
        {16, Verb::Talk, 5, {}, "", 0, 0, "", "two  words"},
        {17, Verb::Talk, 2, {}, "", 0, 0, "", "one"},
        {18, Verb::Expect, 0, {}, "", 0, 0, "party.0.name", "a b"},
        {19, Verb::Until, 3600, {}, "", 0, 0, "scene", "1"},
        {20, Verb::Until, 50, {key("Z")}, "", 0, 0, "scene", "6"},
        {21, Verb::Until, 3600, {key("Z")}, "", 0, 0, "scene", "6"},
        {22, Verb::Restart, 0, {}, "", 0, 0, "", ""},
    };
    // Must stop the test on a mismatch, because the loop below indexes the commands by the size of
    // the expected table.
    ASSERT_EQ(s.commands.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const ReplayCommand& c = s.commands[i];
        const Want& w = want[i];
        SCOPED_TRACE("line " + std::to_string(w.line));
        EXPECT_EQ(c.line, w.line);
        EXPECT_EQ(c.verb, w.verb);
        EXPECT_EQ(c.count, w.count);
        EXPECT_EQ(c.keys, w.keys);
        EXPECT_EQ(c.file, w.file);
        EXPECT_EQ(c.x, w.x);
        EXPECT_EQ(c.y, w.y);
        EXPECT_EQ(c.name, w.name);
        EXPECT_EQ(c.value, w.value);
    }
}

TEST(ReplayScript, AScriptThatCannotBeReadNamesTheFirstBadLine) {
    struct Case {
        std::string script;
        int line;
        std::string error;
    };
    // The cases also fix the order of the checks. "hold Z" fails on the count, which is read
    // before the keys, while "hold 5" gets past it and lacks a key. A bare "scene" misses its word
    // before the allowed names matter. Verbs are case-sensitive, and unlike until, talk refuses a
    // word where its number belongs.
    const Case cases[] = {
        {"jump 3\n", 1, "unknown command 'jump'"},
        {"Wait 3\n", 1, "unknown command 'Wait'"},
        {"wait\n", 1, "expected a frame count"},
        {"wait -1\n", 1, "expected a frame count"},
        {"wait many\n", 1, "expected a frame count"},
        {"# first\n\nhold 5\n", 3, "no key given"},
        {"hold Z\n", 1, "expected a frame count"},
        {"wait 1\npress Q9\npress nothing\n", 2, "unknown key 'Q9'"},
        {"press\n", 1, "no key given"},
        {"shot\n", 1, "expected a file name"},
        {"state  # no file\n", 1, "expected a file name"},
        {"story\n", 1, "expected a file name"},
        {"scene castle\n", 1, "expected inn, shop or menu"},
        {"scene\n", 1, "expected a file name"},
        {"map data/m.csv 10\n", 1, "expected the leader's x and y"},
        {"battle\n", 1, "expected a file name"},
        {"battle data/enemy/a.csv boss\n", 1, "expected 'story' or nothing after the file"},
        {"walkto 5\n", 1, "expected the x and y to walk to"},
        {"walkto 5 6 Q9\n", 1, "unknown key 'Q9'"},
        {"talk\n", 1, "expected a value"},
        {"talk \"no end\n", 1, "the quoted value has no end"},
        {"talk one 0\n", 1, "expected a number of tries"},
        {"talk one many\n", 1, "expected a number of tries"},
        {"talk one 2 more\n", 1, "unexpected 'more' at the end of the line"},
        {"expect\n", 1, "expected a name of the state"},
        {"expect scene\n", 1, "expected a value"},
        {"expect scene 1 2\n", 1, "unexpected '2' at the end of the line"},
        {"until scene 1 50 Q9\n", 1, "unknown key 'Q9'"},
        {"clock\n", 1, "expected Unix seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ReplayScript s = parse(c.script);
        // Line and message are compared exactly, so rewording an error in the parser means
        // changing the table as well.
        EXPECT_EQ(s.errorLine, c.line);
        EXPECT_EQ(s.error, c.error);
        // The script with "wait 1" ahead of "press Q9" is the one that puts this to the test: its
        // first line is valid, yet that command must not be returned.
        EXPECT_TRUE(s.commands.empty()) << "a script is taken whole or not at all";
    }
}

}  // namespace

}  // namespace bw
