// Sound lists ("data/BGM.csv", "data/SE.csv"): entry 0 is silence, the
// declared count (0 .. 4096) makes the entries, and an index the list lacks
// plays nothing. The demo's music is not there for this target (it is large
// and the reader only needs to find it or not); the effects are.
#include <algorithm>

#include "core/csv.h"
#include "fuzz/harness.h"
#include "core/sound_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static const bool ready = [] {
        fuzz::startHeadlessPlatform();
        fuzz::emptyDataDir("sound/bgm");
        return true;
    }();
    static_cast<void>(ready);
    fuzz::inputFile(kSeListPath, data, size);

    // A byte-order mark marks a file saved in UTF-8; the count follows it.
    const size_t mark = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF ? 3 : 0;
    const bool empty = size == mark;
    std::string firstLine(reinterpret_cast<const char*>(data) + mark, size - mark);
    firstLine = firstLine.substr(0, firstLine.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
    const int declared = empty ? 0 : std::clamp(csv::toInt(csv::firstField(firstLine.substr(0, 255))), 0, 4096);

    bool built = false;
    FUZZ_CHECK(fuzz::runReader([&] {
                   SoundList list(kSeListPath, pf::SoundLoad::Memory);
                   built = true;
                   // An empty file declares nothing (its list may lack even entry 0).
                   if (empty) FUZZ_CHECK(list.count() <= 1, "entries of an empty list");
                   else FUZZ_CHECK(list.count() == declared + 1, "entries for a declared count of " + std::to_string(declared));
                   FUZZ_CHECK(list.handleAt(0) == -1, "entry 0 sounds");
                   for (int index : {-1, list.count(), list.count() + 1, 2147483647})
                       FUZZ_CHECK(list.handleAt(index) == -1, "an entry the list lacks");
                   list.setVolume(128);
                   for (int index = 0; index < std::min(list.count(), 8); ++index) list.playOnce(index);
                   list.playLooped(list.count());
                   list.stop(-1);
               }),
               "the list file is there");
    FUZZ_CHECK(built, "no list");
    pf::releaseAllSounds();
    return 0;
}
