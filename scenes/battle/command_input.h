// The windows through which the player gives each member a command: the
// command menu (攻撃, スキル, アイテム, 防御, 逃げる), the skill list, the item
// list and the target cursor.
#pragma once

#include <functional>

#include "scenes/battle/battle_fields.h"
#include "platform/platform.h"

namespace bw {

class AttributeIcons;
class BattleIcons;
class Battler;
class BattleRoster;
class CommandIcons;
class Input;
class WindowSkin;
struct GameData;

class CommandInput {
public:
    // Commands reserve items from the data's inventory and read its catalogs.
    CommandInput(BattleRoster& roster, const CommandIcons& icons, GameData& data, const Input& input,
                 const WindowSkin& skin, const BattleIcons& battleIcons, const AttributeIcons& attributeIcons);

    // One frame of the input round for the member at actorIndex. When every
    // member has chosen, the phase becomes the action turn and every enemy
    // chooses its action. menuCommand 5 (escape) is left to the battle.
    void step(BattleFields& f);

    // The command menu (when no sub-window is open). `showThrough` draws what
    // is to show through the translucent window (the enemies under it): it is
    // called after the window's background, kept to the window, before its
    // frame and its words.
    void drawMenu(const BattleFields& f, const std::function<void()>& showThrough = {}) const;
    // A story's battle: the escape command is greyed out.
    void setNoEscape(bool noEscape) { noEscape_ = noEscape; }
    // Rows the skill and item lists show at a time: the lists end above the
    // raised panel of the member choosing; longer lists scroll.
    static constexpr int kListRows = 5;
    // The target cursor, the skill list and the item list, each when open.
    void drawWindows(const BattleFields& f) const;

    // Gives back the item a member reserved and did not use.
    void giveBackItem(Battler& member) const;

private:
    bool noEscape_ = false;
    // The round's first frame: the fallen and the paralysed take no action,
    // and the input starts at the first member who can choose.
    void passOverUnable(BattleFields& f);
    // One frame of the windows of the member choosing: the command menu, or
    // the list or target window of the command under way.
    void commandInput(BattleFields& f, Battler& m);
    void menuInput(BattleFields& f, Battler& m);
    void skillListInput(BattleFields& f, Battler& m);
    void itemListInput(BattleFields& f, Battler& m);
    void targetInput(BattleFields& f, Battler& m);
    // The target window closes with the command menu's windows.
    void closeTargets(BattleFields& f);
    void finishRound(BattleFields& f);
    void drawSkillList(const BattleFields& f, const Battler& m) const;
    void drawItemList(const BattleFields& f) const;
    void drawTargets(const BattleFields& f, const Battler& m) const;
    // The list window of the skill and item lists for `count` entries from
    // `first` on, its highlight, cursor and scroll bar; the rows' words are
    // drawn by the caller at listRowY.
    void drawListWindow(int count, int first, int cursor) const;

    BattleRoster& roster_;
    const CommandIcons& icons_;
    GameData& data_;
    const Input& input_;
    const WindowSkin& skin_;
    const BattleIcons& battleIcons_;
    const AttributeIcons& attributeIcons_;
    pf::OwnedImage pointer_;  // "terget.png"
    bool firstPassDone_ = false;
    bool targetArmed_ = false;  // a decide press counts after a frame without one
};

}  // namespace bw
