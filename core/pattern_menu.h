// The base of every window with selectable choices: a message window, the
// window's place and size, the choices, and the rule that keeps one press of
// the decide key from being used twice.
#pragma once

#include <string>
#include <vector>

#include "core/input.h"
#include "core/window.h"

namespace bw {

struct MenuItem {
    int x = 0;
    int y = 0;
    std::string text;  // at most 127 bytes
};

// What one frame of a menu's input came to. Cancel and decide are separate;
// a cancel in the same frame as a decide wins (the decide is not taken).
struct MenuResult {
    bool cancelled = false;
    int decided = -1;  // the choice decided in this frame, -1 none
    bool hasDecision() const { return decided >= 0; }
};

// Moves a cursor over `count` rows: next wraps from the last row to the
// first, previous from the first to the last. Nothing happens with no rows.
void stepCursor(int& cursor, int count, bool next, bool previous);
// The same with two direction buttons as the player works them: a button
// moves the cursor when pressed and again while held, as cursor keys repeat
// (Input::repeated).
void stepCursor(int& cursor, int count, const Input& input, Button next, Button previous);

class PatternMenu {
public:
    virtual ~PatternMenu() = default;

    // Vertical lists: Down / Up move with wrap-around, and repeat while held.
    MenuResult moveList(int& cursor, const Input& input);
    // Horizontal choices ("はい" / "いいえ"): Right / Left.
    MenuResult moveChoice(int& cursor, const Input& input);

    MessageWindow window;
    int choiceX = 0, choiceY = 0, choiceSpacing = 0;
    int choiceCount = 0;
    int windowX = 0, windowColumns = 0, windowY = 0, windowRows = 0;
    // A decide press counts only while armed: a menu opened disarmed ignores
    // a press made in the frame it opened, and after a choice or a cancel the
    // next press counts only after a frame without one.
    bool armed = false;
    std::vector<MenuItem> choices;

private:
    MenuResult move(int& cursor, const Input& input, bool next, bool previous);
};

// The window, the choices' texts in white and the cursor left of the choice
// at `cursor`.
void drawMenu(const WindowSkin& skin, const PatternMenu& menu, int cursor);

}  // namespace bw
