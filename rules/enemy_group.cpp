/*
 * Turns an enemy group file into the enemies of one battle, then runs their side of each round.
 * loadEnemyGroup reads the numbers and candidate rows first, then draws rows by roll and appends
 * each as a battler to the roster, which holds the state that the other functions read and change.
 * placeEnemies works from the sprite heights, so they must be set before it runs.
 * chooseEnemyAction picks a skill through skillBucket and, for target type 1, a battler through
 * chooseWeightedTarget and weightedPick, and leaves the result in the battler's action fields.
 */
#include "rules/enemy_group.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "rules/actions.h"
#include "rules/battle_random.h"
#include "rules/battle_roster.h"
#include "core/csv.h"
#include "rules/item_count_list.h"
#include "rules/party.h"
#include "core/fatal.h"

namespace bw {

namespace {

constexpr int kGroupRowColumns = 4 + kCharacterColumns;

int firstNumber(csv::DataFile& file) {
    std::vector<std::string> fields;
    file.readFields(fields);
    return csv::toTruncated(csv::fieldAt(fields, 0));
}

// A group file's candidate rows, each with the place it was read from.
struct GroupRow {
    std::vector<std::string> fields;
    std::string where;
};

// Everything of a group file but the draw: its numbers and its rows.
struct GroupFile {
    int background = 0;
    int music = 0;
    int largest = 1;  // enemies at most, 1..4
    std::vector<GroupRow> rows;
};

GroupFile readGroupFile(const std::string& path) {
    GroupFile group;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox("敵のファイルがありません", file.path());
    group.background = firstNumber(file);
    group.music = firstNumber(file);
    const int mode = firstNumber(file);
    group.largest = firstNumber(file);
    // Clamping here keeps two later uses in range: the modulo in loadEnemyGroup can't divide by 0,
    // and the count can't exceed the four picture slots.
    if (group.largest < 1 || group.largest > kMaxEnemies) {
        const int clamped = std::clamp(group.largest, 1, kMaxEnemies);
        csv::reportDataProblem(file.where() + ": " + std::to_string(group.largest) +
                               " enemies at most; a battle has 1 to 4, so " + std::to_string(clamped));
        group.largest = clamped;
    }
    std::string header;
    file.readLine(header);
    // Uses the clamped limit: with mode 2 and a 9 in the file, four rows are wanted.
    const int wanted = mode == 0 ? 5 : group.largest;
    std::vector<std::string> fields;
    while (static_cast<int>(group.rows.size()) < wanted && file.readRecord(fields)) {
        if (fields.size() < static_cast<size_t>(kGroupRowColumns))
            csv::reportDataProblem(file.where() + ": " + std::to_string(kGroupRowColumns) + " columns expected, " +
                                   std::to_string(fields.size()) + " found");
        group.rows.push_back(GroupRow{fields, file.where()});
    }
    if (static_cast<int>(group.rows.size()) < wanted)
        csv::reportDataProblem(file.path() + ": " + std::to_string(wanted) + " enemy rows expected, " +
                               std::to_string(group.rows.size()) + " found; enemies are drawn from those");
    return group;
}

// One enemy from the character line of a row (its columns after the first
// four), ready for battle in picture slot k.
void appendEnemy(BattleRoster& roster, const GroupRow& row, int k) {
    Battler& enemy = roster.appendEnemy();
    const std::vector<std::string>& f = row.fields;
    // subspan(4) on a row with fewer than four fields would be undefined, so a short row passes an
    // empty span.
    const std::span<const std::string> line =
        f.size() > 4 ? std::span<const std::string>(f).subspan(4) : std::span<const std::string>();
    readBattlerFields(line, enemy, row.where);
    if (enemy.side != 1) {
        csv::reportDataProblem(row.where + ": an enemy's side is 1, not " + std::to_string(enemy.side));
        enemy.side = 1;
    }
    enemy.enemyIndex = k;
    enemy.defeatShown = 0;
    resetForBattle(enemy);
    recomputeStats(roster.party(), enemy);
    // Cleared after the row has been read and the stats computed, so no status from those steps
    // carries into the battle.
    enemy.dead = 0;
    enemy.poisoned = 0;
    enemy.paralysed = 0;
    enemy.confused = 0;
}

}  // namespace

EnemyGroup loadEnemyGroup(BattleRoster& roster, ItemCountList& inventory, const std::string& path) {
    const GroupFile file = readGroupFile(path);
    EnemyGroup group;
    group.background = file.background;
    group.music = file.music;
    // The drops are those of this battle's enemies, none without enemies.
    MonadCatalog& monads = roster.party().monads;
    // Reset before the early return, so a file without rows can't leave an earlier battle's drops
    // pending.
    inventory.pendingDropItem = -1;
    monads.pendingDrop = "NULL";
    if (file.rows.empty()) return group;

    group.count = rollSecond(0) % file.largest + 1;
    rollSecond(0);
    int64_t exp = 0;
    roster.releaseEnemies();
    // Each pass draws independently, so one row can appear several times. The drop fields are
    // overwritten on each pass: if the second of two enemies has NULL as its item, pendingDropItem
    // ends at -1 whatever the first one had.
    for (int k = 0; k < group.count; ++k) {
        const GroupRow& row = file.rows[static_cast<size_t>(rollSecond(k) % static_cast<int>(file.rows.size()))];
        const std::vector<std::string>& f = row.fields;
        exp += csv::toTruncated(csv::fieldAt(f, 0));
        const std::string& drop = csv::fieldAt(f, 1);
        inventory.pendingDropItem = csv::isNull(drop) ? -1 : csv::toTruncated(drop);
        const std::string& monad = csv::fieldAt(f, 2);
        monads.pendingDrop = monad.empty() ? std::string("NULL") : csv::capText(monad, csv::kTextBytes - 1);
        group.pictures[static_cast<size_t>(k)] = csv::fieldAt(f, 3);
        appendEnemy(roster, row, k);
    }
    group.exp = static_cast<int32_t>(std::clamp<int64_t>(exp, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
    return group;
}

void placeEnemies(BattleRoster& roster) {
    const int count = roster.enemyCount();
    if (count <= 0) return;
    const double w = 640.0 / count;
    for (int k = 0; k < count; ++k) {
        Battler& enemy = *roster.enemy(k);
        // spriteX is the middle of an equal share of the 640 width. Three enemies give w = 213.3,
        // so x = 106, 319 and 532.
        enemy.spriteX = static_cast<int>(w / 2) + k * static_cast<int>(w);
        const int h = enemy.spriteHeight;
        // Half a height above 300, so a height of 200 gives 200. From 300 up, half the height is
        // used instead, which puts the top edge at 0: a height of 400 gives 200 rather than 100.
        enemy.spriteY = h >= 300 ? h / 2 : 300 - h / 2;
        enemy.hpChange = 0;
        enemy.mpChange = 0;
        enemy.guarding = 0;
        enemy.deathGuard = 0;
    }
}

int skillBucket(int r, int n) {
    if (n <= 0) return -1;
    for (int i = 0; i < n; ++i) {
        const int low = 100 * i / n;
        // This is the same expression as the next bucket's low, so rounding leaves no gaps. For n
        // = 3 the ranges are 0..32, 33..65 and 66..99.
        const int high = i + 1 == n ? 100 : 100 * (i + 1) / n;
        if (r >= low && r < high) return i;
    }
    return -1;
}

int weightedPick(int r, std::span<const int> weights) {
    int total = 0;
    int lastWeighted = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0) {
            total += weights[i];
            lastWeighted = static_cast<int>(i);
        }
    }
    if (total <= 0) return -1;
    int low = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const int w = std::max(0, weights[i]);
        // Weights 1, 0, 1 give 0..49, an empty range at 50, and 50..99. The last weighted
        // candidate is stretched to 100 because truncated shares can fall short: three equal
        // weights add up to 99.
        const int high = static_cast<int>(i) == lastWeighted ? 100 : low + 100 * w / total;
        if (r >= low && r < high) return static_cast<int>(i);
        low = high;
    }
    return lastWeighted;
}

int chooseWeightedTarget(const BattleRoster& roster, bool confused, int side) {
    const int members = roster.memberCount();
    const bool enemies = confused && side == 1;
    const int base = enemies ? members : 0;
    const int count = enemies ? roster.enemyCount() : members;
    const int r = rollSecond(0) % 100;
    std::vector<int> weights;
    // Fallen battlers keep a place with weight 0, so the picked index still matches the roster
    // position.
    for (int i = 0; i < count; ++i) weights.push_back(roster.at(base + i)->hp != 0 ? 1 : 0);
    const int pick = weightedPick(r, weights);
    return base + std::max(0, pick);
}

void chooseEnemyAction(BattleRoster& roster, Battler& enemy) {
    const int n = enemy.skillCount();
    if (enemy.confused) {
        enemy.chosenEntry = 0;
        enemy.itemUsed = 0;
    } else {
        // Without skills the bucket is -1 and chosenEntry stays as it was; the range check below
        // then turns it into row -1, for which entryAt gives nullptr.
        const int node = skillBucket(rollSecond(0) % 100, n);
        if (node >= 0) enemy.chosenEntry = node;
    }
    enemy.command = 2;
    enemy.actionMpCost = 0;  // enemies pay no MP
    const int row = enemy.chosenEntry >= 0 && enemy.chosenEntry < n ? enemy.skills[static_cast<size_t>(enemy.chosenEntry)] : -1;
    const CatalogEntry* skill = roster.party().skills().entryAt(row);
    if (!skill) {
        enemy.actionKind = kKindNone;
        return;
    }
    switch (skill->targetType) {
        case 1: enemy.targetCode = chooseWeightedTarget(roster, enemy.confused != 0, enemy.side); break;
        case 3: enemy.targetCode = kTargetSide; break;
        case 5: enemy.targetCode = kTargetRandom; break;
        case 7: enemy.targetCode = kTargetEveryone; break;
        // Other target types leave targetCode unchanged.
        default: break;
    }
    enemy.actionKind = skill->actionKind;
    enemy.actionAttribute = skill->attribute;
    enemy.actionPower = skill->power;
    enemy.actionSecondary = skill->secondary;
}

void prepareEnemyTurn(BattleRoster& roster) {
    for (int k = 0; k < roster.enemyCount(); ++k) prepareTurn(*roster.enemy(k));
}

int livingEnemies(const BattleRoster& roster) {
    int n = 0;
    for (int k = 0; k < roster.enemyCount(); ++k)
        if (!roster.enemy(k)->dead) ++n;
    return n;
}

}  // namespace bw
