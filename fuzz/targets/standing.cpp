// Standing files ("data/standing/*.csv"): the picture named by field 4 of
// line 6, when it is a picture inside the data directory, stands centred
// with its feet just above the talk box; anything else shows nobody.
#include "fuzz/harness.h"
#include "scenes/shared/standing_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    fuzz::startHeadlessPlatform();
    const std::string path = "data/standing/alice.csv";
    fuzz::inputFile(path, data, size);
    StandingPicture standing;
    FUZZ_CHECK(fuzz::runReader([&] { standing.load(path); }), "the standing file is there");
    if (fuzz::countLines(data, size) < 6) FUZZ_CHECK(!standing.shown(), "a short file shows somebody");
    if (standing.shown()) {
        FUZZ_CHECK(standing.pictureWidth > 0 && standing.pictureHeight > 0, "picture size");
        FUZZ_CHECK(standing.left == 320 - static_cast<int>(standing.pictureWidth * 0.5), "not centred");
        FUZZ_CHECK(standing.top == 300 - standing.pictureHeight && standing.baseTop == standing.top, "not standing");
        standing.draw();
    }
    // "NULL" keeps the picture; clearing removes it.
    const bool shown = standing.shown();
    standing.load("NULL");
    FUZZ_CHECK(standing.shown() == shown, "NULL changed the picture");
    standing.clear();
    FUZZ_CHECK(!standing.shown() && standing.pictureWidth == 0, "cleared picture still shown");
    return 0;
}
