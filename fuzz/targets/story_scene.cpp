// The story player scene on a script, run by the game's own frame loop:
// whatever the script holds, the story ends within the frames its lines
// allow — the opening in a new game on the field, the ending back at the
// title with the game data emptied, a story of unknown kind as the opening
// when the title started it and as the ending when a map did — and its
// caption lines keep whole characters within 255 bytes.
//
// Every line is shown for one frame instead of 150: how long a line stays
// is the story player's own timing (the unit tests cover it); here it is
// what the script holds that counts. Picture fades keep their own frames.
#include "core/csv.h"
#include "fuzz/harness.h"
#include "rules/save_store.h"
#include "app/game.h"
#include "scenes/story/story_scene.h"

namespace {

using namespace bw;

const char* const kStoryPath = "story/movie01.csv";

// Line n (1-based) of the input as the game's line reader gives it.
std::string lineOf(const uint8_t* data, size_t size, int n) {
    size_t start = 0;
    for (int k = 1; k < n; ++k) {
        while (start < size && data[start] != '\n') ++start;
        if (start >= size) return {};
        ++start;
    }
    size_t end = start;
    while (end < size && data[end] != '\n') ++end;
    std::string line(reinterpret_cast<const char*>(data + start), end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line.substr(0, 255);
}

// Plays the story as the title (or a map) starts it. Decide is pressed on
// frame `decideFrame` (0: never).
void play(Game& game, bool startedByMap, bool seen, int decideFrame, const uint8_t* data, size_t size) {
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    GameContext& ctx = game.context();
    resetGameData(ctx);
    ctx.state = GameState{};
    ctx.state.setNextFilePath(kStoryPath);
    ctx.state.fade.phase = 2;  // the screen the story was started from has faded out
    if (startedByMap) ctx.state.fieldEvent.storyRequest = 2;
    ctx.settings.storySeen = {static_cast<uint8_t>(seen), static_cast<uint8_t>(seen)};
    game.setCurrentScene(kSceneStory);

    auto& movie = game.scene<Story>(kSceneStory);
    auto& player = const_cast<StoryPlayer&>(movie.player());
    int limit = 400;
    static const int decideKey = pf::physicalKey("Z");
    for (int frame = 1; game.currentScene() == kSceneStory; ++frame) {
        pf::headless::setKeys(frame == decideFrame ? std::vector<int>{decideKey} : std::vector<int>{});
        FUZZ_CHECK(fuzz::runReader([&] { game.frame(); }), "the game stopped during a story");
        if (frame == 1) {
            FUZZ_CHECK(player.lineCount >= 0 && player.lineCount <= std::max(0, fuzz::countLines(data, size) - 3),
                       std::to_string(player.lineCount) + " lines played of a shorter script");
            limit += 70 * player.lineCount;
        }
        player.framesPerLine = 1;
        for (const std::string& line : player.captionLines)
            FUZZ_CHECK(fuzz::keptWithin(line, 255, text), "caption line " + fuzz::show(line));
        FUZZ_CHECK(frame < limit, "the story does not end (" + std::to_string(player.lineCount) + " lines)");
    }
    pf::headless::setKeys({});

    // The kind from line 2, or who started it.
    const int kind = csv::toInt(lineOf(data, size, 2));
    const bool opening = fuzz::countLines(data, size) >= 2 && (kind == 1 || kind == 0) ? kind == 1 : !startedByMap;
    FUZZ_CHECK(movie.storyKind() == (opening ? kStoryKindOpening : kStoryKindEnding), "story kind");
    if (opening) {
        FUZZ_CHECK(game.currentScene() == kSceneWalkMap, "the opening does not lead to the field");
        FUZZ_CHECK(ctx.data.party.count() >= 1, "the opening sets up no game");
    } else {
        FUZZ_CHECK(game.currentScene() == kSceneTitle, "the ending does not lead to the title");
        FUZZ_CHECK(ctx.data.party.count() == 0, "the ending keeps the game data");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Long scripts add nothing but frames.
    if (size > 4096) return 0;
    static Game& game = *[] {
        fuzz::startHeadlessPlatform();
        fuzz::emptyDataDir("sound");
        fuzz::emptyDataDir("paint");
        // The scene's logic is what counts; its pixels would take most of the time.
        pf::headless::setDrawing(false);
        return new Game;
    }();
    fuzz::inputFile(kStoryPath, data, size);
    // A script of even length as the title starts it, watched to the end;
    // one of odd length as a map starts it, seen before and skipped with
    // decide (a story of unknown number cannot be skipped and plays on).
    if (size % 2 == 0) {
        play(game, false, false, 0, data, size);
    } else {
        play(game, true, true, 3, data, size);
    }
    return 0;
}
