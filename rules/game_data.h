// The data of the game in play.
#pragma once

#include <cstdint>

#include "rules/catalog.h"
#include "rules/growth.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "rules/party.h"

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

}  // namespace bw
