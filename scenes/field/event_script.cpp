/*
 * Plays a script line by line and shows its words, pictures, sounds and effects. load stores the
 * lines; step decides when the next one is due, and parseLine turns it into messages, requests in
 * the field event state and pending flags. applyEffects, advanceSlide and updateMessage then carry
 * these out, and the draw methods show what updateMessage settled. updateMessage has to run after
 * step in a frame, because it finishes what step began. The field event and the fade phase are
 * shared with the rest of the game, so much of the code waits for a state to change.
 */
#include "scenes/field/event_script.h"

#include <algorithm>

#include "core/csv.h"
#include "rules/item_count_list.h"
#include "core/fatal.h"
#include "core/sound_list.h"
#include "rules/game_data.h"
#include "rules/game_state.h"
#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/member_pictures.h"
#include "scenes/shared/standing_picture.h"

namespace bw {

namespace {

constexpr int kMessageChars = 25;
constexpr int kSlideSteps = 30;

// A field of a script line; a line cut short reads "NULL" for the fields it
// lacks, so a short line asks for nothing.
std::string fieldOrNull(const std::vector<std::string>& fields, size_t k) {
    // An empty field in the middle of a line reads "NULL" too, so callers need only the one isNull
    // test.
    const std::string& f = csv::fieldAt(fields, k);
    return f.empty() ? std::string("NULL") : f;
}

}  // namespace

// The parts are references, so everything they name must outlive the runner.
EventScriptRunner::EventScriptRunner(const EventScriptParts& parts) : parts_(parts) {}

// State 11 runs a script just as 2 does, but its end leaves the story step alone.
bool EventScriptRunner::running() const {
    const int s = parts_.state.fieldEvent.scriptState;
    return s == 2 || s == 11;
}

bool EventScriptRunner::held() const {
    const FieldEventState& fe = parts_.state.fieldEvent;
    // Picture state 1 is released by updateMessage and 4 by step, a slide by advanceSlide, and
    // finished_ by load or reset. Nothing in this class lowers battleRequest; the script waits
    // until that is done elsewhere.
    return finished_ || fe.pictureState == 1 || fe.pictureState == 4 || fe.battleRequest == 1 || slideState != 0;
}

// Starts a script without touching the slide, the pending effects or the shown picture; reset
// clears those.
void EventScriptRunner::load(const std::string& path, bool repeatable) {
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox("イベントに関するファイルが読み込めません", file.path());
    lines.clear();
    lineNumbers_.clear();
    std::string line;
    declaredLines = 0;
    if (file.readLine(line)) declaredLines = csv::toTruncated(csv::firstField(line));
    while (file.readLine(line)) {
        // A line of nothing but commas, blanks and tabs, such as ",,,", would otherwise use up a
        // step and show nothing.
        if (line.find_first_not_of(", \t") == std::string::npos) {
            csv::reportDataProblem(file.where() + ": empty script line skipped");
            continue;
        }
        if (static_cast<int>(lines.size()) == kMaxScriptLines) {
            csv::reportDataProblem(file.where() + ": a script holds at most " + std::to_string(kMaxScriptLines) +
                                   " lines; the rest are ignored");
            break;
        }
        lines.push_back(line);
        // Grows together with lines. Skipped lines make the index differ from the line in the
        // file, and where needs the latter for its reports.
        lineNumbers_.push_back(file.lineNumber());
    }
    path_ = file.path();
    StoryProgress& progress = parts_.state.storyProgress;
    progress.scriptLineCount = static_cast<int>(lines.size());
    // Every script starts at its first line, also after a game saved in the
    // middle of another one was loaded.
    progress.scriptLine = 0;
    soundArmed = true;
    repeatable_ = repeatable;
    ownsMapChange_ = false;
    finished_ = false;
    pendingMapPath.clear();
}

std::string EventScriptRunner::where(int index) const {
    const int number = index >= 0 && index < static_cast<int>(lineNumbers_.size())
                           ? lineNumbers_[static_cast<size_t>(index)]
                           : 0;
    return path_ + " line " + std::to_string(number);
}

// Finishes covered-screen work first, then moves on by at most one line or tries to end the
// script. out.mapPath must point to a string, as a finished map change writes through it.
void EventScriptRunner::step(bool decide, ScriptStepOut& out) {
    GameState& state = parts_.state;
    FieldEventState& fe = state.fieldEvent;
    int& phase = state.fade.phase;
    StoryProgress& progress = state.storyProgress;

    // Cleared in every call, so the standing picture is loaded only in the call whose line asked
    // for it.
    restFile_ = "NULL";
    // This script's change of map: once the screen is covered, the field
    // loads the map in this frame.
    if (running() && ownsMapChange_ && fe.mapChangeRequest == 1 && phase == 2) {
        // This comes before the held test below, because the script has already finished when its
        // map change gets here.
        fe.pictureState = 0;
        fe.messageState = 0;
        fe.scriptState = 0;
        fe.mapChangeRequest = 2;
        *out.mapPath = pendingMapPath;
        pendingMapPath.clear();
        ownsMapChange_ = false;
    }
    if (running() && fe.pictureState == 4 && phase == 2) {
        // State 4 swaps the picture only while the screen is covered; until then the old one is
        // still drawn.
        phase = 3;
        fe.pictureState = 2;
        shownPicture = pendingPicture;
    }
    if (slideState == 1) {
        // The clock restarts before the first step, so time that passed earlier does not shorten
        // it.
        slideClock_.reset();
        slideState = 2;
    }
    if (!running() || held()) return;
    // A line without a message moves on by itself once the screen is clear
    // and nothing it asked for is still pending.
    const bool silentLineDone = csv::isNull(messageText) && fe.messageState == 1 && phase == 0 &&
                                fe.battleRequest == 0 && fe.storyRequest == 0;
    // The cases are a fresh script, a message dismissed by the key, a covered screen and a line
    // without a message. The third brings a script that shows a picture back here to end once the
    // fade it started has covered the screen. A line without a message stays at messageState 1,
    // since updateMessage returns before setting 2.
    const bool advance = (fe.messageState == 0 && phase == 0) || (fe.messageState == 2 && decide) ||
                         (phase == 2 && (fe.mapChangeRequest == 3 || fe.pictureState == 2)) || silentLineDone;
    if (!advance) return;

    // The count lives in the game state and can differ from the lines held here: reset empties the
    // lines but leaves the count.
    const int count = std::min(progress.scriptLineCount, static_cast<int>(lines.size()));
    if (progress.scriptLine >= 0 && progress.scriptLine < count) {
        fe.messageState = 1;
        parseLine(progress.scriptLine, out);
        if (!csv::isNull(restFile_)) parts_.standing.load(restFile_);
        ++progress.scriptLine;
        return;
    }

    // The end of the script.
    out.musicChange = 0;
    parts_.standing.clear();
    slideState = 0;
    if (!pendingMapPath.empty() && !ownsMapChange_) {
        // Wait until the fade-in of a map load is over.
        if (fe.mapChangeRequest != 0) return;
        fe.mapChangeRequest = 1;
        ownsMapChange_ = true;
    }
    // A map change or a shown picture ends behind a covered screen, so the fade is started here.
    // With a map change, done is true at once; with only a picture, this call returns and a later
    // one at phase 2 goes on.
    if ((fe.mapChangeRequest == 1 || fe.pictureState == 2) && phase == 0) phase = 1;
    const bool done = fe.pictureState == 0 || (fe.pictureState == 2 && phase == 2) ||
                      (fe.mapChangeRequest == 1 && phase == 1);
    if (!done) return;
    if (fe.mapChangeRequest != 1 && fe.pictureState == 2) {
        // drawPicture draws states 2 and 4 only, so the picture disappears while the screen is
        // covered.
        fe.pictureState = 3;
        fe.messageState = 0;
    }
    // Story scripts move the story on; pickups and repeatable events do not.
    if (fe.scriptState != 11 && !repeatable_) ++progress.storyStep;
    // With a map change under way the script must still count as running, or the block at the top
    // of step would never hand over the path. That block sets the state to 0 instead.
    if (fe.mapChangeRequest != 1) fe.scriptState = 0;
    // Declaring 5 with 3 lines held clears 3, and a negative count clears none. The strings are
    // emptied but the vector keeps its size.
    const int cleared = std::clamp(declaredLines, 0, static_cast<int>(lines.size()));
    for (int i = 0; i < cleared; ++i) lines[static_cast<size_t>(i)].clear();
    progress.scriptLine = 0;
    // Holds the script from now on, so the story step cannot be counted again while the map change
    // waits for the fade.
    finished_ = true;
}

// Reads fields 0 portrait, 2 speaker, 3 message, 5 and 6 picture, 7 sound, 8 music, 9 effect, 10
// and 11 its arguments. index must lie within lines; step checks that. Bad values are reported and
// dropped, so one bad field does not stop the script.
void EventScriptRunner::parseLine(int index, ScriptStepOut& out) {
    GameState& state = parts_.state;
    FieldEventState& fe = state.fieldEvent;
    const std::vector<std::string> fields = csv::splitFields(lines[static_cast<size_t>(index)]);
    const std::string at = where(index);
    // Every line starts with a clear window.
    clearMessage(window);

    portrait = csv::toTruncated(fieldOrNull(fields, 0));
    // "NULL" means no portrait, whatever number the conversion above made of it.
    if (csv::isNull(fieldOrNull(fields, 0))) portrait = -1;
    if (portrait < -1 || portrait >= kPlayableCharacters) {
        csv::reportDataProblem(at + ": portrait " + std::to_string(portrait) + " is outside -1..4; none is shown");
        portrait = -1;
    }
    speakerName = csv::capText(fieldOrNull(fields, 2), csv::kTextBytes - 1);
    messageText = csv::capText(fieldOrNull(fields, 3), csv::kTextBytes - 1);

    const std::string command = fieldOrNull(fields, 5);
    if (!csv::isNull(command)) {
        const int value = csv::toTruncated(command);
        // With 1 no picture is drawn while the screen is being covered; with 4 the old one stays
        // up until the swap.
        if (value == 1 || value == 4) {
            fe.pictureState = value;
            state.fade.phase = 1;
        } else {
            csv::reportDataProblem(at + ": picture command " + command + " is neither 1 nor 4; ignored");
        }
    }
    // Tests the state and not the command, so a line without a command can also change a picture
    // that is already up, at once and without a fade. The number -1 is allowed and draws nothing.
    if (fe.pictureState != 0) {
        const std::string picture = fieldOrNull(fields, 6);
        if (!csv::isNull(picture)) {
            const int number = csv::toTruncated(picture);
            if (number < -1 || number >= kBackgroundCount) {
                csv::reportDataProblem(at + ": picture " + picture + " is outside -1.." +
                                       std::to_string(kBackgroundCount - 1) + "; ignored");
            } else if (fe.pictureState == 4) {
                pendingPicture = number;
            } else {
                shownPicture = number;
            }
        }
    }
    const std::string sound = fieldOrNull(fields, 7);
    // Only a line without a sound, or load, arms the next one. Of several lines in a row with
    // sounds, the first one shown plays and the others stay silent.
    if (csv::isNull(sound)) {
        lineSound = kNoLineSound;
        soundArmed = true;
    } else {
        lineSound = csv::toTruncated(sound);
        // 99 stands for silence and is let through before the range test, however long the list
        // is.
        if (lineSound != kNoLineSound && (lineSound < 0 || lineSound >= parts_.se.count())) {
            csv::reportDataProblem(at + ": sound " + sound + " is not in the sound list; silent");
            lineSound = kNoLineSound;
        }
    }
    const std::string music = fieldOrNull(fields, 8);
    if (!csv::isNull(music)) {
        const int track = csv::toTruncated(music);
        // Track 0 is refused because a musicChange of 0 means no change.
        if (track <= 0 || track >= parts_.bgm.count()) {
            csv::reportDataProblem(at + ": music " + music + " is not in the music list; ignored");
        } else {
            out.musicChange = track;
        }
    }

    const std::string effectField = fieldOrNull(fields, 9);
    if (csv::isNull(effectField)) return;
    const int effect = csv::toTruncated(effectField);
    if (effect == -1) return;
    const std::string argument = csv::capText(fieldOrNull(fields, 10), csv::kTextBytes - 1);
    switch (effect) {
        case kEffectChangeMap:
            if (csv::isNull(argument)) {
                csv::reportDataProblem(at + ": change of map without a map; ignored");
            } else {
                // Only noted here; step starts the change at the end of the script, so the last
                // map named wins.
                pendingMapPath = argument;
            }
            break;
        case kEffectBattle:
            fe.battleRequest = 1;
            pendingBattle_ = argument;
            break;
        case kEffectStory:
            fe.storyRequest = 1;
            storyName_ = argument;
            break;
        case kEffectJoin:
            effectPending[0] = true;
            joinFile_ = argument;
            monadFile_ = csv::capText(fieldOrNull(fields, 11), csv::kTextBytes - 1);
            // The effect is applied later by applyEffects, when the line is no longer at hand for
            // its reports.
            where_ = at;
            break;
        case kEffectRest:
            effectPending[1] = true;
            // Used twice: step loads the standing picture from it in this same call, and
            // applyEffects later restores the party.
            restFile_ = argument;
            break;
        case kEffectLeave:
            effectPending[2] = true;
            leaveIndexText_ = argument;
            where_ = at;
            break;
        // With nobody standing there is nothing to slide and nothing to
        // wait for.
        case kEffectSlideAway: slideState = parts_.standing.shown() ? 1 : 0; break;
        case kEffectItem: {
            const int item = csv::toTruncated(argument);
            // Checked here because applyEffects adds the item without another test.
            if (!parts_.data.items.hasRow(item)) {
                csv::reportDataProblem(at + ": item " + argument + " is not in the item catalog; nothing is found");
                break;
            }
            effectPending[3] = true;
            itemNumberText_ = argument;
            // Replaces whatever message the line itself had in field 3.
            messageText = csv::capText("「" + parts_.data.items.nameOf(item) + "」を手に入れた", csv::kTextBytes - 1);
            break;
        }
        default: csv::reportDataProblem(at + ": effect " + effectField + " is unknown; ignored"); break;
    }
}

namespace {

// A member who comes back to the party brings a monad that has already
// taught it: the monad passes over what the member knows instead of teaching
// it a second time.
void passOverKnownTeachings(PartyRecord& party) {
    // The member who has just joined is the last one, so the party must not be empty.
    const PartyMember& member = *party.members.back();
    MonadCatalog& monads = party.monads;
    // If the monad teaches 3, 7 and 9 in turn and the member knows 3 and 7, it advances twice and
    // stops at 9. A result of -1 means nothing is left to teach.
    for (int next = monads.nextSkill(member.equippedMonad);
         next != -1 && std::find(member.skills.begin(), member.skills.end(), next) != member.skills.end();
         next = monads.nextSkill(member.equippedMonad))
        monads.advance(member.equippedMonad);
}

// A member who comes back asks for his monad back from whoever took it up
// while he was away; that one takes the first monad nobody wears (and keeps
// sharing it when there is none).
void takeBackMonad(PartyRecord& party) {
    const PartyMember& member = *party.members.back();
    MonadCatalog& monads = party.monads;
    // Stops before the last member, who is the one coming back.
    for (int i = 0; i < party.count() - 1; ++i) {
        PartyMember& other = *party.members[static_cast<size_t>(i)];
        if (other.equippedMonad != member.equippedMonad) continue;
        for (CatalogEntry& entry : monads.entries) {
            if (entry.equipped || entry.id == kMonadHelpId) continue;
            other.equippedMonad = entry.id;
            // Marked at once, so the next member in this loop cannot be given the same monad.
            entry.equipped = 1;
            break;
        }
    }
}

}  // namespace

// Each flag is lowered before its effect runs, so an effect happens once. There is one slot of
// each kind, so this must run before another line asks for the same kind.
void EventScriptRunner::applyEffects() {
    GameData& data = parts_.data;
    PartyRecord& party = data.party;
    if (effectPending[0]) {
        effectPending[0] = false;
        if (csv::isNull(joinFile_)) {
            csv::reportDataProblem(where_ + ": a member joins without a character file; nobody joins");
        } else if (party.count() >= kMaxPartyMembers) {
            csv::reportDataProblem(where_ + ": the party already has " + std::to_string(party.count()) +
                                   " members; nobody joins");
        } else {
            party.monads.load(monadFile_);
            // The two calls below take the last member for the newcomer, so they may run only when
            // somebody was really added.
            if (addMemberFromFile(joinFile_, party, data.growth)) {
                takeBackMonad(party);
                passOverKnownTeachings(party);
            }
        }
    }
    if (effectPending[1]) {
        effectPending[1] = false;
        fullRecover(party);
    }
    if (effectPending[2]) {
        effectPending[2] = false;
        const int k = csv::toTruncated(leaveIndexText_);
        // The leader stays; a position beyond the party is nobody.
        if (k >= 1 && k < party.count()) {
            // The monad goes back to the party's bag with its number: one
            // that stayed marked as worn could never be worn again.
            party.monads.setEquipped(party.members[static_cast<size_t>(k)]->equippedMonad, false);
            // Comes last, because the monad number above is read from this member.
            removeMember(party, k);
        } else {
            csv::reportDataProblem(where_ + ": member " + leaveIndexText_ + " cannot leave (1.." +
                                   std::to_string(party.count() - 1) + "); nobody leaves");
        }
    }
    if (effectPending[3]) {
        effectPending[3] = false;
        addItem(data.inventory, csv::toTruncated(itemNumberText_), 1);
    }
}

void EventScriptRunner::advanceSlide() {
    if (slideState != 2) return;
    // A finished slide leaves slideStep at 30, which keeps the picture where it ended; the next
    // slide starts over from 0 here.
    if (slideStep >= kSlideSteps) {
        slideClock_.reset();
        slideStep = 0;
    } else if (slideClock_.tick()) {
        ++slideStep;
    }
    // Worked out from baseTop each time and not added up: step 15 is 300 px down, step 30 is 600
    // px.
    if (parts_.standing.shown()) parts_.standing.top = parts_.standing.baseTop + 20 * slideStep;
    if (slideStep >= kSlideSteps) slideState = 0;
}

void EventScriptRunner::updateMessage(bool decide) {
    GameState& state = parts_.state;
    FieldEventState& fe = state.fieldEvent;
    if (fe.messageState == 0) clearMessage(window);
    if (fe.messageState == 1 || fe.scriptState == 2) prepareMessage(messageText, window, kMessageChars);
    // State 1 ends here once the screen is covered. The message may then show in this same call,
    // since visibility is worked out below.
    if (fe.pictureState == 1 && (fe.mapChangeRequest == 3 || state.fade.phase == 2)) {
        fe.pictureState = 2;
        state.fade.phase = 3;
    }
    messageVisible_ = !csv::isNull(messageText) && fe.pictureState != 1 && fe.pictureState != 4 &&
                      (fe.scriptState == 2 || fe.messageState == 1 || fe.messageState == 2);
    // A walker's words have no running script behind them, so their mark is not held back.
    promptShown_ = messageVisible_ && !(running() && held());
    if (!messageVisible_) return;
    // Disarmed after playing, or the sound would start again in every frame the message is up.
    if (soundArmed && lineSound != kNoLineSound) {
        lastScriptSound = lineSound;
        parts_.se.playOnce(lineSound);
        soundArmed = false;
    }
    // The message accepts the key only after a frame without a press, so one press cannot dismiss
    // two lines.
    if (!decide) fe.messageState = 2;
}

void EventScriptRunner::drawPicture() const {
    const int pictureState = parts_.state.fieldEvent.pictureState;
    if (pictureState != 2 && pictureState != 4) return;
    if (shownPicture >= 0) parts_.backgrounds.draw(shownPicture);
}

void EventScriptRunner::drawMessage() const {
    if (!messageVisible_) return;
    if (portrait != -1) pf::drawImageRotated(100, 200, 1.0, 0.0, parts_.memberPictures.standing(portrait), true);
    drawTalkBox();
    const unsigned black = pf::makeColor(0, 0, 0);
    if (!csv::isNull(speakerName)) pf::drawString(80, 330, black, speakerName);
    drawMessageLines(80, 370, 0, window);
    if (promptShown_) drawDecideMark(parts_.skin);
}

// Sets no message state: unless scriptState is 2, the caller must set messageState to 1 or 2 for
// the words to appear.
void EventScriptRunner::sayLine(const std::string& name, const std::string& text, int portraitNumber) {
    speakerName = name;
    messageText = text;
    portrait = portraitNumber;
    clearMessage(window);
}

// Clears the runner's own state only; the field event and story progress in the game state stay as
// they are.
void EventScriptRunner::reset() {
    lines.clear();
    lineNumbers_.clear();
    messageText = "NULL";
    speakerName = "NULL";
    portrait = -1;
    shownPicture = -1;
    pendingPicture = -1;
    slideState = 0;
    slideStep = 0;
    effectPending.fill(false);
    pendingMapPath.clear();
    pendingBattle_.clear();
    ownsMapChange_ = false;
    finished_ = false;
    repeatable_ = false;
    messageVisible_ = false;
    promptShown_ = false;
    clearMessage(window);
}

}  // namespace bw
