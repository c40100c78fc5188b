// Everything the scenes share, owned by the game and handed to every scene
// when it is built: the settings, the sound lists, the window skin, the
// player's input, the shared game state and the data of the game in play.
// A scene keeps the whole context; the screens it builds take only the parts
// they use, as references.
#pragma once

#include "core/input.h"
#include "core/settings.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "rules/game_data.h"
#include "rules/game_state.h"
#include "rules/save_store.h"
#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/battle_icons.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/shared/standing_picture.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

// Runs once while the context is built, right after the sound lists are read
// (the game checks the other files it names there).
class StartStep {
public:
    explicit StartStep(void (*step)()) {
        if (step) step();
    }
};

struct GameContext {
    // Built in this order: the settings from their file, the two sound lists
    // (a missing list stops the game), the start step (the game's check of
    // the other fixed files: a missing one stops the game), the window skin,
    // the input, the game state, the (empty) game data and the shared
    // pictures (the large ones are only looked for; they are decoded when
    // first drawn). The platform must be up.
    explicit GameContext(void (*startStep)() = nullptr) : afterSoundLists(startStep) {}
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // What saving and loading work on.
    operator GameSession() { return GameSession{settings, bgm, se, state, data}; }

    SystemFile settings = loadSettings();
    SoundList bgm{kBgmListPath, pf::SoundLoad::Stream};  // music, streamed from its files
    SoundList se{kSeListPath, pf::SoundLoad::Memory};    // sound effects, in memory
    StartStep afterSoundLists;
    WindowSkin skin;
    Input input{settings};
    GameState state;
    GameData data;
    BattleBackgrounds backgrounds;
    TimeKeeper battleClock;  // the displays of a battle and the gauge after it
    BattleIcons battleIcons;  // effect animations and reaction icons; load() on first use
    AttributeIcons attributeIcons;
    MemberPictures memberPictures;
    StandingPicture standing;
};

}  // namespace bw
