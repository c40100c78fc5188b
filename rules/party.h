// Party members, enemies and field walkers share one record, `Character`.
// `PartyRecord` holds the party: its members (followed by the enemies during
// a battle), its monads and its money.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rules/catalog.h"
#include "rules/monad_catalog.h"

namespace bw {

class GrowthTables;

constexpr int kMaxPartyMembers = 4;
// The first skill of a list and at most eight learned ones.
constexpr int kMaxMemberSkills = 9;
constexpr int kCharacterColumns = 21;
constexpr int kCharacterNameBytes = 64;  // 63 + terminator

inline constexpr const char* kPartyStartPath = "data/chara_data.csv";

// Where a figure stands on a map: the centre of its footprint in map pixels,
// its sprite frame 0..11, and its first sprite row (party leader) or sprite
// sheet number (field walkers).
struct MapPose {
    int32_t x = 0;
    int32_t y = 0;
    int32_t frame = 0;
    int32_t row = 0;
    bool operator==(const MapPose&) const = default;
};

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

class Character : public CharacterStats {
public:
    Character() = default;
    Character(Character&&) = default;
    Character& operator=(Character&&) = default;
    virtual ~Character() = default;

    std::string name;             // at most 63 bytes
    int32_t characterNumber = 0;  // 0..4 playable characters, -1 none
    int32_t side = 0;             // 0 party, 1 enemy
    int32_t targetCode = 0;
    int32_t chosenEntry = 0;
    std::vector<int> skills;      // skill row numbers; the first is never forgotten
    int skillCount() const { return static_cast<int>(skills.size()); }
    uint8_t levelUpFlag = 0;
    int32_t replaceIndex = 0;
    int32_t equippedMonad = 0;    // monad id
    uint8_t itemUsed = 0;
    int32_t enemyIndex = 0;
    int32_t spriteWidth = 0;
    int32_t spriteHeight = 0;
    uint8_t defeatShown = 0;
    std::unique_ptr<MapPose> pose;  // the leader's and field walkers' only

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

    // Field walkers.
    int32_t walkMode = 0;
    int32_t walkDirection = 0;
    int32_t lastRandom = 0;
    std::string talkText;  // at most 255 bytes
    int32_t walkerId = 0;
};

struct PartyRecord {
    MonadCatalog monads;
    SkillCatalog* skillLink;  // the skill catalog the readers and stats use
    int32_t battleExp = 0;
    int32_t money = 0;
    uint8_t analysisFlag = 0;
    uint8_t noFurtherEffect = 0;
    // The party members in party order; during a battle the enemies follow.
    std::vector<std::unique_ptr<Character>> members;
    // How many of `members` are party members.
    int memberCount = 0;

    explicit PartyRecord(SkillCatalog& skills) : skillLink(&skills) {}
    // The first member, nullptr for an empty list.
    Character* leader() { return members.empty() ? nullptr : members.front().get(); }
    const Character* leader() const { return members.empty() ? nullptr : members.front().get(); }
    const SkillCatalog& skills() const { return *skillLink; }
};


// Fills a member from one character line (21 columns, numbers read as
// decimal fractions): side, name, level, character number, base max HP, HP,
// base max MP, MP, status digits, the five statistics, exp, command, chosen
// entry, skill list file, equipped monad, affinity digits, guard digits. The
// skill list file is read; for a party member (side other than 1) the monad
// is marked equipped and its progress brought up to date with the skills.
// `where` names the line in messages.
void readCharacterLine(PartyRecord& party, const std::string& line, Character& member,
                       const std::string& where = {});
// The same from a line already split (fields[0] is column 1).
void readCharacterFields(PartyRecord& party, std::span<const std::string> fields, Character& member,
                         const std::string& where = {});
// Skill row numbers from a skill list file ("Brasswillow/" + path, one per
// line). "NULL" gives an empty list. A missing file stops the game.
std::vector<int> readSkillList(const std::string& path);

// Rebuilds the party from "Brasswillow/data/chara_data.csv": member count,
// the leader's x, y and sprite row, a header, then one character line per
// member; every member starts with full HP and MP. A missing file stops the
// game with "file open error!!". At most four members are read.
void readPartyStart(PartyRecord& party);
// Appends one member from a character file (header line, character line)
// and reads its growth table. The HP and MP of the line stay. A missing file
// stops the game. A fifth member is refused (reported, false).
bool addMemberFromFile(const std::string& path, PartyRecord& party, GrowthTables& tables);

// Derived values from the statistics, the battle steps and the learned
// passive skills. HP and MP are left as they are.
void recomputeStats(const PartyRecord& party, Character& member);
// Battle fields to their start values.
void resetForBattle(Character& member);
// HP and MP to their maxima and the bad statuses cleared, for every member.
void fullRecover(PartyRecord& party);
// A member grown by a level or a learned skill: its values recomputed, then
// HP, MP and battle MP to their maxima and the bad statuses cleared.
void restoreAfterGrowth(const PartyRecord& party, Character& member);

// List helpers. None of them changes memberCount except clearMembers.
Character& appendEmptyMember(PartyRecord& party);
// Removes the member at list position k (nothing when out of range). When
// the leader goes, the next member takes over the leader's pose.
void removeMember(PartyRecord& party, int k);
// Removes every member; memberCount becomes 0.
void clearMembers(PartyRecord& party);

}  // namespace bw
