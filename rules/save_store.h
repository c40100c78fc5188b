// The game data's lifecycle: a new game from the initial data files, saving
// into and loading from the three slot files "Slot1.bin" .. "Slot3.bin" in
// the working directory, the play clock, and the reset after the ending or a
// defeat.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/slot_file.h"

namespace bw {

struct GameData;
struct GameState;
struct SystemFile;
class SoundList;

// What the game data's lifecycle works on: the game in play and its
// progress, the settings (written with every save) and the two sound lists
// (their volume follows the settings at a new game and a load). The scenes'
// context turns into one wherever it is handed over.
struct GameSession {
    SystemFile& settings;
    SoundList& bgm;
    SoundList& se;
    GameState& state;
    GameData& data;
};

inline constexpr const char* kFirstMapPath = "data/map/01_laboratory/01_laboratory_06_info.csv";

// "Slot1.bin" for slot 0 ... "Slot3.bin" for slot 2.
std::string slotFileName(int slot);

// The game data of a new game from the initial data files; the field is to
// fade in on the first map.
void setUpNewGame(GameSession ctx);
// Loads slot 0..2 over the game data. False when the slot is missing or its
// file is refused (nothing of it is applied; the reason goes to standard
// error and the log).
bool loadSlot(GameSession ctx, int slot);
// Saves the game into slot 0..2, writing the settings file too; the play
// clock moves on. The file is written beside the slot and renamed over it,
// so a failed save keeps the previous one. False when nothing was saved.
bool saveSlot(GameSession ctx, int slot);
// Empties all game data (after the ending and after a defeat).
void resetGameData(GameSession ctx);

// Adds the wall-clock time since the play clock last started to the play
// time and restarts the clock. A clock set back counts as no time.
void advancePlayClock(GameSession ctx);

// What the slot screen shows of a slot.
struct SlotView {
    bool present = false;   // the file exists
    bool readable = false;  // and it would load
    std::array<int32_t, kSlotSummaryMembers> members{-1, -1, -1, -1};
    PlayTime time;
};
// The three slot files as the slot screen shows them: faces and play time of
// a slot that would load, nothing of one that would not.
std::array<SlotView, kSlotCount> readSlotViews();

}  // namespace bw
