// The title screen: the title picture, "スタート", "ロード" and "コンフィグ",
// and the title music.
#pragma once

#include <array>
#include <string>

#include "menu/config_screen.h"
#include "shell/scene.h"
#include "shell/window.h"

namespace bw {

struct SystemFile;
struct SoundList;
class SaveSlots;

class Title : public GameScene {
public:
    Title();
    ~Title() override;
    void update(int* currentScene) override;

    struct Command {
        int x;
        int y;
        std::string text;
    };

    int mode() const { return mode_; }
    int cursor() const { return cursor_; }

private:
    bool entered_ = false;
    int picture_ = -1;
    std::array<Command, 3> commands_;
    MessageWindow window_;
    SystemFile* settings_;
    ConfigScreen config_;
    SaveSlots* slots_;
    int fadeMode_ = kFadeBlack;
    SoundList* bgm_;
    int mode_ = 0;  // 0 commands, 1 start, 2 load screen, 3 configuration
    int cursor_ = 0;
    bool commandsEnabled_ = true;
};

constexpr int kTitleMusic = 7;

}  // namespace bw
