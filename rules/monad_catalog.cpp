/*
 * Holds the monads and tracks how far each has taught its skills. The catalog starts with a help
 * entry, and load appends one monad per file, refusing a name it already holds. Teaching goes
 * through nextSkill, which reports the skill due, and advance, which moves progress on; both find
 * the entry by id and share its progress field. A separate list maps ids to monad file paths.
 */
#include "rules/monad_catalog.h"

#include <algorithm>
#include <cstdint>

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

namespace {

CatalogEntry helpEntry() {
    CatalogEntry entry;
    entry.name = "「モナドとは？」";
    entry.description = "モナドの説明";
    entry.id = kMonadHelpId;
    return entry;
}

}  // namespace

MonadCatalog::MonadCatalog() { entries.push_back(helpEntry()); }

void MonadCatalog::resetToHelpEntry() {
    entries.clear();
    entries.push_back(helpEntry());
}

void MonadCatalog::load(const std::string& line) {
    // The text can be a whole line of a list file, so what follows the first field is dropped.
    const std::string path = csv::firstField(line);
    // An empty first field names no file either.
    if (csv::isNull(path) || path.empty()) return;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kMonadFileMissing, file.path());

    std::string header;
    std::vector<std::string> fields;
    CatalogEntry entry;
    file.readLine(header);
    if (file.readFields(fields)) {
        entry.name = csv::capText(csv::fieldAt(fields, 0), csv::kTextBytes - 1);
        entry.description = csv::capText(csv::fieldAt(fields, 1), csv::kTextBytes - 1);
        entry.id = csv::toInt(csv::fieldAt(fields, 2));
    } else {
        csv::reportDataProblem(file.path() + ": the monad's name, description and id are missing");
    }
    file.readLine(header);
    entry.teachingCount = 0;
    // Rows past the eighth are left unread, since teachings has no room for them.
    while (entry.teachingCount < kMaxTeachings && file.readRecord(fields)) {
        Teaching& teaching = entry.teachings[static_cast<size_t>(entry.teachingCount)];
        teaching.skill = csv::toInt(csv::fieldAt(fields, 0));
        teaching.level = csv::toInt(csv::fieldAt(fields, 1));
        ++entry.teachingCount;
    }
    entry.progress = 0;
    entry.equipped = 0;

    // A duplicate is recognised by name, not by id, and leaves the list unchanged; lastAddedName
    // then shows that nothing was added.
    if (findByName(entry.name) != nullptr) {
        lastAddedName = "なし";
        return;
    }
    lastAddedName = entry.name;
    entries.push_back(entry);
}

std::string MonadCatalog::nameOf(int index) const {
    const CatalogEntry* entry = entryAt(index);
    return entry ? entry->name : "----";
}

CatalogEntry* MonadCatalog::findById(int id) {
    for (CatalogEntry& entry : entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

const CatalogEntry* MonadCatalog::findById(int id) const {
    for (const CatalogEntry& entry : entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

std::string MonadCatalog::nameOfId(int id) const {
    const CatalogEntry* entry = findById(id);
    return entry ? entry->name : "モナドはない";
}

std::vector<Teaching> MonadCatalog::teachingsOf(int id) const {
    const CatalogEntry* entry = findById(id);
    if (!entry) return {};
    // Held to the array's size so that begin() + n can't run past its end.
    const int n = std::clamp(entry->teachingCount, 0, kMaxTeachings);
    return std::vector<Teaching>(entry->teachings.begin(), entry->teachings.begin() + n);
}

void MonadCatalog::setEquipped(int id, bool equipped) {
    if (CatalogEntry* entry = findById(id)) entry->equipped = equipped ? 1 : 0;
}

int MonadCatalog::nextSkill(int id) const {
    const CatalogEntry* entry = findById(id);
    if (!entry) return -1;
    const int n = std::clamp(entry->teachingCount, 0, kMaxTeachings);
    // Progress equal to the count means everything has been taught: with 3 teachings, progress
    // 0..2 names a skill and 3 gives -1.
    if (entry->progress < 0 || entry->progress >= n) return -1;
    return entry->teachings[static_cast<size_t>(entry->progress)].skill;
}

void MonadCatalog::advance(int id) {
    CatalogEntry* entry = findById(id);
    // Stops at teachingCount, so further calls on a finished monad change nothing.
    if (entry && entry->progress < entry->teachingCount) ++entry->progress;
}

int MonadCatalog::progressOf(int id) const {
    const CatalogEntry* entry = findById(id);
    return entry ? entry->progress : 0;
}

int MonadCatalog::teachingLevel(int id, int k) const {
    const CatalogEntry* entry = findById(id);
    if (!entry || k < 0 || k >= std::clamp(entry->teachingCount, 0, kMaxTeachings)) return 0;
    return entry->teachings[static_cast<size_t>(k)].level;
}

void readInitialMonads(MonadCatalog& monads) {
    std::vector<std::string> lines;
    {
        // The lines are collected first, and the list file's object is gone before load opens the
        // monads' own files.
        csv::DataFile file(csv::dataPath(kInitialMonadsPath));
        if (!file.isOpen()) fatalFileOpenBox(kInitialMonadsMissing, file.path());
        std::vector<std::string> fields;
        file.readFields(fields);
        const int n = csv::toInt(csv::fieldAt(fields, 0));
        std::string line;
        // A count larger than the file holds ends at its last line.
        for (int i = 0; i < n && file.readLine(line); ++i) lines.push_back(line);
    }
    for (const std::string& line : lines) monads.load(line);
}

std::string MonadFileList::pathOfId(int id) const {
    // Ids start at 1, so id 1 gives paths[0]. The 64-bit subtraction keeps the lowest int from
    // overflowing.
    const int64_t index = static_cast<int64_t>(id) - 1;
    if (index < 0 || index >= static_cast<int64_t>(paths.size())) return "NULL";
    return paths[static_cast<size_t>(index)];
}

void readMonadFileList(MonadFileList& list) {
    list.paths.clear();
    csv::DataFile file(csv::dataPath(kMonadListPath), csv::kLongLineBytes);
    if (!file.isOpen()) fatalFileOpenBox(kMonadFileMissing, file.path());
    std::string header;
    file.readLine(header);
    std::vector<std::string> fields;
    bool warned = false;
    while (file.readRecord(fields)) {
        if (fields[0] == "end") break;
        if (list.paths.size() >= static_cast<size_t>(kMaxMonadFiles)) {
            if (!warned) {
                csv::reportDataProblem(file.where() + ": more than " + std::to_string(kMaxMonadFiles) +
                                       " monads; the rest are ignored");
                warned = true;
            }
            continue;
        }
        if (fields.size() < 2) {
            csv::reportDataProblem(file.where() + ": the monad file's path is missing");
        }
        // A row without a path still takes a place, as skipping it would shift the id of each
        // later monad.
        list.paths.push_back(fields.size() < 2 ? std::string("NULL") : csv::capText(fields[1], csv::kTextBytes - 1));
    }
    // One past the highest id with a path: three paths give 4.
    list.monadFileCount = static_cast<int>(list.paths.size()) + 1;
}

void syncMonadWithSkills(MonadCatalog& monads, int monadId, const std::vector<int>& skills) {
    // Replays progress from a list of skills. Entry 0 is passed over, and the walk ends at the
    // first skill that isn't the next one due. With skills 4, 7, 9 and teachings 7, 9, 12,
    // progress goes from 0 to 2, leaving 12 due next.
    for (size_t i = 1; i < skills.size(); ++i) {
        if (monads.findById(monadId) == nullptr || monads.nextSkill(monadId) != skills[i]) return;
        monads.advance(monadId);
    }
}

}  // namespace bw
