/*
 * Steps the player through four settings and puts each change into the shared settings at once.
 * After opening, the first update() rereads the settings file; each update then moves the row,
 * edits the value of the row under the cursor and works out where the cursor stands. draw() only
 * shows what update() left behind. The changes reach the file when Cancel closes the screen.
 */
#include "scenes/shared/config_screen.h"

#include <algorithm>

#include "core/input.h"
#include "core/pattern_menu.h"
#include "core/settings.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "platform/platform.h"

namespace bw {

namespace {
// Cuts a stored volume down to a level 0..5, rounding towards zero: 153 gives 3, 100 gives 1, and
// it takes the full 255 to give 5.
int volumeLevel(int volume) { return static_cast<int>(std::clamp(volume, 0, 255) / 255.0 * 5); }

constexpr int kRows = 4;
}  // namespace

void ConfigScreen::open() {
    entering_ = true;
    value_ = 0;
}

ConfigScreen::Outcome ConfigScreen::update() {
    SystemFile& s = settings_;
    const Input& input = input_;
    // The file is read before the keys are handled, so a step made in this frame changes the
    // file's value instead of being overwritten by it.
    if (entering_) {
        value_ = volumeLevel(s.volume);
        readSettings(s);
        entering_ = false;
    }
    stepCursor(row_, kRows, input, Button::Down, Button::Up);
    // Right increases, Left decreases, both wrapping within the row's values.
    auto step = [&](int value, int top) {
        value = std::clamp(value, 0, top);
        stepCursor(value, top + 1, input, Button::Right, Button::Left);
        return value;
    };
    if (row_ == 0) {
        // The volume is edited as a level 0..5 and heard at once.
        value_ = step(volumeLevel(s.volume), 5);
        // 51 is 255 / 5, so a level survives the way back through volumeLevel(): 4 is stored as
        // 204 and reads as 4. A volume between two levels drops to the lower one: 100 becomes 51.
        s.volume = value_ * 51;
        se_.setVolume(s.volume);
        bgm_.setVolume(s.volume);
    } else {
        struct Row {
            int32_t SystemFile::*setting;
            int top;
        };
        // Row 0 has no member pointer and must stay with the branch above. top is the highest
        // value allowed, so decideButton takes 0..2.
        static constexpr Row kSettingRows[kRows] = {
            {nullptr, 0}, {&SystemFile::decideButton, 2}, {&SystemFile::storySpeed, 5}, {&SystemFile::walkSpeed, 5}};
        value_ = step(s.*kSettingRows[row_].setting, kSettingRows[row_].top);
        s.*kSettingRows[row_].setting = value_;
    }
    // The decide-key choices stand 200 pixels apart, the levels 30.
    cursorStep_ = row_ == 1 ? 200 : 30;
    // For level 3 the cursor's x is 3 * 30 + 90 = 180, the middle of the box draw() paints from
    // 164 to 196.
    cursorOffset_ = row_ == 1 ? 30 : 90;
    if (input.pressed(Button::Cancel)) {
        value_ = 2;
        entering_ = true;
        writeSettings(s);
        return Outcome::Closed;
    }
    return Outcome::Open;
}

void ConfigScreen::draw() const {
    const SystemFile& s = settings_;
    const unsigned white = pf::makeColor(255, 255, 255);
    const unsigned grey = pf::makeColor(128, 128, 128);
    drawWindow(skin_, 0, 0, 40, 30);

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
    levels(volumeLevel(s.volume), 84, 90);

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

    pf::drawImageRotated(value_ * cursorStep_ + cursorOffset_, row_ * 90 + 132, 1.0, 0.0, skin_[kSkinCursorUp],
                         true);
}

}  // namespace bw
