/*
 * Runs the inn as a state machine: updateRoom handles the current state's input and picks its
 * message, and draw adds the menu that state uses. Payment and recovery are separate steps: the
 * stay question takes the money and enters the night, and confirming the night's message restores
 * the party. The backdrop runs its own fade from the state passed to showText, so the states do
 * not wait for the room to darken or lighten.
 */
#include "scenes/town/inn.h"

#include "rules/party.h"
#include "scenes/shared/game_context.h"
#include "platform/platform.h"

namespace bw {

namespace {
constexpr int kPriceMessage = 5;
constexpr int kFramesPerNightTick = 5;
}  // namespace

std::vector<std::string> innMessages(const InnTerms& terms) {
    std::vector<std::string> messages(terms.messages.begin(), terms.messages.end());
    // Fills the empty entry 5; at a price of 5 it reads 一泊5Gよ。いいかしら。
    messages[kPriceMessage] = std::string(terms.priceBefore) + std::to_string(terms.price) + terms.priceAfter;
    return messages;
}

InnBackdrop::InnBackdrop(StandingPicture& standing, const BattleBackgrounds& backgrounds)
    : RoomBackdrop(standing, backgrounds, kInnTerms.standingFile, kInnTerms.background) {
    messages = innMessages(kInnTerms);
    // The second name is empty: nobody speaks the night's message.
    speakerNames = {kInnTerms.keeper, ""};
}

void InnBackdrop::resetNight() {
    nightPhase = 0;
    nightTick = 0;
    nightFrames_ = 0;
    nightFade_ = ScreenFade{};
}

void InnBackdrop::showText(int messageIndex, int state) {
    RoomBackdrop::showText(messageIndex, state);
    nameIndex = state == Inn::kNight ? 1 : 0;
    // A night starts only from phase 0. Phase 2 comes from nightFade_.update, so if the player
    // confirms while the room is still darkening, the darkening finishes first and a later call
    // starts the lightening.
    if (nightPhase == 0) {
        nightTick = 0;
        nightFrames_ = 0;
        if (state == Inn::kNight) nightPhase = 1;
    } else if (nightPhase == 2 && state != Inn::kNight) {
        // The player confirmed the morning: the room lightens again.
        nightTick = nightFade_.steps().fadeInStartTick;
        nightPhase = 3;
    }
    // The call that starts a night already counts, so its first tick comes on the fifth call.
    if (nightPhase != 0 && ++nightFrames_ >= kFramesPerNightTick) {
        nightFrames_ = 0;
        ++nightTick;
    }
    nightFade_.update(nightPhase, nightTick);
}

void InnBackdrop::draw() const {
    drawRoom();
    // Lies over the room but under the talk, so the message stays readable in the dark.
    nightFade_.draw();
    drawTalk();
}

// The base class is constructed before backdrop_, so its constructor may only bind the reference
// and must not use the object yet.
Inn::Inn(GameContext& context)
    : RoomScene(context, backdrop_, &FieldEventState::innRequest, kInnTerms.music),
      backdrop_(context.standing, context.backgrounds) {
    const char* const mainChoices[3] = {"宿泊する", "アリスと話す", "出る"};
    for (int i = 0; i < 3; ++i) mainMenu_.choices.push_back(MenuItem{40, 20 + 40 * i, mainChoices[i]});
    mainMenu_.choiceCount = 3;
    mainMenu_.windowColumns = 10;
    mainMenu_.windowRows = 10;
    stayMenu_.choices = {MenuItem{40, 20, "はい"}, MenuItem{40, 60, "いいえ"}};
    stayMenu_.choiceCount = 2;
    stayMenu_.windowColumns = 10;
    stayMenu_.windowRows = 10;
}

void Inn::arrive() { backdrop_.resetNight(); }

void Inn::updateRoom() {
    const Input& input = ctx.input;
    switch (state_) {
        case kMainMenu: {
            const int next = updateRoomMainMenu(mainMenu_, cursor_, messageIndex_, input);
            if (next >= 0) state_ = next;
            // Disarmed so that the decide press that opened the question does not also answer it.
            if (state_ == kStayQuestion) stayMenu_.armed = false;
            break;
        }
        case kStayQuestion: updateStayQuestion(); break;
        case kTalking:
            messageIndex_ = 4;
            if (input.pressed(Button::Decide)) {
                state_ = kMainMenu;
                messageIndex_ = 2;
            }
            break;
        case kLeaving: updateFarewell(7); break;
        case kNight:
            messageIndex_ = 6;
            if (input.pressed(Button::Decide)) {
                fullRecover(ctx.data.party);
                state_ = kMainMenu;
                messageIndex_ = 1;
            }
            break;
        case kNoMoney:
            messageIndex_ = 8;
            if (input.pressed(Button::Decide)) {
                state_ = kMainMenu;
                messageIndex_ = 1;
            }
            break;
        default: break;
    }
}

void Inn::updateStayQuestion() {
    messageIndex_ = 5;
    const MenuResult result = stayMenu_.moveList(cursor_, ctx.input);
    // Cancelling counts as いいえ. Both menus share cursor_, so each way out of the question puts it
    // back to 0.
    if (result.cancelled || result.decided == 1) {
        state_ = kMainMenu;
        cursor_ = 0;
    } else if (result.decided == 0) {
        int32_t& money = ctx.data.party.money;
        // Exactly the price is enough: 5 leaves 0, while 4 leads to kNoMoney with nothing taken.
        if (money < kInnTerms.price) {
            state_ = kNoMoney;
        } else {
            money -= kInnTerms.price;
            state_ = kNight;
        }
        cursor_ = 0;
    }
}

void Inn::draw() const {
    backdrop_.draw();
    if (started_) {
        if (state_ == kMainMenu) {
            drawMoneyWindow(ctx.skin, moneyWindow_, ctx.data.party.money);
            drawMenu(ctx.skin, mainMenu_, cursor_);
        } else if (state_ == kStayQuestion) {
            drawMenu(ctx.skin, stayMenu_, cursor_);
        }
    }
    drawFade();
}

}  // namespace bw
