// The shopkeeper's lines "data/ShopTalk.csv": always nine, each within 255
// bytes of whole characters; a shorter file leaves the missing ones empty.
#include "fuzz/harness.h"
#include "scenes/town/shop_deal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::inputFile(kShopTalkPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    std::vector<std::string> lines;
    FUZZ_CHECK(fuzz::runReader([&] { lines = readShopTalk(); }), "the talk file is there");
    FUZZ_CHECK(lines.size() == static_cast<size_t>(kShopTalkLines), "not nine lines");
    const int inFile = fuzz::countLines(data, size);
    for (int k = 0; k < kShopTalkLines; ++k) {
        const std::string& line = lines[static_cast<size_t>(k)];
        FUZZ_CHECK(fuzz::keptWithin(line, 255, text), "line " + fuzz::show(line));
        if (k >= inFile) FUZZ_CHECK(line.empty(), "a line the file does not have");
    }
    return 0;
}
