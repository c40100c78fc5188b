/*
 * Maps list positions to battlers and back, with the party first and the enemies after it. With 3
 * members, position 4 is enemy 1. Removing an enemy, or a change in the party's count, shifts the
 * positions behind it, so a position kept across either must be looked up again.
 */
#include "rules/battle_roster.h"

namespace bw {

Battler* BattleRoster::at(int position) {
    if (position < 0) return nullptr;
    if (position < memberCount()) return party_->member(position);
    return enemy(position - memberCount());
}

const Battler* BattleRoster::at(int position) const {
    return const_cast<BattleRoster*>(this)->at(position);
}

Battler* BattleRoster::enemy(int k) {
    return k >= 0 && k < enemyCount() ? enemies_[static_cast<size_t>(k)].get() : nullptr;
}

const Battler* BattleRoster::enemy(int k) const { return const_cast<BattleRoster*>(this)->enemy(k); }

int BattleRoster::positionOf(const Battler* battler) const {
    for (int i = 0; i < size(); ++i)
        if (at(i) == battler) return i;
    return -1;
}

Battler& BattleRoster::appendEnemy() {
    // Each enemy has its own allocation, so references stay valid while the vector grows.
    enemies_.push_back(std::make_unique<Battler>());
    return *enemies_.back();
}

int BattleRoster::removeFallenEnemies(Battler*& current) {
    int removed = 0;
    for (size_t i = 0; i < enemies_.size();) {
        if (enemies_[i]->dead) {
            // Must come before the erase, which destroys the battler.
            if (current == enemies_[i].get()) current = nullptr;
            enemies_.erase(enemies_.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

}  // namespace bw
