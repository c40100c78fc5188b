// Reading a replay script: every line checked before anything runs.
#include <optional>
#include <sstream>
#include <string>

#include "app/replay.h"
#include "app/open_from_field.h"
#include "platform/platform.h"

namespace bw {

namespace {

using Verb = ReplayCommand::Verb;

constexpr long long kUntilDefaultCap = 3600;
constexpr long long kTalkTries = 5;

// A line that cannot be read, and why.
struct ScriptError {
    int line;
    std::string message;
};

std::vector<int> parseKeys(std::istringstream& words, int lineNumber) {
    std::vector<int> keys;
    std::string word;
    while (words >> word) {
        // Physical keys by name; a name of several words ("Keypad Enter") is
        // written with underscores ("Keypad_Enter").
        std::string name = word;
        for (char& c : name)
            if (c == '_') c = ' ';
        const int key = pf::physicalKey(name);
        if (key < 0) throw ScriptError{lineNumber, "unknown key '" + word + "'"};
        keys.push_back(key);
    }
    if (keys.empty()) throw ScriptError{lineNumber, "no key given"};
    return keys;
}

// Keys in the rest of the line, if any are written there.
std::vector<int> parseOptionalKeys(const std::string& rest, int lineNumber) {
    if (rest.find_first_not_of(" \t\r") == std::string::npos) return {};
    std::istringstream keyWords(rest);
    return parseKeys(keyWords, lineNumber);
}

long long parseCount(std::istringstream& words, int lineNumber, const char* what) {
    long long n = -1;
    if (!(words >> n) || n < 0) throw ScriptError{lineNumber, std::string("expected ") + what};
    return n;
}

std::string parseFile(std::istringstream& words, int lineNumber) {
    std::string file;
    if (!(words >> file)) throw ScriptError{lineNumber, "expected a file name"};
    return file;
}

// A value to compare with the state: one word, or a "quoted text" that may
// hold spaces.
std::string parseValue(std::istringstream& words, int lineNumber) {
    std::string value;
    if (!(words >> value)) throw ScriptError{lineNumber, "expected a value"};
    if (value.front() != '"') return value;
    value.erase(0, 1);
    while (value.empty() || value.back() != '"') {
        const int c = words.get();
        if (c == std::char_traits<char>::eof()) throw ScriptError{lineNumber, "the quoted value has no end"};
        value += static_cast<char>(c);
    }
    value.pop_back();
    return value;
}

void refuseMoreWords(std::istringstream& words, int lineNumber) {
    std::string extra;
    if (words >> extra) throw ScriptError{lineNumber, "unexpected '" + extra + "' at the end of the line"};
}

// ---- one reader per command: the words after the command's name --------------

void readWait(ReplayCommand& c, std::istringstream& words) { c.count = parseCount(words, c.line, "a frame count"); }

void readPress(ReplayCommand& c, std::istringstream& words) { c.keys = parseKeys(words, c.line); }

void readHold(ReplayCommand& c, std::istringstream& words) {
    c.count = parseCount(words, c.line, "a frame count");
    c.keys = parseKeys(words, c.line);
}

// shot, state, story FILE
void readFileName(ReplayCommand& c, std::istringstream& words) { c.file = parseFile(words, c.line); }

void readClock(ReplayCommand& c, std::istringstream& words) { c.count = parseCount(words, c.line, "Unix seconds"); }

void readScene(ReplayCommand& c, std::istringstream& words) {
    c.file = parseFile(words, c.line);
    if (townSceneNamed(c.file) == kSceneCount) throw ScriptError{c.line, "expected inn, shop or menu"};
}

void readMap(ReplayCommand& c, std::istringstream& words) {
    c.file = parseFile(words, c.line);
    if (!(words >> c.x >> c.y)) throw ScriptError{c.line, "expected the leader's x and y"};
}

// battle FILE [story]: count 1 starts it as a script's battle.
void readBattle(ReplayCommand& c, std::istringstream& words) {
    c.file = parseFile(words, c.line);
    std::string mode;
    if (words >> mode) {
        if (mode != "story") throw ScriptError{c.line, "expected 'story' or nothing after the file"};
        c.count = 1;
    }
}

// walkto X Y [KEY...]: battles on the way are fought with these keys.
void readWalkTo(ReplayCommand& c, std::istringstream& words) {
    if (!(words >> c.x >> c.y)) throw ScriptError{c.line, "expected the x and y to walk to"};
    std::string rest;
    if (std::getline(words, rest)) c.keys = parseOptionalKeys(rest, c.line);
}

// talk NAME [TRIES]: walk up to the walker and speak to it.
void readTalk(ReplayCommand& c, std::istringstream& words) {
    c.value = parseValue(words, c.line);
    c.count = kTalkTries;
    std::string word;
    if (words >> word) {
        std::istringstream tries(word);
        c.count = parseCount(tries, c.line, "a number of tries");
        if (c.count < 1) throw ScriptError{c.line, "expected a number of tries"};
    }
    refuseMoreWords(words, c.line);
}

// expect NAME VALUE
void readExpect(ReplayCommand& c, std::istringstream& words) {
    if (!(words >> c.name)) throw ScriptError{c.line, "expected a name of the state"};
    c.value = parseValue(words, c.line);
    refuseMoreWords(words, c.line);
}

// until NAME VALUE [MAXFRAMES] [KEY...]: a first word of digits is the cap.
void readUntil(ReplayCommand& c, std::istringstream& words) {
    if (!(words >> c.name)) throw ScriptError{c.line, "expected a name of the state"};
    c.value = parseValue(words, c.line);
    c.count = kUntilDefaultCap;
    std::string word;
    std::string keys;
    bool first = true;
    while (words >> word) {
        if (first && word.size() <= 12 && word.find_first_not_of("0123456789") == std::string::npos) {
            c.count = std::stoll(word);
        } else {
            keys += word + " ";
        }
        first = false;
    }
    if (!keys.empty()) c.keys = parseOptionalKeys(keys, c.line);
}

void readNothing(ReplayCommand&, std::istringstream&) {}

struct CommandForm {
    const char* name;
    Verb verb;
    void (*read)(ReplayCommand&, std::istringstream&);
};

constexpr CommandForm kCommandForms[] = {
    {"wait", Verb::Wait, readWait},
    {"press", Verb::Press, readPress},
    {"hold", Verb::Hold, readHold},
    {"shot", Verb::Shot, readFileName},
    {"state", Verb::State, readFileName},
    {"clock", Verb::Clock, readClock},
    {"story", Verb::Story, readFileName},
    {"scene", Verb::Scene, readScene},
    {"map", Verb::Map, readMap},
    {"battle", Verb::Battle, readBattle},
    {"walkto", Verb::WalkTo, readWalkTo},
    {"talk", Verb::Talk, readTalk},
    {"expect", Verb::Expect, readExpect},
    {"until", Verb::Until, readUntil},
    {"restart", Verb::Restart, readNothing},
};

// The command on one line (without its comment); nullopt for a blank line.
std::optional<ReplayCommand> readLine(const std::string& text, int lineNumber) {
    std::istringstream words(text);
    std::string name;
    if (!(words >> name)) return std::nullopt;
    for (const CommandForm& form : kCommandForms) {
        if (name != form.name) continue;
        ReplayCommand c;
        c.line = lineNumber;
        c.verb = form.verb;
        form.read(c, words);
        return c;
    }
    throw ScriptError{lineNumber, "unknown command '" + name + "'"};
}

}  // namespace

ReplayScript parseReplayScript(std::istream& in) {
    ReplayScript parsed;
    try {
        std::string text;
        int lineNumber = 0;
        while (std::getline(in, text)) {
            ++lineNumber;
            const size_t hash = text.find('#');
            if (hash != std::string::npos) text.erase(hash);
            if (std::optional<ReplayCommand> c = readLine(text, lineNumber)) parsed.commands.push_back(std::move(*c));
        }
    } catch (const ScriptError& e) {
        parsed.commands.clear();
        parsed.errorLine = e.line;
        parsed.error = e.message;
    }
    return parsed;
}

}  // namespace bw
