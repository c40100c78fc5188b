// Replay scripts as the replay driver reads them before it runs anything:
// a script is either taken whole or refused at one line that exists, with a
// reason; what is taken keeps to what the driver relies on (lines in order,
// no negative frame counts, keys wherever keys are pressed, at least one try
// to talk), and reading the same text again gives the same commands.
#include <sstream>

#include "fuzz/harness.h"
#include "platform/platform.h"
#include "app/replay.h"

namespace {

using bw::ReplayCommand;
using Verb = ReplayCommand::Verb;

bool sameCommands(const std::vector<ReplayCommand>& a, const std::vector<ReplayCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const ReplayCommand& x = a[i];
        const ReplayCommand& y = b[i];
        if (x.line != y.line || x.verb != y.verb || x.count != y.count || x.keys != y.keys || x.file != y.file ||
            x.x != y.x || x.y != y.y || x.name != y.name || x.value != y.value)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    // Long scripts add nothing but lines.
    if (size > 16384) return 0;
    static const bool started = [] {
        fuzz::startHeadlessPlatform();  // key names are looked up as the driver does
        return true;
    }();
    (void)started;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const ReplayScript script = parseReplayScript(in);
    // The lines std::getline gives: a last line without a break counts.
    int lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;

    if (!script.error.empty()) {
        FUZZ_CHECK(script.commands.empty(), "a refused script keeps commands");
        FUZZ_CHECK(script.errorLine >= 1 && script.errorLine <= lines,
                   "refused at line " + std::to_string(script.errorLine) + " of " + std::to_string(lines));
    } else {
        FUZZ_CHECK(script.errorLine == 0, "a line is blamed in a script that was taken");
    }
    int previous = 0;
    for (const ReplayCommand& c : script.commands) {
        FUZZ_CHECK(c.line > previous && c.line <= lines, "command at line " + std::to_string(c.line));
        previous = c.line;
        FUZZ_CHECK(c.count >= 0, "a negative count at line " + std::to_string(c.line));
        for (int key : c.keys) FUZZ_CHECK(key >= 0, "an unknown key taken at line " + std::to_string(c.line));
        switch (c.verb) {
            case Verb::Press:
            case Verb::Hold: FUZZ_CHECK(!c.keys.empty(), "no key to press"); break;
            case Verb::Shot:
            case Verb::State:
            case Verb::Story:
            case Verb::Map:
            case Verb::Battle: FUZZ_CHECK(!c.file.empty(), "no file"); break;
            case Verb::Talk: FUZZ_CHECK(c.count >= 1, "no try to talk"); break;
            case Verb::Expect:
            case Verb::Until: FUZZ_CHECK(!c.name.empty(), "no name of the state"); break;
            default: break;
        }
    }
    std::istringstream again(text);
    const ReplayScript second = parseReplayScript(again);
    FUZZ_CHECK(second.error == script.error && second.errorLine == script.errorLine &&
                   sameCommands(second.commands, script.commands),
               "the same script read twice differs");
    return 0;
}
