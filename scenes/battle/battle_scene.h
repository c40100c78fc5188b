// The battle: one turn-based fight between the party and a group of
// enemies. Each round every member chooses a command, then every battler
// acts in order of speed, each result shown by the effect presenter; the
// battle ends in victory, defeat or escape and hands over to the
// after-battle scene.
#pragma once

#include <array>
#include <string>
#include <cstdint>
#include <vector>

#include "rules/actions.h"
#include "rules/battle_roster.h"
#include "scenes/battle/battle_effect.h"
#include "scenes/battle/battle_fields.h"
#include "scenes/battle/command_input.h"
#include "scenes/battle/party_battlers.h"
#include "scenes/battle/after_battle.h"
#include "scenes/battle/enemy.h"
#include "scenes/shared/scene.h"

namespace bw {

class Battle : public GameScene {
public:
    explicit Battle(GameContext& context);

    const BattleFields& fields() const { return fields_; }
    const ActionRecord& lastAction() const { return action_; }
    const BattleEffect& effect() const { return effect_; }
    const Enemy& enemies() const { return enemy_; }
    // Every battler by list position: the members, then the enemies.
    const BattleRoster& roster() const { return roster_; }
    BattleRoster& roster() { return roster_; }
    // Turns of attribute-shifting enemies since the last shift (kept from
    // battle to battle).
    int shiftCounter() const { return shiftCounter_; }
    // The battle to fight when the scene is entered next. The game state
    // records its enemy group.
    void open(const ToBattle& request);

protected:
    void enter() override;
    void update() override;
    FadeLook fadeLook() const override;
    void settle() override;
    void draw() const override;
    void afterPicture() override;
    // Left before its end (the replay driver, tests): the enemies go.
    void leave() override;

private:
    void turnStep();
    void actionPass();
    void endRound();
    // The battler that acts next: the fastest that may still act this round,
    // the earlier in the list on a tie; -1 when nobody may.
    int pickNextActor() const;
    // The battler being handled, when it is still in the list.
    Battler* validCurrent();
    // The battle is decided and its pause is over: music, statuses and the
    // party's battle changes are put back.
    void closeBattle();
    // The pause ended in this frame: the battle closes once it is drawn.
    bool closeAfterPicture_ = false;

    BattleRoster roster_;
    CommandIcons icons_;
    ActionRecord action_;
    PartyBattlers party_;
    Enemy enemy_;
    BattleEffect effect_;
    CommandInput commands_;
    ExpGaugeRecord gauge_;
    BattleFields fields_;
    int shiftCounter_ = 0;
    std::string group_;  // the enemy group's file
    bool story_ = false;  // a story's battle: no escape
    // Every member's attribute affinities as the battle found them.
    std::vector<std::array<int32_t, 8>> savedAffinity_;
    // The pictures of the enemies that took part.
    std::array<std::string, kMaxEnemies> enemyPictures_;
};

// Chooses who acts next among `battlers`: the highest speed of those whose
// actionKind is not 3 and whose command is not 99; ties go to the earlier
// position. -1 when there is none.
int pickFastest(const std::vector<const Battler*>& battlers);

}  // namespace bw
