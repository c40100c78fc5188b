// Character files ("data/chara/charaNN.csv"): a member joins the party,
// with a name within 63 bytes of whole characters and at most nine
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
    FUZZ_CHECK(joined && party.count() == 1, "the first member");
    FUZZ_CHECK(party.leader()->pose != nullptr, "the leader has no place on the map");

    // Into a party of three: the fourth member.
    appendEmptyMember(party);
    appendEmptyMember(party);
    FUZZ_CHECK(fuzz::runReader([&] { joined = addMemberFromFile(path, party, growth); }), "the same file again");
    FUZZ_CHECK(joined && party.count() == 4, "the fourth member");
    for (int k = 0; k < 4; ++k) {
        const PartyMember& member = *party.members[static_cast<size_t>(k)];
        FUZZ_CHECK(fuzz::keptWithin(member.name, kCharacterNameBytes - 1, text), "name " + fuzz::show(member.name));
        FUZZ_CHECK(member.skillCount() <= kMaxMemberSkills, "skills");
    }
    FUZZ_CHECK(party.members[0]->name == party.members[3]->name, "one file, two names");

    FUZZ_CHECK(fuzz::runReader([&] { joined = addMemberFromFile(path, party, growth); }), "the same file again");
    FUZZ_CHECK(!joined && party.count() == 4, "a fifth member joined");
    return 0;
}
