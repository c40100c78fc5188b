// Growth tables ("data/growtable/growtable0N.csv"): after two header lines,
// up to ten rows of five targets go into the character's table in order;
// rows the file lacks and the other characters' tables stay as they were.
#include <algorithm>

#include "rules/growth.h"
#include "fuzz/harness.h"

namespace {

using namespace bw;

GrowthTables filled(int32_t value) {
    GrowthTables tables;
    for (auto& table : tables.tables)
        for (GrowthRow& row : table) row.fill(value);
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kCharacter = 2;
    fuzz::inputFile("data/growtable/growtable02.csv", data, size);
    // Read over two different fillings: a row was read when it differs
    // from the filling in either (the file's numbers are the same in both).
    GrowthTables first = filled(-7);
    GrowthTables second = filled(1234567);
    FUZZ_CHECK(fuzz::runReader([&] { readGrowthTable(kCharacter, first); }), "the table file is there");
    FUZZ_CHECK(fuzz::runReader([&] { readGrowthTable(kCharacter, second); }), "the table file is there");

    bool ended = false;
    for (int r = 0; r < kGrowthRows; ++r) {
        const GrowthRow& a = first.tables[kCharacter][static_cast<size_t>(r)];
        const GrowthRow& b = second.tables[kCharacter][static_cast<size_t>(r)];
        const bool read = a != filled(-7).tables[0][0] || b != filled(1234567).tables[0][0];
        FUZZ_CHECK(!read || !ended, "row " + std::to_string(r) + " read after a row that was not");
        if (read) FUZZ_CHECK(a == b, "row " + std::to_string(r) + " read differently twice");
        ended = ended || !read;
    }
    for (int c = 0; c < kGrowthCharacters; ++c) {
        if (c == kCharacter) continue;
        FUZZ_CHECK(first.tables[static_cast<size_t>(c)] == filled(-7).tables[0], "another character's table changed");
    }
    // Levels map onto the rows.
    for (int level : {-5, 0, 9, 10, 99, 100, 2147483647}) {
        const int row = std::min(std::max(level / 10, 0), kGrowthRows - 1);
        FUZZ_CHECK(first.rowFor(kCharacter, level) == first.tables[kCharacter][static_cast<size_t>(row)], "row for level");
    }
    FUZZ_CHECK(first.rowFor(7, 10) == GrowthRow{}, "a table for character 7");
    return 0;
}
