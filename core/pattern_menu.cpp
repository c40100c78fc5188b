/*
 * Moves a menu's cursor, turns key presses into a cancel or a decision, and draws the result. The
 * cursor belongs to the caller, while the armed flag lives in the menu and carries over from frame
 * to frame.
 */
#include "core/pattern_menu.h"

#include "core/input.h"
#include "platform/platform.h"

namespace bw {

void stepCursor(int& cursor, int count, bool next, bool previous) {
    if (count <= 0) return;
    // With both directions in one frame the steps undo each other: of 3 rows, row 2 wraps to 0 and
    // back to 2.
    if (next && ++cursor >= count) cursor = 0;
    if (previous && --cursor < 0) cursor = count - 1;
}

void stepCursor(int& cursor, int count, const Input& input, Button next, Button previous) {
    stepCursor(cursor, count, input.repeated(next), input.repeated(previous));
}

MenuResult PatternMenu::move(int& cursor, const Input& input, bool next, bool previous) {
    MenuResult result;
    stepCursor(cursor, choiceCount, next, previous);
    if (input.pressed(Button::Cancel)) {
        result.cancelled = true;
        // Disarming before the decide test is what lets a cancel win over a decide in the same
        // frame.
        armed = false;
    }
    const bool decide = input.pressed(Button::Decide);
    if (decide && armed) {
        // The cursor has already moved, so a direction and a decide together choose the new row.
        result.decided = cursor;
        armed = false;
    }
    if (!decide) armed = true;
    return result;
}

MenuResult PatternMenu::moveList(int& cursor, const Input& input) {
    return move(cursor, input, input.repeated(Button::Down), input.repeated(Button::Up));
}

MenuResult PatternMenu::moveChoice(int& cursor, const Input& input) {
    return move(cursor, input, input.repeated(Button::Right), input.repeated(Button::Left));
}

void drawMenu(const WindowSkin& skin, const PatternMenu& menu, int cursor) {
    drawWindow(skin, menu.windowX, menu.windowY, menu.windowColumns, menu.windowRows);
    const unsigned white = pf::makeColor(255, 255, 255);
    // The count and the list are separate fields, so the smaller one ends the loop.
    for (int i = 0; i < menu.choiceCount && i < static_cast<int>(menu.choices.size()); ++i)
        pf::drawString(menu.choices[i].x, menu.choices[i].y, white, menu.choices[i].text);
    if (cursor >= 0 && cursor < static_cast<int>(menu.choices.size())) {
        const MenuItem& item = menu.choices[cursor];
        pf::drawImageRotated(item.x - 22, item.y + 8, 1.0, 0.0, skin[kSkinCursor], true);
    }
}

}  // namespace bw
