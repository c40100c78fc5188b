// Skill lists ("data/chara/skillNN.csv"): one skill per row; "NULL" names
// none.
#include "rules/party.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    const std::string path = "data/chara/skill00.csv";
    fuzz::inputFile(path, data, size);
    std::vector<int> skills;
    FUZZ_CHECK(fuzz::runReader([&] { skills = readSkillList(path); }), "the list file is there");
    // No header row is deducted here: the first line may already hold a skill.
    FUZZ_CHECK(static_cast<int>(skills.size()) <= fuzz::countLines(data, size), "more skills than rows");
    // The same bytes are read again, so anything carried over from the first reading would show as
    // a different list.
    FUZZ_CHECK(readSkillList(path) == skills, "a second reading differs");
    FUZZ_CHECK(readSkillList("NULL").empty(), "NULL names skills");
    return 0;
}
