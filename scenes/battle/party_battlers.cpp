/*
 * Runs the party's half of a battle: it turns entries of the shared hit table into gradual HP and
 * MP changes, marks members as fallen and draws their panels. prepare must run first, since it
 * clears the hit table, places the members and sizes the animation list. Each frame update reads
 * the shown hit and the tick from the battle clock, builds the steps for a struck member once and
 * then copies the step for that tick into the member, where draw reads it. checkOutcome empties
 * the table when the display ends, and upkeep settles which actions still stand.
 */
#include "scenes/battle/party_battlers.h"

#include <algorithm>

#include "scenes/battle/battle_fields.h"
#include "core/csv.h"
#include "rules/party.h"
#include "core/window.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

namespace {

}  // namespace

CommandIcons::CommandIcons() {
    // The order fixes the indices: draw shows command 1 as entry 0 and command 4 as entry 3.
    const char* const files[kCommandIconCount] = {
        "paint/05skill/skill_01/skill_sword_000.png",   "paint/05skill/skill_02/skill_special_008.png",
        "paint/05skill/skill_02/skill_special_015.png", "paint/05skill/skill_01/skill_guard_000.png",
        "paint/05skill/skill_02/skill_special_017.png",
    };
    for (int i = 0; i < kCommandIconCount; ++i) images_[static_cast<size_t>(i)].reset(pf::loadImage(csv::dataPath(files[i])));
}

// A negative amount is a gain. The limited amount goes back to the caller through the reference.
// With value 50 and amount 80, amount becomes 50 and the steps are 50, 38, 25, 13, 0; with value
// 90, maximum 100 and amount -30 they are 90, 97, 100, 100, 100.
std::array<int, 5> stepValues(int value, int maximum, int& amount) {
    if (value <= amount) amount = value;
    std::array<int, 5> steps{};
    for (int t = 0; t < 5; ++t) {
        const int v = amount == 0 ? value : value - static_cast<int>(amount * 0.25 * t);
        steps[static_cast<size_t>(t)] = std::min(v, maximum);
    }
    return steps;
}

PartyBattlers::PartyBattlers(PartyRecord& party, HitTable& hits, const CommandIcons& icons,
                             const TimeKeeper& battleClock, const MemberPictures& pictures, const WindowSkin& skin)
    : party_(party), hits_(hits), icons_(icons), clock_(battleClock), pictures_(pictures), skin_(skin) {}

void PartyBattlers::prepare() {
    PartyRecord& party = party_;
    party.analysisFlag = 0;
    const int members = party.count();
    for (int i = 0; i < members; ++i) {
        PartyMember& m = *party.members[static_cast<size_t>(i)];
        resetForBattle(m);
        recomputeStats(party, m);
        m.spriteX = 82 + 155 * i;
        m.spriteY = 390;
        m.hpChange = 0;
        m.mpChange = 0;
        m.spriteWidth = 144;
        m.spriteHeight = 160;
        m.side = 0;
        m.chosenEntry = 0;
        m.targetCode = 0;
        if (m.equippedMonad == 26) party.analysisFlag = 1;
    }
    hits_.reset();
    // One fresh entry per member; with lastHit_ at -1 the first hit shown counts as new.
    animations_.assign(static_cast<size_t>(members), Animation{});
    lastHit_ = -1;
}

void PartyBattlers::update() {
    PartyRecord& party = party_;
    const int members = party.count();
    // Keeps one entry per member if the party size has changed, so that k below is a valid index
    // in both lists.
    if (static_cast<int>(animations_.size()) != members) animations_.assign(static_cast<size_t>(members), Animation{});
    const int h = clock_.shownHit;
    const int clock = clock_.clock;
    // A change of hit number drops the old steps, so the next hit starts from the members' current
    // HP and MP. This comes before the range check, so a pause with no hit shown also clears them
    // and the same number can run again.
    if (h != lastHit_) {
        for (Animation& a : animations_) a = Animation{};
        lastHit_ = h;
    }
    if (h < 0 || h >= kMaxHits) return;
    HitSlot& hpSlot = hits_.hp[static_cast<size_t>(h)];
    HitSlot& mpSlot = hits_.mp[static_cast<size_t>(h)];
    HitSlot& caster = hits_.caster;
    for (int k = 0; k < members; ++k) {
        PartyMember& m = *party.members[static_cast<size_t>(k)];
        Animation& a = animations_[static_cast<size_t>(k)];
        // The caster's cost is taken during hit 0 only, so an action with several hits is paid for
        // once.
        const bool isCaster = h == 0 && caster.position == k && caster.amount != 0;
        // hpSet keeps the steps from being built twice: m.hp itself moves with the ticks, so
        // building again would take the amount from an already lowered value.
        if (!a.hpSet && hpSlot.position == k) {
            a.start = clock;
            // The slot's own amount is limited here, so afterwards the table holds no more than
            // the member had.
            a.hp = stepValues(m.hp, m.maxHp, hpSlot.amount);
            a.hpSet = true;
            const bool mpChanges = mpSlot.position == k && mpSlot.amount != 0;
            if (!a.mpSet && (mpChanges || isCaster)) {
                // The caster's cost and a change of its own MP by the same
                // hit run in one buffer.
                int amount = (mpChanges ? mpSlot.amount : 0) + (isCaster ? caster.amount : 0);
                // amount is a local sum, so limiting it leaves both slots unchanged.
                a.mp = stepValues(m.mp, m.maxMp, amount);
                a.mpSet = true;
            }
        }
        // A caster that the hit does not strike still pays; its MP steps then get a start tick of
        // their own.
        if (!a.mpSet && isCaster) {
            if (!a.hpSet) a.start = clock;
            int amount = caster.amount;
            a.mp = stepValues(m.mp, m.maxMp, amount);
            a.mpSet = true;
        }
        const int t = clock - a.start;
        // t picks the step: with start 12, tick 12 writes step 0 (the old value) and tick 16
        // writes step 4 (the final one). Outside 0..4 nothing is written, which also keeps the
        // index inside the arrays.
        if (!m.dead && t >= 0 && t < 5) {
            if (a.hpSet) m.hp = a.hp[static_cast<size_t>(t)];
            if (a.mpSet) m.mp = a.mp[static_cast<size_t>(t)];
        }
        // The sign test matters for a gain on a member at 0 HP: step 0 still writes 0, and without
        // the test the member would fall at once.
        if (!m.dead && m.hp == 0 && hpSlot.amount >= 0) {
            m.dead = 1;
            m.poisoned = 0;
            m.paralysed = 0;
            m.confused = 0;
        }
    }
}

void PartyBattlers::checkOutcome(int phase) {
    const TimeKeeper& tk = clock_;
    // The clock must equal this tick exactly; before and after it the table is left alone.
    if (phase == kPhaseShowingResult && tk.clock == tk.effectLength + 5) hits_.reset();
}

void PartyBattlers::upkeep() {
    PartyRecord& party = party_;
    const int members = party.count();
    for (int k = 0; k < members; ++k) {
        PartyMember& m = *party.members[static_cast<size_t>(k)];
        prepareTurn(m);
        // Runs after prepareTurn, so it judges the action that call left in place.
        if (m.actionKind == kKindStatusStep && !m.paralysed && !m.poisoned) m.actionKind = kKindNone;
    }
}

int PartyBattlers::fallenOrParalysedCount() const {
    const PartyRecord& party = party_;
    int n = 0;
    for (int k = 0; k < party.count(); ++k) {
        const PartyMember& m = *party.members[static_cast<size_t>(k)];
        // A member that is both counts once.
        if (m.dead || m.paralysed) ++n;
    }
    return n;
}

void PartyBattlers::draw(int actorIndex, int phase) const {
    const PartyRecord& party = party_;
    const WindowSkin& skin = skin_;
    const int clock = clock_.clock;
    const unsigned white = pf::makeColor(255, 255, 255);
    const unsigned grey = pf::makeColor(80, 80, 80);
    for (int i = 0; i < party.count(); ++i) {
        const PartyMember& m = *party.members[static_cast<size_t>(i)];
        const int x0 = 20 + 155 * i;
        const bool able = !m.dead && !m.paralysed && !m.confused;
        const bool choosing = i == actorIndex && phase == kPhaseCommandInput;
        // While a result is shown, the actor's panel is raised from tick 3 to tick 11 only.
        const bool acting = i == actorIndex && phase == kPhaseShowingResult && clock >= 3 && clock <= 11 &&
                            m.actionKind != kKindStatusStep;
        // Each part of the panel adds dy, so the whole panel moves up together; a fallen,
        // paralysed or confused member's panel stays down.
        const int dy = able && (choosing || acting) ? -25 : 0;
        drawWindow(skin, x0 - 10, 310 + dy, 9, 10);
        if (m.characterNumber != -1)
            pf::drawImageRotated(x0 + 40, 355 + dy, 0.5, 0.0, pictures_.face(m.characterNumber, kFacePlain), true);
        pf::drawString(x0, 315 + dy, white, m.name);
        pf::drawBox(x0, 390 + dy, x0 + 110, 400 + dy, grey, true);
        pf::drawBox(x0, 390 + dy, x0 + barWidth(m.hp, m.maxHp, 110), 400 + dy, pf::makeColor(0, 255, 0), true);
        pf::drawText(x0, 405 + dy, white, "HP:%d/%d", m.hp, m.maxHp);
        pf::drawBox(x0, 430 + dy, x0 + 110, 440 + dy, grey, true);
        pf::drawBox(x0, 430 + dy, x0 + barWidth(m.mp, m.maxMp, 110), 440 + dy, pf::makeColor(255, 128, 64), true);
        pf::drawText(x0, 445 + dy, white, "MP:%d/%d", m.mp, m.maxMp);
        if (m.command != kCommandActed && !m.dead && m.command >= 1 && m.command <= 4)
            pf::drawImage(x0 + 110, 340 + dy, icons_[m.command - 1], true);
        if (m.dead) pf::drawImage(x0 + 80, 340 + dy, pictures_.badStatusIcon(kBadStatusIconDeath), true);
        int y = 340 + dy;
        // Icons stack upward: three statuses on a panel that is not raised sit at y 340, 315 and
        // 290.
        for (int icon : statusIconsOf(m, false)) {
            pf::drawImage(x0 + 90, y, pictures_.badStatusIcon(icon), true);
            y -= 25;
        }
    }
}

}  // namespace bw
