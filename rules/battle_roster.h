// The battlers of one battle by list position: the party members in party
// order, then the enemies. The party keeps its members from battle to
// battle; the roster owns the enemies, from the group's reading to the end
// of the battle.
#pragma once

#include <memory>
#include <vector>

#include "rules/battler.h"
#include "rules/party.h"

namespace bw {

class BattleRoster {
public:
    explicit BattleRoster(PartyRecord& party) : party_(&party) {}

    PartyRecord& party() { return *party_; }
    const PartyRecord& party() const { return *party_; }

    // Party members at positions 0 .. memberCount()-1, enemies after them.
    int memberCount() const { return party_->count(); }
    int enemyCount() const { return static_cast<int>(enemies_.size()); }
    int size() const { return memberCount() + enemyCount(); }

    // The battler at a list position, nullptr outside the list.
    Battler* at(int position);
    const Battler* at(int position) const;
    // The enemy at enemy position k (0 = first enemy), nullptr outside.
    Battler* enemy(int k);
    const Battler* enemy(int k) const;
    // List position of a battler, -1 when it is not listed.
    int positionOf(const Battler* battler) const;

    // A new enemy at the end of the list.
    Battler& appendEnemy();
    // Removes the fallen enemies; `current` is cleared when it goes. Returns
    // how many went.
    int removeFallenEnemies(Battler*& current);
    // Every enemy leaves (the battle is over).
    void releaseEnemies() { enemies_.clear(); }

private:
    PartyRecord* party_;
    std::vector<std::unique_ptr<Battler>> enemies_;
};

}  // namespace bw
