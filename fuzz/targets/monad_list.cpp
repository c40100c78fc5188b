// The monad file list "data/monad/monad_all.csv": at most 50 paths within
// 255 bytes of whole characters, ids outside the list naming no file, and a
// second reading replacing the first.
#include <algorithm>

#include "rules/monad_catalog.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kMonadListPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    MonadFileList list;
    FUZZ_CHECK(fuzz::runReader([&] { readMonadFileList(list); }), "the list file is there");

    const int count = static_cast<int>(list.paths.size());
    FUZZ_CHECK(count <= kMaxMonadFiles, "more than 50 monad files");
    FUZZ_CHECK(count <= std::max(0, fuzz::countLines(data, size) - 1), "more paths than rows");
    FUZZ_CHECK(list.monadFileCount == count + 1, "monadFileCount");
    for (const std::string& path : list.paths) FUZZ_CHECK(fuzz::keptWithin(path, 255, text), "path " + fuzz::show(path));
    for (int id = 1; id <= count; ++id) FUZZ_CHECK(list.pathOfId(id) == list.paths[static_cast<size_t>(id - 1)], "path of id");
    for (int id : {0, -1, count + 1, 2147483647, -2147483647 - 1}) FUZZ_CHECK(list.pathOfId(id) == "NULL", "id outside");

    const std::vector<std::string> first = list.paths;
    FUZZ_CHECK(fuzz::runReader([&] { readMonadFileList(list); }), "the list file is there");
    FUZZ_CHECK(list.paths == first, "a second reading differs");
    return 0;
}
