/*
 * Moves a whole game between the live session and numbered slot files, and also starts and clears
 * games. Saving captures the state into a SlotImage, checks it, encodes it and writes it; loading
 * decodes the file, checks that its map exists, and only then replaces the party. New and loaded
 * games share the same first steps, which read the catalogs, and the same last steps, which
 * restart the play clock and read growth tables. The catalogs must be in place before members are
 * built, because derived values depend on skills.
 */
#include "rules/save_store.h"

#include <algorithm>
#include <fstream>

#include "core/csv.h"
#include "core/atomic_file.h"
#include "rules/game_data.h"
#include "rules/game_state.h"
#include "core/settings.h"
#include "core/sound_list.h"
#include "platform/platform.h"

namespace bw {

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Reads at most maxBytes bytes of a file; false when it cannot be opened.
bool readFileStart(const std::string& path, size_t maxBytes, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The buffer is sized for the limit and then cut to the bytes really read, so a shorter file
    // yields its exact length and a longer one just its start.
    bytes.assign(maxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

bool dataFileExists(const std::string& relativePath) { return pf::fileExists(csv::dataPath(relativePath)); }

// A well-formed slot may still name a map the data directory no longer has
// (the data changed since the save): it cannot be played on, so the slot is
// refused. "" when the map is there.
std::string missingMap(const SlotImage& image) {
    if (dataFileExists(image.mapPath)) return {};
    return "its map " + image.mapPath + " is not in the data directory";
}

// The catalogs and the monad file list are read afresh for every game.
void commonFirstSteps(GameSession ctx) {
    GameData& data = ctx.data;
    // Old entries are emptied before loading so none from an earlier game remain. Skills must be
    // ready before any member is built, since recomputeStats looks them up.
    data.skills.entries.clear();
    data.skills.load(kSkillCatalogPath);
    data.items.entries.clear();
    data.items.load(kItemCatalogPath);
    readMonadFileList(data.monadFiles);
    ctx.se.setVolume(ctx.settings.volume);
    ctx.bgm.setVolume(ctx.settings.volume);
}

void commonLastSteps(GameSession ctx) {
    GameData& data = ctx.data;
    // Started after the loading work, so that time is not counted as play.
    data.clockStart = pf::wallClockSeconds();
    ctx.state.fieldEvent.menuRequest = 0;
    PartyRecord& party = data.party;
    const int members = party.count();
    // Runs last because the character numbers are known only once the party has been built.
    for (int i = 0; i < members; ++i) readGrowthTable(party.members[static_cast<size_t>(i)]->characterNumber, data.growth);
}

void applyImage(GameSession ctx, const SlotImage& image) {
    GameData& data = ctx.data;
    data.playSeconds = image.playSeconds;

    PartyRecord& party = data.party;
    // From here on the running game is gone, so the caller must have finished checking the image.
    clearMembers(party);
    party.monads.resetToHelpEntry();
    data.inventory.items.clear();

    for (const SlotMember& saved : image.members) {
        PartyMember& member = appendEmptyMember(party);
        member.characterNumber = saved.characterNumber;
        member.name = saved.name;
        // Copies just the CharacterStats part of the member; name, skills and monad are set
        // separately around it.
        static_cast<CharacterStats&>(member) = saved.stats;
        member.skills.assign(saved.skills.begin(), saved.skills.end());
        member.equippedMonad = saved.equippedMonad;
        party.monads.setEquipped(member.equippedMonad, true);
        // Needs both the statistics and the skills from the lines above.
        recomputeStats(party, member);
        syncMonadWithSkills(party.monads, member.equippedMonad, member.skills);
    }

    party.money = image.money;
    for (int k = 0; k < storedItemCount(image); ++k) data.inventory.items.push_back(image.items[static_cast<size_t>(k)]);

    for (int k = 0; k < storedMonadCount(image); ++k) {
        const SlotMonad& saved = image.monads[static_cast<size_t>(k)];
        // The file's existence is tested before load, because load stops the game on a missing
        // file.
        const std::string monadPath = data.monadFiles.pathOfId(saved.id);
        // A monad the data no longer has is left out, and said so; the rest
        // of the game loads.
        if (!csv::isNull(monadPath) && !dataFileExists(monadPath)) {
            csv::reportDataProblem("the saved monad " + std::to_string(saved.id) + " is left out: " +
                                   csv::dataPath(monadPath) + " is missing");
            continue;
        }
        // For an id the list does not know the path is "NULL": load adds nothing, and the lookup
        // below skips the entry unless the id is already owned.
        party.monads.load(monadPath);
        if (CatalogEntry* monad = party.monads.findById(saved.id)) {
            // Keeps progress within the current teachings: a saved 12 with 8 teachings becomes 8.
            // The inner max keeps the upper bound from falling below 0, which std::clamp does not
            // allow.
            monad->progress = std::clamp(saved.progress, 0, std::max(0, monad->teachingCount));
            monad->equipped = saved.equipped != 0 ? 1 : 0;
        }
    }

    // The leader exists only after the members have been appended, so the pose is attached here.
    if (PartyMember* leader = party.leader()) leader->pose = std::make_unique<MapPose>(image.leaderPose);
    GameState& state = ctx.state;
    // The three positions must match the order in which captureGame stores them.
    state.storyProgress.scriptLineCount = image.storyProgress[0];
    state.storyProgress.storyStep = image.storyProgress[1];
    state.storyProgress.scriptLine = image.storyProgress[2];
    std::copy(image.storyFlags.begin(), image.storyFlags.end(), state.storyFlags.begin());
    state.setNextFilePath(image.mapPath);
}

SlotImage captureGame(const GameSession& ctx) {
    const GameData& data = ctx.data;
    SlotImage image;
    const PartyRecord& party = data.party;
    const int members = party.count();
    for (int i = 0; i < members; ++i) {
        const PartyMember& member = *party.members[static_cast<size_t>(i)];
        // The summary holds character numbers alone, which lets the slot list show the party
        // without building members.
        if (i < kSlotSummaryMembers) image.summary[static_cast<size_t>(i)] = member.characterNumber;
        SlotMember saved;
        saved.characterNumber = member.characterNumber;
        // One byte less than the field leaves room for a terminator.
        saved.name = csv::capText(member.name, kSlotNameBytes - 1);
        saved.stats = static_cast<const CharacterStats&>(member);
        saved.skills.assign(member.skills.begin(), member.skills.end());
        saved.equippedMonad = member.equippedMonad;
        image.members.push_back(std::move(saved));
    }
    image.playSeconds = data.playSeconds;
    image.money = party.money;

    const ItemCountList& items = data.inventory;
    // Set before storedItemCount is called, since that function takes its count from the image.
    image.itemKinds = static_cast<int32_t>(std::min<size_t>(items.items.size(), INT32_MAX));
    for (int k = 0; k < storedItemCount(image); ++k) image.items[static_cast<size_t>(k)] = items.items[static_cast<size_t>(k)];

    // Entry 0 of the monad catalog is the help entry and is never saved.
    const MonadCatalog& monads = party.monads;
    // With three monads owned the catalog counts 4, so 3 is stored, and catalog entries 1 to 3 go
    // to image positions 0 to 2.
    image.monadCount = std::max(0, monads.count() - 1);
    for (int k = 1; k <= kSlotMonadEntries; ++k) {
        SlotMonad& saved = image.monads[static_cast<size_t>(k - 1)];
        if (const CatalogEntry* entry = monads.entryAt(k)) {
            saved.id = entry->id;
            saved.progress = monads.progressOf(entry->id);
            saved.equipped = entry->equipped != 0 ? 1 : 0;
        }
    }
    // More than 50 monads: the first 50 are kept.
    image.monadCount = std::min(image.monadCount, kSlotMonadEntries);

    // Without a leader or a pose the image keeps its default pose.
    if (const PartyMember* leader = party.leader(); leader && leader->pose) image.leaderPose = *leader->pose;
    const GameState& state = ctx.state;
    image.storyProgress = {state.storyProgress.scriptLineCount, state.storyProgress.storyStep,
                           state.storyProgress.scriptLine};
    image.mapPath = csv::capText(state.nextFilePath, kSlotPathBytes - 1);
    std::copy(state.storyFlags.begin(), state.storyFlags.end(), image.storyFlags.begin());
    return image;
}

}  // namespace

// Slots count from 0 in the code and from 1 on disk: slot 0 is "Slot1.bin".
std::string slotFileName(int slot) { return "Slot" + std::to_string(slot + 1) + ".bin"; }

void advancePlayClock(GameSession ctx) {
    const int64_t now = pf::wallClockSeconds();
    // A wall clock set back would make the time played negative, and every
    // save would then be refused until the lost time was played again.
    const int64_t elapsed = now - ctx.data.clockStart;
    if (elapsed > 0) ctx.data.playSeconds += static_cast<double>(elapsed);
    // The start moves to now even when nothing was added, so no span is counted twice. From 1000
    // to 1060 adds 60 seconds, and the next call measures from 1060.
    ctx.data.clockStart = now;
}

void setUpNewGame(GameSession ctx) {
    commonFirstSteps(ctx);
    GameData& data = ctx.data;
    data.playSeconds = 0;
    PartyRecord& party = data.party;
    party.monads.resetToHelpEntry();
    // Monads come before the party, because readPartyStart marks each member's monad as equipped
    // and advances it, which needs the entry to exist.
    readInitialMonads(party.monads);
    readPartyStart(party);
    data.inventory.items.clear();
    readItemCountList(data.inventory, kInitialItemsPath);
    GameState& state = ctx.state;
    state.storyProgress.storyStep = 0;
    state.setNextFilePath(kFirstMapPath);
    state.fieldEvent.mapChangeRequest = 3;
    state.fade.phase = 2;
    state.storyFlags.fill(0);
    commonLastSteps(ctx);
}

// On failure the party and story stay as they were, but the catalogs have already been reloaded
// and the last steps still run. A slot that cannot be opened returns false without a report.
bool loadSlot(GameSession ctx, int slot) {
    commonFirstSteps(ctx);
    bool loaded = false;
    if (validSlot(slot)) {
        // Remembered even if the load then fails.
        ctx.data.lastSlot = slot;
        const std::string path = slotFileName(slot);
        std::string bytes;
        if (readFileStart(path, kSlotMaxFileBytes, bytes)) {
            SlotImage image;
            std::string problem = decodeSlot(bytes, image);
            // The map path is meaningful only after a successful decode, so this test waits for
            // one.
            if (problem.empty()) problem = missingMap(image);
            if (problem.empty()) {
                applyImage(ctx, image);
                loaded = true;
            } else {
                csv::reportDataProblem(path + " is not loaded: " + problem);
            }
        }
    }
    commonLastSteps(ctx);
    return loaded;
}

bool saveSlot(GameSession ctx, int slot) {
    // Settings are written before the slot test, so even an invalid slot number saves them.
    writeSettings(ctx.settings);
    if (!validSlot(slot)) return false;
    ctx.data.lastSlot = slot;
    // Brings the play time up to now before the capture, otherwise the time since the last update
    // would be missing from the save.
    advancePlayClock(ctx);

    const SlotImage image = captureGame(ctx);
    const std::string path = slotFileName(slot);
    // The check comes before any write, so a refused image leaves the existing slot file
    // untouched.
    if (std::string problem = checkSlotImage(image); !problem.empty()) {
        csv::reportDataProblem(path + " is not saved: " + problem);
        return false;
    }
    if (!writeFileAtomically(path, encodeSlot(image))) {
        csv::reportDataProblem(path + " could not be written; the slot keeps its previous save");
        return false;
    }
    return true;
}

void resetGameData(GameSession ctx) {
    GameData& data = ctx.data;
    PartyRecord& party = data.party;
    clearMembers(party);
    // The catalogs stay empty until commonFirstSteps loads them again for the next game.
    data.skills.entries.clear();
    data.items.entries.clear();
    data.inventory.items.clear();
    party.monads.resetToHelpEntry();
    // Nothing of the old game may carry over into the next one: a new game
    // does not set the money, so it is cleared here with the rest.
    party.money = 0;
    party.battleExp = 0;
    data.inventory.pendingDropItem = -1;
    GameState& state = ctx.state;
    state.fade.fieldEntered = 0;
    state.storyProgress = StoryProgress{};
    state.fieldEvent = FieldEventState{};
    state.storyFlags.fill(0);
}

// Each view ends in one of three states: no file, present but unreadable, or readable with members
// and time filled in.
std::array<SlotView, kSlotCount> readSlotViews() {
    std::array<SlotView, kSlotCount> views;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::string bytes;
        if (!readFileStart(slotFileName(slot), kSlotMaxFileBytes, bytes)) continue;
        SlotView& view = views[static_cast<size_t>(slot)];
        view.present = true;
        SlotImage image;
        // Applies the same two tests as loadSlot, so a damaged slot or one whose map is gone is
        // not offered as readable. Nothing is reported here.
        if (!decodeSlot(bytes, image).empty() || !missingMap(image).empty()) continue;
        view.readable = true;
        view.members = image.summary;
        view.time = splitPlayTime(image.playSeconds);
    }
    return views;
}

}  // namespace bw
