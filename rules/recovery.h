// The amounts of the effects that help a member, shared by the battle's
// actions and the party menu's use of items and skills, so both always give
// the same numbers. Changes are negative where HP or MP is restored, as the
// battle's hit slots count them.
#pragma once

#include <cstdint>

namespace bw {

class Battler;

// Power 50 restores everything.
constexpr int kFullRestorePower = 50;

// Recovery by the user's magic: all HP at power 50, otherwise
// trunc(magic x 2 x power / 10); a fallen target gets nothing.
int32_t magicRecoveryHp(const Battler& user, int power, const Battler& target);

// Recovery by an item's fixed amount: power 1, 2, 3 restore 50, 200 and all
// HP; 11, 12, 13 the same of MP; 21 all HP and MP; any other power nothing,
// and a fallen target nothing.
struct RestoreAmounts {
    int32_t hp = 0;
    int32_t mp = 0;
    int kind = -1;  // what the power restores: 0 HP, 1 MP, 2 both, -1 nothing
};
RestoreAmounts itemRecovery(int power, const Battler& target);

// The HP a fallen member rises with: all at power 50, half otherwise.
int32_t revivalHp(int power, const Battler& target);

// The byte of bad status s: 0 death, 1 poison, 2 paralysis, 3 confusion;
// nullptr for any other number.
uint8_t* badStatusByte(Battler& member, int status);

}  // namespace bw
