/*
 * Runs a battle from loading the enemy group to handing over the outcome. Each update makes at
 * most one step of the turn, either command input or one action, and then lets the effect, enemy
 * and party presenters play it on a shared clock. The phase in fields_ decides who works: input,
 * action turn, showing a result, or one of the endings. Once the outcome pause is over, settle
 * drives the fade and the scene switch, while afterPicture does the upkeep and closing that must
 * not show in the current frame.
 */
#include "scenes/battle/battle_scene.h"

#include <algorithm>
#include <limits>

#include "core/csv.h"
#include "rules/battle_roster.h"
#include "rules/enemy_group.h"
#include "rules/party.h"
#include "scenes/shared/game_context.h"

namespace bw {

namespace {

// How strongly an enemy under the translucent command window shows through
// it: with the window's own half opacity, three quarters of the picture.
constexpr int kShowThroughOpacity = 128;

// Each column is 16 pixels wide, so callers centre the box themselves: x = 256 with 8 columns
// spans 256 to 384, x = 240 with 10 spans 240 to 400.
void drawOutcomeBanner(const WindowSkin& skin, int x, int columns, const char* text) {
    pf::drawImageStretched(x, 25, x + 16 * columns, 57, skin[kSkinBackground], true);
    drawWindowFrame(skin, x, 25, columns, 2);
    pf::drawString(x + 32, 32, pf::makeColor(255, 255, 255), text);
}

}  // namespace

// Returns an index into the list, or -1 if everybody has acted or skips. Only a strictly higher
// speed replaces the choice, so ties go to the earlier battler: speeds 12, 15, 15 give index 1.
int pickFastest(const std::vector<const Battler*>& battlers) {
    int best = std::numeric_limits<int>::min();
    int chosen = -1;
    for (size_t i = 0; i < battlers.size(); ++i) {
        const Battler& b = *battlers[i];
        if (b.actionKind == kKindNone || b.command == kCommandActed) continue;
        if (chosen < 0 || b.speed > best) {
            best = b.speed;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

Battle::Battle(GameContext& context)
    : GameScene(context),
      roster_(context.data.party),
      party_(context.data.party, action_.partyHits, icons_, context.battleClock, context.memberPictures, context.skin),
      enemy_(roster_, action_.enemyHits, context.battleClock, context.se, context.battleIcons, context.data.inventory),
      effect_(context.data, context.battleClock, context.battleIcons, context.se, context.skin),
      commands_(roster_, icons_, context.data, context.input, context.skin, context.battleIcons,
                context.attributeIcons) {}

// The roster may have dropped the battler since the last pass. The pointer is only compared by
// position, and is cleared before anyone reads through it.
Battler* Battle::validCurrent() {
    if (fields_.current && roster_.positionOf(fields_.current) < 0) fields_.current = nullptr;
    return fields_.current;
}

void Battle::open(const ToBattle& request) {
    ctx.state.setNextFilePath(request.group);
    group_ = ctx.state.nextFilePath;
    story_ = request.story;
    commands_.setNoEscape(story_);
}

void Battle::enter() {
    ctx.battleIcons.load();
    GameState& st = ctx.state;
    PartyRecord& party = ctx.data.party;
    // Request 2 fades the battle in; update waits for the fade to finish before it starts the
    // music.
    if (st.fieldEvent.battleRequest == 2) st.fade.phase = 3;
    fields_ = BattleFields{};
    action_.reset();
    party_.prepare();
    savedAffinity_.clear();
    // Kept in member order, because closeBattle restores the values by index.
    for (int i = 0; i < party.count(); ++i) savedAffinity_.push_back(party.members[static_cast<size_t>(i)]->attributeAffinity);

    const EnemyGroup group = enemy_.loadGroup(group_);
    enemyPictures_ = group.pictures;
    st.backgroundIndex = group.background;
    fields_.bgmTrack = group.music;
    party.battleExp = group.exp;
    prepareGauge(party, ctx.battleClock, gauge_);
    for (int i = 0; i < roster_.size(); ++i) {
        roster_.at(i)->actionKind = kKindNotChosen;
        roster_.at(i)->itemUsed = 0;
    }
    fields_.actorIndex = kActorNone;
    TimeKeeper& tk = ctx.battleClock;
    tk.clock = 0;
    tk.shownHit = -1;
}

void Battle::update() {
    GameState& st = ctx.state;
    if (st.fade.phase == 0 && st.fieldEvent.battleRequest == 2) {
        // Moving on to 3 makes this a one-time step, so the music is not restarted every frame.
        st.fieldEvent.battleRequest = 3;
        ctx.bgm.playLooped(fields_.bgmTrack);
    }
    turnStep();

    // The displays: set up, hits applied, the clock, the outcome checks.
    Battler* actor = roster_.at(fields_.actorIndex);
    // Comes after turnStep, so an action made in this frame starts its display at once, and before
    // the other presenters, so they see the clock already reset.
    effect_.prepare(fields_, actor);
    enemy_.applyHits();
    party_.update();
    effect_.update(fields_.phase);
    effect_.afterClock(fields_.phase);
    enemy_.afterClock();
    enemy_.checkOutcome(fields_.phase);
    party_.checkOutcome(fields_.phase);
    effect_.checkOutcome(fields_, roster_.at(fields_.actorIndex));
}

// Marks every battler as not chosen, which opens a new input round, and clears out used-up items.
void Battle::endRound() {
    removeEmptyItems(ctx.data.inventory);
    fields_.actorIndex = kActorNone;
    fields_.phase = kPhaseCommandInput;
    fields_.actedCount = 0;
    for (int i = 0; i < roster_.size(); ++i) roster_.at(i)->actionKind = kKindNotChosen;
}

void Battle::turnStep() {
    BattleFields& f = fields_;
    if (f.phase == kPhaseDefeat) return;
    const int members = roster_.memberCount();
    int skippedMembers = 0;
    int skippedEnemies = 0;
    if (f.phase == kPhaseCommandInput || f.phase == kPhaseActionTurn) {
        for (int i = 0; i < roster_.size(); ++i) {
            Battler& b = *roster_.at(i);
            // The roster lists the party first: positions below the member count are members, the
            // rest enemies.
            if (b.actionKind == kKindNone) ++(i < members ? skippedMembers : skippedEnemies);
            if (f.phase == kPhaseCommandInput) b.statusTickDone = 0;
        }
    }
    // Round end: everybody has acted or skips, and no extra step is owed.
    if (f.phase == kPhaseActionTurn && f.actedCount + skippedMembers + skippedEnemies == roster_.size() &&
        !f.poisonStepPending && !f.bonusStepPending)
        endRound();
    // An owed poison step or a running display holds the victory back, so the last blow is seen to
    // its end. This test precedes the defeat test, so if both sides are down the party wins.
    if (livingEnemies(roster_) == 0 && !f.poisonStepPending && f.phase != kPhaseShowingResult) {
        f.phase = kPhaseVictory;
        f.actedCount = 0;
        f.actorIndex = kActorNone;
        return;
    }
    if (party_.fallenOrParalysedCount() == members) {
        f.phase = kPhaseDefeat;
        return;
    }
    if (f.phase == kPhaseCommandInput) {
        commands_.step(f);
        if (f.menuCommand == kMenuEscape) {
            // A story battle cannot be fled.
            if (story_) {
                // Dropping the command keeps the phase at input, so the player simply chooses
                // again.
                f.menuCommand = 0;
            } else {
                f.phase = kPhaseEscape;
            }
        }
        return;
    }
    if (f.phase == kPhaseActionTurn) actionPass();
}

int Battle::pickNextActor() const {
    std::vector<const Battler*> battlers;
    for (int i = 0; i < roster_.size(); ++i) battlers.push_back(roster_.at(i));
    return pickFastest(battlers);
}

// Makes one action per call: the fastest battler's own, or an extra step owed by the one that just
// acted. A poisoned battler that also regenerates takes three passes: its action, the poison, then
// the regeneration. No other battler is picked until the owed steps are done or dropped.
void Battle::actionPass() {
    BattleFields& f = fields_;
    Battler* cur = validCurrent();
    // An extra step is owed only by a battler still listed, standing and
    // still under the status.
    if (f.poisonStepPending && (!cur || cur->dead || !cur->poisoned)) f.poisonStepPending = false;
    if (f.bonusStepPending && (!cur || cur->dead || !(cur->regenerates || cur->shiftsAttributes))) f.bonusStepPending = false;

    int kind = kKindNone;
    if (!f.poisonStepPending && !f.bonusStepPending) {
        const int next = pickNextActor();
        if (next < 0) {
            csv::reportDataProblem("battle: nobody can act, though the round is not over; the round ends");
            // Without this the action phase would go on with nobody to pick, and input would not
            // return.
            endRound();
            return;
        }
        cur = roster_.at(next);
        // Marked before the action is performed, so pickFastest passes it over from now on.
        cur->command = kCommandActed;
        f.current = cur;
        kind = cur->actionKind;
        if (kind != kKindStatusStep && cur->poisoned) f.poisonStepPending = true;
        if (cur->regenerates) f.bonusStepPending = true;
        if (cur->shiftsAttributes) {
            // The third counted action owes the shift: the count goes 1, 2, 3 and returns to 0
            // when the shift is made. If the battler also regenerates, regeneration takes the
            // extra step and the count stays at 3.
            if (shiftCounter_ < 3) ++shiftCounter_;
            if (shiftCounter_ >= 3) f.bonusStepPending = true;
        }
    } else if (f.poisonStepPending) {
        // One extra step per pass, the poison first.
        f.poisonStepPending = false;
        kind = kKindStatusStep;
        // Stored on the battler as well as in kind, because the result display reads the battler's
        // actionKind to choose its message.
        cur->actionKind = kKindStatusStep;
        cur->chosenEntry = kPoisonEntry;
        cur->actionAttribute = 7;
        cur->itemUsed = 0;
    } else {
        f.bonusStepPending = false;
        cur->actionAttribute = 7;
        cur->itemUsed = 0;
        if (cur->regenerates) {
            kind = kKindStatusStep;
            cur->actionKind = kKindStatusStep;
            cur->chosenEntry = kRegenerationEntry;
        } else {
            shiftCounter_ = 0;
            kind = kKindChangeAttribute;
            cur->actionKind = kKindChangeAttribute;
            cur->chosenEntry = kAttributeShiftEntry;
            cur->targetCode = kTargetSide;
        }
    }
    // Looked up again for extra steps too, since positions can change when a battler leaves the
    // list.
    f.actorIndex = roster_.positionOf(cur);
    performAction(roster_, kind, f.phase, *cur, action_);
    // Must follow performAction, which fills the hits, and precede the effect's prepare later in
    // the same update.
    effect_.recordAction(action_, *cur);
    // The action itself may have cured the poison; then no step is owed.
    if (f.poisonStepPending && !cur->poisoned) f.poisonStepPending = false;
}

FadeLook Battle::fadeLook() const {
    // In from a white flash; out to white, or to black after a defeat.
    FadeLook look;
    look.in = FadeColour::White;
    look.out = ctx.state.battleOutcome == BattleOutcome::Defeat ? FadeColour::Black : FadeColour::White;
    return look;
}

void Battle::draw() const {
    const GameState& st = ctx.state;
    ctx.backgrounds.draw(st.backgroundIndex);
    const BattleFields& f = fields_;
    enemy_.draw(f.actorIndex, f.phase);
    party_.draw(f.actorIndex, f.phase);
    effect_.draw(f.phase);
    // An enemy under the translucent command window shows through it.
    commands_.drawMenu(f, [this] { enemy_.drawThrough(kShowThroughOpacity); });
    commands_.drawWindows(f);
    effect_.drawResults(f.phase, roster_.at(f.actorIndex));
    // Only 2 shows a banner; during the pause, and after an escape, ending is lower.
    if (f.ending == 2) {
        if (f.phase == kPhaseDefeat) drawOutcomeBanner(ctx.skin, 256, 8, "全滅した");
        if (f.phase == kPhaseVictory) drawOutcomeBanner(ctx.skin, 240, 10, "戦いに勝った");
    }
    drawFade();
}

// Undoes what the battle changed on the members and the rest of the roster, stops the music and
// sets the final ending value. Called from afterPicture, once per battle.
void Battle::closeBattle() {
    PartyRecord& party = ctx.data.party;
    ctx.bgm.stop(fields_.bgmTrack);
    const int members = party.count();
    for (int i = 0; i < members; ++i) {
        Battler& m = *party.members[static_cast<size_t>(i)];
        m.confused = 0;
        m.command = kCommandActed;
        // Items chosen and never used go back; attributes changed in battle
        // return to what the member brought into it.
        commands_.giveBackItem(m);
        // The size check covers a member without a saved value, who keeps the present attributes.
        if (i < static_cast<int>(savedAffinity_.size())) m.attributeAffinity = savedAffinity_[static_cast<size_t>(i)];
    }
    for (int i = 0; i < roster_.size(); ++i) {
        resetForBattle(*roster_.at(i));
        recomputeStats(party, *roster_.at(i));
    }
    // The banner shows from now on; an escape has none and stays paused
    // while the screen fades out.
    fields_.ending = fields_.phase == kPhaseEscape ? 1 : 2;
    if (fields_.phase == kPhaseVictory) {
        ctx.bgm.playOnce(kVictoryMusic);
        // A script may have shown the enemy standing before it started the
        // battle: beaten, it does not stand there again when the field
        // comes back.
        const std::string& standing = ctx.standing.picturePath();
        // An empty path means no standing picture, so it is not searched for.
        if (!standing.empty() && std::find(enemyPictures_.begin(), enemyPictures_.end(), standing) != enemyPictures_.end())
            ctx.standing.clear();
    }
}

// Covers a battle left before settle released the enemies: music, enemies and fields are cleaned
// up here instead.
void Battle::leave() {
    if (roster_.enemyCount() == 0) return;  // the normal way: released already
    ctx.bgm.stop(fields_.bgmTrack);
    enemy_.release();
    fields_ = BattleFields{};
}

// Works in two stages. With no fade running, the decide key, or an escape by itself, records the
// outcome and starts the fade-out; when the fade reaches phase 2, the battle is torn down and the
// next scene requested.
void Battle::settle() {
    BattleFields& f = fields_;
    GameState& st = ctx.state;
    PartyRecord& party = ctx.data.party;
    if (f.ending != 0 && st.fade.phase == 0) {
        // Only a request, carried out after drawing. It is not raised twice: closing moves a
        // victory or defeat on to 2, and an escape starts the fade in this same pass.
        if (f.ending == 1) closeAfterPicture_ = true;
        if (ctx.input.pressed(Button::Decide)) {
            if (f.phase == kPhaseVictory) {
                st.battleOutcome = BattleOutcome::Victory;
                st.fade.phase = 1;
            } else if (f.phase == kPhaseDefeat) {
                st.battleOutcome = BattleOutcome::Defeat;
                st.fade.phase = 1;
            }
        }
        if (f.phase == kPhaseEscape) {
            f.ending = 1;
            // Fleeing forfeits the experience and the pending drops, and does not wait for a key.
            party.battleExp = 0;
            ctx.data.inventory.pendingDropItem = -1;
            party.monads.pendingDrop = "NULL";
            st.battleOutcome = BattleOutcome::Escape;
            st.fade.phase = 1;
        }
    }
    if (f.ending != 0 && st.fade.phase == 2) {
        f.actorIndex = 0;
        f.actedCount = 0;
        f.phase = kPhaseCommandInput;
        f.ending = 0;
        f.closeWindows();
        // Released before the switch, so leave finds no enemies and returns early.
        enemy_.release();
        switchTo(ToBattleEnd{st.battleOutcome});
    }
}

// The round's upkeep and the closing change what the battle shows (fallen
// enemies leave, command marks and statuses clear, the banner comes): the
// frame that makes them still shows the battle as it stood.
void Battle::afterPicture() {
    BattleFields& f = fields_;
    if (f.ending == 0 && f.phase == kPhaseActionTurn) {
        // Cleared only now because drawResults still reads it while the result is showing.
        ctx.data.party.noFurtherEffect = 0;
        enemy_.upkeep(f.current);
        party_.upkeep();
        // Counted afresh from the command marks. Battlers of kind none are left out because
        // turnStep adds them as skipped: with five listed and one skipping, 4 + 1 = 5 ends the
        // round.
        f.actedCount = 0;
        for (int i = 0; i < roster_.size(); ++i)
            if (roster_.at(i)->command == kCommandActed && roster_.at(i)->actionKind != kKindNone) ++f.actedCount;
        f.listCursor = 0;
        f.commandCursor = 0;
    }
    if (closeAfterPicture_) {
        closeAfterPicture_ = false;
        closeBattle();
    }
}

}  // namespace bw
