// After a won battle (and after an escape) the after-battle scene grants the
// spoils, runs the experience gauge (the award fills every member's bar in
// steps while levels are gained), takes each member through the
// skill-learning dialogs, shows the spoils and returns to the field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/battle/skill_dialogs.h"
#include "scenes/shared/scene_request.h"
#include "scenes/shared/screen_fade.h"

namespace bw {

class BattleBackgrounds;
class GrowthTables;
class MemberPictures;
class PartyMember;
class SoundList;
struct GameData;
struct GameState;
struct PartyRecord;
struct TimeKeeper;

constexpr int kVictoryMusic = 24;

// The experience of every party member at the five steps of the gauge.
struct ExpGaugeRecord {
    std::vector<std::array<int32_t, 5>> expSteps;  // per member, list order
    int gaugeStep = 0;                             // 0..10
};

// Clears every member's level-up flag and fills the steps from the award
// (PartyRecord battleExp): a fallen member's experience stays, the others'
// grows in quarters of the award. The display clock is set for the gauge.
void prepareGauge(PartyRecord& party, TimeKeeper& clock, ExpGaugeRecord& gauge);
// One frame of the gauge: the bars stand still for five steps, then grow in
// quarters of the award over the next five. False once it has ended.
bool runGaugeStep(PartyRecord& party, TimeKeeper& clock, ExpGaugeRecord& gauge);

// Width in pixels (0..200) of a member's experience bar: how far its
// experience stands between the thresholds of the level before and its level.
int expBarWidth(const PartyMember& member);

struct Spoils {
    std::string itemText = "なし";
    std::string monadText = "なし";
};
// The dropped item (unless the party already holds 99 of it, or it is not
// in the catalog) and the dropped monad (unless it is owned already).
Spoils grantSpoils(GameData& data);

// One handler of the after-battle scene, chosen by how the battle ended.
class AfterBattleHandler {
public:
    virtual ~AfterBattleHandler() = default;
    // First thing every frame.
    virtual void enterStep() = 0;
    // Input; returns where to go once the handler is done.
    virtual std::optional<SceneRequest> inputStep() = 0;
    // How the shared fade shows.
    virtual FadeLook fadeLook() const = 0;
    // The picture, ending with the shared fade's box.
    virtual void drawStep(const ScreenFade& fade) const = 0;
};

// State 1: the experience bars.
class ExpGauge : public SkillDialog {
public:
    // The gauge runs on the battle's clock; levels are gained by the growth
    // tables.
    ExpGauge(const SkillDialogParts& parts, TimeKeeper& battleClock, const GrowthTables& growth,
             const MemberPictures& pictures)
        : SkillDialog(parts), clock_(battleClock), growth_(growth), pictures_(pictures) {}
    void start();
    void drawFor(int cursor, int state) const override;
    void update(int& cursor, int& state) override;
    bool animating() const { return animating_; }
    const ExpGaugeRecord& record() const { return record_; }

private:
    TimeKeeper& clock_;
    const GrowthTables& growth_;
    const MemberPictures& pictures_;
    ExpGaugeRecord record_;
    bool animating_ = false;
};

// Victory and escape.
class EndBattle : public AfterBattleHandler {
public:
    // The spoils go into the data (its party being the dialogs' party); the
    // game state holds the shared fade and the battle's background.
    EndBattle(GameData& data, GameState& gameState, const SkillDialogParts& dialogs, TimeKeeper& battleClock,
              const SoundList& bgm, const BattleBackgrounds& backgrounds, const MemberPictures& pictures);
    void enterStep() override;
    std::optional<SceneRequest> inputStep() override;
    FadeLook fadeLook() const override;
    void drawStep(const ScreenFade& fade) const override;

    int state() const { return state_; }
    int cursor() const { return cursor_; }
    int current() const { return current_; }  // member index, -1 none
    const ExpGauge& gauge() const { return gauge_; }
    const Spoils& spoils() const { return spoils_; }
    // The dialog of the current state (nullptr in states 0 and 6).
    const SkillDialog* dialog() const;

private:
    GameData& data_;
    GameState& gameState_;
    const Input& input_;
    const WindowSkin& skin_;
    const SoundList& bgm_;
    const BattleBackgrounds& backgrounds_;
    ExpGauge gauge_;
    GetSkillDialog getSkill_;
    ForgetSkillDialog forgetSkill_;
    ConfirmSkillWindow forgetConfirm_;
    ConfirmSkillWindow denyConfirm_;
    std::array<SkillDialog*, 6> table_{};
    int state_ = kStateEntering;
    int cursor_ = 0;
    int current_ = -1;
    // The spoils window is open: nobody (left) to reward when the frame
    // began, so the frame that ends the last member's dialogs still shows
    // the gauge alone.
    bool spoilsShown_ = false;
    Spoils spoils_;
};

}  // namespace bw
