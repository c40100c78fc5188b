/*
 * Keeps a talking-character room on screen, with a talk box driven by a message index that the
 * owner passes in. The arrive method loads the character and forgets the shown index; showText
 * then splits a message into the window when the index changes, and draw paints whatever lines the
 * window holds. Text replaced under an unchanged index therefore stays unseen until refreshText is
 * called. The free functions at the end handle the menu and money window that go with such a room.
 */
#include "scenes/town/room_backdrop.h"

#include "core/pattern_menu.h"
#include "platform/platform.h"
#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/standing_picture.h"

namespace bw {

namespace {
constexpr int kTalkChars = 25;
// speaker returns a reference, so its empty fallback has to outlive the call.
const std::string kNobody;
}  // namespace

RoomBackdrop::RoomBackdrop(StandingPicture& standing, const BattleBackgrounds& backgrounds, std::string standingFile,
                         int background)
    : standing_(standing), backgrounds_(backgrounds), standingFile_(std::move(standingFile)), background_(background) {}

void RoomBackdrop::arrive() {
    standing_.load(standingFile_);
    refreshText();
}

void RoomBackdrop::depart() {
    standing_.clear();
    clearMessage(window_);
    window_.lineCount = 0;
    shown_ = -1;
}

void RoomBackdrop::showText(int messageIndex, int) {
    // showText runs every frame; an unchanged index leaves the lines already split in place.
    if (messageIndex == shown_) return;
    clearMessage(window_);
    // An index outside the list gives an empty text, which blanks the box instead of reading past
    // the vector.
    const bool known = messageIndex >= 0 && messageIndex < static_cast<int>(messages.size());
    prepareMessage(known ? messages[static_cast<size_t>(messageIndex)] : std::string(), window_, kTalkChars);
    shown_ = messageIndex;
}

const std::string& RoomBackdrop::speaker() const {
    return nameIndex >= 0 && nameIndex < static_cast<int>(speakerNames.size())
               ? speakerNames[static_cast<size_t>(nameIndex)]
               : kNobody;
}

void RoomBackdrop::draw() const {
    drawRoom();
    drawTalk();
}

void RoomBackdrop::drawRoom() const {
    backgrounds_.draw(background_);
    standing_.draw();
}

void RoomBackdrop::drawTalk() const {
    drawTalkBox();
    const unsigned black = pf::makeColor(0, 0, 0);
    pf::drawString(80, 330, black, speaker());
    drawMessageLines(80, 370, 0, window_);
}

int updateRoomMainMenu(PatternMenu& menu, int& cursor, int& messageIndex, const Input& input) {
    const MenuResult result = menu.moveList(cursor, input);
    // Set before the decision is examined, so the message follows the cursor even in frames
    // without a key press.
    messageIndex = cursor + 1;
    // Cancel is tested first: a frame with both cancel and a decision opens nothing.
    if (result.cancelled || !result.hasDecision()) return -1;
    return result.decided + 1;
}

void drawMoneyWindow(const WindowSkin& skin, MessageWindow& window, int money) {
    drawWindow(skin, 480, 0, 10, 6);
    clearMessage(window);
    prepareMessage("所持金;" + std::to_string(money) + "G", window, 10);
    drawMessageLines(510, 20, 255, window);
}

}  // namespace bw
