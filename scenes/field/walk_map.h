// The field: the party's leader walks on a tile map among the map's walkers,
// its events and scripts run, random battles start, and the party menu,
// battles, story scenes, the world map, the inn and the shop are opened from
// here and return here. Every hand-over runs through the request fields of
// the shared FieldEventState (0 idle, 1 requested and fading out, 2 covered
// and acting, 3 fading in again).
#pragma once

#include <string>
#include <vector>

#include "rules/party.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/encounter_table.h"
#include "scenes/field/event_script.h"
#include "scenes/field/field_characters.h"
#include "scenes/field/map_events.h"
#include "scenes/shared/scene.h"

namespace bw {

constexpr int kEncounterSound = 4;
// What the player is told when a map information file is missing.
inline constexpr const char* kMapInfoMissing = "マップ情報のファイルが読み込めません";

struct Camera {
    int x = 0;
    int y = 0;
};

// The scroll that keeps the leader at (x, y) in the middle of the screen,
// except near the edges of a map of width x height tiles.
Camera followCamera(int x, int y, int width, int height);

class WalkMap : public GameScene {
public:
    explicit WalkMap(GameContext& context);

    const std::string& mapPath() const { return mapPath_; }
    const std::string& scriptPath() const { return scriptPath_; }
    const Camera& camera() const { return camera_; }
    int currentTrack() const { return currentTrack_; }
    int mapBackground() const { return mapBackground_; }
    const ChipMap& chips() const { return chips_; }
    const std::vector<Walker>& walkers() const { return walkers_; }
    const MapEventList& events() const { return events_; }
    const EventScriptRunner& script() const { return script_; }
    const EncounterTable& encounters() const { return encounters_; }

    // Forgets any script, message and request in progress, so that the next
    // field frame arrives on the map as a load does (replay driver).
    void forgetVisit();
    // The world map sends the party to another map: the field loads it when
    // it is entered next. The game state records it as the map in play.
    void arrive(const ToMap& request);

protected:
    void update() override;
    FadeLook fadeLook() const override;
    void draw() const override;
    void leave() override;

private:
    // The leader's pose (a pose of its own when there is no party).
    MapPose& leaderPose();
    void enterField();
    // Reads a map information file and, through it, the map's chips,
    // walkers, events, encounters, music and start position.
    void loadMapInfo(const std::string& path);
    void walkAndTalk(bool decide);
    void moveWalkers();
    void rollEncounters();
    void finishRequests();
    void leaveForOtherScenes();
    void drawCharacters() const;
    // A request other than a battle is under way.
    bool otherRequestPending() const;

    int prevLeaderFrame_ = 0;
    Camera camera_;
    int mapBackground_ = -1;
    std::vector<Walker> walkers_;
    FieldSprites sprites_;
    ChipMap chips_;
    MapEventList events_;
    EventScriptRunner script_;
    EncounterTable encounters_;
    int currentTrack_ = -1;
    std::string mapPath_;
    std::string arrivalPath_;  // the map the world map sent the party to
    std::string battleGroup_;  // the enemy group of the encounter under way
    std::string scriptPath_;
    bool battleStarting_ = false;  // the fade into a battle has begun
    MapPose fallbackPose_;
};

}  // namespace bw
