// The data checker's maps: map information, chips, walkers, events,
// encounters and event scripts, and where the party arrives.
#include <algorithm>

#include "scenes/shared/battle_backgrounds.h"
#include "core/csv.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/field/encounter_table.h"
#include "scenes/field/event_script.h"
#include "scenes/field/field_characters.h"
#include "rules/game_state.h"
#include "scenes/story/story_scene.h"
#include "tools/check/checker_internal.h"

namespace bw::check {

namespace {

std::string number(int n) { return std::to_string(n); }

std::string point(int x, int y) { return "(" + number(x) + ", " + number(y) + ")"; }

// Characters of code page 932 text (a double-byte character counts once).
int characters(const std::string& text) {
    // One turn of the loop is one character: a lead byte moves i past its second byte while n
    // grows by one. Two double-byte characters and one ASCII letter are 5 bytes and count 3. A
    // lead byte at the very end of the text still counts as one.
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n)
        if (pf::isCp932LeadByte(static_cast<unsigned char>(text[i]))) ++i;
    return n;
}

// The 30 x 30 footprint centred at (x, y) stands on tiles that can be walked.
bool standsFree(const ChipMap& chips, int x, int y) {
    // Only the four corners are tested, 15 px to either side of the centre, and one blocked corner
    // is enough to fail. For (100, 100) they lie at 85 and 115 on both axes.
    for (int dx : {-15, 15})
        for (int dy : {-15, 15})
            if (chips.tileBlocked(floorDiv(x + dx, kTilePixels), floorDiv(y + dy, kTilePixels))) return false;
    return true;
}

// An exit or world-map exit that would send the party away again at once.
const MapEvent* exitAt(const MapEventList& events, int x, int y) {
    // The first match in list order wins. Doors are left out on purpose of the test: an arrival
    // inside a door's area is not reported. The pointer leads into the event list, so it is good
    // only as long as that list is unchanged.
    for (const MapEvent& e : events.list)
        if ((e.kind == kEventExit || e.kind == kEventWorldMapExit) && e.contains(x, y)) return &e;
    return nullptr;
}

// Fields of a script line that hold at most four characters (0-based).
constexpr size_t kShortFields[] = {0, 1, 4, 5, 9};
constexpr int kShortFieldChars = 4;

// The picture must cover the full grid of 16 px chips, whichever of them a map uses; checkChips
// passes both sizes to pictureHolds as minimums.
constexpr int kChipPictureWidth = kChipColumns * 16;
constexpr int kChipPictureHeight = kChipRows * 16;

}  // namespace

// Asks for a map to be checked later; nothing is read here, so maps that lead to each other cause
// no recursion. A file that fails refersTo stays out of the queue and out of maps_, so a further
// reference to it is reported again at its own line.
void Checker::queueMap(const Where& at, const std::string& file) {
    if (csv::isNull(file)) {
        error(at, "no map named (NULL)");
        return;
    }
    // maps_ knows the maps whose check has begun. One that is still waiting can be queued a second
    // time; checkMap drops the repeat.
    if (maps_.count(file)) return;
    if (refersTo(at, file, "map information file")) mapQueue_.emplace_back(at, file);
}

// Works through the queue in the order maps were found. The size is read anew on each turn because
// checkMap appends to the queue through events and scripts. The walk ends because a map already in
// maps_ is not queued again.
void Checker::walkMaps() {
    // A copy: reading a map queues more, which may move the queue's strings.
    for (size_t i = 0; i < mapQueue_.size(); ++i) {
        const std::string file = mapQueue_[i].second;
        checkMap(file);
    }
}

void Checker::checkMap(const std::string& file) {
    // The entry is made before the file is read, so an exit that leads back to this same map finds
    // it in maps_ and queues nothing.
    std::unique_ptr<MapData>& slot = maps_[file];
    if (slot) return;
    slot = std::make_unique<MapData>();
    MapData& map = *slot;
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 6) {
        error({file, 0}, "the file ends after line " + number(static_cast<int>(lines.size())) +
                             ": a map information file has eight lines (background, chips, walkers, events, "
                             "encounters, music, start x, start y); what is missing stays as the map before left it");
    }
    // Line numbers count from 1 here, as in the messages. A line past the end reads as an empty
    // string.
    auto first = [&](size_t n) { return n <= lines.size() ? csv::firstField(lines[n - 1].text) : std::string(); };
    // Unlike first, this has no guard for a missing line, so each call must stand behind a test of
    // lines.size().
    auto at = [&](size_t n) { return lines[n - 1].at(file); };
    // The fallback -1 is the value checkBackground accepts as no background.
    if (lines.size() >= 1) checkBackground(at(1), csv::toIntOrNull(first(1), -1), "background");
    // The chips have to be read before the walkers, whose footprints are tested against map.chips
    // once chipsRead is set.
    if (lines.size() >= 2 && !csv::isNull(first(2))) checkChips(at(2), first(2), map);
    if (lines.size() >= 3 && !csv::isNull(first(3))) checkWalkers(at(3), first(3), map);
    // There is no NULL test here, in contrast to the lines around it: a map without an event file
    // is an error, and checkEvents reports it.
    if (lines.size() >= 4) checkEvents(at(4), first(4), map, file);
    if (lines.size() >= 5 && !csv::isNull(first(5))) checkEncounters(at(5), first(5));
    if (lines.size() >= 6 && !csv::isNull(first(6))) checkMusic(at(6), csv::toTruncated(first(6)), "music");
    if (lines.size() >= 8) {
        map.hasStart = true;
        map.startX = csv::toTruncated(first(7));
        map.startY = csv::toTruncated(first(8));
        map.startAt = at(7);
    }
}

void Checker::checkChips(const Where& at, const std::string& file, MapData& map) {
    // The name "blank" stands for no chip file. It returns before chipsRead is set, which turns
    // off the blocked-tile tests for this map's walkers and arrivals.
    if (file == "blank" || !refersTo(at, file, "chip file")) return;
    firstVisit(file);
    // The game's own reader fills map.chips; the lines are then read a second time, because the
    // row lengths and surplus lines have to be judged from the raw text.
    runReader(file, [&] { map.chips.load(file); });
    map.chipsRead = true;
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 4) {
        error({file, 0}, "a chip file starts with four lines: the chip picture, width, height, walkable chips");
        return;
    }
    pictureHolds(lines[0].at(file), csv::fieldAt(lines[0].fields, 0), "chip picture", kChipPictureWidth,
                 kChipPictureHeight, number(kChipCount) + " chips of 16 px");
    if (map.chips.walkable.empty()) error(lines[3].at(file), "no walkable chips: the party cannot move");
    const int width = map.chips.width;
    const int height = map.chips.height;
    // Ground rows, a separator line, upper rows.
    auto checkRows = [&](size_t from, const char* layer) {
        // The first missing row ends the layer with a single error. With height 15 and from 4, a
        // file of 14 lines fails at y = 10 and is reported as 15 rows of which 10 are there.
        for (int y = 0; y < height; ++y) {
            const size_t i = from + static_cast<size_t>(y);
            if (i >= lines.size()) {
                error({file, 0}, std::string("the ") + layer + " has " + number(height) + " rows, " + number(y) +
                                     " are there");
                return;
            }
            const int n = static_cast<int>(lines[i].fields.size());
            if (n != width)
                error(lines[i].at(file), number(n) + " chips in a row of a map " + number(width) + " wide" +
                                             (n < width ? ": the rest are chip 0" : ": the rest are not read"));
        }
    };
    checkRows(4, "ground");
    // Indices count from 0. For height 15 the ground rows are 4..18, the separator is 19, the
    // upper rows are 20..34, and anything from 35 on is surplus.
    const size_t separator = 4 + static_cast<size_t>(height);
    if (separator >= lines.size()) return;  // no upper layer at all
    checkRows(separator + 1, "upper layer");
    // Blank lines at the end are tolerated, and the first line with content stands for all the
    // surplus.
    for (size_t i = separator + 1 + static_cast<size_t>(height); i < lines.size(); ++i) {
        if (lines[i].fields.empty()) continue;
        error(lines[i].at(file), "after the upper layer: never read (the map is " + number(height) + " rows high)");
        break;
    }
}

void Checker::checkWalkers(const Where& at, const std::string& file, MapData& map) {
    if (!refersTo(at, file, "walker file")) return;
    firstVisit(file);
    // The figures come from the game's reader, while map.walkers is filled below from the raw
    // lines, so the two are separate results of the same file.
    runReader(file, [&] { map.figures = readWalkers(file); });
    const std::vector<Line> lines = readLines(file);
    if (lines.empty()) return;
    if (lines[0].text.size() == 1) {
        // The one-byte first line is fine by itself; it becomes an error when lines with content
        // follow it.
        if (!records(lines, 1).empty())
            error(lines[0].at(file), "line 1 is one byte long, which means no walkers: the lines below are never "
                                     "read (write e.g. \"3,walkers\")");
        return;
    }
    const int declared = csv::toTruncated(csv::firstField(lines[0].text));
    const int present = static_cast<int>(lines.size()) - 1;
    // With 3 declared, indices 1..3 are walkers and the search for surplus starts at 4. A negative
    // count is raised to 0, since it would turn into a huge index as size_t. Blank lines do not
    // count as surplus.
    if (present > declared && !records(lines, static_cast<size_t>(std::max(0, declared)) + 1).empty())
        error(lines[0].at(file), number(declared) + " walkers declared, more lines follow: they are never read");
    // Maps a walker number to the line that used it first. emplace leaves that entry alone, so a
    // third use is also compared with the first.
    std::map<int, int> numbers;
    // Raw lines are counted here, not records: a blank line uses up one of the declared walkers.
    for (int i = 1; i <= declared && i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        const Where here = line.at(file);
        checkBytes(here, csv::fieldAt(line.fields, 0), kCharacterNameBytes, "the name");
        const std::string& talk = csv::fieldAt(line.fields, 1);
        checkBytes(here, talk, csv::kTextBytes, "the words");
        checkFits(here, talk, kTalkBox, "the words");
        const int x = csv::toTruncated(csv::fieldAt(line.fields, 2));
        const int y = csv::toTruncated(csv::fieldAt(line.fields, 3));
        map.walkers.emplace_back(x, y);
        if (map.chipsRead && !standsFree(map.chips, x, y))
            error(here, "the walker at " + point(x, y) + " stands on a blocked tile");
        const int id = csv::toTruncated(csv::fieldAt(line.fields, 7));
        if (auto [other, fresh] = numbers.emplace(id, line.number); !fresh)
            error(here, "walker number " + number(id) + " is also the number of line " + number(other->second));
    }
}

// Checks the event file of one map and collects what can be judged only after all maps are read:
// arrivals_ for checkArrivals, storyEvents_ for checkStorySteps. mapFile is the map that owns the
// events, needed because a story event moves the party within it.
void Checker::checkEvents(const Where& at, const std::string& file, MapData& map, const std::string& mapFile) {
    if (csv::isNull(file)) {
        error(at, "every map needs an event file; the game looks for a file named NULL and stops");
        return;
    }
    if (!refersTo(at, file, "event file")) return;
    // Two maps may share an event file (one place shown in two versions):
    // its pickups are then the same pickups, not a second set.
    const bool firstTime = firstVisit(file);
    GameState everyStep;
    everyStep.storyProgress.storyStep = -1;  // no event is gone yet
    runReader(file, [&] { map.events.load(file, everyStep); });
    map.eventsRead = true;
    const std::vector<Line> lines = readLines(file);
    const int declared = lines.empty() ? 0 : csv::toTruncated(csv::fieldAt(lines[0].fields, 0));
    // Starts at index 2, so the count and the line below it are skipped. Blank lines drop out and
    // take no place in the declared number.
    const std::vector<Line> events = records(lines, 2);
    for (int i = 0; i < declared && i < static_cast<int>(events.size()); ++i) {
        const Line& line = events[static_cast<size_t>(i)];
        const Where here = line.at(file);
        // k counts from 0. Field 10 has two meanings: a story step for story events and a flag
        // number for pickups.
        auto value = [&](size_t k) { return csv::toTruncated(csv::fieldAt(line.fields, k)); };
        const int kind = value(6);
        const std::string& target = csv::fieldAt(line.fields, 7);
        checkBytes(here, target, csv::kTextBytes, "the target");
        const int destX = value(8);
        const int destY = value(9);
        const int step = value(10);
        const int lastStep = value(12);
        switch (kind) {
            case kEventExit:
            case kEventDoor:
                queueMap(here, target);
                // The destination may lie on a map that has not been read yet, so it is only noted
                // here and tested by checkArrivals.
                arrivals_.push_back({here, target, destX, destY,
                                     kind == kEventExit ? "the exit's destination" : "the door's destination"});
                break;
            case kEventStory:
            case kEventAutoStory:
                checkScript(here, target, true);
                // An event open at any step tells nothing about which steps are covered, so it
                // must not enter storyEvents_. The automatic kind gets no such exception and goes
                // on to the range tests.
                if (kind == kEventStory && step == kAnyStoryStep) break;
                if (step < 0) {
                    error(here, "story step " + number(step) + ": the story starts at step 0");
                } else if (step > lastStep) {
                    // The last step is inclusive: step 5 with last step 5 can fire, step 7 with
                    // last step 5 cannot.
                    error(here, "the event fires at story step " + number(step) + " but is gone after step " +
                                    number(lastStep) + ": it never fires");
                }
                storyEvents_.push_back({here, step, lastStep});
                // Both coordinates must differ from 0 to count as a move; a 0 in either one means
                // that no arrival is recorded.
                if (destX != 0 && destY != 0)
                    arrivals_.push_back({here, mapFile, destX, destY, "where the story event moves the party"});
                break;
            case kEventPickup:
                checkScript(here, target, false);
                if (!firstTime || step < 0 || step >= kStoryFlagCount) break;  // the event reader reports it
                // The flags are shared by the whole game, so the table spans all event files. The
                // first holder of a flag stays in it and is named in each later conflict.
                if (auto [other, fresh] = pickupFlags_.emplace(step, here); !fresh)
                    error(here, "pickup flag " + number(step) + " is also the flag of " + other->second.file +
                                    " line " + number(other->second.line) + ": only one of them can ever be picked up");
                break;
            default: break;
        }
    }
}

void Checker::checkEncounters(const Where& at, const std::string& file) {
    if (file == "blank" || !refersTo(at, file, "encounter file")) return;
    firstVisit(file);
    // The table is thrown away; the reader runs for the sake of the problems it reports.
    runReader(file, [&] {
        EncounterTable table;
        table.load(file);
    });
    const std::vector<Line> groups = records(readLines(file), 2);
    // records has dropped the lines without fields, so fields[0] exists. Groups past
    // kMaxEncounterGroups are not checked.
    for (size_t i = 0; i < groups.size() && static_cast<int>(i) < kMaxEncounterGroups; ++i)
        checkEnemyGroup(groups[i].at(file), groups[i].fields[0]);
}

// refersTo comes first, so a bad reference is reported at each line that makes it, while
// firstVisit lets the content be checked once however many events share the script. The story flag
// changes nothing but the wording.
void Checker::checkScript(const Where& at, const std::string& file, bool story) {
    if (!refersTo(at, file, story ? "story script" : "pickup script") || !firstVisit(file)) return;
    const std::vector<Line> lines = readLines(file);
    const int declared = lines.empty() ? 0 : csv::toTruncated(csv::firstField(lines[0].text));
    int count = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const Where here = line.at(file);
        if (line.text.find_first_not_of(", \t") == std::string::npos) {
            error(here, "an empty script line: the game skips it");
            continue;
        }
        // On overflow count stops one above the limit, and the comparison with the declared number
        // at the end uses that to stay silent.
        if (++count > kMaxScriptLines) {
            error(here, "a script holds at most " + number(kMaxScriptLines) + " lines; the rest are never read");
            break;
        }
        // A field the line lacks reads NULL.
        auto field = [&](size_t k) {
            // An empty field is turned into NULL as well, so the tests below need to know one form
            // of "nothing here".
            const std::string& f = csv::fieldAt(line.fields, k);
            return f.empty() ? std::string("NULL") : f;
        };
        for (size_t k : kShortFields) {
            if (characters(field(k)) > kShortFieldChars)
                error(here, "field " + number(static_cast<int>(k) + 1) + " \"" + field(k) + "\" is longer than " +
                                number(kShortFieldChars) + " characters");
        }
        if (!csv::isNull(field(0))) {
            const int portrait = csv::toTruncated(field(0));
            if (portrait < -1 || portrait >= kPlayableCharacters)
                error(here, "portrait " + field(0) + " is not -1..4");
        }
        checkBytes(here, field(2), csv::kTextBytes, "the speaker's name");
        checkFits(here, field(3), kTalkBox, "the message");
        const std::string command = field(5);
        if (!csv::isNull(command) && command != "1" && command != "4")
            error(here, "picture command " + command + " is none of NULL, 1 (show) and 4 (change)");
        if (!csv::isNull(field(6))) checkBackground(here, csv::toTruncated(field(6)), "picture");
        if (!csv::isNull(field(7))) {
            const int sound = csv::toTruncated(field(7));
            if (sound != kNoLineSound) checkSoundEffect(here, sound, "sound");
        }
        if (!csv::isNull(field(8))) {
            const int music = csv::toTruncated(field(8));
            // Refused before checkMusic is asked, because that accepts 0 as the first entry of the
            // list.
            if (music <= 0) {
                error(here, "music " + field(8) + " is no piece of music (write NULL to keep the music)");
            } else {
                checkMusic(here, music, "music");
            }
        }
        // NULL and -1 both mean no effect, and the arguments in fields 10 and 11 are then not
        // looked at.
        if (csv::isNull(field(9)) || csv::toTruncated(field(9)) == -1) continue;
        const int effect = csv::toTruncated(field(9));
        const std::string argument = field(10);
        switch (effect) {
            // This adds to the queue walkMaps is working through, so a map reached only by a
            // script is checked too.
            case kEffectChangeMap: queueMap(here, argument); break;
            case kEffectBattle:
                checkEnemyGroup(here, argument);
                // The battle's white flash starts in the frame the line is
                // read and covers its window before anyone can read it.
                if (!csv::isNull(field(3)))
                    error(here, "the words of a battle line are lost under the encounter flash: give them a line of "
                                "their own before it and write NULL here");
                break;
            case kEffectStory: checkStory(here, argument, kStoryKindEnding); break;
            case kEffectJoin: checkCharacterFile(here, argument, field(11)); break;
            case kEffectRest: checkStanding(here, argument); break;
            case kEffectLeave: {
                // Position 0 is the leader, hence the lower bound of 1.
                const int position = csv::toTruncated(argument);
                if (position < 1 || position >= kMaxPartyMembers)
                    error(here, "member " + argument + " cannot leave: a party position 1.." +
                                    number(kMaxPartyMembers - 1) + " (the leader stays)");
                break;
            }
            case kEffectSlideAway: break;
            case kEffectItem: {
                const int item = csv::toTruncated(argument);
                checkItemNumber(here, item, "item");
                // The message contains the item's name, so it is measured only for an item that
                // has a row; a long name can push it out of the box.
                if (items_.hasRow(item))
                    checkFits(here, "「" + items_.nameOf(item) + "」を手に入れた", kTalkBox, "the message of the find");
                break;
            }
            default: error(here, "effect " + field(9) + " is none of 0..7 (NULL or -1: none)"); break;
        }
    }
    if (count == 0) error({file, 0}, "a script without lines");
    if (declared != count && count <= kMaxScriptLines)
        error({file, 1}, number(declared) + " lines declared, " + number(count) + " follow");
}

// Must run after walkMaps, when the chips and events of the target maps are known.
void Checker::checkArrivals() {
    for (const Arrival& a : arrivals_) {
        // find is used because operator[] would add an empty entry. Maps that were not read are
        // passed over here; queueMap has dealt with the reference.
        auto found = maps_.find(a.map);
        if (found == maps_.end() || !found->second) continue;
        const MapData& map = *found->second;
        Where at = a.at;
        std::string what = a.what;
        int x = a.x;
        int y = a.y;
        // A party at (0, 0) takes the map's start position.
        if (x == 0 && y == 0) {
            if (!map.hasStart) {
                error({a.map, 0}, "no start position (lines 7 and 8), but " + a.what + " (" + a.at.file + " line " +
                                      number(a.at.line) + ") uses it");
                continue;
            }
            // From here on the map's own start line is blamed, not the exit that led here, because
            // the bad coordinates are written there.
            at = map.startAt;
            what = "the start position";
            x = map.startX;
            y = map.startY;
        }
        if (!map.chipsRead) continue;
        // One error per arrival: the exit test is reached only when the footprint stands free.
        if (!standsFree(map.chips, x, y)) {
            error(at, what + " " + point(x, y) + " on " + a.map + " is on a blocked tile");
        } else if (map.eventsRead && exitAt(map.events, x, y)) {
            error(at, what + " " + point(x, y) + " on " + a.map + " is inside an exit: the party leaves again at once");
        }
    }
}

}  // namespace bw::check
