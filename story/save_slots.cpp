/*
 * Moves the running game between the shared game data and the slot files, and also sets that data
 * up for a new game or empties it. Saving copies the data into a SlotImage, checks it, encodes it
 * and writes it; loading reads and decodes a file and touches party, items and story only after
 * the image was accepted. A load and a new game share the same first and last steps, which refill
 * the catalogs beforehand and restart the play clock afterwards.
 */
#include "story/save_slots.h"

#include <algorithm>
#include <fstream>

#include "catalog/catalog.h"
#include "catalog/csv.h"
#include "catalog/item_count_list.h"
#include "combatants/growth.h"
#include "combatants/party.h"
#include "shell/atomic_file.h"
#include "shell/game_state.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/sound_list.h"

namespace bw {

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Reads at most maxBytes bytes of a file; false when it cannot be opened.
bool readFileStart(const std::string& path, size_t maxBytes, std::string& bytes) {
    // Binary mode matters: slot data may contain bytes that text mode would translate or take for
    // a file end on some platforms.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(maxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    // A file shorter than maxBytes still counts as read. The string shrinks to the bytes that
    // arrived, and the decoders judge whether they are enough.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

}  // namespace

SaveSlots::SaveSlots() {
    // slotMembers has no initialiser of its own, and the slot screen skips a face only for -1, so
    // each place must be filled before the first draw.
    for (auto& members : slotMembers) members.fill(-1);
}

SaveSlots& saveSlots() {
    static SaveSlots slots;
    return slots;
}

std::string SaveSlots::slotFileName(int slot) { return "Slot" + std::to_string(slot + 1) + ".bin"; }

void SaveSlots::storePlayTime(int slot, double seconds) {
    if (!validSlot(slot)) return;
    // 3725 seconds are stored as 1 hour, 2 minutes and 5 seconds.
    const PlayTime time = splitPlayTime(seconds);
    slotHours[static_cast<size_t>(slot)] = time.hours;
    slotMinutes[static_cast<size_t>(slot)] = time.minutes;
    slotSeconds[static_cast<size_t>(slot)] = time.seconds;
}

// Must run before an image is applied, because applyImage() finds the file of a saved monad
// through the monadFiles list read here. Clearing the catalogs first keeps entries of an earlier
// game from staying beside the new ones.
void SaveSlots::commonFirstSteps() {
    SkillCatalog& skills = skillCatalog();
    skills.entries.clear();
    skills.load(kSkillCatalogPath);
    ItemCatalog& items = itemCatalog();
    items.entries.clear();
    items.load(kItemCatalogPath);
    readMonadFileList(monadFiles);
    const int volume = systemFile().volume;
    setListVolume(seList(), volume);
    setListVolume(bgmList(), volume);
}

// Must run after the party is filled, since the growth tables are read by character number.
// Restarting the clock here means that the next save adds only the time since this moment.
void SaveSlots::commonLastSteps() {
    clockStart = pf::wallClockSeconds();
    gameState().fieldEvent.menuRequest = 0;
    PartyRecord& party = partyRecord();
    // memberCount is kept apart from the container, so the smaller of the two bounds the loop.
    const int members = std::min<int>(party.memberCount, static_cast<int>(party.members.size()));
    for (int i = 0; i < members; ++i) {
        readGrowthTable(party.members[static_cast<size_t>(i)]->characterNumber, growthTables());
    }
}

int SaveSlots::setUpNewGame() {
    commonFirstSteps();
    playSeconds = 0;
    PartyRecord& party = partyRecord();
    party.monads.resetToHelpEntry();
    readInitialMonads(party.monads);
    readPartyStart(party);
    inventory().items.clear();
    readItemCountList(inventory(), kInitialItemsPath);
    GameState& state = gameState();
    state.storyProgress.storyStep = 0;
    state.setNextFilePath(kFirstMapPath);
    // finishLoad() makes the same request after a load. Phase 2 is the covered state of the fade,
    // so the first map starts from a covered screen.
    state.fieldEvent.mapChangeRequest = 3;
    state.fade.phase = 2;
    state.storyFlags.fill(0);
    commonLastSteps();
    return 1;
}

// The first and last steps run on every path, so even a refused load reloads the catalogs and
// restarts the clock. For a valid slot, lastSlot changes before the file is read and therefore
// also when the load fails.
int SaveSlots::loadSlot(int slot) {
    commonFirstSteps();
    int result = -1;
    if (validSlot(slot)) {
        lastSlot = slot;
        const std::string path = slotFileName(slot);
        std::string bytes;
        if (readFileStart(path, kSlotMaxFileBytes, bytes)) {
            SlotImage image;
            // An empty problem text means the image was accepted; only then may applyImage()
            // replace the party, items and story state.
            const std::string problem = decodeSlot(bytes, image);
            if (problem.empty()) {
                applyImage(slot, image);
                result = 1;
            } else {
                csv::reportDataProblem(path + " is not loaded: " + problem);
            }
        }
    }
    commonLastSteps();
    return result;
}

void SaveSlots::applyImage(int slot, const SlotImage& image) {
    slotMembers[static_cast<size_t>(slot)] = image.summary;
    playSeconds = image.playSeconds;
    storePlayTime(slot, playSeconds);

    PartyRecord& party = partyRecord();
    clearMembers(party);
    party.monads.resetToHelpEntry();
    ItemCountList& items = inventory();
    items.items.clear();

    for (const SlotMember& saved : image.members) {
        Character& member = appendEmptyMember(party);
        member.characterNumber = saved.characterNumber;
        member.name = saved.name;
        // The cast limits the assignment to the CharacterStats part of the member; the other saved
        // fields are copied one by one around it.
        static_cast<CharacterStats&>(member) = saved.stats;
        member.skills.assign(saved.skills.begin(), saved.skills.end());
        member.equippedMonad = saved.equippedMonad;
        party.monads.setEquipped(member.equippedMonad, true);
        recomputeStats(party, member);
        syncMonadWithSkills(party.monads, member.equippedMonad, member.skills);
    }

    party.money = image.money;
    // itemKinds can be larger than the number of stored places, so the loop is bound by
    // storedItemCount().
    for (int k = 0; k < storedItemCount(image); ++k) items.items.push_back(image.items[static_cast<size_t>(k)]);

    for (int k = 0; k < storedMonadCount(image); ++k) {
        const SlotMonad& saved = image.monads[static_cast<size_t>(k)];
        // The slot holds just id, progress and equipped flag; the rest comes from the monad's own
        // file, so it has to be loaded before the lookup. An id that is not found afterwards is
        // passed over.
        party.monads.load(monadFiles.pathOfId(saved.id));
        if (CatalogEntry* monad = party.monads.findById(saved.id)) {
            // A saved progress of 12 with a teachingCount of 10 becomes 10. The inner max keeps
            // the upper bound from falling below 0, which std::clamp does not allow.
            monad->progress = std::clamp(saved.progress, 0, std::max(0, monad->teachingCount));
            monad->equipped = saved.equipped != 0 ? 1 : 0;
        }
    }

    party.memberCount = static_cast<int>(image.members.size());
    // The leader receives a separate copy of the saved pose, which captureGame() reads back at the
    // next save.
    if (Character* leader = party.leader()) leader->pose = std::make_unique<MapPose>(image.leaderPose);
    GameState& state = gameState();
    state.storyProgress.scriptLineCount = image.storyProgress[0];
    state.storyProgress.storyStep = image.storyProgress[1];
    state.storyProgress.scriptLine = image.storyProgress[2];
    mapPath = image.mapPath;
    std::copy(image.storyFlags.begin(), image.storyFlags.end(), state.storyFlags.begin());
    state.setNextFilePath(mapPath);
}

// Builds the image from the live data without changing that data; of this object only mapPath is
// updated.
SlotImage SaveSlots::captureGame() {
    SlotImage image;
    const PartyRecord& party = partyRecord();
    const int members = std::clamp<int>(party.memberCount, 0, static_cast<int>(party.members.size()));
    for (int i = 0; i < members; ++i) {
        const Character& member = *party.members[static_cast<size_t>(i)];
        if (i < kSlotSummaryMembers) image.summary[static_cast<size_t>(i)] = member.characterNumber;
        SlotMember saved;
        saved.characterNumber = member.characterNumber;
        // One byte less than the field leaves room for the closing zero that putText() adds.
        saved.name = csv::capText(member.name, kSlotNameBytes - 1);
        saved.stats = static_cast<const CharacterStats&>(member);
        saved.skills.assign(member.skills.begin(), member.skills.end());
        saved.equippedMonad = member.equippedMonad;
        image.members.push_back(std::move(saved));
    }
    image.playSeconds = playSeconds;
    image.money = party.money;

    const ItemCountList& items = inventory();
    // Keeps the full number of kinds even when the image has fewer places; the min stops a huge
    // size from wrapping in the cast.
    image.itemKinds = static_cast<int32_t>(std::min<size_t>(items.items.size(), INT32_MAX));
    for (int k = 0; k < storedItemCount(image); ++k) image.items[static_cast<size_t>(k)] = items.items[static_cast<size_t>(k)];

    // Entry 0 of the monad catalog is the help entry and is never saved.
    const MonadCatalog& monads = party.monads;
    image.monadCount = std::max(0, monads.count() - 1);
    // Catalog entry 1 goes to place 0, entry 2 to place 1 and so on. A place without an entry
    // keeps its default values.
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

    if (const Character* leader = party.leader(); leader && leader->pose) image.leaderPose = *leader->pose;
    const GameState& state = gameState();
    image.storyProgress = {state.storyProgress.scriptLineCount, state.storyProgress.storyStep,
                           state.storyProgress.scriptLine};
    mapPath = csv::capText(state.nextFilePath, kSlotPathBytes - 1);
    image.mapPath = mapPath;
    std::copy(state.storyFlags.begin(), state.storyFlags.end(), image.storyFlags.begin());
    return image;
}

// The settings are written first, so they are stored even when the slot number is refused or the
// game itself cannot be saved.
bool SaveSlots::saveSlot(int slot) {
    writeSettings(systemFile());
    if (!validSlot(slot)) return false;
    lastSlot = slot;

    const int64_t now = pf::wallClockSeconds();
    // Moving clockStart along with the sum counts each second once, also if the write below fails
    // and the player tries again. With the clock started at 100, a save at 160 adds 60 and one at
    // 170 adds 10.
    playSeconds += static_cast<double>(now - clockStart);
    clockStart = now;

    const SlotImage image = captureGame();
    const std::string path = slotFileName(slot);
    // decodeSlot() applies the same check, so an image it would refuse never replaces a good slot
    // file.
    if (std::string problem = checkSlotImage(image); !problem.empty()) {
        csv::reportDataProblem(path + " is not saved: " + problem);
        return false;
    }
    if (!writeFileAtomically(path, encodeSlot(image))) {
        csv::reportDataProblem(path + " could not be written; the slot keeps its previous save");
        return false;
    }
    // Updated only after the write succeeded, so the slot screen shows what the file holds.
    slotMembers[static_cast<size_t>(slot)] = image.summary;
    storePlayTime(slot, playSeconds);
    return true;
}

void SaveSlots::readSlotSummaries() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::string bytes;
        std::optional<SlotSummary> summary;
        if (readFileStart(slotFileName(slot), kSlotSummaryBytes, bytes)) summary = decodeSlotSummary(bytes);
        if (!summary) {
            slotMembers[static_cast<size_t>(slot)].fill(-1);
            continue;
        }
        slotMembers[static_cast<size_t>(slot)] = summary->members;
        // Overwrites the play time of the current game, so call this only while no game is
        // running; a new game or a successful load sets it afresh.
        playSeconds = summary->playSeconds;
        storePlayTime(slot, playSeconds);
    }
}

void SaveSlots::resetGameData() {
    PartyRecord& party = partyRecord();
    clearMembers(party);
    // The catalogs stay empty until commonFirstSteps() loads them again for the next game.
    skillCatalog().entries.clear();
    itemCatalog().entries.clear();
    inventory().items.clear();
    party.monads.resetToHelpEntry();
    // Nothing of the old game may carry over into the next one: a new game
    // does not set the money, so it is cleared here with the rest.
    party.money = 0;
    party.battleExp = 0;
    inventory().pendingDropItem = -1;
    clearMessage(popupWindow);
    GameState& state = gameState();
    state.fade.fieldEntered = 0;
    state.storyProgress = StoryProgress{};
    state.fieldEvent = FieldEventState{};
    state.storyFlags.fill(0);
}

}  // namespace bw
