// Slot loading: a slot file either loads whole (the game data then keeps
// within the game's limits) or is refused and nothing of it is applied; a
// loaded game can always be saved, and what it saves loads and saves again
// to the same bytes.
#include <cmath>

#include "core/csv.h"
#include "fuzz/harness.h"
#include "rules/save_store.h"
#include "scenes/shared/game_context.h"

namespace {

using namespace bw;

void checkLimits(const GameContext& ctx) {
    const GameData& data = ctx.data;
    const PartyRecord& party = data.party;
    FUZZ_CHECK(std::isfinite(data.playSeconds) && data.playSeconds >= 0, "play time");
    FUZZ_CHECK(party.count() >= 1 && party.count() <= kMaxPartyMembers, "party size");
    FUZZ_CHECK(party.leader()->pose != nullptr, "the leader has no place on the map");
    for (const auto& member : party.members) {
        FUZZ_CHECK(fuzz::keptWithin(member->name, kCharacterNameBytes - 1, false), "name " + fuzz::show(member->name));
        FUZZ_CHECK(member->skillCount() <= kMaxMemberSkills, "skills");
    }
    FUZZ_CHECK(data.inventory.items.size() <= static_cast<size_t>(kSlotItemEntries), "bag");
    FUZZ_CHECK(party.monads.ownedCount() <= kSlotMonadEntries, "monads");
    for (const CatalogEntry& monad : party.monads.entries)
        FUZZ_CHECK(monad.progress >= 0 && monad.progress <= std::max(0, monad.teachingCount), "monad progress");
    FUZZ_CHECK(csv::isSafeDataPath(ctx.state.nextFilePath), "map path " + fuzz::show(ctx.state.nextFilePath));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameContext& ctx = *[] {
        fuzz::startHeadlessPlatform();
        fuzz::emptyDataDir("sound");
        fuzz::emptyDataDir("paint");
        for (const char* name : {"SystemFile.dat", "Slot1.bin", "Slot2.bin", "Slot3.bin"}) fuzz::claimWorkFile(name);
        return new GameContext;
    }();
    fuzz::writeFile("Slot1.bin", data, size);

    // Whatever was in play before, marked so that a refused slot shows.
    resetGameData(ctx);
    ctx.data.party.money = 4321;
    ctx.state.setNextFilePath("before");
    bool loaded = false;
    FUZZ_CHECK(fuzz::runReader([&] { loaded = loadSlot(ctx, 0); }), "the demo data has every file a slot names");
    // The slot screen shows the slot as readable exactly when it loads.
    const SlotView view = readSlotViews()[0];
    FUZZ_CHECK(view.present && view.readable == loaded, "the slot screen and loading disagree");
    if (view.readable) {
        FUZZ_CHECK(view.time.hours >= 0 && view.time.minutes >= 0 && view.time.minutes < 60 && view.time.seconds >= 0 &&
                       view.time.seconds < 60,
                   "play time shown");
    } else {
        FUZZ_CHECK(view.members == (std::array<int32_t, kSlotSummaryMembers>{-1, -1, -1, -1}) &&
                       view.time.hours == 0 && view.time.minutes == 0 && view.time.seconds == 0,
                   "an unreadable slot shows faces or a time");
    }
    if (!loaded) {
        FUZZ_CHECK(ctx.data.party.money == 4321 && ctx.data.party.count() == 0 &&
                       ctx.state.nextFilePath == "before",
                   "a refused slot was applied");
        return 0;
    }
    checkLimits(ctx);

    FUZZ_CHECK(saveSlot(ctx, 1), "a loaded game cannot be saved");
    const std::string saved = fuzz::readFile("Slot2.bin");
    FUZZ_CHECK(fuzz::runReader([&] { loaded = loadSlot(ctx, 1); }), "the demo data has every file a save names");
    FUZZ_CHECK(loaded, "a saved game does not load");
    checkLimits(ctx);
    FUZZ_CHECK(saveSlot(ctx, 2), "a reloaded game cannot be saved");
    FUZZ_CHECK(fuzz::readFile("Slot3.bin") == saved, "saved, loaded and saved again, the slot differs");
    return 0;
}
