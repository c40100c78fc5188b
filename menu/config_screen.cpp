/*
 * Runs the settings page: a cursor moves over four rows and left or right changes the value of the
 * current one. Edits go straight into the shared settings record, which is read once on entering
 * and written back only on leaving with X. The input step also leaves the cursor spacing that
 * drawing uses, so it has to run first with the same value.
 */
#include "menu/config_screen.h"

#include "shell/keys.h"
#include "shell/platform/platform.h"
#include "shell/settings.h"
#include "shell/sound_list.h"

namespace bw {

namespace {
// Truncates to a level 0..5: a volume of 200 gives 3.92, so level 3.
int volumeLevel(int volume) { return static_cast<int>(volume / 255.0 * 5); }

// Right increases, Left decreases, both wrapping within 0..top.
int step(int value, int top) {
    // The value moves only when the key is pressed, and both keys together cancel out, even across
    // the wrap.
    if (isPressed(pf::kKeyRight) && ++value > top) value = 0;
    if (isPressed(pf::kKeyLeft) && --value < 0) value = top;
    return value;
}
}  // namespace

// Handed out by reference so the flag can also be set from outside; it starts true so that the
// first visit reads the settings.
bool& configEntering() {
    static bool entering = true;
    return entering;
}

ConfigScreen::ConfigScreen() : settings_(&systemFile()) {}

void ConfigScreen::input(int& value, int& callerMode) {
    SystemFile& s = *settings_;
    if (configEntering()) {
        value = volumeLevel(s.volume);
        readSettings(s);
        configEntering() = false;
    }
    if (isPressed(pf::kKeyDown) && ++row > 3) row = 0;
    if (isPressed(pf::kKeyUp) && --row < 0) row = 3;
    if (row == 0) {
        // The volume is edited as a level 0..5 and heard at once.
        value = step(volumeLevel(s.volume), 5);
        // 51 is 255 / 5, so level 5 gives full volume. Even without a key press an in-between
        // volume settles on its level, 200 becoming 153.
        s.volume = value * 51;
        setListVolume(seList(), s.volume);
        setListVolume(bgmList(), s.volume);
    } else {
        struct Row {
            int32_t SystemFile::*setting;
            int top;
        };
        // Indexed by the cursor row, so the order must match the rows drawn. Entry 0 only fills
        // the place of the volume, handled above; its null member must not be used.
        static const Row rows[4] = {
            {nullptr, 0}, {&SystemFile::decideButton, 2}, {&SystemFile::storySpeed, 5}, {&SystemFile::walkSpeed, 5}};
        value = step(s.*rows[row].setting, rows[row].top);
        s.*rows[row].setting = value;
    }
    // The decide-key choices stand 200 pixels apart, the levels 30.
    cursorStep = row == 1 ? 200 : 30;
    cursorOffset = row == 1 ? 30 : 90;
    if (isPressed(pf::kKeyX)) {
        // Set last, since the row handling above has already stored the edited setting and would
        // overwrite this.
        value = 2;
        configEntering() = true;
        writeSettings(s);
        callerMode = 0;
    }
}

void ConfigScreen::draw(int value, int currentScene, int callerMode) const {
    if (!((currentScene == 0 && callerMode == 3) || (currentScene == 2 && callerMode == 6))) return;
    const SystemFile& s = *settings_;
    const unsigned white = pf::makeColor(255, 255, 255);
    const unsigned grey = pf::makeColor(128, 128, 128);
    drawWindow(0, 0, window_, 40, 30);

    auto levels = [&](int current, int boxTop, int textY) {
        for (int i = 0; i <= 5; ++i) {
            const int x = 74 + 30 * i;
            if (i == current) pf::drawBox(x, boxTop, x + 32, boxTop + 32, grey, true);
            pf::drawText(x + 16, textY, white, "%d", i);
        }
    };

    pf::drawString(30, 30, white, "コンフィグ");
    pf::drawString(30, 60, white, "[音量レベル]");
    pf::drawString(30, 90, white, "小");
    pf::drawString(300, 90, white, "大");
    levels(static_cast<int>(s.volume * 5 / 255), 84, 90);

    pf::drawString(30, 150, white, "[決定ボタン]");
    const char* const decideNames[3] = {"Z、Enter", "Zキーのみ", "Enterキーのみ"};
    for (int j = 0; j < 3; ++j) {
        const int x = 14 + 200 * j;
        if (j == s.decideButton) pf::drawBox(x, 174, x + 132, 206, grey, true);
        pf::drawString(30 + 200 * j, 180, white, decideNames[j]);
    }

    pf::drawString(30, 240, white, "[動画の速さ]");
    pf::drawString(30, 270, white, "遅い");
    pf::drawString(300, 270, white, "速い");
    levels(s.storySpeed, 264, 270);

    pf::drawString(30, 330, white, "[キャラクター移動速さ]");
    pf::drawString(30, 360, white, "遅い");
    pf::drawString(300, 360, white, "速い");
    levels(s.walkSpeed, 354, 360);

    // Level 3 of the volume row puts the cursor at x = 3 * 30 + 90 = 180, the middle of its box
    // (164..196), and at y = 132, just below it.
    pf::drawImageRotated(value * cursorStep + cursorOffset, row * 90 + 132, 1.0, 0.0, (*window_.skin)[kSkinCursorUp],
                         true);
}

}  // namespace bw
