// The initial monads "data/monad/monad_ini.csv": the monad files it names
// (from the demo data) are loaded in order, none of them twice; a file it
// names that is missing stops the game with its message.
#include <set>

#include <algorithm>

#include "rules/monad_catalog.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kInitialMonadsPath, data, size);
    MonadCatalog monads;
    if (!fuzz::runReader([&] { readInitialMonads(monads); })) return 0;

    FUZZ_CHECK(monads.count() <= std::max(1, fuzz::countLines(data, size)), "more monads than lines");
    FUZZ_CHECK(monads.entries[0].id == kMonadHelpId, "the help entry comes first");
    std::set<std::string> names;
    for (const CatalogEntry& monad : monads.entries) {
        FUZZ_CHECK(names.insert(monad.name).second, "monad owned twice: " + fuzz::show(monad.name));
        FUZZ_CHECK(fuzz::keptWithin(monad.name, 255) && fuzz::keptWithin(monad.description, 255), "monad texts");
        FUZZ_CHECK(monad.teachingCount >= 0 && monad.teachingCount <= kMaxTeachings, "teachings");
    }
    return 0;
}
