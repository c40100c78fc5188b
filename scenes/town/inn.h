// The inn (scene 7): the innkeeper アリス in front of the inn's room. A
// night's stay is paid before the night and recovers the whole party when the
// player confirms the morning's message; she also talks, and the player
// leaves back to the inn's door on the field.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/pattern_menu.h"
#include "scenes/town/room_backdrop.h"
#include "scenes/town/room_scene.h"

namespace bw {

// What the inn asks and says, in one place. Message 5 names the price: it is
// written as priceBefore, the price, priceAfter.
struct InnTerms {
    int price;
    int background;  // the room's picture among the shared backgrounds
    int music;       // BGM entry, looped while the inn is open
    const char* standingFile;
    const char* keeper;
    std::array<const char*, 9> messages;
    const char* priceBefore;
    const char* priceAfter;
};

inline constexpr InnTerms kInnTerms = {
    5,
    12,
    5,
    "data/standing/alice.csv",
    "アリス",
    {
        "アリスの宿屋へようこそ！！",
        "宿泊してHP、MP、ステータスが全回復するの",
        "アタシとお話したいの？",
        "宿から出て行くのね。寂しい・・・",
        "実はアタシ、バイトなの。",
        "",  // the price question, see priceBefore / priceAfter
        "HP,MP,ステータスが回復した",
        "また来てね！",
        "・・・お金が足りないみたいね。;残念！",
    },
    "一泊",
    "Gよ。いいかしら。",
};

// The inn's messages by message index, the price written into message 5.
std::vector<std::string> innMessages(const InnTerms& terms);

// The inn's room with its own night: the room darkens while the night's
// message is shown and lightens after the player confirms it.
class InnBackdrop : public RoomBackdrop {
public:
    InnBackdrop(StandingPicture& standing, const BattleBackgrounds& backgrounds);
    // Also moves the night on.
    void showText(int messageIndex, int state) override;
    void draw() const override;
    // No night on arrival.
    void resetNight();

    int nightPhase = 0;  // 0 none, 1 darkening, 2 dark, 3 lightening
    int nightTick = 0;   // one tick every 5 frames while a night runs

private:
    ScreenFade nightFade_;
    int nightFrames_ = 0;
};

class Inn : public RoomScene {
public:
    // What the inn is doing after the welcome (kNoMenu) and its main menu
    // (kMainMenu: "宿泊する", "アリスと話す", "出る"); the menu of the state
    // is drawn and takes input.
    enum State {
        kStayQuestion = 1,  // "はい", "いいえ"
        kTalking = 2,
        kLeaving = 3,
        kNight = 4,         // paid; the recovery waits for the decide key
        kNoMoney = 5,
    };

    explicit Inn(GameContext& context);

    const InnBackdrop& backdrop() const { return backdrop_; }

protected:
    void arrive() override;
    void updateRoom() override;
    void draw() const override;

private:
    void updateStayQuestion();

    InnBackdrop backdrop_;
    PatternMenu stayMenu_;
    mutable MessageWindow moneyWindow_;  // filled as drawn
};

}  // namespace bw
