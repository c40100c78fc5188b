#include "app/game.h"

#include <optional>
#include <string>
#include <variant>

#include "scenes/battle/after_battle_scene.h"
#include "scenes/battle/battle_scene.h"
#include "scenes/field/world_map.h"
#include "scenes/field/walk_map.h"
#include "scenes/menu/party_menu.h"
#include "app/places.h"
#include "app/start_check.h"
#include "platform/platform.h"
#include "scenes/story/story_scene.h"
#include "scenes/story/title.h"
#include "scenes/town/inn.h"
#include "scenes/town/shop.h"

namespace bw {

namespace {

// A game without words cannot be played: with neither the data directory's
// font nor one of the system's, the game stops before its first frame and
// names what is missing.
void stopWithoutFont() {
    if (!pf::fontFile().empty()) return;
    const std::string shipped = pf::dataDirectory() + "/font/VL-Gothic-Regular.ttf";
    const std::string text = "No font to draw the game's text with: " + shipped +
                             " is missing and no Japanese font is installed (Debian: fonts-vlgothic).";
    pf::logError(pf::utf8ToCp932(text));
    pf::messageBox("error", pf::utf8ToCp932(text));
    pf::shutdown();
    pf::exitProcess(1);
}

}  // namespace

int startPlatform(bool headless) {
    pf::Options options;
    options.backend = headless ? pf::Backend::Headless : pf::Backend::Window;
    return startPlatform(options);
}

int startPlatform(const pf::Options& options) {
    const int result = pf::init(options);
    stopWithoutFont();
    pf::releaseAllSounds();
    pf::setWindowTitle("Brasswillow Ver1.06");
    // The player's own keys, when the working directory has a key map.
    pf::loadKeyMap("KeyConfig.txt");
    return result;
}

Game::Game() : context_(std::make_unique<GameContext>(&checkFixedFiles)) {
    GameContext& ctx = *context_;
    scenes_[kSceneTitle] = std::make_unique<Title>(ctx);
    scenes_[kSceneWalkMap] = std::make_unique<WalkMap>(ctx);
    scenes_[kSceneMenu] = std::make_unique<Menu>(ctx);
    scenes_[kSceneBattle] = std::make_unique<Battle>(ctx);
    scenes_[kSceneStory] = std::make_unique<Story>(ctx);
    scenes_[kSceneWorldMap] = std::make_unique<WorldMap>(ctx);
    scenes_[kSceneAfterBattle] = std::make_unique<AfterBattle>(ctx);
    scenes_[kSceneInn] = std::make_unique<Inn>(ctx);
    scenes_[kSceneShop] = std::make_unique<Shop>(ctx);
    current_ = kSceneTitle;
}

Game::~Game() {
    pf::releaseAllSounds();
    for (int i = kSceneCount - 1; i >= 0; --i) scenes_[static_cast<size_t>(i)].reset();
}

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// What opens what. Scenes ask with a request (scenes/shared/scene_request.h)
// and never build or name one another; the scene a request names takes what
// it carries before it is entered.
SceneId Game::take(const SceneRequest& request) {
    return std::visit(
        Overloaded{
            [](const ToTitle&) { return kSceneTitle; },
            [](const ToField&) { return kSceneWalkMap; },
            [this](const ToMap& r) {
                scene<WalkMap>(kSceneWalkMap).arrive(r);
                return kSceneWalkMap;
            },
            [](const ToWorldMap&) { return kSceneWorldMap; },
            [this](const ToBattle& r) {
                scene<Battle>(kSceneBattle).open(r);
                return kSceneBattle;
            },
            [this](const ToBattleEnd& r) {
                scene<AfterBattle>(kSceneAfterBattle).open(r);
                return kSceneAfterBattle;
            },
            [this](const ToStory& r) {
                scene<Story>(kSceneStory).open(r);
                return kSceneStory;
            },
            [](const ToInn&) { return kSceneInn; },
            [](const ToShop&) { return kSceneShop; },
            [](const ToMenu&) { return kSceneMenu; },
        },
        request);
}

void Game::open(const SceneRequest& request) {
    scenes_[static_cast<size_t>(current_)]->leaveNow();
    current_ = take(request);
}

void Game::setCurrentScene(SceneId id) {
    if (id == current_) return;
    const GameState& state = context_->state;
    switch (id) {
        case kSceneBattle: open(ToBattle{state.nextFilePath, state.fieldEvent.scriptState == 2}); break;
        case kSceneStory: open(ToStory{state.nextFilePath}); break;
        case kSceneAfterBattle: open(ToBattleEnd{state.battleOutcome}); break;
        default:
            scenes_[static_cast<size_t>(current_)]->leaveNow();
            current_ = id;
    }
}

namespace {
// Two small arrows pointing right in the top right corner, on a dark
// ground: the game is running fast.
void drawFastForwardMark() {
    constexpr int kRight = pf::kScreenWidth - 6;
    constexpr int kTop = 6;
    constexpr int kHalf = 6;  // half an arrow's height
    pf::setBlendMode(pf::Blend::Alpha, 160);
    pf::drawBox(kRight - 4 * kHalf - 6, kTop, kRight, kTop + 2 * kHalf + 7, pf::makeColor(0, 0, 0), true);
    pf::setBlendMode(pf::Blend::None);
    const unsigned white = pf::makeColor(255, 255, 255);
    for (int arrow = 0; arrow < 2; ++arrow) {
        const int left = kRight - 3 - (2 - arrow) * (2 * kHalf);
        const int middle = kTop + 3 + kHalf;
        for (int x = 0; x <= kHalf; ++x)
            pf::drawBox(left + x, middle - (kHalf - x), left + x + 1, middle + (kHalf - x) + 1, white, true);
    }
}
}  // namespace

bool Game::frame() {
    if (ended_) return false;
    if (pf::present() != 0 || pf::clearScreen() != 0) {
        ended_ = true;
        return false;
    }
    GameContext& ctx = *context_;
    const pf::KeyStates keys = pf::readKeys();
    ctx.input.refresh(keys);

    // Fast-forward runs several frames of the game for this one picture.
    // Each of them sees the keys as held one frame longer, so a press
    // counts once and a held key goes on as it would over as many frames.
    // Only the last one draws: the others' pictures are never shown.
    const int logicFrames = ctx.input.logicFrames();
    for (int i = 0; i < logicFrames; ++i) {
        if (i > 0) ctx.input.refresh(keys);
        const bool shown = i == logicFrames - 1;
        if (std::optional<SceneRequest> next = scenes_[static_cast<size_t>(current_)]->runFrame(shown))
            current_ = take(*next);
        // The shared fade's clock, after the scene's frame.
        GameState& state = ctx.state;
        fadeClock_.step(state.fade.phase, state.fadeTick);
    }
    if (logicFrames > 1) drawFastForwardMark();
    ++frames_;
    if (pf::processMessages() != 0) ended_ = true;
    return !ended_;
}

void Game::redraw() {
    pf::clearScreen();
    scenes_[static_cast<size_t>(current_)]->redraw();
}

void Game::run(const std::function<void()>& afterEachFrame) {
    if (pf::processMessages() != 0) return;
    for (;;) {
        const bool more = frame();
        if (afterEachFrame) afterEachFrame();
        if (!more) break;
        // The picture this frame drew, which the next one shows.
        if (pf::takeProgramKey(pf::ProgramKey::Screenshot)) saveScreenshot();
    }
}

}  // namespace bw
