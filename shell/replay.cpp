#include "shell/replay.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "shell/atomic_file.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/json.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/sound_list.h"
#include "story/game_data_dump.h"
#include "story/movie_manager.h"
#include "story/title.h"

namespace {
const std::map<std::string, int>& keyNames() {
    static const std::map<std::string, int> names = {
        {"Z", pf::kKeyZ},           {"X", pf::kKeyX},       {"A", pf::kKeyA},
        {"Enter", pf::kKeyEnter},   {"KPEnter", pf::kKeyKeypadEnter},
        {"Up", pf::kKeyUp},         {"Down", pf::kKeyDown}, {"Left", pf::kKeyLeft},
        {"Right", pf::kKeyRight},
    };
    return names;
}

struct ScriptError {
    int line;
    std::string message;
};

std::vector<int> parseKeys(std::istringstream& words, int lineNumber) {
    std::vector<int> keys;
    std::string word;
    while (words >> word) {
        auto it = keyNames().find(word);
        if (it == keyNames().end()) throw ScriptError{lineNumber, "unknown key '" + word + "'"};
        keys.push_back(it->second);
    }
    if (keys.empty()) throw ScriptError{lineNumber, "no key given"};
    return keys;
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
}  // namespace

std::string dumpState(Game& game) {
    GameState& state = gameState();
    const SystemFile& settings = systemFile();
    JsonWriter json;
    json.beginObject();
    json.value("frame", static_cast<long long>(game.framesRun()));
    json.value("scene", game.currentScene());
    json.beginObject("fade");
    json.value("phase", state.fade.phase);
    json.value("tick", state.fadeTick);
    json.value("fieldEntered", state.fade.fieldEntered);
    json.endObject();
    json.beginObject("settings");
    json.value("volume", settings.volume);
    json.value("decideButton", settings.decideButton);
    json.value("storySpeed", settings.storySpeed);
    json.value("walkSpeed", settings.walkSpeed);
    json.beginArray("storySeen");
    json.element(settings.storySeen[0]);
    json.element(settings.storySeen[1]);
    json.endArray();
    json.endObject();
    json.text("nextFilePath", pf::cp932ToUtf8(state.nextFilePath));
    json.beginArray("bgmPlaying");
    for (int index : playingEntries(bgmList())) json.element(index);
    json.endArray();
    json.beginArray("sePlaying");
    for (int index : playingEntries(seList())) json.element(index);
    json.endArray();

    auto& title = static_cast<Title&>(game.scene(kSceneTitle));
    json.beginObject("title");
    json.value("mode", title.mode());
    json.value("cursor", title.cursor());
    json.endObject();
    auto& movie = static_cast<MovieManager&>(game.scene(kSceneMovieManager));
    const StoryPlayer& player = movie.player();
    json.beginObject("story");
    json.value("kind", movie.storyKind());
    json.value("lineCount", player.lineCount);
    json.value("storyNumber", player.storyNumber);
    json.value("current", player.current);
    json.value("frameCounter", player.frameCounter);
    json.value("framesPerLine", player.framesPerLine);
    json.value("picture", player.picture);
    json.value("pictureFadePhase", player.pictureFade.phase);
    json.text("caption", pf::cp932ToUtf8(player.caption));
    json.endObject();

    dumpGameData(json);
    json.endObject();
    return json.str();
}

int runReplay(const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    if (!script) {
        std::fprintf(stderr, "brasswillow-replay: cannot open script %s\n", scriptPath.c_str());
        return 2;
    }
    // Read and check the whole script before the game starts, so a typo is
    // reported without running anything.
    struct Command {
        int line;
        std::string verb;
        std::string rest;
    };
    std::vector<Command> commands;
    std::string text;
    int lineNumber = 0;
    while (std::getline(script, text)) {
        ++lineNumber;
        const size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string verb;
        if (!(words >> verb)) continue;
        std::string rest;
        std::getline(words, rest);
        commands.push_back({lineNumber, verb, rest});
    }

    try {
        // Validate.
        for (const Command& c : commands) {
            std::istringstream w(c.rest);
            if (c.verb == "wait") parseCount(w, c.line, "a frame count");
            else if (c.verb == "press") parseKeys(w, c.line);
            else if (c.verb == "hold") { parseCount(w, c.line, "a frame count"); parseKeys(w, c.line); }
            else if (c.verb == "shot" || c.verb == "state") parseFile(w, c.line);
            else if (c.verb == "clock") parseCount(w, c.line, "Unix seconds");
            else throw ScriptError{c.line, "unknown command '" + c.verb + "'"};
        }
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), e.line, e.message.c_str());
        return 2;
    }

    startPlatform(true);
    int status = 0;
    {
        Game game;
        auto runFrames = [&](long long n) {
            for (long long i = 0; i < n; ++i) game.frame();
        };
        for (const Command& c : commands) {
            std::istringstream w(c.rest);
            if (c.verb == "wait") {
                pf::headless::setKeys({});
                runFrames(parseCount(w, c.line, ""));
            } else if (c.verb == "press") {
                pf::headless::setKeys(parseKeys(w, c.line));
                runFrames(1);
                pf::headless::setKeys({});
                runFrames(1);
            } else if (c.verb == "hold") {
                const long long n = parseCount(w, c.line, "");
                pf::headless::setKeys(parseKeys(w, c.line));
                runFrames(n);
                pf::headless::setKeys({});
            } else if (c.verb == "shot") {
                const std::string file = parseFile(w, c.line);
                if (!pf::headless::saveScreenshot(file)) {
                    std::fprintf(stderr, "%s:%d: cannot write %s\n", scriptPath.c_str(), c.line, file.c_str());
                    status = 2;
                }
            } else if (c.verb == "state") {
                const std::string file = parseFile(w, c.line);
                if (!writeFileAtomically(file, dumpState(game))) {
                    std::fprintf(stderr, "%s:%d: cannot write %s\n", scriptPath.c_str(), c.line, file.c_str());
                    status = 2;
                }
            } else if (c.verb == "clock") {
                pf::headless::setClock(parseCount(w, c.line, ""));
            }
        }
    }
    pf::shutdown();
    return status;
}
