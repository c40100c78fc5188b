// The party start "data/chara_data.csv": one to four members, each with a
// name within 63 bytes of whole characters, at most nine skills, digits for
// affinities and guards, full HP and MP, and the leader's pose; a file with
// no valid member count (or naming a skill list that is missing) stops the
// game with its message.
#include "rules/catalog.h"
#include "rules/party.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    SkillCatalog& skills = fuzz::demoSkills();
    fuzz::inputFile(kPartyStartPath, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    PartyRecord party(skills);
    if (!fuzz::runReader([&] { readPartyStart(party); })) return 0;

    FUZZ_CHECK(party.count() >= 1 && party.count() <= kMaxPartyMembers, "party size");
    FUZZ_CHECK(party.leader() && party.leader()->pose, "the leader has no place on the map");
    for (const auto& member : party.members) {
        FUZZ_CHECK(fuzz::keptWithin(member->name, kCharacterNameBytes - 1, text), "name " + fuzz::show(member->name));
        FUZZ_CHECK(member->skillCount() <= kMaxMemberSkills, "skills");
        FUZZ_CHECK(member->hp == member->maxHp && member->mp == member->maxMp, "not starting with full HP and MP");
        for (int32_t v : member->attributeAffinity) FUZZ_CHECK(v >= 0 && v <= 9, "affinity");
        for (int32_t v : member->statusGuard) FUZZ_CHECK(v >= 0 && v <= 9, "guard");
        for (uint8_t v : {member->poisoned, member->paralysed, member->confused, member->dead})
            FUZZ_CHECK(v <= 1, "status");
    }
    return 0;
}
