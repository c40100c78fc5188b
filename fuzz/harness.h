// What the fuzz targets share: a scratch working directory laid out like the
// game's, the game's stops turned into an outcome, and checks that end the
// run with a message when a property of a reader does not hold.
//
// A target is one file in fuzz/targets/ that defines LLVMFuzzerTestOneInput
// and one line in fuzz/CMakeLists.txt. A reader that opens a file by its
// path under "Brasswillow/" gets the input written there (inputFile), with
// the demo data around it; everything else it needs comes from the demo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bw {
class SkillCatalog;
}

namespace bw::fuzz {

// The game stopped (pf::exitProcess) with this exit code.
struct GameStopped {
    int code = 0;
};

// Once per process: a fresh temporary working directory, made current, whose
// "Brasswillow/" holds links to the built demo data; "Log.txt" goes nowhere
// and the game's stops throw GameStopped. Called by everything below.
void setUpScratchDir();

// "Brasswillow/" + relativePath, made a regular file of its own (its folders
// become real folders whose other entries still link to the demo data), so
// that writing it never touches the demo data. Call once per path; write it
// with writeFile on every run.
std::string claimDataFile(const std::string& relativePath);
// Makes "Brasswillow/" + relativeDir an empty folder: what the demo has
// there is not found (e.g. large music a target has no use for).
void emptyDataDir(const std::string& relativeDir);
// A file in the working directory itself (a settings or slot file).
std::string claimWorkFile(const std::string& name);
void writeFile(const std::string& path, const uint8_t* data, size_t size);
void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);

// Claims the path (first call) and writes the input to it: the usual first
// step of a file reader's run.
std::string inputFile(const std::string& relativePath, const uint8_t* data, size_t size);

// Runs the reader; true when it returned, false when the game stopped with
// its message (a file the input names is missing, the party start has no
// members): a correct outcome, not a finding.
template <class Reader>
bool runReader(Reader&& reader) {
    try {
        reader();
        return true;
    } catch (const GameStopped&) {
        return false;
    }
}

// The headless platform, once per process (for readers that load pictures,
// sounds or keys, and for scenes).
void startHeadlessPlatform();

// The demo's skill catalog, read once per process: what members and enemies
// are taught from.
SkillCatalog& demoSkills();

// A property that does not hold: the message goes to the original standard
// error (even when libFuzzer has closed it for the game) and the run aborts,
// which libFuzzer reports as a crash with the input kept.
[[noreturn]] void fail(const char* file, int line, const std::string& what);
#define FUZZ_CHECK(condition, what)                                     \
    do {                                                                \
        if (!(condition)) ::bw::fuzz::fail(__FILE__, __LINE__, (what)); \
    } while (0)

// ---- code page 932 text ---------------------------------------------------------
// Every lead byte of the text is followed by a trail byte of its own (any
// byte, as the game's text walkers count them): no double-byte character is
// cut at the end.
bool wholeCharacters(std::string_view text);
// True when cutting the text at `pos` cuts no double-byte character.
bool isCharacterBoundary(std::string_view text, size_t pos);
// Code page 932 text as the game writes it: every lead byte is followed by
// a trail byte 0x40..0xFC other than 0x7F. Only from such text can the game
// be asked for whole characters: a broken character in a file (a lead byte
// before a comma) is the file's.
bool wellFormedCp932(std::string_view text);
bool wellFormedCp932(const uint8_t* data, size_t size);
// A text field the game keeps within maxBytes: no zero byte, at most maxBytes
// bytes, and whole characters when it was read from well-formed text.
bool keptWithin(std::string_view text, size_t maxBytes, bool fromWellFormedText = true);
// A printable form of bytes for messages.
std::string show(std::string_view bytes);

// Lines of a text as the game's line reader counts them (LF, CR LF, CR at
// the end of the file; a last line without a break counts).
int countLines(const uint8_t* data, size_t size);

}  // namespace bw::fuzz
