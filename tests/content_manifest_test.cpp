// The reader of the content manifest: which lines it takes and which it
// reports, so that a mistyped line fails the content tests instead of
// dropping a file from the check.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_manifest.h"

namespace bw {
namespace {

// Feeds manifest text from memory to readManifest and compares the entries and error messages that
// come back, so the reader is tested without touching the disk. One test checks accepted lines
// field by field, one gives the reader a single bad line at a time, and one lists the same path
// twice. Each case builds its own Manifest, so no state passes between them.
Manifest read(const std::string& text) {
    std::istringstream in(text);
    return readManifest(in);
}

TEST(ContentManifest, ReadsPicturesSoundsCopiesAndGenerators) {
    // The text mixes what the reader has to tolerate: a comment, an empty line, runs of spaces, a
    // tab between fields and a line ending in \r\n. A \r left on that line would show up in the
    // sound's last argument, which must be exactly "b".
    const Manifest m = read("# a comment\n"
                            "\n"
                            "paint/a.png   96x192  bw-paint walker 00\n"
                            "sound/se/b.wav wav\tbw-synth se b\r\n"
                            "font/c.ttf file copy /usr/share/c.ttf\n");
    // The messages are compared as a whole vector, so a failure prints the unexpected ones. The
    // size check after it must stop the test, because entries 0 to 2 are indexed next.
    ASSERT_EQ(m.errors, std::vector<std::string>{});
    ASSERT_EQ(m.entries.size(), 3u);
    const ManifestEntry& copy = m.entries[2];
    EXPECT_TRUE(copy.file);
    EXPECT_FALSE(copy.sound);
    EXPECT_EQ(copy.width, 0);
    EXPECT_EQ(copy.generator, (std::vector<std::string>{"copy", "/usr/share/c.ttf"}));
    EXPECT_FALSE(m.entries[0].file);
    EXPECT_FALSE(m.entries[1].file);
    const ManifestEntry& picture = m.entries[0];
    EXPECT_EQ(picture.path, "paint/a.png");
    EXPECT_EQ(picture.width, 96);
    EXPECT_EQ(picture.height, 192);
    EXPECT_FALSE(picture.sound);
    EXPECT_EQ(picture.generator, (std::vector<std::string>{"bw-paint", "walker", "00"}));
    EXPECT_EQ(picture.line, 3);
    const ManifestEntry& sound = m.entries[1];
    EXPECT_TRUE(sound.sound);
    EXPECT_EQ(sound.width, 0);
    EXPECT_EQ(sound.generator, (std::vector<std::string>{"bw-synth", "se", "b"}));
    // The address is compared, not the content: find points into m.entries, so its result is good
    // only as long as m lives and its entries stay unchanged.
    EXPECT_EQ(m.find("sound/se/b.wav"), &sound);
    EXPECT_EQ(m.find("sound/se/c.wav"), nullptr);
}

TEST(ContentManifest, ReportsEveryLineItCannotTake) {
    // The error is given here without its "line N: " prefix, which the loop adds. Most sizes are
    // near misses, such as a missing half, a zero, a trailing unit or the wrong case.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"paint/a.png 96x192 bw-paint", "not PATH SIZE TOOL ARGUMENTS..."},
        {"paint/a.png 96x192", "not PATH SIZE TOOL ARGUMENTS..."},
        {"paint/a.png", "not PATH SIZE TOOL ARGUMENTS..."},
        {"paint/a.png 96 bw-paint skin", "size \"96\" is not WIDTHxHEIGHT, wav or file"},
        {"paint/a.png 96x bw-paint skin", "size \"96x\" is not WIDTHxHEIGHT, wav or file"},
        {"paint/a.png x192 bw-paint skin", "size \"x192\" is not WIDTHxHEIGHT, wav or file"},
        {"paint/a.png 0x16 bw-paint skin", "size \"0x16\" is not WIDTHxHEIGHT, wav or file"},
        {"paint/a.png 16x16px bw-paint skin", "size \"16x16px\" is not WIDTHxHEIGHT, wav or file"},
        {"paint/a.png -16x16 bw-paint skin", "size \"-16x16\" is not WIDTHxHEIGHT, wav or file"},
        {"sound/a.wav WAV bw-synth se a", "size \"WAV\" is not WIDTHxHEIGHT, wav or file"},
        {"font/a.ttf FILE copy /a.ttf", "size \"FILE\" is not WIDTHxHEIGHT, wav or file"},
        {"font/a.ttf file copy", "not PATH SIZE TOOL ARGUMENTS..."},
        {"  paint/a.png 16x16 bw-paint skin", "starts with a space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Manifest m = read(std::string("# head\n") + c.line + "\n");
        EXPECT_TRUE(m.entries.empty());
        EXPECT_EQ(m.errors, std::vector<std::string>{std::string("line 2: ") + c.error});
    }
}

TEST(ContentManifest, AFileListedTwiceIsReportedAndKeptOnce) {
    // The third line repeats the first path with another size, which shows which of the two
    // survives: the width stays 16 and does not become 32.
    const Manifest m = read("paint/a.png 16x16 bw-paint marks\n"
                            "paint/b.png 16x16 bw-paint marks\n"
                            "paint/a.png 32x32 bw-paint skin\n");
    EXPECT_EQ(m.errors, std::vector<std::string>{"line 3: paint/a.png is listed twice"});
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.find("paint/a.png")->width, 16);
}

}  // namespace
}  // namespace bw
