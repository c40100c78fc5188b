// Enemy group files ("data/enemy/*.csv"): one to four enemies (never more
// than the largest number the file allows, never more than the rows it
// has), all on the enemies' side after the party members, names within 63
// bytes, and placed side by side on the screen; releasing them leaves the
// party as it was.
#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/enemy_group.h"
#include "rules/party.h"
#include "fuzz/harness.h"
#include "rules/battle_roster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    SkillCatalog& skills = fuzz::demoSkills();
    const std::string path = "data/enemy/forest01.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    PartyRecord party(skills);
    PartyMember& member = appendEmptyMember(party);
    member.name = "member";
    BattleRoster roster(party);
    ItemCountList inventory;
    EnemyGroup group;
    // A skill list the file names may be missing: the game stops with its message.
    if (!fuzz::runReader([&] { group = loadEnemyGroup(roster, inventory, path); })) return 0;

    const int rows = std::max(0, fuzz::countLines(data, size) - 5);
    FUZZ_CHECK(group.count >= 0 && group.count <= kMaxEnemies && group.count <= std::max(0, rows) * kMaxEnemies,
               std::to_string(group.count) + " enemies");
    FUZZ_CHECK(rows > 0 || group.count == 0, "enemies without rows");
    FUZZ_CHECK(party.count() == 1 && roster.size() == 1 + group.count, "enemies not listed after the party");
    FUZZ_CHECK(roster.enemyCount() == group.count && livingEnemies(roster) == group.count, "enemies in the list");
    if (group.count == 0) FUZZ_CHECK(inventory.pendingDropItem == -1 && party.monads.pendingDrop == "NULL", "drops");
    FUZZ_CHECK(fuzz::keptWithin(party.monads.pendingDrop, 255, text), "monad drop " + fuzz::show(party.monads.pendingDrop));
    placeEnemies(roster);
    for (int k = 0; k < group.count; ++k) {
        const Battler& enemy = *roster.at(1 + k);
        FUZZ_CHECK(enemy.side == 1, "an enemy on the party's side");
        FUZZ_CHECK(enemy.enemyIndex == k, "enemy slot");
        FUZZ_CHECK(fuzz::keptWithin(enemy.name, kCharacterNameBytes - 1, text), "name " + fuzz::show(enemy.name));
        FUZZ_CHECK(enemy.spriteX >= 0 && enemy.spriteX < 640, "placed off the screen");
        FUZZ_CHECK(!enemy.dead && !enemy.poisoned && !enemy.paralysed && !enemy.confused, "starts with a status");
    }
    roster.releaseEnemies();
    FUZZ_CHECK(roster.size() == 1 && roster.at(0) == &member, "the party after the battle");
    return 0;
}
