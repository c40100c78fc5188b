// The game's keys: the player's key map file, game controllers (the mapping,
// and real controller events through SDL's virtual joystick), and a key map
// at work in the game.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/test_support.h"

namespace bw {

namespace {

// The game keys as their names, e.g. "Z Enter"; "" for none.
std::string names(const pf::KeyStates& keys) {
    // Names come out in key order, not in the order of pressing, so the expected strings in these
    // tests must list keys that way: Z X A Enter Up Down Left Right Fast.
    std::string out;
    for (int k = 0; k < pf::kKeyCount; ++k)
        if (keys[static_cast<size_t>(k)]) out += (out.empty() ? "" : " ") + std::string(pf::keyName(static_cast<pf::Key>(k)));
    return out;
}

// The key map, the held keys and the controllers belong to the platform layer and outlive a single
// test, so this fixture puts them back both before and after each one.
class KeysTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        // The backend stays up from one test to the next, so init runs only when headless is not
        // already in force.
        if (!pf::isHeadless()) {
            pf::Options options;
            options.backend = pf::Backend::Headless;
            ASSERT_EQ(pf::init(options), 0);
        }
        pf::resetKeyMap();
    }
    void TearDown() override {
        // Releasing the inputs comes before the last read. A press is kept until it has been read
        // once, even if the key is up again, so without that read it could show up in the next
        // test.
        pf::headless::enableGameControllers(false);
        pf::headless::setKeys({});
        pf::resetKeyMap();
        pf::readKeys();  // nothing left over for the next test
        ScratchDirTest::TearDown();
    }
    // The game keys one physical key acts as now.
    static std::string keysOf(const std::string& physical) {
        const int key = pf::physicalKey(physical);
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_GE(key, 0) << physical;
        // This replaces the whole set of held keys, so the key from an earlier call is no longer
        // down and needs no release.
        pf::headless::setKeys({key});
        return names(pf::readKeys());
    }
};

TEST_F(KeysTest, DefaultMapGivesEachKeyItsOwnAndTwoSpares) {
    // X and Enter each have two physical keys here, while "Return" and "Enter" both name a key
    // that acts as Enter. Space and W act as nothing, which lets the other tests use them as free
    // keys.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Z", "Z"},        {"X", "X"},       {"Escape", "X"},   {"A", "A"},
        {"Return", "Enter"}, {"Enter", "Enter"}, {"Keypad Enter", "Enter"}, {"KPEnter", "Enter"},
        {"Up", "Up"},      {"Down", "Down"}, {"Left", "Left"},  {"Right", "Right"},
        {"Tab", "Fast"},   {"Space", ""},    {"W", ""},
    };
    for (const auto& [physical, game] : expected) EXPECT_EQ(keysOf(physical), game) << physical;
    // Without a file, the default map (also after another map was in force).
    writeFile("KeyConfig.txt", "Z = Space\n");
    EXPECT_EQ(pf::loadKeyMap("KeyConfig.txt"), 0);
    EXPECT_EQ(keysOf("Space"), "Z");
    // A missing file is not an error: it counts no bad lines and brings back the defaults, so
    // Space loses the Z it was given just above.
    EXPECT_EQ(pf::loadKeyMap("missing.txt"), 0);
    EXPECT_EQ(keysOf("Space"), "");
    EXPECT_EQ(keysOf("Z"), "Z");
    EXPECT_EQ(pf::physicalKey("no such key"), -1);
    EXPECT_EQ(pf::physicalKey(""), -1);
}

TEST_F(KeysTest, KeyMapFileGivesNamedGameKeysExactlyTheirKeys) {
    struct Case {
        const char* name;
        std::string file;
        // The number of skipped lines, which is what loadKeyMap returns.
        int bad;
        std::vector<std::pair<std::string, std::string>> keys;  // physical key → game keys
    };
    // A game key named in the file loses its default keys, and the others keep theirs: "Z = Space"
    // leaves physical Z doing nothing while Return is still Enter. A skipped line changes nothing,
    // so in the bad-lines case "Down = W,,S" does not even take its W, and Down keeps its default.
    // Of the six lines there only "Left = A" applies, and A then acts as both A and Left.
    const std::vector<Case> cases = {
        {"one key moved", "Z = Space\n", 0, {{"Space", "Z"}, {"Z", ""}, {"Return", "Enter"}, {"X", "X"}}},
        {"several keys, several lines", "Z = Space, Z\nEnter = Keypad Enter\n", 0,
         {{"Space", "Z"}, {"Z", "Z"}, {"Return", ""}, {"Keypad Enter", "Enter"}}},
        {"comments, blanks, any letter case",
         "# my keys\n\n   x = backspace   # not Escape any more\n\tUP=w\n", 0,
         {{"Backspace", "X"}, {"Escape", ""}, {"X", ""}, {"W", "Up"}, {"Up", ""}, {"Down", "Down"}}},
        {"byte order mark and CRLF", "\xEF\xBB\xBF" "A = W\r\nRight = D\r\n", 0,
         {{"W", "A"}, {"A", ""}, {"D", "Right"}}},
        {"a game key on two lines takes both", "Z = Space\nZ = Return\n", 0,
         {{"Space", "Z"}, {"Return", "Z Enter"}, {"Z", ""}}},
        {"one key for two game keys", "Z = Space\nEnter = Space\n", 0, {{"Space", "Z Enter"}}},
        {"names of several words", "Right = Left Shift, D\nLeft = Keypad 4\n", 0,
         {{"Left Shift", "Right"}, {"D", "Right"}, {"Right", ""}, {"Keypad 4", "Left"}}},
        {"bad lines are skipped, the rest applies",
         "Q = Space\nZ Space\nX = Spcae\nUp =\nDown = W,,S\nLeft = A\n", 5,
         {{"Space", ""}, {"X", "X"}, {"Escape", "X"}, {"Up", "Up"}, {"W", ""}, {"Down", "Down"}, {"A", "A Left"},
          {"Left", ""}}},
        {"fast forward moved", "fast = Left Shift\n", 0, {{"Left Shift", "Fast"}, {"Tab", ""}, {"Z", "Z"}}},
        {"empty file", "", 0, {{"Z", "Z"}}},
    };
    // The map is not reset between cases, so each load has to start again from the defaults rather
    // than add to the previous file's map.
    for (const Case& c : cases) {
        writeFile("KeyConfig.txt", c.file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(pf::loadKeyMap("KeyConfig.txt"), c.bad) << c.name;
        ::testing::internal::GetCapturedStderr();
        for (const auto& [physical, game] : c.keys) EXPECT_EQ(keysOf(physical), game) << c.name << ": " << physical;
    }
}

TEST_F(KeysTest, BadLinesAreLoggedWithTheirNumbers) {
    // "ス" in UTF-8, as a player's editor writes it.
    writeFile("KeyConfig.txt", "# keys\nZ = Space\nMenu = M\n\nEnter = \xE3\x82\xB9\nX = Escape\n");
    ::testing::internal::CaptureStderr();
    // Comments and blank lines count towards the line numbers, so the two bad lines are 3 and 5.
    EXPECT_EQ(pf::loadKeyMap("KeyConfig.txt"), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string log = readFile("Log.txt");
    EXPECT_EQ(log,
              "KeyConfig.txt line 3: unknown game key 'Menu' (Z X A Enter Up Down Left Right Fast); the line is skipped\n"
              "KeyConfig.txt line 5: unknown key '\xE3\x82\xB9'; the line is skipped\n");
    EXPECT_EQ(err, log) << "the player starting the game from a terminal sees them too";
    // The good line before the bad ones still applies, and the skipped Enter line leaves Return in
    // place.
    EXPECT_EQ(keysOf("Space"), "Z");
    EXPECT_EQ(keysOf("Return"), "Enter");
}

TEST_F(KeysTest, ControllerButtonsAndStickAsGameKeys) {
    // Builds a state from the few fields a case changes; the others keep their defaults.
    auto pad = [](auto change) {
        pf::PadState s;
        change(s);
        return s;
    };
    struct Case {
        const char* name;
        pf::PadState pad;
        const char* keys;
    };
    // Negative Y is up. The dead zone goes by distance from the centre, not by axis: (-8000,
    // -8000) is about 11314 away and counts, while (9000, -3000) is about 9487 away and does not.
    // The angle then picks one direction or two: (20000, -7000) is about 19 degrees off straight
    // right and gives Right alone, (20000, -9000) is about 24 degrees off and adds Up. Opposite
    // directions from d-pad and stick do not cancel out.
    const std::vector<Case> cases = {
        {"nothing", {}, ""},
        {"d-pad", pad([](pf::PadState& s) { s.up = s.left = true; }), "Up Left"},
        {"d-pad down right", pad([](pf::PadState& s) { s.down = s.right = true; }), "Down Right"},
        {"south", pad([](pf::PadState& s) { s.south = true; }), "Z"},
        {"east", pad([](pf::PadState& s) { s.east = true; }), "X"},
        {"north", pad([](pf::PadState& s) { s.north = true; }), "A"},
        {"start", pad([](pf::PadState& s) { s.start = true; }), "A"},
        {"right shoulder", pad([](pf::PadState& s) { s.rightShoulder = true; }), "Fast"},
        {"west and back do nothing", pad([](pf::PadState& s) { s.west = s.back = true; }), ""},
        {"stick up", pad([](pf::PadState& s) { s.leftY = -32768; }), "Up"},
        {"stick right", pad([](pf::PadState& s) { s.leftX = 32767; }), "Right"},
        {"inside the dead zone", pad([](pf::PadState& s) { s.leftX = 9000, s.leftY = -3000; }), ""},
        {"just past it", pad([](pf::PadState& s) { s.leftY = 10001; }), "Down"},
        {"diagonal", pad([](pf::PadState& s) { s.leftX = -8000, s.leftY = -8000; }), "Up Left"},
        {"a little off straight right", pad([](pf::PadState& s) { s.leftX = 20000, s.leftY = -7000; }), "Right"},
        {"further off: diagonal", pad([](pf::PadState& s) { s.leftX = 20000, s.leftY = -9000; }), "Up Right"},
        {"corner", pad([](pf::PadState& s) { s.leftX = -32768, s.leftY = 32767; }), "Down Left"},
        {"d-pad and stick together", pad([](pf::PadState& s) { s.left = true, s.leftX = 30000, s.south = true; }),
         "Z Left Right"},
    };
    for (const Case& c : cases) EXPECT_EQ(names(pf::padKeys(c.pad)), c.keys) << c.name;
}

TEST_F(KeysTest, ControllersPluggedInAndOutWhileRunning) {
    // Must come before attaching, which returns -1 while controllers are off.
    pf::headless::enableGameControllers(true);
    const int pad = pf::headless::attachVirtualPad();
    if (pad < 0) GTEST_SKIP() << "SDL cannot make a virtual controller here";
    EXPECT_EQ(pf::headless::connectedPads(), 0) << "seen with the next messages";
    pf::processMessages();
    ASSERT_EQ(pf::headless::connectedPads(), 1);

    // Held: read on every frame, merged with the keyboard.
    pf::PadState held;
    held.south = true;
    held.up = true;
    // A new pad state reaches the game only through processMessages, so each change below is
    // followed by that call before the keys are read.
    pf::headless::setVirtualPad(pad, held);
    pf::processMessages();
    pf::headless::setKeys({pf::physicalKey("Right")});
    EXPECT_EQ(names(pf::readKeys()), "Z Up Right");
    // Reading does not use up a held button; only a tap disappears after one read.
    EXPECT_EQ(names(pf::readKeys()), "Z Up Right");
    pf::headless::setKeys({});

    // Pressed and let go between two frames: down once.
    pf::headless::setVirtualPad(pad, {});
    // The release is processed and read first, so that the tap below starts with no keys down.
    pf::processMessages();
    EXPECT_EQ(names(pf::readKeys()), "");
    pf::PadState tap;
    tap.east = true;
    pf::headless::setVirtualPad(pad, tap);
    // Messages are processed between press and release so that both are noticed; the single read
    // afterwards must still report the press.
    pf::processMessages();
    pf::headless::setVirtualPad(pad, {});
    pf::processMessages();
    EXPECT_EQ(names(pf::readKeys()), "X");
    EXPECT_EQ(names(pf::readKeys()), "");
    pf::PadState flick;
    // The stick gets the same treatment as a button: a short push is reported once.
    flick.leftX = -30000;
    pf::headless::setVirtualPad(pad, flick);
    pf::processMessages();
    pf::headless::setVirtualPad(pad, {});
    pf::processMessages();
    EXPECT_EQ(names(pf::readKeys()), "Left");
    EXPECT_EQ(names(pf::readKeys()), "");

    // A second controller adds its keys; pulling one out drops its keys.
    const int second = pf::headless::attachVirtualPad();
    // Fatal rather than a skip, since the first attach has already shown that virtual controllers
    // work here.
    ASSERT_GE(second, 0);
    pf::processMessages();
    ASSERT_EQ(pf::headless::connectedPads(), 2);
    pf::PadState menu;
    menu.start = true;
    pf::headless::setVirtualPad(second, menu);
    pf::headless::setVirtualPad(pad, held);
    pf::processMessages();
    // Z and Up come from the first pad and A from the second one's start button.
    EXPECT_EQ(names(pf::readKeys()), "Z A Up");
    // Pulled out with its buttons still held: no release is sent, yet Z and Up must go while the
    // other pad's A stays.
    pf::headless::detachVirtualPad(pad);
    pf::processMessages();
    EXPECT_EQ(pf::headless::connectedPads(), 1);
    EXPECT_EQ(names(pf::readKeys()), "A");
    pf::headless::detachVirtualPad(second);
    pf::processMessages();
    EXPECT_EQ(pf::headless::connectedPads(), 0);
    EXPECT_EQ(names(pf::readKeys()), "");
}

TEST_F(KeysTest, HeadlessIgnoresControllersUnlessTurnedOn) {
    EXPECT_EQ(pf::headless::attachVirtualPad(), -1);
    pf::processMessages();
    EXPECT_EQ(pf::headless::connectedPads(), 0);
}

// The game itself, run by the replay driver in a working directory with a
// key map: the driver presses physical keys, so the map applies.
class KeyMapInGame : public GameDirTest {};

// Both keys are tried in one run, Z first, so a Z that still worked would show in the first state
// file before Space is pressed.
TEST_F(KeyMapInGame, SpaceStartsTheGameWhenMappedToZ) {
    writeFile("KeyConfig.txt", "# Space decides\nZ = Space\n");
    const ReplayRun r = replay("wait 5\npress Z\nwait 30\nstate z.json\npress Space\nwait 30\nstate space.json\n");
    // Fatal, because the state files read below are of no use if the run failed.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json z = readState("z.json");
    EXPECT_EQ(z["scene"].integer(), 0) << "Z is no longer the decide key";
    // The scene number alone could miss a change still fading out, so the fade must be at rest
    // too.
    EXPECT_EQ(z["fade"]["phase"].integer(), 0);
    EXPECT_EQ(readState("space.json")["scene"].integer(), 4) << "Space started the opening";
}

}  // namespace

}  // namespace bw
