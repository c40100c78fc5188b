// Saved games: the three slot files "Slot1.bin" .. "Slot3.bin" in the working
// directory, the play clock, the set-up of a new game, the reset of all game
// data, and the slot screen the title (load) and the party menu (save) open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalog/monad_catalog.h"
#include "shell/scene.h"
#include "shell/window.h"
#include "story/slot_file.h"

namespace bw {

inline constexpr const char* kFirstMapPath = "data/map/01_laboratory/01_laboratory_06_info.csv";

class SaveSlots {
public:
    SaveSlots();
    SaveSlots(const SaveSlots&) = delete;
    SaveSlots& operator=(const SaveSlots&) = delete;

    // "Slot1.bin" for slot 0 ... "Slot3.bin" for slot 2.
    static std::string slotFileName(int slot);

    // Saves the game into slot 0..2: the settings file too, the play clock
    // moves on, and the slot's summary follows what was written. The file is
    // written beside the slot and renamed over it, so a failed save keeps
    // the previous one. False when nothing was saved.
    bool saveSlot(int slot);
    // Loads slot 0..2 over the (reset) game data. 1 on success; -1 when the
    // slot is missing or its file is refused (nothing of it is applied; the
    // reason goes to standard error and the log).
    int loadSlot(int slot);
    // The game data of a new game from the initial data files. 1.
    int setUpNewGame();
    // Empties all game data (after the ending and after a defeat).
    void resetGameData();
    // Faces and play times of the three slots for the slot screen.
    void readSlotSummaries();
    // Splits a play time into the slot's hours, minutes and seconds.
    void storePlayTime(int slot, double seconds);

    // The slot screen (story/slot_screen.cpp).
    void slotScreenInput(int& cursor, int& currentScene, int& callerMode, int& callerCursor);
    void slotScreenDraw(int cursor, int currentScene, int callerMode);
    void finishLoad(int& currentScene);

    MessageWindow frameWindow;
    MessageWindow popupWindow;
    std::string mapPath;  // the map path as written to and read from a slot
    const FadeSteps fadeSteps{};  // the slot screen fades out to black
    MonadFileList monadFiles;
    int64_t clockStart = 0;   // wall-clock second the play clock last started
    double playSeconds = 0;   // play time of the current game
    int lastSlot = 0;         // 0..2
    std::array<std::array<int, kSlotSummaryMembers>, kSlotCount> slotMembers;  // -1 none
    std::array<int, kSlotCount> slotHours{};
    std::array<int, kSlotCount> slotMinutes{};
    std::array<int, kSlotCount> slotSeconds{};
    bool popupShown = false;
    bool loadConfirmed = false;

private:
    void commonFirstSteps();
    void commonLastSteps();
    SlotImage captureGame();
    void applyImage(int slot, const SlotImage& image);
};

SaveSlots& saveSlots();

}  // namespace bw
