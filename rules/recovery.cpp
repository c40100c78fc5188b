/*
 * Computes how much HP or MP an effect gives back, without changing the target; the caller applies
 * the signed result. Living and fallen targets are handled by separate functions, since ordinary
 * recovery gives a fallen one nothing.
 */
#include "rules/recovery.h"

#include <algorithm>
#include <limits>

#include "rules/party.h"

namespace bw {

namespace {
int32_t clampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t magicRecoveryHp(const Battler& user, int power, const Battler& target) {
    if (target.dead) return 0;
    if (power == kFullRestorePower) return -target.maxHp;
    // The 64-bit product avoids overflow before the clamp, and the division cuts toward zero:
    // magic 7 at power 3 gives -42 / 10 = -4.
    return clampToInt(static_cast<int64_t>(user.magic) * -2 * power / 10);
}

RestoreAmounts itemRecovery(int power, const Battler& target) {
    if (target.dead) return {};
    switch (power) {
        case 1: return {-50, 0, 0};
        case 2: return {-200, 0, 0};
        case 3: return {-target.maxHp, 0, 0};
        case 11: return {0, -50, 1};
        case 12: return {0, -200, 1};
        case 13: return {0, -target.maxMp, 1};
        case 21: return {-target.maxHp, -target.maxMp, 2};
        default: return {};
    }
}

int32_t revivalHp(int power, const Battler& target) {
    // The cast cuts toward zero, so a maximum of 75 gives -37.
    return power == kFullRestorePower ? -target.maxHp : static_cast<int32_t>(target.maxHp * -0.5);
}

uint8_t* badStatusByte(Battler& member, int status) {
    switch (status) {
        case 0: return &member.dead;
        case 1: return &member.poisoned;
        case 2: return &member.paralysed;
        case 3: return &member.confused;
        default: return nullptr;
    }
}

}  // namespace bw
