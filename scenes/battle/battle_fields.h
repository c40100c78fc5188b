// The state of the battle in progress that the scene, its command windows
// and its presenters share.
#pragma once

#include "rules/actions.h"

namespace bw {

class Battler;

// Commands of the command menu (menuCommand), and a battler's command
// (command) once chosen: 1 attack, 2 skill, 3 item, 4 guard; 99 has acted.
constexpr int kMenuAttack = 1;
constexpr int kMenuSkill = 2;
constexpr int kMenuItem = 3;
constexpr int kMenuGuard = 4;
constexpr int kMenuEscape = 5;
constexpr int kCommandActed = 99;
// actorIndex at the start of an input round.
constexpr int kActorNone = 99;

struct BattleFields {
    int phase = kPhaseCommandInput;
    int ending = 0;  // 0 fighting, 1 outcome reached and paused, 2 banner shown
    int actorIndex = 0;
    int commandCursor = 0;
    int listCursor = 0;
    int menuCommand = 0;
    int subWindowOpen = 0;
    int targetMode = 0;
    int actedCount = 0;
    bool poisonStepPending = false;
    bool bonusStepPending = false;
    int bgmTrack = 0;
    // The battler being handled; cleared when it leaves the list.
    Battler* current = nullptr;

    // Back to the command menu: no command under way, no list or target
    // window open.
    void closeWindows() {
        menuCommand = 0;
        subWindowOpen = 0;
        targetMode = 0;
    }
};

}  // namespace bw
