// A room with a talking character, as the inn and the shop show it: the
// room's picture, the character's standing picture, and the talk box at the
// bottom with the speaker's name and one message.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace bw {

class BattleBackgrounds;
class Input;
class PatternMenu;
class StandingPicture;

class RoomBackdrop {
public:
    // `standingFile` names the character's standing file; `background` is
    // the number of the room's picture in the shared backgrounds. The
    // character stands in the shared standing picture.
    RoomBackdrop(StandingPicture& standing, const BattleBackgrounds& backgrounds, std::string standingFile,
                 int background);
    virtual ~RoomBackdrop() = default;
    RoomBackdrop(const RoomBackdrop&) = delete;
    RoomBackdrop& operator=(const RoomBackdrop&) = delete;

    // On arrival: the character's standing picture is loaded.
    void arrive();
    // On departure: the picture is deleted and the talk box emptied.
    void depart();
    // Every frame: the talk box shows message `messageIndex` (nothing when
    // the room has no such message), lines of at most 25 characters.
    virtual void showText(int messageIndex, int state);
    // The next showText splits its message again (the messages changed).
    void refreshText() { shown_ = -1; }
    // The room, the character and the talk box.
    virtual void draw() const;

    // The room's messages by message index, and the speakers' names.
    std::vector<std::string> messages;
    std::vector<std::string> speakerNames;
    int nameIndex = 0;  // the speaker whose name is shown

    const MessageWindow& talk() const { return window_; }
    const std::string& speaker() const;

protected:
    void drawRoom() const;  // the room's picture and the standing character
    void drawTalk() const;  // the talk box, the name and the message

private:
    StandingPicture& standing_;
    const BattleBackgrounds& backgrounds_;
    std::string standingFile_;
    int background_;
    MessageWindow window_;
    int shown_ = -1;  // message index the window holds, -1 none
};

// The main menu of a room (the inn's and the shop's): Down and Up move the
// cursor, the message follows the choice under the cursor (message cursor +
// 1), and deciding on choice k opens state k + 1. X does nothing here.
// Returns the state to open, or -1.
int updateRoomMainMenu(PatternMenu& menu, int& cursor, int& messageIndex, const Input& input);

// The money window beside a room's main menu: "所持金", the money and "G".
void drawMoneyWindow(const WindowSkin& skin, MessageWindow& window, int money);

}  // namespace bw
