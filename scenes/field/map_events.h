// The active spots of a map: exits and doors to other maps, the world-map
// exit, story events, the inn and shop doors and one-time item pickups, read
// from the map's event file; when each fires, and how they and their doors
// are drawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "scenes/shared/time_keeper.h"

namespace bw {

struct GameState;
struct MapPose;
class ChipImages;

enum EventKind {
    kEventExit = 0,          // the leader stands in the area: another map
    kEventDoor = 1,          // decide in the area: the door opens, another map
    kEventWorldMapExit = 2,  // the leader stands in the area: the world map
    kEventStory = 3,         // the leader stands in the area at its story step: a script
    kEventAutoStory = 4,     // at its story step, wherever the leader is: a script
    kEventInnDoor = 5,       // decide in the area: the door opens, the inn
    kEventShopDoor = 6,      // decide in the area: the door opens, the shop
    kEventPickup = 7,        // decide in the area, once per game: a script
    kEventInert = 99,
};

constexpr int kAnyStoryStep = 99;  // story events at this step fire at every step
constexpr int kEventPictures = 5;

struct MapEvent {
    int picture = 0;       // 0..4, or 11 (door, picture 0) or 12 (door, picture 3)
    int x = 0;             // top-left corner of the area, map pixels
    int y = 0;
    int extraColumns = 0;  // the area is extraColumns + 1 tiles wide
    int extraRows = 0;
    int layer = 0;         // 0 under the characters, 2 over them
    int kind = 0;          // EventKind
    std::string target;    // a map information file or an event script
    int destX = 0;         // where the event places the leader
    int destY = 0;
    int step = 0;          // story events: their story step; pickups: their flag
    int spareNumber = 0;
    int lastStep = 0;      // the last story step at which the event exists
    int doorFrame = -1;    // -1 closed, 0..2 opening (2 open)

    // The leader at (px, py) is inside the area (borders included).
    bool contains(int px, int py) const;
    bool isDoor() const { return picture == 11 || picture == 12; }
};

constexpr int kDoorOpenFrame = 2;
constexpr int kDoorFramesPerStep = 3;

// What one frame's trigger test may hand to the field.
struct EventTriggers {
    std::string* mapPath = nullptr;     // written when an exit or door moves the party
    std::string* scriptPath = nullptr;  // written when a story event or pickup fires
    bool repeatableRun = false;         // set when a story event of step 99 chose its script
};

class MapEventList {
public:
    MapEventList();

    // Reads an event file ("Brasswillow/" + name): the event count, a
    // heading, then one event per line. Events other than pickups whose last
    // step is before the current story step are inert for the visit. A
    // missing file stops the game; bad values are reported and the event
    // made inert or its values clamped.
    void load(const std::string& name, const GameState& state);

    // The trigger test of one frame at the leader's position. `decide`: the
    // decide key went down in this frame; `messageOpen`: a message was shown
    // at the start of the frame (a decide that closes it opens nothing).
    void check(GameState& state, MapPose& leader, bool decide, bool messageOpen, EventTriggers& out);

    // One frame of the door animations: a door opening takes a step every
    // kDoorFramesPerStep frames, on the doors' own clock.
    void advanceDoors();

    // Events of one layer, visible ones only; doors from the chip pictures.
    void draw(int layer, int cameraX, int cameraY, const GameState& state, const ChipImages& chips) const;

    // Whether an event is shown at the current story step and flags.
    static bool visible(const MapEvent& event, const GameState& state);

    std::vector<MapEvent> list;

private:
    // The exit or door whose map change is under way, -1 none: only that
    // event moves the leader and names the next map.
    int changingEvent_ = -1;
    std::array<pf::OwnedImage, kEventPictures> pictures_;
    StepClock doorClock_{kDoorFramesPerStep};
};

}  // namespace bw
