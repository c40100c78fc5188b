// Where the game finds its data and font and keeps the player's files: the
// data directory elsewhere (--data, an installed game), the font the data
// directory ships, the installed layout, the player's folder, the command
// line and screenshots.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game.h"
#include "app/places.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "test_support.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltData = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";

// Brings the headless layer up again as the other tests expect it, with
// the data directory in the working directory.
void restoreHeadless() {
    pf::setDataDirectory("");
    pf::Options options;
    options.backend = pf::Backend::Headless;
    pf::init(options);
}

class PlacesTest : public ScratchDirTest {
protected:
    void TearDown() override {
        restoreHeadless();
        ScratchDirTest::TearDown();
    }
    // A data directory at `dir` holding only the shipped font (a copy of the
    // build's).
    static void shipFont(const fs::path& dir) {
        fs::create_directories(dir / "font");
        fs::copy_file(kBuiltData / "font" / "VL-Gothic-Regular.ttf", dir / "font" / "VL-Gothic-Regular.ttf");
    }
    // Brings the layer up headless with no system font to fall back on.
    static void initWithoutSystemFont() {
        pf::Options options;
        options.backend = pf::Backend::Headless;
        options.fontFiles = {pf::kShippedFont, "/nonexistent/fonts/VL-Gothic-Regular.ttf"};
        options.askFontconfig = false;
        ASSERT_EQ(pf::init(options), 0);
    }
};

// ---- the font -----------------------------------------------------------------

// With no font of the system to fall back on, text is drawn with the font
// the data directory ships, wherever that directory is; without it nothing
// can be drawn, which the game then refuses to start with.
TEST_F(PlacesTest, TextIsDrawnWithTheDataDirectorysFontWithoutASystemFont) {
    shipFont("Brasswillow");
    shipFont("elsewhere/game");
    fs::create_directories("bare/data");
    const struct {
        const char* what;
        std::string dataDirectory;  // "" for "Brasswillow/" here
        std::string expectedFont;   // "" for none
    } cases[] = {
        {"in the working directory", "", "Brasswillow/font/VL-Gothic-Regular.ttf"},
        {"set elsewhere", (dir_ / "elsewhere/game").string(),
         (dir_ / "elsewhere/game/font/VL-Gothic-Regular.ttf").string()},
        {"set elsewhere with a trailing slash", (dir_ / "elsewhere/game/").string(),
         (dir_ / "elsewhere/game/font/VL-Gothic-Regular.ttf").string()},
        {"a data directory without the font", (dir_ / "bare").string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::setDataDirectory(c.dataDirectory);
        initWithoutSystemFont();
        EXPECT_EQ(pf::fontFile(), c.expectedFont);
        if (c.expectedFont.empty()) {
            EXPECT_EQ(pf::textWidth("A"), 0);
        } else {
            EXPECT_GT(pf::textWidth("A"), 0);
            pf::clearScreen();
            pf::drawString(0, 0, 0xFFFFFF, "Brasswillow");
            int lit = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 100; ++x) lit += pf::headless::pixel(x, y) != 0;
            EXPECT_GT(lit, 50) << "the text is drawn";
        }
    }
}

// The game stops at start when there is no font, naming the file it looked
// for in its data directory.
TEST_F(PlacesTest, GameStopsAtStartWithoutAnyFont) {
    pf::Options options;
    options.backend = pf::Backend::Headless;
    options.fontFiles = {pf::kShippedFont, "/nonexistent/fonts/VL-Gothic-Regular.ttf"};
    options.askFontconfig = false;
    pf::setDataDirectory((dir_ / "nowhere").string());
    EXPECT_EXIT(startPlatform(options), ::testing::ExitedWithCode(1),
                "nowhere/font/VL-Gothic-Regular.ttf is missing and no Japanese font is installed");
}

// ---- the data directory elsewhere ------------------------------------------------------

// Every path in "Brasswillow/" is read from the data directory once set:
// text files, pictures, sounds and the look for a file; other paths (the
// player's files) stay where they are.
TEST_F(PlacesTest, PathsInTheDataDirectoryAreReadFromWhereItIsSet) {
    pf::setDataDirectory("/games/other/");
    EXPECT_EQ(pf::dataDirectory(), "/games/other");
    EXPECT_EQ(pf::hostPath("Brasswillow/data/BGM.csv"), "/games/other/data/BGM.csv");
    EXPECT_EQ(pf::hostPath("Slot1.bin"), "Slot1.bin");
    EXPECT_EQ(pf::hostPath("BrasswillowX/data/BGM.csv"), "BrasswillowX/data/BGM.csv");
    EXPECT_EQ(pf::hostPath("x/Brasswillow/data/BGM.csv"), "x/Brasswillow/data/BGM.csv");
    pf::setDataDirectory("");
    EXPECT_EQ(pf::dataDirectory(), "Brasswillow");
    EXPECT_EQ(pf::hostPath("Brasswillow/data/BGM.csv"), "Brasswillow/data/BGM.csv");

    // The built demo as an author's game somewhere else; nothing named
    // "Brasswillow" in the working directory.
    fs::create_directory_symlink(kBuiltData, "authors_game");
    pf::setDataDirectory((dir_ / "authors_game").string());
    const int file = pf::openTextFile("Brasswillow/data/BGM.csv");
    EXPECT_GT(file, 0);
    std::string line;
    EXPECT_GT(pf::readTextLine(line, 256, file), 0);
    pf::closeTextFile(file);
    EXPECT_TRUE(pf::fileExists("Brasswillow/paint/00Save/title.jpg"));
    const int title = pf::loadImage("Brasswillow/paint/00Save/title.jpg");
    int w = 0, h = 0;
    EXPECT_TRUE(pf::getImageSize(title, &w, &h));
    EXPECT_EQ(w, 640);
    pf::deleteImage(title);
    const int sound = pf::loadSound("Brasswillow/sound/se/coin.wav");
    EXPECT_GE(sound, 0);
    pf::deleteSound(sound);
    EXPECT_FALSE(fs::exists("Brasswillow"));
}

// ---- the installed game --------------------------------------------------------

// A program is installed when it is PREFIX/bin/NAME with the data in
// PREFIX/share/brasswillow; a build's game/ folder is not, even with a data
// directory beside it.
TEST_F(PlacesTest, InstalledDataIsFoundFromTheProgramsOwnPlace) {
    fs::create_directories("prefix/bin");
    fs::create_directories("prefix/share/brasswillow/data");
    fs::create_directories("half/bin");
    fs::create_directories("half/share/brasswillow");
    fs::create_directories("build/game/Brasswillow/data");
    const std::string prefix = (dir_ / "prefix").string();
    EXPECT_EQ(pf::installedDataDirectory(prefix + "/bin/brasswillow"), prefix + "/share/brasswillow");
    EXPECT_EQ(pf::installedDataDirectory(prefix + "/bin/../bin/brasswillow"), prefix + "/share/brasswillow");
    EXPECT_EQ(pf::installedDataDirectory((dir_ / "half/bin/brasswillow").string()), "") << "no data in it";
    EXPECT_EQ(pf::installedDataDirectory((dir_ / "build/game/brasswillow").string()), "");
    EXPECT_EQ(pf::installedDataDirectory(""), "");
    EXPECT_EQ(pf::installedDataDirectory(pf::programFile()), "") << "the test program is a build's";
    EXPECT_FALSE(pf::programFile().empty());
}

TEST(Places, UserFolderFollowsTheBaseDirectorySpecification) {
    EXPECT_EQ(pf::userFolder("/xdg/data", "/home/mira"), "/xdg/data/brasswillow");
    EXPECT_EQ(pf::userFolder(nullptr, "/home/mira"), "/home/mira/.local/share/brasswillow");
    EXPECT_EQ(pf::userFolder("", "/home/mira"), "/home/mira/.local/share/brasswillow");
    EXPECT_EQ(pf::userFolder("relative/data", "/home/mira"), "/home/mira/.local/share/brasswillow")
        << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ(pf::userFolder(nullptr, nullptr), "");
    EXPECT_EQ(pf::userFolder(nullptr, "relative"), "");
}

// A build keeps today's places; an installed game reads its own data and
// keeps the player's files in their folder; --data replaces the data only.
TEST(Places, BuildAndInstalledGameChooseTheirPlaces) {
    const std::string here = fs::current_path().string();
    const struct {
        const char* what;
        std::string option, installed, user;
        Places expected;
    } cases[] = {
        {"a build", "", "", "/u/brasswillow", {"", ""}},
        {"a build with --data", "/games/mine", "", "/u/brasswillow", {"/games/mine", ""}},
        {"a build with a relative --data", "mine/../mine2", "", "/u/brasswillow", {here + "/mine2", ""}},
        {"installed", "", "/usr/share/brasswillow", "/u/brasswillow", {"/usr/share/brasswillow", "/u/brasswillow"}},
        {"installed with --data", "/games/mine", "/usr/share/brasswillow", "/u/brasswillow",
         {"/games/mine", "/u/brasswillow"}},
        {"installed, no home", "", "/usr/share/brasswillow", "", {"/usr/share/brasswillow", ""}},
    };
    for (const auto& c : cases) {
        const Places p = choosePlaces(c.option, c.installed, c.user);
        EXPECT_EQ(p.dataDirectory, c.expected.dataDirectory) << c.what;
        EXPECT_EQ(p.userFolder, c.expected.userFolder) << c.what;
    }
}

TEST_F(PlacesTest, EnteringTheUserFolderMakesIt) {
    EXPECT_TRUE(pf::enterFolder((dir_ / "xdg/brasswillow").string()));
    EXPECT_EQ(fs::current_path(), dir_ / "xdg/brasswillow");
    fs::current_path(dir_);
    std::ofstream("file") << "x";
    EXPECT_FALSE(pf::enterFolder((dir_ / "file/brasswillow").string()));
    EXPECT_FALSE(pf::enterFolder(""));
    EXPECT_EQ(fs::current_path(), dir_);
}

// An installed game's first start gets the settings a build starts with; a
// player's own settings are never replaced.
TEST_F(PlacesTest, FirstSettingsAreTheBuildsAndNeverReplaceThePlayers) {
    placeFirstSettings();
    const std::string first = readFile("SystemFile.dat");
    ASSERT_EQ(first.size(), static_cast<size_t>(kSettingsFileBytes));
    EXPECT_EQ(first, std::string("\0\0\0\0\x99", 5) + std::string(13, '\0')) << "as the build's first file";
    SystemFile read = loadSettings();
    EXPECT_EQ(read.volume, kFirstVolume);

    read.volume = 0;
    read.walkSpeed = 5;
    ASSERT_TRUE(writeSettings(read));
    const std::string players = readFile("SystemFile.dat");
    placeFirstSettings();
    EXPECT_EQ(readFile("SystemFile.dat"), players);
}

// ---- the command line -------------------------------------------------------------

TEST(CommandLine, TakesDataRecordHelpAndVersionAndRefusesTheRest) {
    using A = CommandLine::Action;
    const struct {
        std::vector<std::string> args;
        A action;
        std::string data, problem, record = "";
    } cases[] = {
        {{}, A::Play, "", ""},
        {{"--data", "mine"}, A::Play, "mine", ""},
        {{"--data=mine"}, A::Play, "mine", ""},
        {{"--help"}, A::Help, "", ""},
        {{"-h"}, A::Help, "", ""},
        {{"--version"}, A::Version, "", ""},
        {{"--data", "mine", "--help"}, A::Help, "", ""},
        {{"--data"}, A::Bad, "", "--data needs a directory"},
        {{"--data="}, A::Bad, "", "--data needs a directory"},
        {{"--data", "a", "--data", "b"}, A::Bad, "", "--data given twice"},
        {{"--fullscreen"}, A::Bad, "", "unknown option --fullscreen"},
        {{"-x"}, A::Bad, "", "unknown option -x"},
        {{"mine"}, A::Bad, "", "unexpected argument mine"},
        {{"--record", "r.replay"}, A::Play, "", "", "r.replay"},
        {{"--data", "mine", "--record=r.replay"}, A::Play, "mine", "", "r.replay"},
        {{"--record"}, A::Bad, "", "--record needs a file"},
        {{"--record", "a", "--record", "b"}, A::Bad, "", "--record given twice"},
        {{"--recording"}, A::Bad, "", "unknown option --recording"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        const CommandLine line = parseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action == A::Play) {
            EXPECT_EQ(line.dataDirectory, c.data) << shown;
            EXPECT_EQ(line.recordFile, c.record) << shown;
        }
        EXPECT_EQ(line.problem, c.problem) << shown;
    }
    EXPECT_EQ(helpText().rfind(kUsageLine, 0), 0u);
    EXPECT_EQ(versionText().rfind("brasswillow 1.", 0), 0u);
}

// ---- screenshots ---------------------------------------------------------------

TEST(Screenshots, AreNamedByTheLocalDateAndTime) {
    const int64_t when = 1767225600 + 3 * 3600 + 4 * 60 + 5;
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char expected[64];
    std::strftime(expected, sizeof expected, "%Y-%m-%d_%H-%M-%S", &local);
    EXPECT_EQ(screenshotName(when, 1), std::string(expected) + ".png");
    EXPECT_EQ(screenshotName(when, 2), std::string(expected) + "-2.png");
    EXPECT_EQ(screenshotName(when, 12), std::string(expected) + "-12.png");
}

// A screenshot is the whole 640 x 480 picture in "Screenshots/" beside the
// saves; two in the same second are both kept; the log says where.
TEST_F(PlacesTest, ScreenshotsGoBesideTheSavesAndIntoTheLog) {
    restoreHeadless();
    pf::clearScreen();
    pf::drawBox(10, 20, 30, 40, pf::makeColor(255, 0, 0), true);
    ::testing::internal::CaptureStdout();
    const std::string first = saveScreenshot();
    const std::string second = saveScreenshot();
    const std::string said = ::testing::internal::GetCapturedStdout();
    const std::string name = screenshotName(pf::wallClockSeconds(), 1);
    EXPECT_EQ(first, (dir_ / "Screenshots" / name).string());
    EXPECT_EQ(second, (dir_ / "Screenshots" / screenshotName(pf::wallClockSeconds(), 2)).string());
    const int shot = pf::loadImage(pf::utf8ToCp932("Screenshots/" + name));
    int w = 0, h = 0;
    ASSERT_TRUE(pf::getImageSize(shot, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    pf::clearScreen();
    pf::drawImage(0, 0, shot, false);
    EXPECT_EQ(pf::headless::pixel(15, 25), 0xFF0000u);
    EXPECT_EQ(pf::headless::pixel(35, 25), 0x000000u);
    pf::deleteImage(shot);
    const std::string log = readFile("Log.txt");
    EXPECT_NE(log.find("Screenshot saved: " + first), std::string::npos) << log;
    EXPECT_NE(log.find("Screenshot saved: " + second), std::string::npos) << log;
    EXPECT_NE(said.find(first), std::string::npos);

    // A folder that cannot be made: nothing saved, and said so.
    fs::remove_all("Screenshots");
    std::ofstream("Screenshots") << "a file";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(saveScreenshot(), "");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("screenshot not saved"), std::string::npos);
}

}  // namespace
}  // namespace bw
