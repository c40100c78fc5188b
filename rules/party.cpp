/*
 * Turns character lines from data files into party members and keeps their derived numbers in step
 * with their skills. A line passes through readBattlerFields for the raw columns,
 * readCharacterFields for the monad, then recomputeStats, which works out the maxima and battle
 * values from the base ones. That last step looks skills up in the catalog linked to the party, so
 * the catalog has to be loaded before members are read. The functions share the PartyRecord, whose
 * first member is the leader and carries the map pose.
 */
#include "rules/party.h"

#include <algorithm>
#include <cstdlib>

#include "core/csv.h"
#include "rules/growth.h"
#include "core/fatal.h"

namespace bw {

namespace {

// Digit k (0 = ones) of a decimal number, ignoring its sign.
int32_t decimalDigit(int32_t number, int k) {
    // Widening to 64 bits first lets even the lowest int32_t lose its sign without overflow. For
    // -120 and k = 1 the value goes 120, 12, and the digit is 2.
    int64_t value = std::llabs(static_cast<int64_t>(number));
    for (int i = 0; i < k; ++i) value /= 10;
    return static_cast<int32_t>(value % 10);
}

// Column numbers count from 1 while csv::fieldAt counts from 0: column(fields, 3) reads field 2.
// Direct fieldAt calls below use the 0-based index.
int32_t column(std::span<const std::string> fields, size_t columnNumber) {
    return csv::toTruncated(csv::fieldAt(fields, columnNumber - 1));
}

// A party member keeps the first skill and at most eight learned ones.
void keepPartySkillLimit(PartyMember& member, const std::string& where) {
    if (member.skillCount() <= kMaxMemberSkills) return;
    csv::reportDataProblem(where + ": " + std::to_string(member.skillCount()) + " skills, a member keeps " +
                           std::to_string(kMaxMemberSkills) + "; the rest are dropped");
    // Shrinking cuts from the back, so the first nine skills stay in their order. Callers do this
    // before recomputeStats, so that dropped skills give no bonus.
    member.skills.resize(kMaxMemberSkills);
}

}  // namespace


std::vector<int> readSkillList(const std::string& path) {
    std::vector<int> skills;
    if (csv::isNull(path)) return skills;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox("スキルのファイルがありません", file.path());
    std::vector<std::string> fields;
    while (file.readRecord(fields)) skills.push_back(csv::toInt(fields[0]));
    return skills;
}

void readBattlerFields(std::span<const std::string> fields, Battler& member, const std::string& where) {
    // A short line is reported but still read. If the HP column is among the missing ones, HP
    // becomes 0 and the battler counts as dead below.
    if (fields.size() < static_cast<size_t>(kCharacterColumns)) {
        csv::reportDataProblem((where.empty() ? std::string("character line") : where) + ": " +
                               std::to_string(kCharacterColumns) + " columns expected, " +
                               std::to_string(fields.size()) +
                               " found; missing numbers read as 0 and a missing skill list as none");
    }
    member.side = column(fields, 1);
    member.name = csv::capText(csv::fieldAt(fields, 1), kCharacterNameBytes - 1);
    member.level = column(fields, 3);
    member.characterNumber = column(fields, 4);
    member.baseMaxHp = column(fields, 5);
    member.hp = column(fields, 6);
    member.baseMaxMp = column(fields, 7);
    member.mp = column(fields, 8);
    // One number packs three flags, and just a digit of exactly 1 sets its flag. 101 means
    // confused (ones) and poisoned (hundreds) but not paralysed (tens).
    const int32_t statusDigits = column(fields, 9);
    member.confused = decimalDigit(statusDigits, 0) == 1 ? 1 : 0;
    member.paralysed = decimalDigit(statusDigits, 1) == 1 ? 1 : 0;
    member.poisoned = decimalDigit(statusDigits, 2) == 1 ? 1 : 0;
    // Death has no digit of its own; it follows from the HP read above, so this must come after
    // column 6.
    member.dead = member.hp == 0 ? 1 : 0;
    member.strength = column(fields, 10);
    member.vitality = column(fields, 11);
    member.magic = column(fields, 12);
    member.speed = column(fields, 13);
    member.luck = column(fields, 14);
    member.exp = column(fields, 15);
    member.command = column(fields, 16);
    member.chosenEntry = column(fields, 17);

    // Index 17 is column 18. An empty field becomes "NULL", for which readSkillList returns an
    // empty list instead of trying to open a file.
    const std::string& skillList = csv::fieldAt(fields, 17);
    member.skills = readSkillList(skillList.empty() ? std::string("NULL") : skillList);

    // The ones digit belongs to attribute 0, the tens digit to attribute 1, and so on. A value of
    // 20 gives attribute 1 the affinity 2 and the other seven 0.
    const int32_t affinityDigits = column(fields, 20);
    for (int k = 0; k < 8; ++k) member.attributeAffinity[static_cast<size_t>(k)] = decimalDigit(affinityDigits, k);
    const int32_t guardDigits = column(fields, 21);
    for (int k = 0; k < 4; ++k) member.statusGuard[static_cast<size_t>(k)] = decimalDigit(guardDigits, k);
}

void readCharacterFields(PartyRecord& party, std::span<const std::string> fields, PartyMember& member,
                         const std::string& where) {
    // The battler's columns come first because the monad sync below walks member.skills, which
    // this call fills.
    readBattlerFields(fields, member, where);
    member.equippedMonad = column(fields, 19);
    // A line of side 1 is an enemy's: the party's monads are left alone.
    if (member.side != 1) {
        party.monads.setEquipped(member.equippedMonad, true);
        syncMonadWithSkills(party.monads, member.equippedMonad, member.skills);
    }
}

void readCharacterLine(PartyRecord& party, const std::string& line, PartyMember& member,
                       const std::string& where) {
    const std::vector<std::string> fields = csv::splitFields(line);
    readCharacterFields(party, fields, member, where);
}

void readPartyStart(PartyRecord& party) {
    clearMembers(party);
    csv::DataFile file(csv::dataPath(kPartyStartPath));
    if (!file.isOpen()) fatalFileOpenConsole(file.path());

    std::vector<std::string> fields;
    file.readFields(fields);
    int32_t count = csv::toTruncated(csv::fieldAt(fields, 0));
    if (count < 1) {
        // A game with nobody in the party could never be played or saved.
        csv::reportDataProblem(file.where() + ": no valid number of party members");
        fatalFileOpenConsole(file.path());
    }
    if (count > kMaxPartyMembers) {
        csv::reportDataProblem(file.where() + ": " + std::to_string(count) + " members, the party holds at most " +
                               std::to_string(kMaxPartyMembers));
        // Too many members is not fatal: the count is cut, and the lines after the fourth member's
        // are never reached.
        count = kMaxPartyMembers;
    }
    // All members exist before their lines are read. If the file ends early, the remaining ones
    // keep their default values and the party count stays as announced.
    for (int i = 0; i < count; ++i) appendEmptyMember(party);

    MapPose pose;
    if (PartyMember* leader = party.leader()) leader->pose = std::make_unique<MapPose>();
    MapPose* leaderPose = party.leader() ? party.leader()->pose.get() : &pose;
    if (!file.readFields(fields)) return;
    leaderPose->x = csv::toTruncated(csv::fieldAt(fields, 0));
    if (!file.readFields(fields)) return;
    leaderPose->y = csv::toTruncated(csv::fieldAt(fields, 0));
    if (!file.readFields(fields)) return;
    leaderPose->row = csv::toTruncated(csv::fieldAt(fields, 0));
    // Row 2 gives frame 3 * 2 + 1 = 7; rows 0 to 3 give 1, 4, 7 and 10, all inside the frame range
    // 0..11.
    leaderPose->frame = csv::truncToInt(3.0 * leaderPose->row + 1.0);
    std::string header;
    // The header line is consumed here, otherwise it would be parsed as the first member.
    file.readLine(header);

    for (int i = 0; i < party.count() && file.readRecord(fields); ++i) {
        PartyMember& member = *party.members[static_cast<size_t>(i)];
        readCharacterFields(party, fields, member, file.where());
        keepPartySkillLimit(member, file.where());
        // The battle steps and actionKind feed into recomputeStats, so they are cleared before it
        // runs. HP and MP are filled afterwards, once the maxima exist.
        resetForBattle(member);
        recomputeStats(party, member);
        member.hp = member.maxHp;
        member.mp = member.maxMp;
    }
}

bool addMemberFromFile(const std::string& path, PartyRecord& party, GrowthTables& tables) {
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox("キャラクターのファイルがありません", file.path());
    // The file is opened before this test, so a missing file stops the game even when the party is
    // full.
    if (party.count() >= kMaxPartyMembers) {
        csv::reportDataProblem(file.path() + ": the party already has " + std::to_string(party.count()) +
                               " members; nobody joins");
        return false;
    }
    PartyMember& member = appendEmptyMember(party);
    // A count of 1 after appending means the newcomer is the leader, the one member that needs a
    // pose.
    if (party.count() == 1) member.pose = std::make_unique<MapPose>();

    std::string header;
    file.readLine(header);
    std::vector<std::string> fields;
    if (file.readRecord(fields)) {
        readCharacterFields(party, fields, member, file.where());
        keepPartySkillLimit(member, file.where());
        recomputeStats(party, member);
    }
    file.close();
    // The table is chosen by character number, so it can be read only after the character line has
    // set it.
    readGrowthTable(member.characterNumber, tables);
    return true;
}

// Sums the passive skills into multipliers, then rebuilds each derived value from the base
// statistics, so calling it again does not stack bonuses. Affinities and status guards differ:
// they are written into the member's own arrays and are not undone here when a skill goes away.
void recomputeStats(const PartyRecord& party, Battler& member) {
    double mHp = 1.0, mMp = 1.0, mAtk = 1.0, mDef = 1.0, mMag = 1.0, mAcc = 1.0, mEva = 1.0;
    const SkillCatalog& catalog = party.skills();
    for (int row : member.skills) {
        const CatalogEntry* skill = catalog.entryAt(row);
        // A row number outside the catalog is skipped and gives nothing.
        if (!skill) continue;
        const int32_t p = skill->power;
        const bool attributeIndex = p >= 0 && p < 8;
        // Stays null when the power is not an attribute number 0..7, which makes the affinity
        // cases below do nothing.
        int32_t* affinity = attributeIndex ? &member.attributeAffinity[static_cast<size_t>(p)] : nullptr;
        switch (skill->actionKind) {
            // Bonuses add up and do not compound: powers 2 and 3 of the same kind give 1.0 + 0.2 +
            // 0.3 = 1.5.
            case 20: mHp += 0.1 * p; break;
            case 21: mMp += 0.1 * p; break;
            case 22: mAtk += 0.1 * p; break;
            case 23: mDef += 0.1 * p; break;
            case 30: mMag += 0.1 * p; break;
            case 31: mAcc += 0.1 * p; break;
            case 32: mEva += 0.1 * p; break;
            case 11:
                // Among affinities 1 to 4 the lower number wins. Each case yields to the lower
                // ones already set, so the order of the skills does not matter.
                if (affinity) *affinity = 1;
                break;
            case 12:
                if (affinity && *affinity != 1) *affinity = 2;
                break;
            case 13:
                if (affinity && *affinity != 1 && *affinity != 2) *affinity = 3;
                break;
            case 16:
                if (affinity && *affinity != 1 && *affinity != 2 && *affinity != 3) *affinity = 4;
                break;
            case 24:
                // Power 99 raises all four guards at once; 0 to 3 raise a single one, and other
                // powers are ignored.
                if (p == 99) {
                    member.statusGuard.fill(2);
                } else if (p >= 0 && p < 4) {
                    member.statusGuard[static_cast<size_t>(p)] = 2;
                }
                break;
            default: break;
        }
    }
    using csv::truncToInt;
    // Each step is worth a fifth: step 2 gives 1.4, step -1 gives 0.8.
    const double a = 1.0 + 0.2 * member.attackStep;
    const double d = 1.0 + 0.2 * member.defenceStep;
    const double s = 1.0 + 0.2 * member.speedStep;
    member.maxHp = truncToInt(member.baseMaxHp * mHp);
    member.maxMp = truncToInt(member.baseMaxMp * mMp);
    // Truncating after each factor affects the result. Strength 6 with multiplier 1.1 and step 1
    // gives 19.8, cut to 19, then 22.8, cut to 22; a single truncation would give 23.
    member.attack = truncToInt(truncToInt(3.0 * member.strength * mAtk) * a);
    member.magicAttack = truncToInt(truncToInt(3.0 * member.magic * mMag) * a);
    member.defence = truncToInt(truncToInt(member.vitality * mDef) * d);
    // Magic defence starts from magic but shares the defence multiplier and step with physical
    // defence.
    member.magicDefence = truncToInt(truncToInt(member.magic * mDef) * d);
    // With speed 10 and luck 12 the base accuracy is 2 + 227 + 1 = 230 and the base evasion 10 +
    // 12 + 57 = 79. The speed step scales both.
    member.accuracy = truncToInt(truncToInt((member.speed / 5.0 + 227.0 + member.luck / 12.0) * mAcc) * s);
    member.evasion = truncToInt(truncToInt((static_cast<double>(member.speed) + member.luck + 57.0) * mEva) * s);
    // The doubling cannot build up over repeated calls, because both values were just rebuilt. The
    // saturating add keeps large values from overflowing.
    if (member.actionKind == 5) {
        member.defence = csv::saturatingAdd(member.defence, member.defence);
        member.magicDefence = csv::saturatingAdd(member.magicDefence, member.magicDefence);
    }
}

void resetForBattle(Battler& member) {
    member.battleMp = member.mp;
    member.actionPower = -1;
    member.actionSecondary = -1;
    member.command = 99;
    member.actionKind = 0;
    member.actionMpCost = 0;
    member.actionAttribute = 0;
    member.resultKind = 0;
    member.guarding = 0;
    member.deathGuard = 0;
    member.magicReflect = 0;
    member.skipNextTurn = 0;
    member.statusTickDone = 0;
    // Both traits hang on an exact match with the name, so changing the spelling in the data turns
    // them off.
    member.regenerates = member.name == "シュブ＝ニグラス" ? 1 : 0;
    member.shiftsAttributes = member.name == "ニャルラトホテプ" ? 1 : 0;
    member.targetCode = 0;
    // Clearing the steps does not rebuild attack, defence and the rest; they keep their old values
    // until recomputeStats runs.
    member.attackStep = 0;
    member.defenceStep = 0;
    member.speedStep = 0;
}

namespace {

void healFully(Battler& member) {
    member.hp = member.maxHp;
    member.mp = member.maxMp;
    member.dead = 0;
    member.poisoned = 0;
    member.paralysed = 0;
    member.confused = 0;
}

}  // namespace

void fullRecover(PartyRecord& party) {
    for (auto& member : party.members) healFully(*member);
}

void restoreAfterGrowth(const PartyRecord& party, Battler& member) {
    // Healing copies the stored maxima, so they have to be recomputed first or the member would be
    // filled to the old ones.
    recomputeStats(party, member);
    healFully(member);
    member.battleMp = member.maxMp;
}

PartyMember& appendEmptyMember(PartyRecord& party) {
    party.members.push_back(std::make_unique<PartyMember>());
    // Members live on the heap, so this reference survives growth of the vector and ends when the
    // member is removed.
    return *party.members.back();
}

void removeMember(PartyRecord& party, int k) {
    if (k < 0 || k >= static_cast<int>(party.members.size())) return;
    std::unique_ptr<MapPose> leaderPose;
    // The pose is taken out before the erase, which destroys the member together with anything it
    // still owns.
    if (k == 0) leaderPose = std::move(party.members.front()->pose);
    party.members.erase(party.members.begin() + k);
    // A successor that already has a pose keeps it, and when nobody is left the old pose is
    // discarded.
    if (leaderPose && !party.members.empty() && !party.members.front()->pose) {
        party.members.front()->pose = std::move(leaderPose);
    }
}

void clearMembers(PartyRecord& party) {
    party.members.clear();
}

}  // namespace bw
