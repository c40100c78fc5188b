// The configuration screen: volume, decide keys, story speed and walking
// speed. Shown full-screen by the title and by the party menu; leaving it
// with X writes "SystemFile.dat".
#pragma once

#include "shell/window.h"

namespace bw {

struct SystemFile;
struct SoundList;

class ConfigScreen {
public:
    ConfigScreen();

    // Per frame while shown. `value` is the caller's cursor variable (the
    // value being edited); `callerMode` becomes 0 when the screen is left.
    void input(int& value, int& callerMode);
    // Draws only when (scene 0, mode 3) or (scene 2, mode 6).
    void draw(int value, int currentScene, int callerMode) const;

    int row = 0;  // 0 volume, 1 decide keys, 2 story speed, 3 walking speed
    int cursorStep = 30;
    int cursorOffset = 90;

private:
    MessageWindow window_;
    SystemFile* settings_;
};

// The next configuration frame is the first one on the screen (one flag for
// the whole run, shared by the title's and the menu's screens).
bool& configEntering();

}  // namespace bw
