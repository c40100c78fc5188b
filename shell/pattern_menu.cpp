/*
 * Draws a window of choices and turns key presses into cursor moves, a cancel value or a decision.
 * Vertical and horizontal menus share one helper and differ in the two keys they pass.
 */
#include "shell/pattern_menu.h"

#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"

namespace bw {

PatternMenu::PatternMenu() : settings(&systemFile()) {}

void drawMenu(const PatternMenu& menu, int cursor) {
    drawWindow(menu.windowX, menu.windowY, menu.window, menu.windowColumns, menu.windowRows);
    const unsigned white = pf::makeColor(255, 255, 255);
    for (int i = 0; i < menu.choiceCount && i < static_cast<int>(menu.choices.size()); ++i)
        pf::drawString(menu.choices[i].x, menu.choices[i].y, white, menu.choices[i].text);
    if (cursor >= 0 && cursor < static_cast<int>(menu.choices.size())) {
        const MenuItem& item = menu.choices[cursor];
        pf::drawImageRotated(item.x - 22, item.y + 8, 1.0, 0.0, (*menu.window.skin)[kSkinCursor], true);
    }
}

namespace {
void moveCursor(int& cursor, PatternMenu& menu, int& cancel, int& decided, int nextKey, int previousKey) {
    if (menu.choiceCount != 0) {
        // With 3 choices, next at 2 reaches 3 and wraps to 0; previous at 0 reaches -1 and wraps
        // to 2.
        if (isPressed(nextKey) && ++cursor >= menu.choiceCount) cursor = 0;
        if (isPressed(previousKey) && --cursor < 0) cursor = menu.choiceCount - 1;
    }
    if (isCancel()) {
        cancel = menu.cancelValue;
        // Disarming here makes cancel win over a decide press in the same frame.
        menu.armed = false;
    }
    const bool decide = isDecide(*menu.settings);
    if (decide && menu.armed) {
        decided = cursor + 1;
        menu.armed = false;
    }
    // Arms after a frame without a decide press, so the press that opened a menu does not also
    // choose in it.
    if (!decide) menu.armed = true;
}
}  // namespace

void moveListCursor(int& cursor, PatternMenu& menu, int& cancel, int& decided) {
    moveCursor(cursor, menu, cancel, decided, pf::kKeyDown, pf::kKeyUp);
}

void moveChoiceCursor(int& cursor, PatternMenu& menu, int& cancel, int& decided) {
    moveCursor(cursor, menu, cancel, decided, pf::kKeyRight, pf::kKeyLeft);
}

}  // namespace bw
