/*
 * Runs the field scene: each update moves the leader, lets events and scripts react, rolls for
 * battles, moves the walkers and then hands over to another scene if one was asked for. The parts
 * communicate through the requests in FieldEventState and through fade.phase, which goes 0 clear,
 * 1 covering, 2 covered, 3 uncovering. A request is typically raised at 1, acted on once the
 * screen is covered, and set to 3 on arrival until the picture is clear again. The order of calls
 * in update() matters, since later steps read what earlier ones wrote in the same frame.
 */
#include "scenes/field/walk_map.h"

#include <cstdlib>

#include "core/csv.h"
#include "core/fatal.h"
#include "scenes/shared/game_context.h"

namespace bw {

namespace {

// Walking: the key that must be held, the key that must not, the axis and
// the sign of each direction (0 right, 1 down, 2 left, 3 up).
struct WalkKey {
    Button held;
    // While this key is down the direction is ignored, so left and right together give no
    // movement.
    Button opposite;
    bool alongX;
    int sign;
};
// The index is the direction number that isBlocked(), walkingFrame() and Walker::walkDirection use
// as well, so the order of the rows must not change.
constexpr WalkKey kWalkKeys[4] = {
    {Button::Right, Button::Left, true, 1},
    {Button::Down, Button::Up, false, 1},
    {Button::Left, Button::Right, true, -1},
    {Button::Up, Button::Down, false, -1},
};

// The walker's new frame when the leader, facing it from (dx, dy) relative
// to it, talks to it; -1 when the leader does not face it from close by.
// Figures never come closer than 18 px on both axes, so "close by" is a gap
// of 18 px on the axis the leader faces, or up to one step more: walking in
// steps of `speed` px, the leader stops anywhere from 18 to 18 + speed - 1
// px short of a walker that does not stand on its grid. The leader must be
// on the side it faces from: right of the walker facing left, and so on.
int talkFrame(int leaderFrame, int dx, int dy, int speed) {
    // At speed 3 the reach is 21. A leader on frame 4 (left) with dx = 20 and dy = 5 passes the
    // first test, and the walker turns to frame 6, facing right towards the leader. With dx = 21
    // nothing happens.
    const int reach = kFootprintReach + speed;
    const bool nearY = -kFootprintReach < dy && dy < kFootprintReach;
    const bool nearX = -kFootprintReach < dx && dx < kFootprintReach;
    auto faces = [leaderFrame](int row) { return leaderFrame >= row && leaderFrame < row + kFramesPerRow; };
    // The lower bound is -kFootprintReach and not 0 because walkAndTalk() tests for talk before it
    // pushes the leader back, so the two figures may overlap at this moment.
    if (faces(kFramesLeft) && -kFootprintReach < dx && dx < reach && nearY) return kFramesRight;
    if (faces(kFramesRight) && -reach < dx && dx < kFootprintReach && nearY) return kFramesLeft;
    if (faces(kFramesUp) && nearX && -kFootprintReach < dy && dy < reach) return kFramesDown;
    if (faces(kFramesDown) && nearX && -reach < dy && dy < kFootprintReach) return kFramesUp;
    return -1;
}

bool hasTalk(const Walker& walker) { return !walker.talkText.empty() && !csv::isNull(walker.talkText); }

}  // namespace

// Keeps the leader in the middle of a 640 x 480 view, 20 x 15 tiles, and stops at the map's edges.
// With 32 px tiles and a map 40 wide, x = 200 gives 0, x = 500 gives 180, and x = 1000, being past
// 960, gives 640. The edge tests presume a map of at least 20 x 15 tiles.
Camera followCamera(int x, int y, int width, int height) {
    Camera c;
    if (x < 320) {
        c.x = 0;
    } else if (x > (width - 10) * kTilePixels) {
        c.x = (width - 20) * kTilePixels;
    } else {
        c.x = x - 320;
    }
    if (y < 240) {
        c.y = 0;
    } else if (y > height * kTilePixels - 240) {
        c.y = (height - 15) * kTilePixels;
    } else {
        c.y = y - 240;
    }
    return c;
}

WalkMap::WalkMap(GameContext& context)
    : GameScene(context),
      script_(EventScriptParts{context.state, context.data, context.standing, context.bgm, context.se,
                               context.backgrounds, context.memberPictures, context.skin}) {}

// Gives a usable pose in every case: the leader's own, created on first use, or fallbackPose_ when
// the party has no leader. The reference belongs to the current leader, so fetch it again after
// the party may have changed.
MapPose& WalkMap::leaderPose() {
    PartyMember* leader = ctx.data.party.leader();
    if (!leader) return fallbackPose_;
    if (!leader->pose) leader->pose = std::make_unique<MapPose>();
    return *leader->pose;
}

// Any value but 0 counts, including the 3 of an arrival, so the menu and random battles wait until
// finishRequests() has cleared it. A battle request is not covered, and callers test it themselves
// where it matters.
bool WalkMap::otherRequestPending() const {
    const FieldEventState& fe = ctx.state.fieldEvent;
    return fe.worldMapRequest != 0 || fe.mapChangeRequest != 0 || fe.storyRequest != 0 || fe.menuRequest != 0 ||
           fe.innRequest != 0 || fe.shopRequest != 0;
}

void WalkMap::forgetVisit() {
    FieldEventState& fe = ctx.state.fieldEvent;
    // This replaces mapLoaded along with the requests, so the line below must come after it.
    fe = FieldEventState{};
    // An arrival is pending from the start, which is what makes finishRequests() uncover the
    // screen.
    fe.mapChangeRequest = 3;
    script_.reset();
    ctx.standing.clear();
    battleStarting_ = false;
}

void WalkMap::arrive(const ToMap& request) {
    ctx.state.setNextFilePath(request.path);
    // A copy is kept because nextFilePath is reused, for instance for the enemy group in
    // rollEncounters(). enterField() takes it up when worldMapRequest is 3.
    arrivalPath_ = ctx.state.nextFilePath;
}

// Called every frame, but it works only on the first one after the scene was left, when leave()
// has set mapLoaded to 0. mapPath_ survives a battle, inn or menu, so the same map is read again
// with the leader where it stood.
void WalkMap::enterField() {
    GameState& state = ctx.state;
    FieldEventState& fe = state.fieldEvent;
    if (state.fade.fieldEntered == 0) {
        mapPath_ = state.nextFilePath;
        state.fade.fieldEntered = 1;
    }
    if (fe.mapLoaded != 0) return;
    if (fe.worldMapRequest == 3) mapPath_ = arrivalPath_;
    loadMapInfo(mapPath_);
    prevLeaderFrame_ = leaderPose().frame;
    ++fe.mapLoaded;
}

// The file holds one value per line in a fixed order: background, chips, walkers, events,
// encounters, music, start x, start y. If it ends early the function returns there, and what would
// have followed keeps its former value.
void WalkMap::loadMapInfo(const std::string& path) {
    GameState& state = ctx.state;
    FieldEventState& fe = state.fieldEvent;
    // Moves a request of 2 on to 3, so update() does not load the map again in the next frame, and
    // finishRequests() knows that the screen may be uncovered.
    fe.mapChangeRequest = 3;
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kMapInfoMissing, file.path());
    std::string line;
    auto next = [&](std::string& field) {
        if (!file.readLine(line)) return false;
        field = csv::firstField(line);
        return true;
    };
    std::string field;
    if (!next(field)) return;
    mapBackground_ = csv::toIntOrNull(field, -1);
    if (mapBackground_ < -1 || mapBackground_ >= kBackgroundCount) {
        csv::reportDataProblem(file.where() + ": background " + field + " is outside 1.." +
                               std::to_string(kBackgroundCount - 1) + "; none is drawn");
        mapBackground_ = -1;
    }
    if (!next(field)) return;
    chips_.clear();
    if (csv::isNull(field)) {
        chips_.images.clear();
    } else {
        chips_.load(field);
    }
    if (!next(field)) return;
    walkers_.clear();
    if (!csv::isNull(field)) walkers_ = readWalkers(field);
    if (!next(field)) return;
    // There is no test for "NULL" here as there is for walkers and encounters: a map needs an
    // event file, and load() stops the game without one.
    events_.load(field, state);
    if (!next(field)) return;
    encounters_.clear();
    if (!csv::isNull(field)) encounters_.load(field);
    if (!next(field)) return;
    // The music goes on unchanged when the party comes back from the menu.
    if (fe.menuRequest != 3 && !csv::isNull(field)) {
        const int track = csv::toTruncated(field);
        if (track < 0 || track >= ctx.bgm.count()) {
            csv::reportDataProblem(file.where() + ": music " + field + " is not in the music list; unchanged");
        } else if (track != currentTrack_) {
            if (currentTrack_ != -1) ctx.bgm.stop(currentTrack_);
            currentTrack_ = track;
            ctx.bgm.playLooped(track);
        }
    }
    MapPose& leader = leaderPose();
    leader.x = mapPosition(leader.x, "the leader's x on " + path);
    leader.y = mapPosition(leader.y, "the leader's y on " + path);
    // (0, 0) stands for a leader not yet placed, and only then is the start position read from the
    // file. An exit's destination or an earlier position takes precedence, even if one of its
    // coordinates is 0.
    if (leader.x != 0 || leader.y != 0) return;
    if (!next(field)) return;
    leader.x = mapPosition(csv::toTruncated(field), file.where());
    if (!next(field)) return;
    leader.y = mapPosition(csv::toTruncated(field), file.where());
}

void WalkMap::walkAndTalk(bool decide) {
    FieldEventState& fe = ctx.state.fieldEvent;
    const int phase = ctx.state.fade.phase;
    MapPose& leader = leaderPose();
    const int startFrame = leader.frame;
    const int startX = leader.x;
    const int startY = leader.y;

    const int speed = leaderSpeed(ctx.settings.walkSpeed);
    if (fe.messageState == 0 && phase == 0) {
        // The directions are tried in turn, each against the position the previous one left. Right
        // and down together move diagonally, and if down is blocked the leader slides on to the
        // right. The last direction that moved sets the frame; a blocked one does not turn the
        // leader.
        for (int d = 0; d < 4; ++d) {
            const WalkKey& key = kWalkKeys[d];
            if (ctx.input.held(key.held) < 1 || ctx.input.held(key.opposite) != 0) continue;
            int& coordinate = key.alongX ? leader.x : leader.y;
            const int before = coordinate;
            coordinate += key.sign * speed;
            if (chips_.isBlocked(leader.x, leader.y, d)) coordinate = before;
            if (coordinate != before) leader.frame = walkingFrame(d, coordinate);
        }
    }

    bool talked = false;
    for (Walker& walker : walkers_) {
        MapPose& pose = walker.pose;
        // messageState leaves 0 with the first walker that answers, so one press starts a single
        // talk even when several stand in reach.
        if (decide && fe.messageState == 0 && !talked && hasTalk(walker)) {
            const int frame = talkFrame(leader.frame, leader.x - pose.x, leader.y - pose.y, speed);
            if (frame >= 0) {
                pose.frame = frame;
                fe.messageState = 1;
                script_.sayLine(walker.name, walker.talkText, walker.characterNumber);
                talked = true;
            }
        }
        // Walkers block the way; a leader that already stood this close (a
        // walker came back to its place on a reload) may walk out.
        if (touching(leader.x, leader.y, pose.x, pose.y) && !touching(startX, startY, pose.x, pose.y)) {
            // The whole step is undone on both axes, but the frame stays: the leader still turns
            // towards the walker, which talkFrame() needs before the two can talk.
            leader.x = startX;
            leader.y = startY;
        }
    }
    // Comes after the walker loop so that the press that closes a message does not start the same
    // talk again.
    if (decide && fe.messageState == 2) fe.messageState = 0;
    // The menu opens only from a quiet field.
    if (fe.messageState == 0 && ctx.input.pressed(Button::Menu) && phase == 0 && fe.battleRequest == 0 &&
        !otherRequestPending()) {
        fe.menuRequest = 1;
    }
    // Lets rollEncounters() compare the frame before and after this walk, which is how it notices
    // a step.
    prevLeaderFrame_ = startFrame;
}

// Walkers go one pixel per frame and are handled in list order, so each is tested against the new
// places of those before it and the old places of those after it.
void WalkMap::moveWalkers() {
    const FieldEventState& fe = ctx.state.fieldEvent;
    const MapPose& leader = leaderPose();
    const bool frozen = fe.messageState == 1 || fe.messageState == 2;
    for (Walker& walker : walkers_) {
        MapPose& pose = walker.pose;
        if (walker.walkMode == 0) {
            // One direction for the rest of the second (4: standing).
            pf::seedRandom(static_cast<unsigned>(walker.walkerId) + static_cast<unsigned>(pf::localSecond()));
            // The seed is the same throughout one second, so repeated calls give the same number.
            // The walker's number in the seed lets neighbours differ. A draw of 13 gives 13 % 5 =
            // 3, up.
            walker.lastRandom = pf::nextRandom();
            walker.walkDirection = walker.lastRandom % 5;
        } else if (walker.walkMode == 1) {
            walker.walkDirection = 4;
        }
        const int startFrame = pose.frame;
        const int startX = pose.x;
        const int startY = pose.y;
        const int d = walker.walkDirection;
        if (d >= 0 && d < 4) {
            const WalkKey& key = kWalkKeys[d];
            int& coordinate = key.alongX ? pose.x : pose.y;
            coordinate += key.sign;
            if (chips_.isBlocked(pose.x, pose.y, d)) coordinate -= key.sign;
            if (coordinate != (key.alongX ? startX : startY)) pose.frame = walkingFrame(d, coordinate);
        }
        // The loop also visits the walker itself, so a frozen walker is put back even when it is
        // alone. Restoring the frame keeps it turned to the leader during a talk.
        for (const Walker& other : walkers_) {
            if (frozen) {
                pose.frame = startFrame;
                pose.x = startX;
                pose.y = startY;
            }
            // Walkers are told apart by number, not by place in the list, so two with the same
            // number do not block each other.
            if (other.walkerId != walker.walkerId && touching(pose.x, pose.y, other.pose.x, other.pose.y)) {
                pose.x = startX;
                pose.y = startY;
            }
        }
        // The leader blocks walkers too; otherwise one could walk into a leader that stands still.
        if (touching(leader.x, leader.y, pose.x, pose.y)) {
            pose.x = startX;
            pose.y = startY;
        }
    }
}

void WalkMap::rollEncounters() {
    FieldEventState& fe = ctx.state.fieldEvent;
    int& phase = ctx.state.fade.phase;
    const MapPose& leader = leaderPose();
    const bool frameChanged = leader.frame != prevLeaderFrame_;
    // A step is a change of the leader's walking frame, not a pixel moved, so standing still adds
    // nothing.
    if (frameChanged) encounters_.steps += 1;
    // A request of 1 is left alone so that a battle already asked for is not rolled away. With
    // steps at 0 the block is skipped too, which leaves a returning battle's 3 to
    // finishRequests().
    if (fe.battleRequest != 1 && fe.worldMapRequest == 0 && fe.mapChangeRequest == 0 && encounters_.rate != 0 &&
        encounters_.steps != 0) {
        if (fe.scriptState == 2) {
            fe.battleRequest = 0;
        } else if (encounters_.steps > kStepsBeforeEncounters) {
            const int r = pf::nextRandom();
            const int d = encounters_.rollDivisor();
            // No battle over a fade or a request already under way.
            const bool quiet = phase == 0 && !otherRequestPending();
            // With d = 40, a draw of 81 leaves 1 and starts a battle, about one step in forty.
            // Requiring frameChanged ties the odds to steps rather than to time, and d > 0 guards
            // the division.
            fe.battleRequest = (d > 0 && r % d == 1 && frameChanged && quiet) ? 1 : 0;
        } else {
            fe.battleRequest = 0;
        }
    }
    // battleStarting_ lets this block run once per battle, so the group is drawn a single time and
    // the sound plays once while the screen is being covered.
    if (phase == 0 && fe.battleRequest == 1 && fe.mapChangeRequest == 0 && !battleStarting_) {
        phase = 1;
        std::string group = "NULL";
        const bool scripted = fe.scriptState == 2 || fe.scriptState == 11;
        // A battle named by the running script comes before the map's own groups. If there is
        // neither, the group stays "NULL".
        if (scripted && !script_.pendingBattle().empty()) {
            group = script_.pendingBattle();
        } else if (encounters_.groupCount > 0) {
            group = encounters_.groups[static_cast<size_t>(pf::nextRandom() % encounters_.groupCount)];
        }
        script_.battleStarted();
        // The game state names the enemy group from the encounter on.
        battleGroup_ = group;
        ctx.state.setNextFilePath(group);
        ctx.se.playOnce(kEncounterSound);
        battleStarting_ = true;
    }
    if (fe.battleRequest == 1 && phase == 2 && battleStarting_) {
        // A battle a story's script started cannot be fled.
        switchTo(ToBattle{battleGroup_, fe.scriptState == 2});
        fe.battleRequest = 2;
        // The count starts anew, so the next random battle again needs more than
        // kStepsBeforeEncounters steps.
        encounters_.steps = 0;
        battleStarting_ = false;
    }
}

// Ends the arrivals. A request of 3 first turns a covered screen to uncovering and is dropped only
// when phase is back at 0. Until then it still decides the colour in fadeLook() and holds back the
// menu and random battles.
void WalkMap::finishRequests() {
    FieldEventState& fe = ctx.state.fieldEvent;
    int& phase = ctx.state.fade.phase;
    int* const requests[] = {&fe.mapChangeRequest, &fe.pictureState, &fe.worldMapRequest, &fe.battleRequest,
                             &fe.menuRequest,      &fe.innRequest,   &fe.shopRequest};
    bool arriving = false;
    for (int* r : requests) arriving = arriving || *r == 3;
    if (arriving && phase == 2) phase = 3;
    for (int* r : requests)
        if (*r == 3 && phase == 0) *r = 0;
}

void WalkMap::leaveForOtherScenes() {
    FieldEventState& fe = ctx.state.fieldEvent;
    int& phase = ctx.state.fade.phase;
    if (fe.worldMapRequest == 1 && phase == 2) {
        // The world map leaves it as it is when it has nowhere to go.
        ctx.state.setNextFilePath(mapPath_);
        switchTo(ToWorldMap{});
    }
    if (fe.innRequest == 1 && phase == 2) switchTo(ToInn{});
    if (fe.shopRequest == 1 && phase == 2) switchTo(ToShop{});
    // The menu key only sets the request, so its fade starts here; for the inn, the shop and the
    // world map, check() has already started it.
    if (fe.menuRequest == 1) {
        if (phase == 0) phase = 1;
        if (phase == 2) switchTo(ToMenu{});
    }
}

void WalkMap::update() {
    enterField();
    GameState& state = ctx.state;
    FieldEventState& fe = state.fieldEvent;
    const bool decide = ctx.input.pressed(Button::Decide);
    // Taken before walkAndTalk(), which may close the message with this very press.
    const bool messageOpen = fe.messageState != 0;

    // rollEncounters() draws from this seed. moveWalkers() seeds again for each walker, so it has
    // to stay behind the encounter roll.
    pf::seedRandom(static_cast<unsigned>(pf::wallClockSeconds()));
    walkAndTalk(decide);

    EventTriggers triggers;
    triggers.mapPath = &mapPath_;
    triggers.scriptPath = &scriptPath_;
    events_.check(state, leaderPose(), decide, messageOpen, triggers);
    // Changing the state right after loading makes sure that a script is loaded once and not again
    // in each frame.
    if (fe.scriptState == 1 || fe.scriptState == 10) {
        script_.load(scriptPath_, triggers.repeatableRun);
        fe.scriptState = fe.scriptState == 1 ? 2 : 11;
    }
    events_.advanceDoors();

    ScriptStepOut out;
    out.mapPath = &mapPath_;
    script_.step(decide, out);
    // Either check() or the script may have set 2 and written mapPath_, so the load waits for
    // both.
    if (fe.mapChangeRequest == 2) loadMapInfo(mapPath_);
    // A value of 0 means that the script asked for no change.
    if (out.musicChange != 0) {
        if (currentTrack_ != -1) ctx.bgm.stop(currentTrack_);
        currentTrack_ = out.musicChange;
        ctx.bgm.playLooped(currentTrack_);
    }
    script_.applyEffects();
    script_.advanceSlide();

    if (fe.storyRequest == 1) {
        if (state.fade.phase == 0) state.fade.phase = 1;
        if (state.fade.phase == 2) {
            fe.storyRequest = 2;
            switchTo(ToStory{script_.storyName()});
        }
    }

    rollEncounters();
    const MapPose& leader = leaderPose();
    // Worked out after loading, since a new map can change both the leader's position and the
    // map's size.
    camera_ = followCamera(leader.x, leader.y, chips_.width, chips_.height);
    // Done every frame because walkers move; drawCharacters() relies on ascending y.
    sortWalkers(walkers_);
    moveWalkers();
    finishRequests();
    leaveForOtherScenes();
    if (!switching()) script_.updateMessage(decide);
}

// Figures lower on the map cover those above. With walkers at y 100, 160 and 220 and the leader at
// 150, the order is 100, leader, 160, 220. At equal y the leader is drawn over the walker.
void WalkMap::drawCharacters() const {
    const PartyMember* leaderRecord = ctx.data.party.leader();
    const MapPose& leader = leaderRecord && leaderRecord->pose ? *leaderRecord->pose : fallbackPose_;
    auto drawAt = [&](const MapPose& pose, int sheet) {
        // A 48 px figure centred 8 px above its position reaches from y - 32 to y + 16, so its
        // feet rest on the lower edge of a 32 px tile centred there.
        pf::drawImageRotated(pose.x - camera_.x, pose.y - camera_.y - 8, 1.0, 0.0, sprites_.frame(sheet, pose.frame),
                             true);
    };
    bool leaderDrawn = false;
    for (const Walker& walker : walkers_) {
        if (!leaderDrawn && walker.pose.y > leader.y) {
            drawAt(leader, kLeaderSheet);
            leaderDrawn = true;
        }
        drawAt(walker.pose, walker.pose.row);
    }
    if (!leaderDrawn) drawAt(leader, kLeaderSheet);
}

FadeLook WalkMap::fadeLook() const {
    const FieldEventState& fe = ctx.state.fieldEvent;
    // The later tests override the earlier ones: white by default, black while a request is open,
    // and white again for a battle that is starting. Coming back from one (3) is black.
    FadeColour colour = FadeColour::White;
    if (fe.menuRequest != 0 || fe.pictureState != 0 || fe.mapChangeRequest != 0 || fe.worldMapRequest != 0 ||
        fe.innRequest != 0 || fe.shopRequest != 0 || fe.battleRequest == 3) {
        colour = FadeColour::Black;
    }
    // Into a battle the screen flashes white.
    if (fe.battleRequest == 1 || fe.battleRequest == 2) colour = FadeColour::White;
    FadeLook look;
    look.in = colour;
    look.out = colour;
    // A frame that leaves the field shows only a fade-out; a fade-in waits.
    look.showFadeIn = !switching();
    return look;
}

void WalkMap::draw() const {
    const GameState& state = ctx.state;
    if (!switching()) {
        ctx.backgrounds.draw(mapBackground_);
        // The order is the depth: ground, events of layer 0, figures, upper chips, events of layer
        // 2, then the script's pictures and message on top.
        chips_.drawLayer(ChipMap::kGroundLayer, camera_.x, camera_.y);
        events_.draw(0, camera_.x, camera_.y, state, chips_.images);
        drawCharacters();
        chips_.drawLayer(ChipMap::kUpperLayer, camera_.x, camera_.y);
        events_.draw(2, camera_.x, camera_.y, state, chips_.images);
        script_.drawPicture();
        ctx.standing.draw();
        script_.drawMessage();
    }
    drawFade();
}

void WalkMap::leave() {
    GameState& state = ctx.state;
    FieldEventState& fe = state.fieldEvent;
    // For the menu the music plays on and currentTrack_ is kept. Otherwise the track is stopped
    // and forgotten, so that loadMapInfo() starts it again even if it is the same one.
    if (fe.menuRequest == 1) {
        // A save made from the menu records this map.
        state.setNextFilePath(mapPath_);
    } else {
        if (currentTrack_ != -1) ctx.bgm.stop(currentTrack_);
        currentTrack_ = -1;
    }
    // Makes enterField() read the map again on the next visit.
    fe.mapLoaded = 0;
    // A story script still running (2) keeps its message and picture states across the other
    // scene; in other states they are cleared.
    if (fe.scriptState != 2) {
        fe.messageState = 0;
        fe.pictureState = 0;
    }
    battleStarting_ = false;
}

}  // namespace bw
