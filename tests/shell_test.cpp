// The game shell: settings file, key input, fades, message splitting, cursor
// menus and sound lists.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/input.h"
#include "core/pattern_menu.h"
#include "platform/platform.h"
#include "scenes/shared/scene.h"
#include "core/settings.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "test_support.h"

namespace bw {

namespace {

using pf::Key;

// One frame of input with these game keys down.
void frameWithKeys(Input& input, std::initializer_list<Key> down) {
    // Value-initialising the array leaves each key not listed up, so a call describes the whole
    // keyboard for one frame. A key missing from the next call counts as let go.
    pf::KeyStates keys{};
    for (Key k : down) keys[static_cast<size_t>(k)] = true;
    input.refresh(keys);
}

// ---- settings file ----------------------------------------------------------

class SettingsFileOnDisk : public ScratchDirTest {};

// The file as read at start: the numbers in file order, short files, and a
// damaged or hand-edited file brought into range (never locking the player
// out with no decide key).
TEST_F(SettingsFileOnDisk, ReadsFileOrderAndShortFilesAndBringsValuesIntoRange) {
    struct Case {
        const char* what;
        std::string bytes;
        SystemFile expected;
    };
    // Each field starts at a value the cases can tell from a cleared one, so a number the file
    // does not reach shows up as kept, while the flags, both set here, show up as cleared.
    SystemFile before;
    before.volume = 7;
    before.decideButton = 2;
    before.storySpeed = 4;
    before.walkSpeed = 3;
    before.storySeen = {1, 1};

    // Starts from the same record as the read itself; a case passes 2, 7, 4 or 3 again where the
    // old number must survive.
    auto expect = [&](int32_t decide, int32_t volume, int32_t story, int32_t walk, uint8_t s0, uint8_t s1) {
        SystemFile s = before;
        s.decideButton = decide;
        s.volume = volume;
        s.storySpeed = story;
        s.walkSpeed = walk;
        s.storySeen = {s0, s1};
        return s;
    };
    // Four little-endian 32-bit numbers and two flag bytes make 18 bytes. The explicit length of 2
    // is needed because the second byte is a zero, which would otherwise end the literal and drop
    // that flag.
    const std::string full = le32(1) + le32(102) + le32(3) + le32(5) + std::string("\x01\x00", 2);
    // A number counts only when all four of its bytes are there: with 10 bytes, decide (0 to 3)
    // and volume (4 to 7) are read, story speed has two bytes and stays 4, walk speed stays 3.
    // Missing flags become 0 instead of keeping their old value. Out of range, decide 3 falls back
    // to 0, negative numbers go to 0, and large ones stop at 255 for the volume and 5 for the
    // speeds. The flags take any byte, so ff is read as 255.
    const std::vector<Case> cases = {
        {"full file: decide keys come first", full, expect(1, 102, 3, 5, 1, 0)},
        {"16 bytes: both flags cleared", full.substr(0, 16), expect(1, 102, 3, 5, 0, 0)},
        {"17 bytes: second flag cleared", full.substr(0, 17), expect(1, 102, 3, 5, 1, 0)},
        {"a number cut short keeps its old value", full.substr(0, 10), expect(1, 102, 4, 3, 0, 0)},
        {"empty file", "", expect(2, 7, 4, 3, 0, 0)},
        {"decide keys 3", le32(3) + le32(102) + le32(1) + le32(2), expect(0, 102, 1, 2, 0, 0)},
        {"all bytes ff", std::string(18, '\xff'), expect(0, 0, 0, 0, 255, 255)},
        {"huge numbers", le32(2) + le32(429496730) + le32(71582789) + le32(2147483647), expect(2, 255, 5, 5, 0, 0)},
        {"negative numbers", le32(-1) + le32(-5) + le32(-2147483647 - 1) + le32(-1), expect(0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        writeFile("SystemFile.dat", c.bytes);
        // A fresh copy for each case, since a short file leaves fields alone and would otherwise
        // show the values of the case before.
        SystemFile s = before;
        readSettings(s);
        EXPECT_EQ(s.decideButton, c.expected.decideButton) << c.what;
        EXPECT_EQ(s.volume, c.expected.volume) << c.what;
        EXPECT_EQ(s.storySpeed, c.expected.storySpeed) << c.what;
        EXPECT_EQ(s.walkSpeed, c.expected.walkSpeed) << c.what;
        EXPECT_EQ(s.storySeen, c.expected.storySeen) << c.what;
    }
}

TEST_F(SettingsFileOnDisk, WritesEighteenBytesAndReadsThemBack) {
    SystemFile s;
    s.decideButton = 2;
    s.volume = 255;
    s.storySpeed = 4;
    s.walkSpeed = 5;
    s.storySeen = {1, 0};
    ASSERT_TRUE(writeSettings(s));
    // Spelling out the bytes pins order and width independently of the reader; a round trip alone
    // would still pass if writer and reader changed their order together.
    EXPECT_EQ(readFile("SystemFile.dat"), le32(2) + le32(255) + le32(4) + le32(5) + std::string("\x01\x00", 2));
    EXPECT_FALSE(std::filesystem::exists("SystemFile.dat.tmp"));

    SystemFile back;
    readSettings(back);
    // Comparing the encoded bytes checks all that goes into the file at once.
    EXPECT_EQ(encodeSettings(back), encodeSettings(s));
}

// A missing file is not the same as an empty one: the empty file clears the flags, while here
// reading must return with the record as it was.
TEST_F(SettingsFileOnDisk, MissingFileLeavesTheRecordAlone) {
    SystemFile s;
    s.volume = 51;
    readSettings(s);
    EXPECT_EQ(s.volume, 51);
    EXPECT_EQ(s.storySeen, (std::array<uint8_t, 2>{0, 0}));
}

TEST_F(SettingsFileOnDisk, FailedWriteKeepsTheOldFile) {
    SystemFile s;
    s.volume = 102;
    ASSERT_TRUE(writeSettings(s));
    const std::string before = readFile("SystemFile.dat");
    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directory("SystemFile.dat.tmp");
    // The volume must differ from the saved one, or a write that did get through would leave the
    // same bytes and go unnoticed.
    s.volume = 0;
    EXPECT_FALSE(writeSettings(s));
    EXPECT_EQ(readFile("SystemFile.dat"), before);
}

// ---- input ----------------------------------------------------------------

TEST(Input, CountsFramesHeldAndPressesOnce) {
    SystemFile settings;
    Input input(settings);
    // The held count is 1 on the first frame down and grows by one each frame, giving 1, 2, 3; a
    // press is reported only while it is 1.
    for (int i = 1; i <= 3; ++i) {
        frameWithKeys(input, {Key::Z, Key::Up});
        EXPECT_EQ(input.keyHeld(Key::Z), i);
        EXPECT_EQ(input.held(Button::Up), i);
        EXPECT_EQ(input.pressed(Button::Up), i == 1);
    }
    // A single frame without keys takes the counts straight back to 0, so the next touch is a new
    // press.
    frameWithKeys(input, {});
    for (int k = 0; k < pf::kKeyCount; ++k) EXPECT_EQ(input.keyHeld(static_cast<Key>(k)), 0);
    frameWithKeys(input, {Key::X, Key::A});
    EXPECT_TRUE(input.pressed(Button::Cancel));
    EXPECT_TRUE(input.pressed(Button::Menu));
    EXPECT_FALSE(input.pressed(Button::Decide));
}

TEST(Input, DecideFollowsTheSetting) {
    struct Case {
        int decideButton;
        Key key;
        bool decides;
    };
    // The setting picks the keys: 0 takes Z and Enter, 1 only Z, 2 only Enter, and 3 neither. That
    // last row is why reading the settings file turns a 3 into 0. X does not decide even when both
    // keys are allowed.
    const Case cases[] = {
        {0, Key::Z, true},  {0, Key::Enter, true},  {1, Key::Z, true},  {1, Key::Enter, false},
        {2, Key::Z, false}, {2, Key::Enter, true},  {3, Key::Z, false}, {3, Key::Enter, false},
        {0, Key::X, false},
    };
    for (const Case& c : cases) {
        SystemFile settings;
        settings.decideButton = c.decideButton;
        // A new Input for each case starts with no key held; with a shared one, Z down in two
        // cases running would count as held and not as a press.
        Input input(settings);
        frameWithKeys(input, {c.key});
        EXPECT_EQ(input.pressed(Button::Decide), c.decides) << "setting " << c.decideButton << " key " << pf::keyName(c.key);
        frameWithKeys(input, {c.key});
        EXPECT_FALSE(input.pressed(Button::Decide)) << "a held key decides only once";
    }
}

// Frames of play per picture: four while Fast is held, whatever else is.
TEST(Input, FastForwardRunsFourFramesOfPlayWhileFastIsHeld) {
    struct Case {
        std::initializer_list<Key> down;
        int logicFrames;
    };
    // The steps share one Input and run in order, so they also cover holding Fast for a second
    // frame and dropping back to 1 in the very frame it is let go.
    const Case cases[] = {{{}, 1}, {{Key::Fast}, 4}, {{Key::Fast}, 4}, {{Key::Fast, Key::Z, Key::Down}, 4},
                          {{Key::Z}, 1}, {{}, 1}};
    SystemFile settings;
    Input input(settings);
    int step = 0;
    for (const Case& c : cases) {
        frameWithKeys(input, c.down);
        EXPECT_EQ(input.logicFrames(), c.logicFrames) << "step " << step++;
    }
    EXPECT_EQ(kFastForwardFrames, 4);
}

TEST(Input, TheSettingIsReadAtEachQuestion) {
    SystemFile settings;
    Input input(settings);
    frameWithKeys(input, {Key::Enter});
    EXPECT_TRUE(input.pressed(Button::Decide));
    // No refresh comes between the two questions: the keys are the same, and only the setting has
    // changed. Input therefore looks at the caller's record, which has to outlive it.
    settings.decideButton = 1;
    EXPECT_FALSE(input.pressed(Button::Decide)) << "a changed setting counts at once";
}

// ---- fades ----------------------------------------------------------------

TEST(Fades, FadeOutToBlackCoversAtTickFive) {
    ScreenFade fade;
    int phase = kFadeOut;
    // White under the black cover, one step darker a tick.
    const int white[] = {255, 204, 153, 102, 51};
    for (int tick = 0; tick < 5; ++tick) {
        // The white ground is painted anew each tick because the cover is blended over what is
        // there; without this the coats would add up. At tick 2 a cover of opacity 102 leaves 255
        // - 102 = 153. The ground is grey-scale, so the lowest colour byte stands for all three,
        // and the tolerance of 1 allows for rounding in the blend.
        pf::clearScreen();
        pf::drawBox(0, 0, 640, 480, pf::makeColor(255, 255, 255), true);
        fade.update(phase, tick);
        fade.draw();
        EXPECT_EQ(phase, kFadeOut) << "tick " << tick;
        EXPECT_NEAR(static_cast<int>(pf::headless::pixel(320, 240) & 0xFF), white[tick], 1) << "tick " << tick;
    }
    // The phase is passed by reference and moved on by update, not by draw, so the scene sees the
    // covered phase as soon as this call returns.
    fade.update(phase, 5);
    EXPECT_EQ(phase, kFadeCovered);
    EXPECT_EQ(fade.opacity(), 255) << "the covering box is shown in the frame that covers";
    fade.update(phase, 9);
    EXPECT_EQ(phase, kFadeCovered) << "stays covered while the scene waits";
    EXPECT_EQ(fade.opacity(), 255);
}

TEST(Fades, FadeInFromWhiteEndsAtTickNine) {
    ScreenFade fade;
    FadeLook white;
    white.in = FadeColour::White;
    int phase = kFadeIn;
    // The box thins by 85 a tick: 255 at tick 6, 170 at 7 and 85 at 8. Tick 9 would give 0, and
    // there the phase ends.
    for (int tick = 6; tick < 9; ++tick) {
        fade.update(phase, tick, white);
        EXPECT_EQ(phase, kFadeIn) << "tick " << tick;
        EXPECT_EQ(fade.colour(), FadeColour::White);
        EXPECT_EQ(fade.opacity(), 255 - (tick - 6) * 85) << "tick " << tick;
    }
    fade.update(phase, 9, white);
    EXPECT_EQ(phase, kFadeNone);
    EXPECT_EQ(fade.opacity(), 0) << "the frame that ends a fade-in shows no box";
}

TEST(Fades, OnlyMoveInTheirPhases) {
    for (int start : {kFadeNone, kFadeOut, kFadeCovered, kFadeIn}) {
        // A fade-in the frame does not show: neither painted nor moved on.
        FadeLook hidden;
        hidden.showFadeIn = false;
        ScreenFade fade;
        int phase = start;
        // Tick 50 lies past the end of both fades, so a phase that can move does so here. Fade-out
        // jumps to covered although the ticks between were never seen; the hidden fade-in stays in
        // its phase with opacity 0.
        fade.update(phase, 50, hidden);
        EXPECT_EQ(phase, start == kFadeOut ? kFadeCovered : start) << "phase " << start;
        EXPECT_EQ(fade.opacity(), start == kFadeOut || start == kFadeCovered ? 255 : 0) << "phase " << start;
    }
    ScreenFade fade;
    int phase = kFadeNone;
    fade.update(phase, 0);
    EXPECT_EQ(fade.opacity(), 0);
}

TEST(Fades, DrawingPaintsTheDecidedBoxAndChangesNothing) {
    // A second coat darkens what lies under it once more; drawing again
    // paints the same box without moving the fade on.
    FadeLook twice;
    twice.outCoats = 2;
    ScreenFade once, doubled;
    int phaseOnce = kFadeOut, phaseDoubled = kFadeOut;
    once.update(phaseOnce, 2);
    doubled.update(phaseDoubled, 2, twice);
    // Takes the fade as const and calls both drawing steps, as a scene would. With a single coat
    // the second step must add nothing, which the 153 below confirms.
    auto shade = [](const ScreenFade& fade) {
        pf::clearScreen();
        pf::drawBox(0, 0, 640, 480, pf::makeColor(255, 255, 255), true);
        fade.draw();
        fade.drawSecondCoat();
        return static_cast<int>(pf::headless::pixel(320, 240) & 0xFF);
    };
    const int one = shade(once);
    EXPECT_NEAR(one, 153, 1);
    // The second coat scales the shade by the same factor again: 153 * 153 / 255 gives 91 in whole
    // numbers, against 153 after one coat.
    EXPECT_NEAR(shade(doubled), one * one / 255, 1);
    EXPECT_EQ(shade(doubled), shade(doubled));
    EXPECT_EQ(phaseDoubled, kFadeOut);
    EXPECT_EQ(doubled.coats(), 2);
}

TEST(Fades, ClockTicksOnTheThirdFrameThenEverySecondAndRestsWithoutAFade) {
    FadeClock clock;
    int tick = 0;
    std::vector<int> ticks;
    for (int frame = 0; frame < 7; ++frame) {
        clock.step(kFadeOut, tick);
        ticks.push_back(tick);
    }
    // Seven frames in a row: the tick turns 1 on the third, 2 on the fifth and 3 on the seventh.
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));
    // Stepping without a fade clears the caller's tick and also the clock's own frame count. If
    // only the tick were cleared, the fade-in below would reach 1 before its third frame.
    clock.step(kFadeNone, tick);
    EXPECT_EQ(tick, 0);
    clock.step(kFadeIn, tick);
    clock.step(kFadeIn, tick);
    EXPECT_EQ(tick, 0) << "a new fade counts its frames from the start";
    clock.step(kFadeIn, tick);
    EXPECT_EQ(tick, 1);
}

// ---- message text ----------------------------------------------------------

TEST(MessageText, SplitsAtSemicolonsAndWraps) {
    struct Case {
        std::string text;
        int maxChars;
        std::vector<std::string> lines;
    };
    // The width counts characters, not bytes: in CP932 "Zキー" is five bytes but fills a width of 3.
    // Ten characters at width 4 split into 4, 4 and 2, and an empty text gives no line at all.
    const std::vector<Case> cases = {
        {"ミラ;トト", 10, {"ミラ", "トト"}},
        {"あいうえおかきくけこ", 4, {"あいうえ", "おかきく", "けこ"}},
        {"あいうえ;おか", 4, {"あいうえ", "おか"}},  // the ";" after a wrap is the break
        {"ab;;cd", 10, {"ab", "", "cd"}},  // an empty line between two breaks
        {";ab;", 10, {"ab"}},              // a leading ";" breaks nothing
        {"", 10, {}},
        {"Zキーで決定", 3, {"Zキー", "で決定"}},
    };
    for (const Case& c : cases) {
        MessageWindow w;
        prepareMessage(c.text, w, c.maxChars);
        // The texts are CP932, so they are converted for a readable failure message. The count is
        // asserted first, before lines are compared by index.
        ASSERT_EQ(w.lineCount, static_cast<int>(c.lines.size())) << pf::cp932ToUtf8(c.text);
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(w.lines[i], c.lines[i]) << pf::cp932ToUtf8(c.text);
    }
}

TEST(MessageText, SplitsOncePerTextAndStopsAtABrokenCharacter) {
    MessageWindow w;
    prepareMessage("いち;に", w, 10);
    // The window remembers that it has been prepared, so this text is ignored. A scene can call
    // this every frame, but must call clearMessage before showing another text.
    prepareMessage("ちがう", w, 10);
    EXPECT_EQ(w.lines[0], std::string("いち")) << "prepared texts are not split again";
    clearMessage(w);
    EXPECT_TRUE(w.lines[1].empty());
    std::string broken = "ab";
    broken += '\x82';  // a lead byte with nothing after it
    // The half character is dropped and splitting ends there, yet what came before it is still
    // kept as a line.
    prepareMessage(broken, w, 10);
    EXPECT_EQ(w.lineCount, 1);
    EXPECT_EQ(w.lines[0], "ab");
    // More than eight lines keep the first eight.
    clearMessage(w);
    prepareMessage("1;2;3;4;5;6;7;8;9;10", w, 10);
    EXPECT_EQ(w.lineCount, 8);
    EXPECT_EQ(w.lines[7], "8");
}

// ---- cursor menus ------------------------------------------------------------

struct TestMenu : PatternMenu {
    explicit TestMenu(int count) {
        choiceCount = count;
        for (int i = 0; i < count; ++i) choices.push_back({100, 100 + 30 * i, "item"});
        // A disarmed menu ignores decide until it has seen a frame without it, so the key press
        // that opened the menu does not also choose from it. This is why tests that decide or
        // cancel first run an empty frame.
        armed = false;
    }
};

class CursorMenu : public ::testing::Test {
protected:
    // One frame of play: the keys are taken in first, then the menu moves the cursor it is given.
    // Lists are steered with Up and Down, choices with Left and Right.
    MenuResult frame(TestMenu& menu, int& cursor, std::initializer_list<Key> keys, bool horizontal = false) {
        frameWithKeys(input, keys);
        return horizontal ? menu.moveChoice(cursor, input) : menu.moveList(cursor, input);
    }
    // Must stay declared before the input, which is built from it and reads it at each question.
    // Members are constructed in this order and destroyed in reverse.
    SystemFile settings;
    Input input{settings};
};

TEST_F(CursorMenu, CursorWrapsBothWays) {
    TestMenu menu(3);
    // Starts on the last of three entries, so Down goes from 2 to 0 and Up from 0 back to 2.
    int cursor = 2;
    frame(menu, cursor, {Key::Down});
    EXPECT_EQ(cursor, 0);
    frame(menu, cursor, {});
    frame(menu, cursor, {Key::Up});
    EXPECT_EQ(cursor, 2);
    int choice = 0;
    frame(menu, choice, {Key::Left}, true);
    EXPECT_EQ(choice, 2);
    frame(menu, choice, {}, true);
    frame(menu, choice, {Key::Right}, true);
    EXPECT_EQ(choice, 0);
    // Held a few frames, a key moves once.
    frame(menu, choice, {Key::Right}, true);
    frame(menu, choice, {Key::Right}, true);
    EXPECT_EQ(choice, 0);
}

// A held direction moves once, again 24 frames later, then every 6 frames;
// let go, it starts over. Lists and choices alike, and every cursor that
// steps with the input.
TEST_F(CursorMenu, HeldDirectionRepeatsAfterTwentyFourFramesThenEverySix) {
    struct Case {
        int framesHeld;
        int moves;
    };
    // Moves fall on frames 1, 25, 31, 37, 43, 49, 55 and 61, hence 8 moves after 61 frames. The
    // pairs 24 and 25, 30 and 31, and 36 and 37 sit on either side of a repeat.
    const Case cases[] = {{1, 1}, {2, 1}, {24, 1}, {25, 2}, {26, 2}, {30, 2}, {31, 3}, {36, 3}, {37, 4}, {61, 8}};
    for (const Case& c : cases) {
        for (const bool horizontal : {false, true}) {
            // With 100 entries the cursor cannot wrap within 8 moves, so its position equals the
            // number of moves.
            TestMenu menu(100);
            int cursor = 0;
            int stepped = 0;
            // The input is shared by all rounds, so this empty frame lets go of the key held in
            // the one before. Without it the held count would run on and the first move would be
            // missed.
            frame(menu, cursor, {}, horizontal);
            for (int i = 0; i < c.framesHeld; ++i) {
                frame(menu, cursor, {horizontal ? Key::Right : Key::Down}, horizontal);
                stepCursor(stepped, 100, input, Button::Down, Button::Up);
            }
            EXPECT_EQ(cursor, c.moves) << c.framesHeld << " frames held" << (horizontal ? ", choice" : ", list");
            // stepCursor listens to Down and Up here, and the horizontal round holds Right, so its
            // cursor is only compared in the list round.
            if (!horizontal) {
                EXPECT_EQ(stepped, c.moves) << c.framesHeld << " frames held, stepCursor";
            }
            // Released for a frame and held again: a new first move.
            frame(menu, cursor, {}, horizontal);
            frame(menu, cursor, {horizontal ? Key::Left : Key::Up}, horizontal);
            EXPECT_EQ(cursor, c.moves - 1);
        }
    }
    // Both ways held: both move, and cancel out.
    TestMenu menu(5);
    int cursor = 2;
    // Forty frames take in the first move and the repeats at 25, 31 and 37, so the cancelling is
    // checked for those too.
    for (int i = 0; i < 40; ++i) frame(menu, cursor, {Key::Down, Key::Up});
    EXPECT_EQ(cursor, 2);
}

TEST_F(CursorMenu, ADecideInTheOpeningFrameIsIgnored) {
    TestMenu menu(3);
    int cursor = 1;
    EXPECT_FALSE(frame(menu, cursor, {Key::Z}).hasDecision()) << "opened disarmed";
    EXPECT_FALSE(frame(menu, cursor, {}).hasDecision());
    // The decision carries the index of the entry under the cursor, here 1, after the empty frame
    // above has armed the menu.
    EXPECT_EQ(frame(menu, cursor, {Key::Z}).decided, 1);
    EXPECT_FALSE(frame(menu, cursor, {Key::Z}).hasDecision()) << "holding does not repeat";
}

TEST_F(CursorMenu, CancelWinsOverDecideInTheSameFrame) {
    TestMenu menu(3);
    int cursor = 0;
    // Arms the menu, so that Z in the next frame could decide and it is really the cancel that
    // suppresses it.
    frame(menu, cursor, {});
    const MenuResult r = frame(menu, cursor, {Key::X, Key::Z});
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.hasDecision());
}

TEST_F(CursorMenu, EmptyMenuStillReportsDecideAndCancel) {
    TestMenu menu(0);
    int cursor = 0;
    frame(menu, cursor, {});
    // With no entries there is nothing to wrap around; the cursor has to stay at 0, and a decide
    // then reports that 0.
    frame(menu, cursor, {Key::Down});
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(frame(menu, cursor, {Key::Enter}).decided, 0);
    frame(menu, cursor, {});
    EXPECT_TRUE(frame(menu, cursor, {Key::X}).cancelled);
}

TEST_F(CursorMenu, EnterIsIgnoredWhenOnlyZDecides) {
    settings.decideButton = 1;
    TestMenu menu(2);
    int cursor = 0;
    frame(menu, cursor, {});
    EXPECT_FALSE(frame(menu, cursor, {Key::Enter}).hasDecision());
    // Enter did not disarm the menu: Z in the very next frame decides.
    EXPECT_EQ(frame(menu, cursor, {Key::Z}).decided, 0);
}

// ---- sound lists --------------------------------------------------------------

std::string tinyWav() {
    auto u32 = [](uint32_t v) { return le32(static_cast<int32_t>(v)); };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const std::string samples(2 * 2205, '\0');  // 0.1 s of silence
    // A plain PCM header: one channel, 22050 samples a second, 16 bits each, so 44100 bytes a
    // second and 2 bytes a sample. The RIFF size counts what follows it: 36 bytes of remaining
    // header plus 4410 of samples, 4446 in all.
    return "RIFF" + u32(36 + samples.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) +
           u16(2) + u16(16) + "data" + u32(samples.size()) + samples;
}

class SoundLists : public ScratchDirTest {};

TEST_F(SoundLists, EntriesFollowTheLines) {
    writeFile("Brasswillow/sound/a.wav", tinyWav());
    writeFile("Brasswillow/sound/b.wav", tinyWav());
    // The 3 on the first line declares entries 1 to 3, and entry 0 comes on top, so the count is
    // 4. NULL keeps its place as a silent entry, text after a comma is no part of the path, and
    // the fourth sound line lies past the declared number and is not taken.
    writeFile("Brasswillow/data/list.csv", "3,sounds\nsound/a.wav,first\nNULL\nsound/b.wav\nsound/a.wav\n");
    const SoundList list("data/list.csv", pf::SoundLoad::Memory);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.handleAt(0), -1);
    EXPECT_NE(list.handleAt(1), -1);
    EXPECT_EQ(list.handleAt(2), -1);
    EXPECT_NE(list.handleAt(3), -1);

    list.playOnce(0);  // entry 0 is silent
    EXPECT_TRUE(list.playingEntries().empty());
    list.playLooped(3);
    EXPECT_EQ(list.playingEntries(), std::vector<int>{3});
    // Stopped first, so that the empty list below can only mean that entry 99 started nothing.
    list.stop(3);
    list.playOnce(99);  // beyond the list: nothing
    EXPECT_TRUE(list.playingEntries().empty());
}

TEST_F(SoundLists, ShortEmptyAndOddDeclarations) {
    // The count follows the declared number plus entry 0, not the lines present: 0 gives 1
    // although a sound line follows, 5 gives 6 with a single line, and 2 gives 3.
    writeFile("Brasswillow/data/zero.csv", "0\nsound/a.wav\n");
    writeFile("Brasswillow/data/short.csv", "5\nsound/missing.wav\n");
    writeFile("Brasswillow/data/comma.csv", ",2\n\nNULL\n");
    const SoundList zero("data/zero.csv", pf::SoundLoad::Memory);
    EXPECT_EQ(zero.count(), 1);
    const SoundList shortList("data/short.csv", pf::SoundLoad::Stream);
    ASSERT_EQ(shortList.count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shortList.handleAt(i), -1) << "missing sounds and lines are silent entries";
    const SoundList comma("data/comma.csv", pf::SoundLoad::Memory);
    EXPECT_EQ(comma.count(), 3) << "a leading comma is skipped like any other";
}

}  // namespace

}  // namespace bw
