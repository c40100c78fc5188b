// Item lists ("data/Item/itemdata_ini.csv", the new game's bag): one entry
// per row, appended to what the list holds; "NULL" reads nothing.
#include <algorithm>

#include "rules/item_count_list.h"
#include "fuzz/harness.h"

// Reads the fuzz input as the item file twice into one list, then reads "NULL" into it; the entry
// count after the first reading is the measure for both later steps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kInitialItemsPath, data, size);
    ItemCountList list;
    FUZZ_CHECK(fuzz::runReader([&] { readItemCountList(list, kInitialItemsPath); }), "the list file is there");
    const size_t read = list.items.size();
    FUZZ_CHECK(static_cast<int>(read) <= fuzz::countLines(data, size), "more entries than rows");

    FUZZ_CHECK(fuzz::runReader([&] { readItemCountList(list, kInitialItemsPath); }), "the list file is there");
    // With 3 entries from the first reading this expects 6; a reader that cleared the list first
    // would leave 3.
    FUZZ_CHECK(list.items.size() == 2 * read, "a second reading does not append the same entries");
    // This std::equal form takes no end for the second half, so the size check must come first.
    FUZZ_CHECK(std::equal(list.items.begin(), list.items.begin() + static_cast<ptrdiff_t>(read),
                          list.items.begin() + static_cast<ptrdiff_t>(read)),
               "a second reading differs");
    readItemCountList(list, "NULL");
    FUZZ_CHECK(list.items.size() == 2 * read, "NULL read something");
    return 0;
}
