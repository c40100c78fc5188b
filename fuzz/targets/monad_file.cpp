// A monad file ("data/monad/monadNN.csv"): at most one monad with at most
// eight teachings, its texts within 255 bytes of whole characters, never
// owned twice, and its progress kept within its teachings.
#include <algorithm>

#include "rules/monad_catalog.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    const std::string path = "data/monad/monad01.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    MonadCatalog monads;
    FUZZ_CHECK(fuzz::runReader([&] { monads.load(path); }), "the monad file is there");
    FUZZ_CHECK(monads.count() == 1 || monads.count() == 2, "one file adds at most one monad");
    FUZZ_CHECK(monads.entries[0].id == kMonadHelpId, "the help entry comes first");
    if (monads.count() == 1) return 0;

    const CatalogEntry& monad = monads.entries[1];
    FUZZ_CHECK(monads.lastAddedName == monad.name, "the name of the monad added");
    FUZZ_CHECK(fuzz::keptWithin(monad.name, 255, text), "monad name " + fuzz::show(monad.name));
    FUZZ_CHECK(fuzz::keptWithin(monad.description, 255, text), "monad description");
    FUZZ_CHECK(monad.teachingCount >= 0 && monad.teachingCount <= kMaxTeachings, "teachings");
    FUZZ_CHECK(monad.teachingCount <= std::max(0, fuzz::countLines(data, size) - 3), "more teachings than rows");
    FUZZ_CHECK(monad.progress == 0 && monad.equipped == 0, "a new monad's state");

    // The same file again: already owned, nothing added.
    FUZZ_CHECK(fuzz::runReader([&] { monads.load(path + ",more"); }), "the monad file is there");
    FUZZ_CHECK(monads.count() == 2 && monads.lastAddedName == "なし", "a monad owned twice");

    // Its teachings, given one after another, end after the last.
    if (monads.findById(monad.id) != &monads.entries[1]) return 0;  // the id is the help entry's
    const std::vector<Teaching> teachings = monads.teachingsOf(monad.id);
    FUZZ_CHECK(static_cast<int>(teachings.size()) == monad.teachingCount, "teachings listed");
    for (int k = 0; k <= monad.teachingCount; ++k) {
        const int next = monads.nextSkill(monad.id);
        FUZZ_CHECK(next == (k < monad.teachingCount ? teachings[static_cast<size_t>(k)].skill : -1), "next teaching");
        monads.advance(monad.id);
    }
    FUZZ_CHECK(monads.progressOf(monad.id) == monad.teachingCount, "progress beyond the teachings");
    FUZZ_CHECK(monads.teachingLevel(monad.id, monad.teachingCount) == 0, "a level beyond the teachings");
    return 0;
}
