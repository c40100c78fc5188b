// An enemy's skill list ("data/enemy/skill/*.csv") as the battle uses it:
// every round the enemy picks one of its skills (or, with none that the
// skill catalog knows, takes no action) and a target among the living.
#include "rules/actions.h"
#include "rules/catalog.h"
#include "rules/enemy_group.h"
#include "rules/party.h"
#include "fuzz/harness.h"
#include "rules/battle_roster.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static SkillCatalog& skills = (fuzz::startHeadlessPlatform(), fuzz::demoSkills());
    const std::string path = "data/enemy/skill/sporeling.csv";
    fuzz::inputFile(path, data, size);
    PartyRecord party(skills);
    for (int i = 0; i < 2; ++i) {
        PartyMember& member = appendEmptyMember(party);
        member.hp = i == 0 ? 0 : 10;  // the first has fallen
    }
    BattleRoster roster(party);
    Battler& enemy = roster.appendEnemy();
    enemy.side = 1;
    enemy.hp = 10;
    enemy.skills = readSkillList(path);
    FUZZ_CHECK(enemy.skillCount() <= fuzz::countLines(data, size), "more skills than rows");
    // Every second gives other rolls.
    for (int second = 0; second < 8; ++second) {
        pf::headless::setClock(1700000000 + second * 7 + static_cast<int64_t>(size));
        enemy.chosenEntry = 0;
        enemy.confused = second % 4 == 3;
        chooseEnemyAction(roster, enemy);
        const int n = enemy.skillCount();
        const int row = enemy.chosenEntry >= 0 && enemy.chosenEntry < n ? enemy.skills[static_cast<size_t>(enemy.chosenEntry)] : -1;
        const CatalogEntry* skill = skills.entryAt(row);
        if (!skill) {
            FUZZ_CHECK(enemy.actionKind == kKindNone, "an action without a skill");
            continue;
        }
        FUZZ_CHECK(n > 0 && enemy.chosenEntry >= 0 && enemy.chosenEntry < n, "entry beyond the list");
        FUZZ_CHECK(enemy.actionKind == skill->actionKind, "the action is not the skill's");
        if (skill->targetType == 1) {
            const int t = enemy.targetCode;
            FUZZ_CHECK(t >= 0 && t < roster.size(), "target " + std::to_string(t));
            if (!enemy.confused) FUZZ_CHECK(t == 1, "a fallen or missing target: " + std::to_string(t));
        }
    }
    return 0;
}
