/*
 * Keeps item counts in insertion order and looks them up by linear search. Reading a file appends
 * its lines without merging, so an item can occur twice; addItem then changes the first entry
 * alone.
 */
#include "rules/item_count_list.h"

#include <algorithm>

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

void readItemCountList(ItemCountList& list, const std::string& path) {
    if (csv::isNull(path)) return;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kItemListMissing, file.path());
    std::vector<std::string> fields;
    while (file.readRecord(fields)) {
        if (fields.size() < 2) {
            csv::reportDataProblem(file.where() + ": an item and a count expected; the count reads as 0");
        }
        list.items.push_back({csv::toInt(csv::fieldAt(fields, 0)), csv::toInt(csv::fieldAt(fields, 1))});
    }
}

int findItem(const ItemCountList& list, int item) {
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (list.items[i].item == item) return static_cast<int>(i);
    }
    return -1;
}

void addItem(ItemCountList& list, int item, int count) {
    const int index = findItem(list, item);
    if (index < 0) {
        list.items.push_back({item, count});
    } else {
        int32_t& held = list.items[static_cast<size_t>(index)].count;
        // A negative count can bring this to 0; the entry stays in the list until removeEmptyItems
        // runs.
        held = csv::saturatingAdd(held, count);
    }
}

void removeEmptyItems(ItemCountList& list) {
    // Tests for exactly 0, so a negative count is kept.
    std::erase_if(list.items, [](const ItemCount& entry) { return entry.count == 0; });
}

}  // namespace bw
