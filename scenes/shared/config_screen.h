// The configuration screen: volume, decide keys, story speed and walking
// speed. Shown full-screen by the title and by the party menu; leaving it
// with X writes "SystemFile.dat".
#pragma once

namespace bw {

struct GameContext;

class ConfigScreen {
public:
    enum class Outcome { Open, Closed };

    explicit ConfigScreen(GameContext& ctx) : ctx_(ctx) {}

    // Shows the screen: its first update reads the settings file again.
    void open();
    // One frame of input while shown; Closed once the settings are written.
    Outcome update();
    void draw() const;

    int row() const { return row_; }      // 0 volume, 1 decide keys, 2 story speed, 3 walking speed
    int value() const { return value_; }  // the value of the row, where the cursor stands

private:
    GameContext& ctx_;
    bool entering_ = true;
    int row_ = 0;
    int value_ = 0;
    int cursorStep_ = 30;
    int cursorOffset_ = 90;
};

}  // namespace bw
