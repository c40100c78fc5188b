/*
 * Plays a text script against a game on the headless platform and writes the screenshots and JSON
 * state dumps the script asks for. runReplay first turns the script lines into a list of Commands,
 * then starts the platform, builds one Game and carries the commands out in order. The wait, press
 * and hold commands run frames through runFrames, while shot and state record the game as the last
 * frame left it. dumpState gathers shared state, title and story state and the output of the other
 * dump helpers into one JSON object.
 */
#include "shell/replay.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "battle/battle_dump.h"
#include "field/field_dump.h"
#include "shell/atomic_file.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/json.h"
#include "shell/platform/platform.h"
#include "story/game_data_dump.h"
#include "story/movie_manager.h"
#include "story/title.h"
#include "menu/menu_dump.h"
#include "town/open_from_field.h"
#include "town/town_dump.h"

namespace bw {

namespace {
// Thrown while the script is parsed and caught in runReplay, which prints it as script:line:
// message and returns 2.
struct ScriptError {
    int line;
    std::string message;
};

// Takes every word left on the line, so anything else there has to be read first, as hold does
// with its frame count.
std::vector<int> parseKeys(std::istringstream& words, int lineNumber) {
    std::vector<int> keys;
    std::string word;
    while (words >> word) {
        // Physical keys by name; a name of several words ("Keypad Enter") is
        // written with underscores ("Keypad_Enter").
        std::string name = word;
        // Only the copy is changed, so the error below shows the word as it was written in the
        // script.
        for (char& c : name)
            if (c == '_') c = ' ';
        const int key = pf::physicalKey(name);
        if (key < 0) throw ScriptError{lineNumber, "unknown key '" + word + "'"};
        keys.push_back(key);
    }
    if (keys.empty()) throw ScriptError{lineNumber, "no key given"};
    return keys;
}

// Zero is accepted; a negative number or a word that is no number throws. The text in what
// completes the message "expected ...".
long long parseCount(std::istringstream& words, int lineNumber, const char* what) {
    long long n = -1;
    if (!(words >> n) || n < 0) throw ScriptError{lineNumber, std::string("expected ") + what};
    return n;
}

// Reads a single word, so a file name in a script cannot contain spaces.
std::string parseFile(std::istringstream& words, int lineNumber) {
    std::string file;
    if (!(words >> file)) throw ScriptError{lineNumber, "expected a file name"};
    return file;
}
}  // namespace

std::string dumpState(Game& game) {
    const GameContext& ctx = game.context();
    const GameState& state = ctx.state;
    const SystemFile& settings = ctx.settings;
    JsonWriter json;
    json.beginObject();
    json.value("frame", static_cast<long long>(game.framesRun()));
    json.value("scene", static_cast<int>(game.currentScene()));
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
    // Game text is held in code page 932 and is converted because the dump is written as UTF-8.
    // The story caption below gets the same treatment.
    json.text("nextFilePath", pf::cp932ToUtf8(state.nextFilePath));
    json.beginArray("bgmPlaying");
    for (int index : ctx.bgm.playingEntries()) json.element(index);
    json.endArray();
    json.beginArray("sePlaying");
    for (int index : ctx.se.playingEntries()) json.element(index);
    json.endArray();

    const auto& title = game.scene<Title>(kSceneTitle);
    json.beginObject("title");
    json.value("mode", static_cast<int>(title.mode()));
    json.value("cursor", title.cursor());
    json.value("slotPopup", title.slotScreen().popupShown());
    json.endObject();
    const auto& movie = game.scene<MovieManager>(kSceneMovieManager);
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

    // These helpers write into the outer object, which is still open, so they have to come before
    // the last endObject.
    dumpGameData(json, ctx);
    dumpTown(json, game);
    dumpMenu(json, game);
    dumpField(json, game);
    dumpBattle(json, game);
    json.endObject();
    return json.str();
}

// Returns 2 if the script cannot be opened or parsed or if an output file cannot be written,
// otherwise 0.
int runReplay(const std::string& scriptPath) {
    std::ifstream script(scriptPath);
    if (!script) {
        std::fprintf(stderr, "brasswillow-replay: cannot open script %s\n", scriptPath.c_str());
        return 2;
    }
    // Read and check the whole script before the game starts, so a typo is
    // reported without running anything.
    enum class Verb { Wait, Press, Hold, Shot, State, Clock, Story, Scene, Map, Battle };
    // One parsed script line. The verb decides which fields count: file is an output path for shot
    // and state, an input file for story, map and battle, and a scene name for scene.
    struct Command {
        int line = 0;
        Verb verb = Verb::Wait;
        long long count = 0;  // frames, or Unix seconds for clock
        std::vector<int> keys;
        std::string file;
        int x = 0;  // map: the leader's position
        int y = 0;
    };
    std::vector<Command> commands;
    try {
        std::string text;
        int lineNumber = 0;
        while (std::getline(script, text)) {
            ++lineNumber;
            const size_t hash = text.find('#');
            // The cut comes before the line is split into words, so "wait 30 # settle" leaves
            // "wait 30", and a '#' inside a file name ends the name there. A line left empty is
            // skipped below but still counted, which keeps error line numbers right.
            if (hash != std::string::npos) text.erase(hash);
            std::istringstream words(text);
            std::string verb;
            if (!(words >> verb)) continue;
            Command c;
            c.line = lineNumber;
            if (verb == "wait") {
                // The verb is not set here because a new Command already starts as Wait.
                c.count = parseCount(words, lineNumber, "a frame count");
            } else if (verb == "press") {
                c.verb = Verb::Press;
                c.keys = parseKeys(words, lineNumber);
            } else if (verb == "hold") {
                c.verb = Verb::Hold;
                c.count = parseCount(words, lineNumber, "a frame count");
                c.keys = parseKeys(words, lineNumber);
            } else if (verb == "shot" || verb == "state") {
                c.verb = verb == "shot" ? Verb::Shot : Verb::State;
                c.file = parseFile(words, lineNumber);
            } else if (verb == "story") {
                c.verb = Verb::Story;
                c.file = parseFile(words, lineNumber);
            } else if (verb == "scene") {
                c.verb = Verb::Scene;
                c.file = parseFile(words, lineNumber);
                // townSceneNamed answers kSceneCount for a name it does not accept. Checking now
                // lets the run below use its result directly.
                if (townSceneNamed(c.file) == kSceneCount) throw ScriptError{lineNumber, "expected inn, shop or menu"};
            } else if (verb == "map") {
                c.verb = Verb::Map;
                c.file = parseFile(words, lineNumber);
                if (!(words >> c.x >> c.y)) throw ScriptError{lineNumber, "expected the leader's x and y"};
            } else if (verb == "battle") {
                // battle FILE [story]: count 1 starts it as a script's battle.
                c.verb = Verb::Battle;
                c.file = parseFile(words, lineNumber);
                std::string mode;
                // The mode is optional: without a further word count stays 0 and the battle is not
                // started as a script's battle.
                if (words >> mode) {
                    if (mode != "story") throw ScriptError{lineNumber, "expected 'story' or nothing after the file"};
                    c.count = 1;
                }
            } else if (verb == "clock") {
                c.verb = Verb::Clock;
                c.count = parseCount(words, lineNumber, "Unix seconds");
            } else {
                throw ScriptError{lineNumber, "unknown command '" + verb + "'"};
            }
            commands.push_back(std::move(c));
        }
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), e.line, e.message.c_str());
        return 2;
    }

    // Comes after parsing, so the early returns above have no platform to shut down.
    startPlatform(true);
    int status = 0;
    {
        // The surrounding braces end the game's life before pf::shutdown, so its destructor still
        // runs with the platform up.
        Game game;
        // Holds the keys for n frames and then releases them, so no key stays down into the next
        // command. With n 0 no frame runs.
        auto runFrames = [&](long long n, const std::vector<int>& keys) {
            pf::headless::setKeys(keys);
            for (long long i = 0; i < n; ++i) game.frame();
            pf::headless::setKeys({});
        };
        // A failed write does not stop the replay: the remaining commands still run, and status
        // makes the final result 2.
        auto writeFailed = [&](const Command& c) {
            std::fprintf(stderr, "%s:%d: cannot write %s\n", scriptPath.c_str(), c.line, c.file.c_str());
            status = 2;
        };
        for (const Command& c : commands) {
            switch (c.verb) {
                case Verb::Wait: runFrames(c.count, {}); break;
                case Verb::Press:
                    runFrames(1, c.keys);
                    // The frame without keys separates two presses of the same key in a row, so
                    // one press command takes two frames.
                    runFrames(1, {});
                    break;
                case Verb::Hold: runFrames(c.count, c.keys); break;
                case Verb::Shot:
                    if (!pf::headless::saveScreenshot(c.file)) writeFailed(c);
                    break;
                case Verb::State:
                    // The dump is built in full before the file is written.
                    if (!writeFileAtomically(c.file, dumpState(game))) writeFailed(c);
                    break;
                case Verb::Clock: pf::headless::setClock(c.count); break;
                case Verb::Map: arriveOnMap(game, c.file, c.x, c.y); break;
                case Verb::Battle: startBattleFromReplay(game, c.file, c.count == 1); break;
                case Verb::Story: {
                    // As a map event starts a story: the screen is covered
                    // and the story player fades in.
                    GameState& state = game.context().state;
                    // The path has to be in place before the next frame, because MovieManager
                    // reads nextFilePath when it opens a story. Its update answers request 2 by
                    // setting the fade to phase 3.
                    state.setNextFilePath(c.file);
                    state.fieldEvent.storyRequest = 2;
                    state.fade.phase = 2;
                    game.setCurrentScene(kSceneMovieManager);
                    break;
                }
                case Verb::Scene: openFromField(game, townSceneNamed(c.file)); break;
            }
        }
    }
    pf::shutdown();
    return status;
}

}  // namespace bw
