// Character files ("data/chara/charaNN.csv"): a member joins before any
// enemy, with a name within 63 bytes of whole characters and at most nine
// skills; the leader gets a pose; a fifth member is refused.
#include "rules/catalog.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    SkillCatalog& skills = fuzz::demoSkills();
    const std::string path = "data/chara/chara02.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    PartyRecord party(skills);
    GrowthTables growth;

    // Into an empty party: the leader.
    bool joined = false;
    if (!fuzz::runReader([&] { joined = addMemberFromFile(path, party, growth); })) return 0;
    FUZZ_CHECK(joined && party.memberCount == 1 && party.members.size() == 1, "the first member");
    FUZZ_CHECK(party.leader()->pose != nullptr, "the leader has no place on the map");

    // Into a party of three with an enemy after them: the fourth member
    // stands before the enemy.
    appendEmptyMember(party);
    appendEmptyMember(party);
    party.memberCount = 3;
    appendEmptyMember(party).name = "enemy";
    FUZZ_CHECK(fuzz::runReader([&] { joined = addMemberFromFile(path, party, growth); }), "the same file again");
    FUZZ_CHECK(joined && party.memberCount == 4 && party.members.size() == 5, "the fourth member");
    FUZZ_CHECK(party.members[4]->name == "enemy", "a member joined after an enemy");
    for (int k = 0; k < 4; ++k) {
        const Character& member = *party.members[static_cast<size_t>(k)];
        FUZZ_CHECK(fuzz::keptWithin(member.name, kCharacterNameBytes - 1, text), "name " + fuzz::show(member.name));
        FUZZ_CHECK(member.skillCount() <= kMaxMemberSkills, "skills");
    }
    FUZZ_CHECK(party.members[0]->name == party.members[3]->name, "one file, two names");

    FUZZ_CHECK(fuzz::runReader([&] { joined = addMemberFromFile(path, party, growth); }), "the same file again");
    FUZZ_CHECK(!joined && party.memberCount == 4 && party.members.size() == 5, "a fifth member joined");
    return 0;
}
