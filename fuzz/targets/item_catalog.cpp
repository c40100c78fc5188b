// The item catalog "data/Item/item_all.csv": one entry per data row after a
// header, names and descriptions within 255 bytes of whole characters, and
// rows outside the catalog answered with the defaults.
#include <algorithm>

#include "rules/catalog.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kItemCatalogPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    ItemCatalog items;
    FUZZ_CHECK(fuzz::runReader([&] { items.load(kItemCatalogPath); }), "the catalog file is there");

    FUZZ_CHECK(items.count() <= std::max(0, fuzz::countLines(data, size) - 1), "more items than rows");
    for (const CatalogEntry& entry : items.entries) {
        FUZZ_CHECK(fuzz::keptWithin(entry.name, 255, text), "item name " + fuzz::show(entry.name));
        FUZZ_CHECK(fuzz::keptWithin(entry.description, 255, text), "item description " + fuzz::show(entry.description));
        FUZZ_CHECK(entry.mpCost == 0, "an item costs MP");
        const CatalogEntry* found = items.findByName(entry.name);
        FUZZ_CHECK(found && found->name == entry.name, "item not found by its name " + fuzz::show(entry.name));
    }
    for (int row : {-1, items.count(), items.count() + 1}) {
        FUZZ_CHECK(items.entryAt(row) == nullptr && !items.hasRow(row), "a row outside the catalog");
        FUZZ_CHECK(items.nameOf(row) == "アイテムはない", "name outside the catalog");
        FUZZ_CHECK(items.descriptionOf(row) == "----", "description outside the catalog");
        FUZZ_CHECK(items.targetTypeOf(row) == 0 && items.actionKindOf(row) == 0, "numbers outside the catalog");
    }
    return 0;
}
