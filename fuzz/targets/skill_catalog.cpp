// The skill catalog "data/skill/skill_all.csv": one entry per data row after
// a header, names and descriptions within 255 bytes of whole characters, and
// rows outside the catalog answered with the defaults.
#include <algorithm>

#include "rules/catalog.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kSkillCatalogPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    SkillCatalog skills;
    FUZZ_CHECK(fuzz::runReader([&] { skills.load(kSkillCatalogPath); }), "the catalog file is there");

    FUZZ_CHECK(skills.count() <= std::max(0, fuzz::countLines(data, size) - 1), "more skills than rows");
    for (const CatalogEntry& entry : skills.entries) {
        FUZZ_CHECK(fuzz::keptWithin(entry.name, 255, text), "skill name " + fuzz::show(entry.name));
        FUZZ_CHECK(fuzz::keptWithin(entry.description, 255, text), "skill description " + fuzz::show(entry.description));
        const CatalogEntry* found = skills.findByName(entry.name);
        FUZZ_CHECK(found && found->name == entry.name, "skill not found by its name " + fuzz::show(entry.name));
    }
    for (int row : {-1, skills.count(), skills.count() + 1}) {
        FUZZ_CHECK(skills.entryAt(row) == nullptr && !skills.hasRow(row), "a row outside the catalog");
        FUZZ_CHECK(skills.nameOf(row) == "----" && skills.descriptionOf(row) == "----", "texts outside the catalog");
        FUZZ_CHECK(skills.targetTypeOf(row) == 0 && skills.actionKindOf(row) == 0, "numbers outside the catalog");
    }
    return 0;
}
