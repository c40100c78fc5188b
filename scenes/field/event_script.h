// Event scripts of story events and item pickups: lines shown one after
// another in the field's message window, each with an optional portrait,
// sound, music, full-screen picture and one effect (change map, battle,
// story scene, a member joins, a character is shown and the party rests, a
// member leaves, the standing picture slides away, an item is found). The
// same message window shows what walkers say.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/window.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

class BattleBackgrounds;
class MemberPictures;
class SoundList;
class StandingPicture;
struct GameData;
struct GameState;

// What a script works on and shows: the game state (its field event and
// story progress), the game data (joins, leaves, found items), the shared
// standing picture, the sound lists, and the pictures of its lines.
struct EventScriptParts {
    GameState& state;
    GameData& data;
    StandingPicture& standing;
    const SoundList& bgm;
    const SoundList& se;
    const BattleBackgrounds& backgrounds;
    const MemberPictures& memberPictures;
    const WindowSkin& skin;
};

constexpr int kMaxScriptLines = 100;
constexpr int kNoLineSound = 99;

enum ScriptEffect {
    kEffectChangeMap = 0,
    kEffectBattle = 1,
    kEffectStory = 2,
    kEffectJoin = 3,
    kEffectRest = 4,
    kEffectLeave = 5,
    kEffectSlideAway = 6,
    kEffectItem = 7,
};

// What one step of a script hands to the field for this frame.
struct ScriptStepOut {
    std::string* mapPath = nullptr;  // the map a finished script's map change loads
    int musicChange = 0;             // a track to start, 0 none
};

constexpr int kSlideFramesPerStep = 10;

class EventScriptRunner {
public:
    explicit EventScriptRunner(const EventScriptParts& parts);

    // Reads a script file ("Brasswillow/" + path): the number of lines
    // cleared at its end, then at most 100 lines. The script starts at its
    // first line with the next sound armed. A missing file stops the game.
    void load(const std::string& path, bool repeatable);

    // One step of the script (every frame). `decide`: the decide key went
    // down in this frame.
    void step(bool decide, ScriptStepOut& out);
    // The joins, rests, leaves and items of lines read so far (every frame).
    void applyEffects();
    // The standing picture's slide (every frame).
    void advanceSlide();

    // The message window's state for this frame (after the field's step):
    // splitting the text, showing a picture once the screen is covered, the
    // line's sound, and the wait for the decide key.
    void updateMessage(bool decide);
    // The full-screen picture of the script, while one is shown.
    void drawPicture() const;
    // The message window, when updateMessage found one to show.
    void drawMessage() const;
    // The decide mark is shown: the message waits for the decide key, and
    // pressing it moves on (not while a slide, a battle's start or the end
    // of the script holds the script).
    bool promptShown() const { return promptShown_; }

    // A walker's words in the message window.
    void sayLine(const std::string& name, const std::string& text, int portrait);
    // No script, no message, no picture (a new arrival).
    void reset();

    // A battle a script line asked for; kept until the field starts it.
    const std::string& pendingBattle() const { return pendingBattle_; }
    void battleStarted() { pendingBattle_.clear(); }
    // The story scene a script line asked for.
    const std::string& storyName() const { return storyName_; }

    // State, read by the field and the state dump.
    std::vector<std::string> lines;
    int declaredLines = 0;
    std::string speakerName = "NULL";
    std::string messageText = "NULL";
    int portrait = -1;
    int lineSound = kNoLineSound;
    bool soundArmed = true;
    int lastScriptSound = 0;
    int shownPicture = -1;
    int pendingPicture = -1;
    int slideState = 0;  // 0 idle, 1 requested, 2 sliding
    int slideStep = 0;   // 0..30, a step every 10 frames on the slide's own clock
    // Pending effects 3, 4, 5, 7 in this order.
    std::array<bool, 4> effectPending{};
    std::string pendingMapPath;  // a change of map asked for, applied at the end
    MessageWindow window;

private:
    void parseLine(int index, ScriptStepOut& out);
    bool running() const;
    // Something other than the decide key holds a running script: a picture
    // being put up, a battle starting, a slide, or its end already reached.
    bool held() const;
    // "path line N" of script line `index`.
    std::string where(int index) const;

    EventScriptParts parts_;
    StepClock slideClock_{kSlideFramesPerStep};
    bool repeatable_ = false;
    bool ownsMapChange_ = false;  // the map change under way is this script's
    bool messageVisible_ = false;
    bool promptShown_ = false;
    bool finished_ = false;  // the end was reached; only a map change may follow
    std::string path_;
    std::vector<int> lineNumbers_;  // file line of each script line
    std::string pendingBattle_;
    std::string storyName_ = "NULL";
    std::string joinFile_ = "NULL";
    std::string restFile_ = "NULL";
    std::string leaveIndexText_ = "NULL";
    std::string itemNumberText_ = "NULL";
    std::string monadFile_ = "NULL";
    std::string where_;  // file and line of the pending join or leave, for messages
};

}  // namespace bw
