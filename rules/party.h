// The party: its members (`PartyMember`), its monads and its money, and
// the readers of character lines and the party's start file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rules/battler.h"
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

// A party member: a battler the party keeps from battle to battle, with the
// monad it wears, what its growth left to show, and (the leader only) its
// place on the map. A save slot keeps its statistics block, name, character
// number, skills and monad.
class PartyMember : public Battler {
public:
    uint8_t levelUpFlag = 0;
    int32_t replaceIndex = 0;
    int32_t equippedMonad = 0;    // monad id
    std::unique_ptr<MapPose> pose;  // the leader's only
};

struct PartyRecord {
    MonadCatalog monads;
    SkillCatalog* skillLink;  // the skill catalog the readers and stats use
    int32_t battleExp = 0;
    int32_t money = 0;
    uint8_t analysisFlag = 0;
    uint8_t noFurtherEffect = 0;
    // The party members in party order (at most four).
    std::vector<std::unique_ptr<PartyMember>> members;

    explicit PartyRecord(SkillCatalog& skills) : skillLink(&skills) {}
    int count() const { return static_cast<int>(members.size()); }
    // The member at party position k, nullptr outside the party.
    PartyMember* member(int k) {
        return k >= 0 && k < count() ? members[static_cast<size_t>(k)].get() : nullptr;
    }
    const PartyMember* member(int k) const {
        return k >= 0 && k < count() ? members[static_cast<size_t>(k)].get() : nullptr;
    }
    // The first member, nullptr for an empty party.
    PartyMember* leader() { return member(0); }
    const PartyMember* leader() const { return member(0); }
    const SkillCatalog& skills() const { return *skillLink; }
};


// Fills a battler from one character line (21 columns, numbers read as
// decimal fractions): side, name, level, character number, base max HP, HP,
// base max MP, MP, status digits, the five statistics, exp, command, chosen
// entry, skill list file, monad, affinity digits, guard digits. The skill
// list file is read. `where` names the line in messages. An enemy's monad
// column is its own and is not kept (the group file names its drops).
void readBattlerFields(std::span<const std::string> fields, Battler& battler, const std::string& where = {});
// A party member's line: the battler's columns and the monad it wears; for
// a member (side other than 1) the monad is marked equipped and its progress
// brought up to date with the skills.
void readCharacterFields(PartyRecord& party, std::span<const std::string> fields, PartyMember& member,
                         const std::string& where = {});
// The same from a line not yet split.
void readCharacterLine(PartyRecord& party, const std::string& line, PartyMember& member,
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
void recomputeStats(const PartyRecord& party, Battler& battler);
// Battle fields to their start values.
void resetForBattle(Battler& battler);
// HP and MP to their maxima and the bad statuses cleared, for every member.
void fullRecover(PartyRecord& party);
// A member grown by a level or a learned skill: its values recomputed, then
// HP, MP and battle MP to their maxima and the bad statuses cleared.
void restoreAfterGrowth(const PartyRecord& party, Battler& member);

// List helpers.
PartyMember& appendEmptyMember(PartyRecord& party);
// Removes the member at party position k (nothing when out of range). When
// the leader goes, the next member takes over the leader's pose.
void removeMember(PartyRecord& party, int k);
void clearMembers(PartyRecord& party);

}  // namespace bw
