/*
 * Turns the item and skill CSV files into lists of entries that the game addresses by row number.
 * Both loaders share one path: open the file, let the header decide whether anything is read, then
 * build one entry per record with a lambda that knows that file's column order. The lookups go
 * through entryAt and give a neutral value for an unknown row, so callers can show or test the
 * result without checking first.
 */
#include "rules/catalog.h"

#include "core/csv.h"
#include "core/fatal.h"
#include "platform/platform.h"

namespace bw {

namespace {

constexpr size_t kCatalogColumns = 12;

// Opens a catalog file. A missing file stops the game.
csv::DataFile openCatalog(const std::string& path) {
    csv::DataFile file = csv::DataFile::inDataDir(path, csv::kLongLineBytes);
    if (!file.isOpen()) fatalFileOpenConsole(file.path());
    return file;
}

// Reads the header; false when its first column reads as 0 (the file then
// adds nothing, whatever follows).
bool headerAnnouncesRows(csv::DataFile& file) {
    std::vector<std::string> fields;
    // A header that can't be read counts as announcing nothing, so the entries stay as they were.
    if (!file.readFields(fields)) return false;
    return csv::toInt(csv::fieldAt(fields, 0)) != 0;
}

void checkColumns(const csv::DataFile& file, const std::vector<std::string>& fields) {
    // Only a short row is reported; extra columns pass unnoticed.
    if (fields.size() < kCatalogColumns) {
        csv::reportDataProblem(file.where() + ": " + std::to_string(kCatalogColumns) +
                               " columns expected, " + std::to_string(fields.size()) +
                               " found; the missing ones read as 0");
    }
}

std::string text(const std::vector<std::string>& fields, size_t index) {
    return csv::capText(csv::fieldAt(fields, index), csv::kTextBytes - 1);
}

int32_t number(const std::vector<std::string>& fields, size_t index) {
    return csv::toInt(csv::fieldAt(fields, index));
}

int32_t numberOrNone(const std::vector<std::string>& fields, size_t index) {
    // The fallback is -1 because 0 carries meaning in these columns: the battle code takes a
    // secondary of 0 as death and -1 as no status.
    return csv::toIntOrNull(csv::fieldAt(fields, index), -1);
}

// Reads a catalog file: the header, then one entry per data row, made from
// the row's columns by `makeEntry`, appended in file order.
template <typename MakeEntry>
void loadCatalogRows(const std::string& path, std::vector<CatalogEntry>& entries, MakeEntry makeEntry) {
    csv::DataFile file = openCatalog(path);
    if (!headerAnnouncesRows(file)) return;
    std::vector<std::string> f;
    while (file.readRecord(f)) {
        checkColumns(file, f);
        // An entry's index is its row number, the first record after the header being row 0. The
        // battle rules rely on fixed skill rows such as 71 for poison, so inserting or reordering
        // lines in the file changes what they refer to. Nothing is cleared beforehand: a second
        // load appends after the first.
        entries.push_back(makeEntry(f));
    }
}

}  // namespace

std::string Catalog::descriptionOf(int row) const {
    const CatalogEntry* entry = entryAt(row);
    return entry ? entry->description : "----";
}

int32_t Catalog::targetTypeOf(int row) const {
    const CatalogEntry* entry = entryAt(row);
    return entry ? entry->targetType : 0;
}

int32_t Catalog::actionKindOf(int row) const {
    const CatalogEntry* entry = entryAt(row);
    // 0 is also the damage kind, so a caller that must tell an unknown row from an attack has to
    // ask entryAt.
    return entry ? entry->actionKind : 0;
}

const CatalogEntry* Catalog::findByName(const std::string& text) const {
    const std::string name = csv::firstField(text);
    // Of entries sharing a name, the earliest row wins. The pointer refers into the list and can
    // dangle once another load makes it grow.
    for (const CatalogEntry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const CatalogEntry* Catalog::entryAt(int row) const {
    return hasRow(row) ? &entries[static_cast<size_t>(row)] : nullptr;
}

void ItemCatalog::load(const std::string& path) {
    loadCatalogRows(path, entries, [](const std::vector<std::string>& f) {
        CatalogEntry entry;
        entry.name = text(f, 0);
        entry.effectGraphic = numberOrNone(f, 1);
        entry.effectHue = numberOrNone(f, 2);
        entry.targetType = number(f, 3);
        entry.actionKind = number(f, 4);
        entry.power = numberOrNone(f, 5);
        entry.secondary = numberOrNone(f, 6);
        entry.soundEffect = number(f, 7);
        entry.reservedNumber = number(f, 8);
        entry.description = text(f, 9);
        entry.price = number(f, 10);
        entry.id = number(f, 11);
        // The item file has no MP or attribute column: the cost is set to zero here, and the
        // attribute keeps the entry's default.
        entry.mpCost = 0;
        return entry;
    });
}

std::string ItemCatalog::nameOf(int row) const {
    const CatalogEntry* entry = entryAt(row);
    return entry ? entry->name : "アイテムはない";
}

void SkillCatalog::load(const std::string& path) {
    loadCatalogRows(path, entries, [](const std::vector<std::string>& f) {
        CatalogEntry entry;
        entry.name = text(f, 0);
        entry.effectGraphic = numberOrNone(f, 1);
        entry.effectHue = numberOrNone(f, 2);
        entry.targetType = number(f, 3);
        entry.actionKind = number(f, 4);
        // The attribute takes column 5, so power, secondary and sound each sit one column later
        // than in the item file.
        entry.attribute = numberOrNone(f, 5);
        entry.power = numberOrNone(f, 6);
        entry.secondary = numberOrNone(f, 7);
        // "NULL" as the sound reads as 0, the silent entry of the list.
        entry.soundEffect = number(f, 8);
        entry.mpCost = number(f, 9);
        entry.description = text(f, 10);
        entry.id = number(f, 11);
        return entry;
    });
}

std::string SkillCatalog::nameOf(int row) const {
    const CatalogEntry* entry = entryAt(row);
    return entry ? entry->name : "----";
}

}  // namespace bw
