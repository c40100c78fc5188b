// The configuration screen: volume, decide keys, story speed and walking
// speed. Shown full-screen by the title and by the party menu; leaving it
// with X writes "SystemFile.dat".
#pragma once

namespace bw {

class Input;
class SoundList;
class WindowSkin;
struct SystemFile;

class ConfigScreen {
public:
    enum class Outcome { Open, Closed };

    // The screen changes the settings and sets the volume of both sound lists.
    ConfigScreen(SystemFile& settings, const SoundList& bgm, const SoundList& se, const Input& input,
                 const WindowSkin& skin)
        : settings_(settings), bgm_(bgm), se_(se), input_(input), skin_(skin) {}

    // Shows the screen: its first update reads the settings file again.
    void open();
    // One frame of input while shown; Closed once the settings are written.
    Outcome update();
    void draw() const;

    int row() const { return row_; }      // 0 volume, 1 decide keys, 2 story speed, 3 walking speed
    int value() const { return value_; }  // the value of the row, where the cursor stands

private:
    SystemFile& settings_;
    const SoundList& bgm_;
    const SoundList& se_;
    const Input& input_;
    const WindowSkin& skin_;
    bool entering_ = true;
    int row_ = 0;
    int value_ = 0;
    int cursorStep_ = 30;
    int cursorOffset_ = 90;
};

}  // namespace bw
