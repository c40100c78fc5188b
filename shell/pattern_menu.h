// The base of every window with selectable choices: a message window, the
// window's place and size, the choices, and the rule that keeps one press of
// the decide key from being used twice.
#pragma once

#include <string>
#include <vector>

#include "shell/window.h"

namespace bw {

struct SystemFile;

struct MenuItem {
    int x = 0;
    int y = 0;
    std::string text;  // at most 127 bytes
};

class PatternMenu {
public:
    PatternMenu();
    virtual ~PatternMenu() = default;

    SystemFile* settings;
    MessageWindow window;
    int choiceX = 0, choiceY = 0, choiceSpacing = 0;
    int choiceCount = 0;
    int cancelValue = 1;
    int windowX = 0, windowColumns = 0, windowY = 0, windowRows = 0;
    bool armed = false;
    std::vector<MenuItem> choices;
};

void drawMenu(const PatternMenu& menu, int cursor);
// Vertical lists: Down / Up move with wrap-around. The caller zeroes both
// results first; cancel != 0 means cancelled, decided k >= 1 means choice k-1.
void moveListCursor(int& cursor, PatternMenu& menu, int& cancel, int& decided);
// Horizontal choices: Right / Left.
void moveChoiceCursor(int& cursor, PatternMenu& menu, int& cancel, int& decided);

}  // namespace bw
