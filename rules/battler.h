// A battler: a party member or an enemy as a battle sees it. Level,
// statistics and statuses, its skills, the derived values, and what it
// chose and showed in the round under way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// Level, statistics and statuses: the block a save slot keeps of a member.
struct CharacterStats {
    int32_t level = 0;
    int32_t baseMaxHp = 0;  // before passive boosts
    int32_t hp = 0;
    int32_t baseMaxMp = 0;
    int32_t mp = 0;
    int32_t strength = 0;   // 力
    int32_t vitality = 0;   // 体
    int32_t magic = 0;      // 魔
    int32_t speed = 0;      // 速
    int32_t luck = 0;       // 運
    int32_t exp = 0;
    uint8_t dead = 0;
    uint8_t poisoned = 0;
    uint8_t paralysed = 0;
    uint8_t confused = 0;
    // Per attribute 0..7: 0 normal, 1 reflect, 2 void, 3 half, 4 weak.
    std::array<int32_t, 8> attributeAffinity{};
    // 0 death, 1 poison, 2 paralysis, 3 confusion; 2 = immune.
    std::array<int32_t, 4> statusGuard{};
    bool operator==(const CharacterStats&) const = default;
};

class Battler : public CharacterStats {
public:
    Battler() = default;
    Battler(Battler&&) = default;
    Battler& operator=(Battler&&) = default;
    virtual ~Battler() = default;

    std::string name;             // at most 63 bytes
    int32_t characterNumber = 0;  // 0..4 playable characters, -1 none
    int32_t side = 0;             // 0 party, 1 enemy
    int32_t targetCode = 0;
    int32_t chosenEntry = 0;
    std::vector<int> skills;      // skill row numbers; the first is never forgotten
    int skillCount() const { return static_cast<int>(skills.size()); }
    uint8_t itemUsed = 0;

    // Enemies: the picture slot, the picture's size, and whether the fall
    // was shown.
    int32_t enemyIndex = 0;
    int32_t spriteWidth = 0;
    int32_t spriteHeight = 0;
    uint8_t defeatShown = 0;

    int32_t spriteX = 0;
    int32_t spriteY = 0;
    int32_t hpChange = 0;
    int32_t mpChange = 0;
    int32_t changeKind = 0;
    int32_t battleMp = 0;
    int32_t command = 0;
    int32_t actionKind = 0;
    int32_t actionMpCost = 0;
    int32_t actionAttribute = 0;
    int32_t attackStep = 0;
    int32_t defenceStep = 0;
    int32_t speedStep = 0;
    int32_t actionPower = 0;
    int32_t actionSecondary = 0;
    int32_t resultKind = 0;
    int32_t guarding = 0;
    int32_t deathGuard = 0;
    int32_t magicReflect = 0;
    uint8_t skipNextTurn = 0;
    uint8_t regenerates = 0;
    uint8_t shiftsAttributes = 0;
    uint8_t statusTickDone = 0;

    // Derived by recomputeStats.
    int32_t maxHp = 0;
    int32_t maxMp = 0;
    int32_t accuracy = 0;      // 命中
    int32_t evasion = 0;       // 回避
    int32_t attack = 0;        // 攻撃
    int32_t magicAttack = 0;   // 魔法
    int32_t defence = 0;       // 防御
    int32_t magicDefence = 0;  // 魔防
};

}  // namespace bw
