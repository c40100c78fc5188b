// Walker files ("data/map/*/..._02_walker.csv"): no more walkers than lines,
// names within 63 and words within 255 bytes of whole characters, positions
// within the map range, a sprite sheet that exists (or none), a character
// picture that exists (or none), all facing down.
#include "scenes/shared/member_pictures.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/field_characters.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    const std::string path = "data/map/02_village/02_village_02_walker.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    std::vector<Walker> walkers;
    FUZZ_CHECK(fuzz::runReader([&] { walkers = readWalkers(path); }), "a walker file never stops the game");
    FUZZ_CHECK(static_cast<int>(walkers.size()) <= std::max(0, fuzz::countLines(data, size) - 1),
               std::to_string(walkers.size()) + " walkers");
    for (const Walker& w : walkers) {
        FUZZ_CHECK(fuzz::keptWithin(w.name, kCharacterNameBytes - 1, text), "name " + fuzz::show(w.name));
        FUZZ_CHECK(fuzz::keptWithin(w.talkText, 255, text), "words " + fuzz::show(w.talkText));
        FUZZ_CHECK(w.pose.frame == 1, "not facing down");
        FUZZ_CHECK(std::abs(w.pose.x) <= kMaxMapPosition && std::abs(w.pose.y) <= kMaxMapPosition, "position");
        FUZZ_CHECK(w.pose.row >= -1 && w.pose.row < kSpriteSheets, "sprite sheet " + std::to_string(w.pose.row));
        FUZZ_CHECK(w.characterNumber >= -1 && w.characterNumber < kPlayableCharacters, "character picture");
    }
    sortWalkers(walkers);
    for (size_t i = 1; i < walkers.size(); ++i)
        FUZZ_CHECK(walkers[i - 1].pose.y <= walkers[i].pose.y, "walkers out of order");
    return 0;
}
