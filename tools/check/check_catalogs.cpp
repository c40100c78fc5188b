// The data checker's catalogs, monads, party members, item lists and enemy
// groups.
#include <algorithm>

#include "rules/actions.h"
#include "scenes/shared/battle_icons.h"
#include "core/csv.h"
#include "rules/enemy_group.h"
#include "scenes/shared/member_pictures.h"
#include "rules/save_store.h"
#include "tools/check/checker_internal.h"
#include "scenes/town/shop_deal.h"

namespace bw::check {

namespace {

std::string number(int n) { return std::to_string(n); }

// Attributes are numbered 0..7. The skill checks use this as the upper bound for attribute
// columns, and checkCharacterLine reads this many decimal digits from an affinity number.
constexpr int kAttributes = 8;
constexpr int kStatuses = 4;
constexpr int kAllStatuses = 99;  // a status guard of every status
constexpr int kNotInBattle = 6;   // target type of what cannot be used in battle
constexpr int kAffinityCodes = 5; // 0 normal .. 4 weak

// The passive abilities: learned, they change the derived values.
bool isPassive(int kind) {
    // A kind listed here may appear in the skill catalog without a battle action, but its target
    // type must then be kNotInBattle. checkSkillCatalog tests both conditions, so a kind added
    // here still has to carry target 6 if hasAction does not know it.
    switch (kind) {
        case 11: case 12: case 13: case 16: case 20: case 21: case 22: case 23: case 24: case 30: case 31: case 32:
            return true;
        default: return false;
    }
}

// Passive abilities whose power is an attribute number.
bool actsOnAttribute(int kind) { return kind == 11 || kind == 12 || kind == 13 || kind == 16; }

// Also handed to readCharacterFields as the label of the line being read, so the text has to
// identify file and line by itself.
std::string where(const Where& at) { return csv::kDataDir + at.file + " line " + number(at.line); }

}  // namespace

// Looks the number up in skills_, which checkSkillCatalog fills, so the skill catalog has to be
// loaded before the skill lists and monads that refer to it. Row numbers count from 0: a catalog
// of 40 skills accepts 0..39.
void Checker::checkSkillRow(const Where& at, int row, const std::string& what) {
    if (skills_.hasRow(row)) return;
    error(at, what + " " + number(row) + " is not in " + kSkillCatalogPath + " (rows 0.." +
                  number(skills_.count() - 1) + ")");
}

// The counterpart of checkSkillRow for items_, which checkItemCatalog fills. The starting bag and
// the enemies' drops are checked through it, so they come after the catalog.
void Checker::checkItemNumber(const Where& at, int item, const std::string& what) {
    if (items_.hasRow(item)) return;
    error(at, what + " " + number(item) + " is not in " + kItemCatalogPath + " (rows 0.." +
                  number(items_.count() - 1) + ")");
}

void Checker::checkCatalogHeader(const std::string& file, const std::vector<Line>& lines, const std::string& what) {
    const int rows = static_cast<int>(records(lines, 1).size());
    const int declared = lines.empty() ? 0 : csv::toInt(csv::fieldAt(lines[0].fields, 0));
    // A declared 0 with rows below gets a message of its own, because the effect is that the whole
    // catalog vanishes rather than that a few rows are miscounted. With 0 declared and 0 rows
    // neither branch reports anything.
    if (declared == 0 && rows > 0) {
        error({file, 1}, "line 1 reads 0: the game reads none of the " + number(rows) + " " + what +
                             " below (line 1 starts with their number)");
    } else if (declared != rows) {
        error({file, 1}, number(declared) + " " + what + " declared, " + number(rows) + " rows follow");
    }
}

// The shared opening of both catalog checks. The load callback fills the checker's own catalog
// through the game's reader first, then the raw lines are read again so that each problem can be
// reported with its line. The rows come back without the header line.
std::vector<Line> Checker::readCatalog(const std::string& file, const std::string& what,
                                       const std::function<void()>& load) {
    // The empty result makes the caller's loop run zero times, so a missing catalog yields this
    // one error and no errors about its rows.
    if (!required(file, "missing: the game stops at start (\"file open error!!\")")) return {};
    firstVisit(file);
    runReader(file, load);
    const std::vector<Line> lines = readLines(file, csv::kLongLineBytes);
    checkCatalogHeader(file, lines, what);
    return records(lines, 1);
}

// Works on columns 0 and 1, which skills and items have in common; the columns after them differ
// between the two catalogs and are checked by the callers.
void Checker::checkNameAndEffect(const Where& at, const std::vector<std::string>& f) {
    checkBytes(at, csv::fieldAt(f, 0), csv::kTextBytes, "the name");
    // An effect of -1 is accepted without a range check. A negative effectCount_ turns the range
    // check off altogether, so that rows are not blamed when there is no count to compare with.
    const int effect = csv::toIntOrNull(csv::fieldAt(f, 1));
    if (effectCount_ >= 0 && effect != -1 && (effect < 0 || effect >= effectCount_))
        error(at, "effect animation " + number(effect) + " is not in " + kEffectTablePath);
}

// Loads skills_ and then checks each row's columns. The columns are read by position: 1 effect, 3
// target type, 4 kind, 5 attribute, 6 power, 8 sound effect, 10 description.
void Checker::checkSkillCatalog() {
    const std::string file = kSkillCatalogPath;
    for (const Line& row : readCatalog(file, "skills", [&] { skills_.load(file); })) {
        const Where at = row.at(file);
        const auto& f = row.fields;
        checkNameAndEffect(at, f);
        const int target = csv::toInt(csv::fieldAt(f, 3));
        const int kind = csv::toInt(csv::fieldAt(f, 4));
        // Two different mistakes are told apart. A kind that is neither action nor passive is
        // unknown whatever its target is; a passive without an action is legitimate, but only with
        // target type 6, since choosing it in battle would have nothing to run.
        if (!hasAction(kind) && !isPassive(kind)) {
            error(at, "action kind " + number(kind) + " is neither a battle action nor a passive ability");
        } else if (!hasAction(kind) && target != kNotInBattle) {
            error(at, "kind " + number(kind) + " has no battle action: its target type must be 6 (not used in battle)");
        }
        // Checked for passives as well as for battle skills, because the icon is shown in the
        // skill lists for either.
        const int attribute = csv::toIntOrNull(csv::fieldAt(f, 5));
        if (attribute < 0 || attribute >= kAttributes)
            error(at, "attribute " + csv::fieldAt(f, 5) + " is not 0..7: skill lists show its icon");
        // What the power means depends on the kind, so it has a range only for some kinds: 0..7
        // for kinds 11, 12, 13 and 16, and 0..3 or 99 for kind 24. Power 5 is therefore fine on
        // kind 11 but an error on kind 24, and other kinds get no range check here.
        const int power = csv::toIntOrNull(csv::fieldAt(f, 6));
        if (actsOnAttribute(kind) && (power < 0 || power >= kAttributes))
            error(at, "power " + number(power) + " is the attribute this ability acts on: 0..7");
        if (kind == 24 && (power < 0 || power >= kStatuses) && power != kAllStatuses)
            error(at, "power " + number(power) + " is the status this ability guards: 0..3, or 99 for all");
        checkSoundEffect(at, csv::toInt(csv::fieldAt(f, 8)), "sound effect");
        const std::string& description = csv::fieldAt(f, 10);
        checkBytes(at, description, csv::kTextBytes, "the description");
        // One description is drawn in two places, the menu and the battle, so it has to fit both
        // of them; checkBytes limits its length in bytes separately.
        checkFits(at, description, kMenuSkillDescription, "the description");
        checkFits(at, description, kBattleDescription, "the description");
    }
}

// Loads items_ and then checks each row. The layout is close to the skills' but not equal: the
// sound effect is column 7 and the description column 9, each one earlier than in the skill
// catalog, and column 10 is the price.
void Checker::checkItemCatalog() {
    const std::string file = kItemCatalogPath;
    for (const Line& row : readCatalog(file, "items", [&] { items_.load(file); })) {
        const Where at = row.at(file);
        const auto& f = row.fields;
        checkNameAndEffect(at, f);
        const int target = csv::toInt(csv::fieldAt(f, 3));
        const int kind = csv::toInt(csv::fieldAt(f, 4));
        // Unlike in the skill catalog, an item kind without a battle action needs no place in the
        // passive list: with target type 6 it passes, which is how things that are only for sale
        // or for the menu can be entered.
        if (!hasAction(kind) && target != kNotInBattle)
            error(at, "kind " + number(kind) + " has no battle action: its target type must be 6 (not used in battle)");
        checkSoundEffect(at, csv::toInt(csv::fieldAt(f, 7)), "sound effect");
        const std::string& description = csv::fieldAt(f, 9);
        checkBytes(at, description, csv::kTextBytes, "the description");
        // Item descriptions have three places to fit, since the shop shows them too.
        checkFits(at, description, kShopDescription, "the description");
        checkFits(at, description, kMenuItemDescription, "the description");
        checkFits(at, description, kBattleDescription, "the description");
        if (csv::toInt(csv::fieldAt(f, 10)) < 0) error(at, "a negative price: the shop takes it as 0");
    }
}

// ---- monads --------------------------------------------------------------------

std::optional<int> Checker::checkMonadFile(const Where& at, const std::string& file, const std::string& what) {
    if (auto known = monadIds_.find(file); known != monadIds_.end()) return known->second;
    // A file that fails this test is not entered in monadIds_, so the next reference to it is
    // tested and reported at its own place.
    if (!refersTo(at, file, what)) return std::nullopt;
    // The entry is created empty before the contents are looked at, and id refers into the map.
    // The early return below thus leaves "no id" on record, while the assignment further down
    // fills the same entry for later callers.
    std::optional<int>& id = monadIds_[file];
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 2 || lines[1].fields.empty()) {
        error({file, 0}, "the monad's name, description and id (line 2) are missing");
        return std::nullopt;
    }
    const Where head = lines[1].at(file);
    const std::string& name = csv::fieldAt(lines[1].fields, 0);
    checkBytes(head, name, csv::kTextBytes, "the name");
    const std::string& description = csv::fieldAt(lines[1].fields, 1);
    checkBytes(head, description, csv::kTextBytes, "the description");
    checkFits(head, description, kMenuMonadDescription, "the description");
    id = csv::toInt(csv::fieldAt(lines[1].fields, 2));
    if (*id == kMonadHelpId) error(head, "id " + number(kMonadHelpId) + " is the menu's help entry");
    const std::vector<Line> teachings = records(lines, 3);
    for (size_t i = 0; i < teachings.size(); ++i) {
        const Where here = teachings[i].at(file);
        // Reported at the first surplus row only; the break leaves the rest unchecked, as they
        // have no effect on the monad.
        if (static_cast<int>(i) == kMaxTeachings) {
            error(here, "a monad teaches at most " + number(kMaxTeachings) + " skills: this row and the ones after it "
                        "are ignored");
            break;
        }
        checkSkillRow(here, csv::toInt(csv::fieldAt(teachings[i].fields, 0)), "skill");
        if (csv::toInt(csv::fieldAt(teachings[i].fields, 1)) < 1) error(here, "the level of a teaching is 1 or more");
    }
    // A monad whose name the party already owns is never added.
    if (auto [other, fresh] = monadNames_.emplace(name, file); !fresh)
        error(head, "the name is also the name of " + other->second +
                        ": a monad of a name the party owns is never added");
    MonadCatalog scratch;
    runReader(file, [&] { scratch.load(file); });
    knownMonads_.insert(*id);
    return id;
}

// Compares a monad's own id with the file the monad list gives for that id, because a saved game
// finds its monads again through the list. If a.csv has id 3 and the list names b.csv for 3, the
// error says that the save brings back the other one; if the list names nothing, that the save
// loses it.
void Checker::checkMonadListed(const Where& at, const std::string& file, int id) {
    // Without a list there is nothing to compare with, and its absence is already reported by
    // checkMonadList. That check has to run before the ones that call this, or the comparison is
    // skipped.
    if (!monadListRead_) return;
    const std::string listed = monadList_.pathOfId(id);
    if (listed == file) return;
    error(at, "monad " + file + " has id " + number(id) + ", but " + kMonadListPath + " names " +
                  (csv::isNull(listed) ? std::string("no file") : listed) + " for that id: a saved game " +
                  (csv::isNull(listed) ? "loses it" : "brings back the other one"));
}

// Fills monadList_ and then checks that each listed file carries the id of its position. The first
// record stands for id 1, the second for id 2, and so on up to kMaxMonadFiles or a row that says
// "end".
void Checker::checkMonadList() {
    const std::string file = kMonadListPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    runReader(file, [&] { readMonadFileList(monadList_); });
    monadListRead_ = true;
    const std::vector<Line> rows = records(readLines(file, csv::kLongLineBytes), 1);
    for (size_t k = 0; k < rows.size() && static_cast<int>(k) < kMaxMonadFiles; ++k) {
        const Line& row = rows[k];
        if (csv::fieldAt(row.fields, 0) == "end") break;
        const int id = static_cast<int>(k) + 1;
        const Where at = row.at(file);
        // The position decides, not the written number. A row that says 7 in fifth place is the
        // row of id 5 and is reported, because whoever edits the list would be misled by it.
        if (csv::toInt(csv::fieldAt(row.fields, 0)) != id)
            error(at, "the row of id " + number(id) + " says " + csv::fieldAt(row.fields, 0) +
                          ": row k holds the monad of id k (the first column is not read)");
        const std::string& path = csv::fieldAt(row.fields, 1);
        // A row without a path is an allowed gap. It still takes up its id, so the rows after it
        // keep theirs.
        if (path.empty() || csv::isNull(path)) continue;
        const std::optional<int> fileId = checkMonadFile(at, path, "monad file");
        if (fileId && *fileId != id)
            error(at, path + " has id " + number(*fileId) + ", but this row is the file of id " + number(id));
    }
}

// Collects the ids the party begins with in initialMonads_. checkPartyStart and checkCharacterFile
// judge equipped monads by that set, so this has to run before them.
void Checker::checkInitialMonads() {
    const std::string file = kInitialMonadsPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    const int declared = lines.empty() ? 0 : csv::toInt(csv::fieldAt(lines[0].fields, 0));
    // An empty file gives -1 here, which is less than the declared 0, so it is reported as too
    // short as well; std::max keeps the message from speaking of -1 lines.
    const int present = static_cast<int>(lines.size()) - 1;
    if (present < declared) {
        error({file, 1}, number(declared) + " monads declared, " + number(std::max(0, present)) + " lines follow");
    } else if (!records(lines, static_cast<size_t>(std::max(0, declared)) + 1).empty()) {
        error({file, 1}, number(declared) + " monads declared, more lines follow: they are never read");
    }
    // One monad file without an id is enough to skip the game's own reader at the end. The loop
    // still goes on, so that the remaining lines are checked too.
    bool readable = true;
    // Stops at whichever ends first, the declared number or the file, so lines beyond the declared
    // number do not add to initialMonads_.
    for (int i = 1; i <= declared && i < static_cast<int>(lines.size()); ++i) {
        const Line& line = lines[static_cast<size_t>(i)];
        const std::string path = csv::firstField(line.text);
        if (path.empty() || csv::isNull(path)) continue;
        const std::optional<int> id = checkMonadFile(line.at(file), path, "monad file");
        if (!id) {
            readable = false;
            continue;
        }
        checkMonadListed(line.at(file), path, *id);
        initialMonads_.insert(*id);
    }
    // Puts the monads into the checker's party_, after each named file has been found usable.
    if (readable) runReader(file, [&] { readInitialMonads(party_.monads); });
}

// ---- members ---------------------------------------------------------------------

bool Checker::checkSkillList(const Where& at, const std::string& file) {
    // The result tells whether the game can open the list, not whether its contents are right: an
    // unknown skill inside is reported but still returns true. "NULL" means no list and is
    // acceptable.
    if (csv::isNull(file)) return true;
    if (!refersTo(at, file, "skill list")) return false;
    // The list was already examined at an earlier reference. True is right here because refersTo
    // has just accepted the file again.
    if (!firstVisit(file)) return true;
    const std::vector<Line> rows = records(readLines(file));
    if (rows.empty()) error({file, 0}, "no skills: the first skill of a list is the one every battler has");
    for (const Line& row : rows) checkSkillRow(row.at(file), csv::toInt(row.fields[0]), "skill");
    return true;
}

void Checker::checkGrowthTable(const Where& at, int characterNumber) {
    // The name has a fixed 0 before the number, so it fits one digit. checkCharacterLine calls
    // this only after testing the character number against kPlayableCharacters.
    const std::string file = "data/growtable/growtable0" + number(characterNumber) + ".csv";
    if (!refersTo(at, file, "the growth table of character " + number(characterNumber)) || !firstVisit(file)) return;
    runReader(file, [&] { readGrowthTable(characterNumber, growth_); });
    // Two leading lines are skipped; each record after them is the targets for ten levels.
    const std::vector<Line> rows = records(readLines(file), 2);
    if (static_cast<int>(rows.size()) < kGrowthRows) {
        error({file, 0}, number(kGrowthRows) + " rows of targets expected (levels 0-9, 10-19 ... 90-99), " +
                             number(static_cast<int>(rows.size())) + " found: the levels beyond have targets 0");
    } else if (static_cast<int>(rows.size()) > kGrowthRows) {
        // Indexing by kGrowthRows gives the first row too many, which is the place to report.
        error(rows[kGrowthRows].at(file), "rows after the " + number(kGrowthRows) + "th are never read");
    }
}

// Checks one character, whether party member or enemy, and fills member for the caller. first is
// the column where the character's fields begin: 0 in party files, 4 in enemy groups. ownedMonads
// is the set the equipped monad must belong to; nullptr marks the character as an enemy.
void Checker::checkCharacterLine(const Where& at, const std::vector<std::string>& fields, size_t first,
                                 const std::set<int>* ownedMonads, PartyMember& member) {
    // A row no longer than first gives an empty span, since subspan must not start beyond the end.
    // The column numbers below count from first, so column 17, the skill list, is column 21 of an
    // enemy row.
    const std::span<const std::string> line =
        fields.size() > first ? std::span<const std::string>(fields).subspan(first) : std::span<const std::string>();
    const std::string& skillList = csv::fieldAt(line, 17);
    // The game stops on a skill list it cannot open: its reader is not run
    // on such a line.
    const bool listReadable = checkSkillList(at, skillList.empty() ? std::string("NULL") : skillList);
    // The party record is a throwaway, so reading one line does not change party_; what the checks
    // need comes back in member.
    if (listReadable) {
        PartyRecord scratch(skills_);
        runReader(at.file, [&] { readCharacterFields(scratch, line, member, where(at)); });
    } else {
        // Stands in for the skipped reader, filling the fields that the checks below and
        // checkPartyStart look at, so that a bad skill list does not bring false errors about
        // side, HP or monad.
        member.name = csv::fieldAt(line, 1);
        member.side = csv::toTruncated(csv::fieldAt(line, 0));
        member.characterNumber = csv::toTruncated(csv::fieldAt(line, 3));
        member.hp = csv::toTruncated(csv::fieldAt(line, 5));
        member.equippedMonad = csv::toTruncated(csv::fieldAt(line, 18));
    }
    checkBytes(at, csv::fieldAt(line, 1), kCharacterNameBytes, "the name");
    // One decimal digit per attribute, the last digit being attribute 0. For 1203, attribute 0 has
    // 3 (half), attribute 1 has 0 (normal), attribute 2 has 2 (void) and attribute 3 has 1
    // (reflect); the digits not written count as 0. The sign is ignored.
    const int affinity = csv::toTruncated(csv::fieldAt(line, 19));
    for (int k = 0, digits = std::abs(affinity); k < kAttributes; ++k, digits /= 10) {
        if (digits % 10 >= kAffinityCodes)
            error(at, "affinity " + number(digits % 10) + " of attribute " + number(k) +
                          " is none of 0 normal, 1 reflect, 2 void, 3 half, 4 weak");
    }
    // Enemies end here: the growth table and the owned monads concern party members alone.
    if (!ownedMonads) {
        if (member.side != 1) error(at, "an enemy's side is 1, not " + number(member.side));
        if (member.hp <= 0) error(at, "HP " + number(member.hp) + ": the enemy has fallen before the battle begins");
        return;
    }
    if (member.side == 1) error(at, "side 1 marks an enemy; a party member's side is 0");
    // The range is tested before the growth table is looked for, because the table's file name is
    // built from this number.
    if (member.characterNumber < 0 || member.characterNumber >= kPlayableCharacters) {
        error(at, "character number " + number(member.characterNumber) +
                      " is not 0..4: a member needs a growth table, a face and pictures");
    } else {
        checkGrowthTable(at, member.characterNumber);
    }
    if (!ownedMonads->count(member.equippedMonad))
        error(at, "monad " + number(member.equippedMonad) + " is not a monad the party has when this member comes");
}

// Checks the start file from its top down: number of members, leader's x, y and sprite row, a
// heading, then one line per member. It returns early where the lines after a fault could not be
// interpreted.
void Checker::checkPartyStart() {
    const std::string file = kPartyStartPath;
    if (!required(file, "missing: the game stops at start (\"file open error!!\")")) return;
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    const int count = lines.empty() ? 0 : csv::toTruncated(csv::fieldAt(lines[0].fields, 0));
    if (count < 1) {
        error({file, 1}, "no valid number of party members: a new game stops the game");
        return;
    }
    if (lines.size() < 5) {
        error({file, 0}, "the leader's x, y and sprite row (lines 2 to 4) and the heading (line 5) are missing");
        return;
    }
    leaderX_ = csv::toTruncated(csv::fieldAt(lines[1].fields, 0));
    leaderY_ = csv::toTruncated(csv::fieldAt(lines[2].fields, 0));
    arrivals_.push_back({lines[1].at(file), kFirstMapPath, leaderX_, leaderY_, "the party's start"});
    const int row = csv::toTruncated(csv::fieldAt(lines[3].fields, 0));
    if (row < 0 || row > 3) error(lines[3].at(file), "sprite row " + number(row) + " is not 0..3");

    const std::vector<Line> members = records(lines, 5);
    const int shown = std::min(count, kMaxPartyMembers);
    if (static_cast<int>(members.size()) < shown) {
        error({file, 1}, number(count) + " members declared, " + number(static_cast<int>(members.size())) +
                             " lines follow");
    } else if (static_cast<int>(members.size()) > shown) {
        error(members[static_cast<size_t>(shown)].at(file), "more members than the " + number(shown) +
                                                               " of line 1: never read");
    }
    // An unopenable skill list on one member's line rules out the game's reader for the whole
    // file, because that reader goes through all the members in one run.
    bool readable = true;
    // Maps each equipped monad to the line that had it first. A second member with the same monad
    // fails the emplace, and the error names that first line.
    std::map<int, Where> monads;
    for (int i = 0; i < shown && i < static_cast<int>(members.size()); ++i) {
        const Line& line = members[static_cast<size_t>(i)];
        const std::string& list = csv::fieldAt(line.fields, 17);
        if (!list.empty() && !csv::isNull(list) && !refersTo(line.at(file), list, "skill list")) readable = false;
        PartyMember member;
        checkCharacterLine(line.at(file), line.fields, 0, &initialMonads_, member);
        if (auto [other, fresh] = monads.emplace(member.equippedMonad, line.at(file)); !fresh)
            error(line.at(file), "monad " + number(member.equippedMonad) + " is already the monad of line " +
                                     number(other->second.line) + ": a monad is equipped by one member");
    }
    if (readable) runReader(file, [&] { readPartyStart(party_); });
}

// Checks a member who joins later, together with the monad that comes along. The monad is looked
// at before the first-visit test, so its entry in the monad list is compared at each reference,
// while the character file is gone through once.
void Checker::checkCharacterFile(const Where& at, const std::string& file, const std::string& monadFile) {
    // A copy, so that the joining monad counts as owned for this member without being added to the
    // party's initial monads.
    std::set<int> owned = initialMonads_;
    if (!monadFile.empty() && !csv::isNull(monadFile)) {
        if (const std::optional<int> id = checkMonadFile(at, monadFile, "the joining member's monad")) {
            checkMonadListed(at, monadFile, *id);
            owned.insert(*id);
        }
    }
    if (!refersTo(at, file, "character file") || !firstVisit(file)) return;
    const std::vector<Line> lines = records(readLines(file), 1);
    if (lines.empty()) {
        error({file, 0}, "no character line after the heading: the member joins empty");
        return;
    }
    PartyMember member;
    // Only the first record after the heading is checked; member is filled and then dropped.
    checkCharacterLine(lines[0].at(file), lines[0].fields, 0, &owned, member);
}

// ---- item lists ----------------------------------------------------------------

void Checker::checkInitialItems() {
    const std::string file = kInitialItemsPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    // Runs the game's reader into a local list that is dropped. The rows are then read again
    // below, to report by line.
    runReader(file, [&] {
        ItemCountList list;
        readItemCountList(list, file);
    });
    const std::vector<Line> rows = records(readLines(file));
    // Item number to the line where it first appears, so a third entry of an item is also reported
    // against the first.
    std::map<int, int> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Where at = rows[i].at(file);
        // Equality makes this one error for the whole file, at the first row too many. Unlike the
        // teachings of a monad, the rows after it are still checked.
        if (static_cast<int>(i) == kMaxItemKinds) {
            error(at, "more than " + number(kMaxItemKinds) + " kinds of items: a saved game keeps " +
                          number(kMaxItemKinds));
        }
        const int item = csv::toInt(csv::fieldAt(rows[i].fields, 0));
        checkItemNumber(at, item, "item");
        const int count = csv::toInt(csv::fieldAt(rows[i].fields, 1));
        if (count < 1 || count > kMaxHeld) error(at, "count " + number(count) + " is not 1.." + number(kMaxHeld));
        if (auto [other, fresh] = seen.emplace(item, at.line); !fresh)
            error(at, "item " + number(item) + " is already on line " + number(other->second) +
                          ": the bag keeps one entry per item");
    }
}

// Leaves the checking of the rows to the game's reader, which is given items_; the item catalog
// has to be loaded by then.
void Checker::checkShopStock() {
    const std::string file = kShopStockPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    runReader(file, [&] {
        ItemCountList stock;
        readShopStock(stock, items_, file);
    });
}

// ---- enemies ---------------------------------------------------------------------

void Checker::checkEnemyGroup(const Where& at, const std::string& file) {
    // A group that several places refer to is gone through once, but each reference is still
    // tested for an existing file.
    if (!refersTo(at, file, "enemy group") || !firstVisit(file)) return;
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 5) {
        error({file, 0}, "a group starts with five lines: background, music, row mode, largest count, heading");
        return;
    }
    checkBackground(lines[0].at(file), csv::toTruncated(csv::fieldAt(lines[0].fields, 0)), "background");
    checkMusic(lines[1].at(file), csv::toTruncated(csv::fieldAt(lines[1].fields, 0)), "music");
    const int mode = csv::toTruncated(csv::fieldAt(lines[2].fields, 0));
    const int largest = csv::toTruncated(csv::fieldAt(lines[3].fields, 0));
    if (largest < 1 || largest > kMaxEnemies)
        error(lines[3].at(file), number(largest) + " enemies at most; a battle has 1 to " + number(kMaxEnemies));
    // Row mode 0 calls for five rows whatever the largest count is; other modes call for as many
    // as that count. The clamp keeps a count already reported above from spoiling the row check:
    // mode 1 with a count of 0 expects 1 row.
    const int wanted = mode == 0 ? 5 : std::clamp(largest, 1, kMaxEnemies);
    const std::vector<Line> rows = records(lines, 5);
    if (static_cast<int>(rows.size()) < wanted) {
        error(lines[2].at(file), number(wanted) + " enemy rows expected (" +
                                     (mode == 0 ? std::string("row mode 0: five") : "as many as the largest count") +
                                     "), " + number(static_cast<int>(rows.size())) + " found");
    } else if (static_cast<int>(rows.size()) > wanted) {
        error(rows[static_cast<size_t>(wanted)].at(file),
              "rows after the " + number(wanted) + " candidates are never chosen");
    }
    // A group row has four columns of its own, among them the dropped item, the dropped monad and
    // the picture, followed by the same columns as a party member's line.
    constexpr size_t kGroupColumns = 4 + kCharacterColumns;
    for (int i = 0; i < wanted && i < static_cast<int>(rows.size()); ++i) {
        const Line& row = rows[static_cast<size_t>(i)];
        const Where here = row.at(file);
        if (row.fields.size() < kGroupColumns)
            error(here, number(static_cast<int>(kGroupColumns)) + " columns expected, " +
                            number(static_cast<int>(row.fields.size())) + " found");
        // "NULL" and -1 both mean that nothing is dropped, so neither is looked up in the item
        // catalog.
        const std::string& drop = csv::fieldAt(row.fields, 1);
        if (!csv::isNull(drop) && csv::toTruncated(drop) != -1)
            checkItemNumber(here, csv::toTruncated(drop), "dropped item");
        const std::string& monad = csv::fieldAt(row.fields, 2);
        if (!monad.empty() && !csv::isNull(monad)) {
            // Only the first field inside the column is the path, so it is cut out before the file
            // is looked for and compared with the monad list.
            const std::string path = csv::firstField(monad);
            if (const std::optional<int> id = checkMonadFile(here, path, "dropped monad"))
                checkMonadListed(here, path, *id);
        }
        picture(here, csv::fieldAt(row.fields, 3), "enemy picture");
        PartyMember enemy;
        // The offset 4 skips the group's own columns, and nullptr selects the enemy rules: side 1
        // and HP above 0.
        checkCharacterLine(here, row.fields, 4, nullptr, enemy);
    }
}

}  // namespace bw::check
