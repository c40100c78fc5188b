// The title screen: the title picture, "スタート", "ロード" and "コンフィグ",
// and the title music. "ロード" opens the slot screen, "コンフィグ" the
// configuration screen, "スタート" fades out into the opening story.
#pragma once

#include <string>
#include <vector>

#include "scenes/shared/config_screen.h"
#include "core/pattern_menu.h"
#include "scenes/shared/scene.h"
#include "platform/platform.h"
#include "scenes/shared/slot_screen.h"

namespace bw {

constexpr int kTitleMusic = 7;

class Title : public GameScene {
public:
    enum class Mode { Commands = 0, Starting = 1, Loading = 2, Configuring = 3 };

    explicit Title(GameContext& context);

    Mode mode() const { return mode_; }
    // The cursor of what is shown: the commands, the slots, or the value of
    // the configuration row.
    int cursor() const;
    const SlotScreen& slotScreen() const { return slots_; }

protected:
    void enter() override;
    void update() override;
    FadeLook fadeLook() const override;
    void draw() const override;
    void leave() override;

private:
    pf::OwnedImage picture_;
    PatternMenu commands_;
    SlotScreen slots_;
    ConfigScreen config_;
    Mode mode_ = Mode::Commands;
    int cursor_ = 0;
    bool commandsEnabled_ = true;  // off while "スタート" fades out
};

}  // namespace bw
