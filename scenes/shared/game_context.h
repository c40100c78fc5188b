// Everything the scenes share, owned by the game and handed to every scene
// when it is built: the settings, the sound lists, the window skin, the
// player's input, the shared game state and the data of the game in play.
#pragma once

#include <cstdint>

#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/battle_icons.h"
#include "scenes/shared/time_keeper.h"
#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "rules/growth.h"
#include "scenes/shared/member_pictures.h"
#include "rules/party.h"
#include "rules/game_state.h"
#include "core/input.h"
#include "core/settings.h"
#include "app/start_check.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "scenes/shared/standing_picture.h"

namespace bw {

// The data of the game in play: empty until a new game is set up or a slot
// is loaded, emptied again by a reset (after the ending and after a defeat).
struct GameData {
    SkillCatalog skills;
    ItemCatalog items;
    ItemCountList inventory;
    PartyRecord party{skills};  // its members, monads and money
    MonadFileList monadFiles;
    GrowthTables growth;
    // The play clock: play time of this game up to clockStart, and the
    // wall-clock second the clock last started.
    double playSeconds = 0;
    int64_t clockStart = 0;
    int lastSlot = 0;  // 0..2, the slot saved or loaded last
};

struct GameContext {
    // Built in this order: the settings from their file, the two sound lists
    // (a missing list stops the game), the check of the other fixed files (a
    // missing one stops the game), the window skin, the input, the game
    // state, the (empty) game data and the shared pictures (the large ones
    // are only looked for; they are decoded when first drawn). The platform
    // must be up.
    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    SystemFile settings = loadSettings();
    SoundList bgm{kBgmListPath, pf::SoundLoad::Stream};  // music, streamed from its files
    SoundList se{kSeListPath, pf::SoundLoad::Memory};    // sound effects, in memory
    FixedFilesChecked fixedFiles;
    WindowSkin skin;
    Input input{settings};
    GameState state;
    GameData data;
    BattleBackgrounds backgrounds;
    TimeKeeper timeKeeper;  // battle displays, door animations, standing slides
    BattleIcons battleIcons;  // effect animations and reaction icons; load() on first use
    AttributeIcons attributeIcons;
    MemberPictures memberPictures;
    StandingPicture standing;
};

}  // namespace bw
