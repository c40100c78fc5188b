// Random battles of a map: the encounter rate, the steps walked since the
// last battle and the enemy groups that may appear.
#pragma once

#include <array>
#include <string>

namespace bw {

constexpr int kMaxEncounterGroups = 10;
constexpr int kStepsBeforeEncounters = 20;

struct EncounterTable {
    double rate = 0;       // 0: no random battles
    double steps = 0;      // steps walked since the last battle or map load
    double divisor = 5.0;
    int groupCount = 0;    // group names that may be drawn
    std::array<std::string, kMaxEncounterGroups> groups;

    // No groups, rate and steps 0.
    void clear();
    // An encounter file ("Brasswillow/" + name): the group count, the rate,
    // then one enemy group file per line. "blank" reads nothing; a missing
    // file stops the game. The groups used are min(count, names read, 10);
    // with none of them, or a rate of 0 or less, the map has no encounters.
    void load(const std::string& name);

    // The divisor of one roll: trunc(99 / divisor x rate / (steps x 0.2) + 1);
    // a random number r starts a battle when r mod d is 1.
    int rollDivisor() const;
};

}  // namespace bw
