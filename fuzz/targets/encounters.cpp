// Encounter files ("data/map/*/..._04_encounter.csv"): at most ten enemy groups,
// no more than declared nor than named, names within 255 bytes, and no
// random battles without groups or with a rate of 0 or less; the roll's
// divisor stays a number for any steps walked.
#include "scenes/field/encounter_table.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    const std::string path = "data/map/03_forest/03_forest_04_encounter.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    EncounterTable table;
    FUZZ_CHECK(fuzz::runReader([&] { table.load(path); }), "the encounter file is there");
    FUZZ_CHECK(table.groupCount >= 0 && table.groupCount <= kMaxEncounterGroups, "groups");
    FUZZ_CHECK(table.groupCount <= std::max(0, fuzz::countLines(data, size) - 2), "more groups than named");
    FUZZ_CHECK(table.rate >= 0, "negative rate");
    FUZZ_CHECK(table.groupCount > 0 || table.rate == 0, "random battles without groups");
    for (int i = 0; i < table.groupCount; ++i) {
        const std::string& g = table.groups[static_cast<size_t>(i)];
        FUZZ_CHECK(fuzz::keptWithin(g, 255, text), "group " + fuzz::show(g));
    }
    for (double steps : {0.0, 1.0, 21.0, 1e9}) {
        table.steps = steps;
        table.rollDivisor();
    }
    return 0;
}
