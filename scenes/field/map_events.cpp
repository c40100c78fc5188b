/*
 * Turns the rows of an event file into a list of areas and tests them against the leader's
 * position frame by frame. The test changes neither map nor scene: it raises requests in the
 * shared FieldEventState, sets the fade phase (0 clear, 1 covering, 2 covered) and writes a map or
 * script path for the caller to load. An exit or door therefore needs several calls of check()
 * before its request is complete. Doors also depend on advanceDoors(), because a door's request
 * waits until its animation has reached frame 1. Drawing goes layer by layer, so that characters
 * can come in between.
 */
#include "scenes/field/map_events.h"

#include <algorithm>

#include "scenes/shared/time_keeper.h"
#include "core/csv.h"
#include "rules/party.h"
#include "scenes/field/chip_map.h"
#include "core/fatal.h"
#include "rules/game_state.h"

namespace bw {

namespace {

constexpr const char* kEventPictureFiles[kEventPictures] = {
    "paint/06mapobject/event.png",     "paint/06mapobject/event1.png",       "paint/06mapobject/itemevent.png",
    "paint/06mapobject/shopevent.png", "paint/06mapobject/worldmapevent.png",
};

constexpr int kFirstDoorChip = 390;

bool validPicture(int picture) { return (picture >= 0 && picture < kEventPictures) || picture == 11 || picture == 12; }

// The door codes borrow ordinary pictures. Other values pass through unchanged, so the -1 that
// load() stores for a bad picture stays out of range and draw() finds no handle for it.
int pictureIndex(int picture) {
    if (picture == 11) return 0;
    if (picture == 12) return 3;
    return picture;
}

// The value counts tiles beyond the first, which is why the limit is kMaxMapTiles - 1: the whole
// area is then at most kMaxMapTiles long. This also bounds the tile loops in draw(). A negative
// count becomes 0, a single tile.
int clampArea(int value, const csv::DataFile& file, const char* what) {
    const int clamped = std::clamp(value, 0, kMaxMapTiles - 1);
    if (clamped != value) {
        csv::reportDataProblem(file.where() + ": " + what + " " + std::to_string(value) + " is outside 0.." +
                               std::to_string(kMaxMapTiles - 1) + "; " + std::to_string(clamped) + " is used");
    }
    return clamped;
}

}  // namespace

// With 32 px tiles, an area at x = 64 without extra columns takes px from 64 to 96. Areas side by
// side share their border, and a leader standing on it is inside both; check() then handles them
// in list order.
bool MapEvent::contains(int px, int py) const {
    return x <= px && px <= x + (extraColumns + 1) * kTilePixels && y <= py && py <= y + (extraRows + 1) * kTilePixels;
}

MapEventList::MapEventList() {
    for (int i = 0; i < kEventPictures; ++i) {
        int handle = -1;
        // Each file is one 16 x 16 tile, which draw() doubles to fill a 32 px map tile. pictures_
        // owns the handle from the next line on.
        pf::loadImageTiles(csv::dataPath(kEventPictureFiles[i]), 1, 1, 1, 16, 16, &handle);
        pictures_[static_cast<size_t>(i)].reset(handle);
    }
}

void MapEventList::load(const std::string& name, const GameState& state) {
    csv::DataFile file = csv::DataFile::inDataDir(name);
    if (!file.isOpen()) fatalFileOpenBox("マップイベントに関するファイルが読み込めません", file.path());
    list.clear();
    // This is an index into the list just cleared, so it must not outlive it.
    changingEvent_ = -1;
    std::vector<std::string> fields;
    int declared = 0;
    // A file without a first line declares no events, and a negative count is raised to 0.
    if (file.readFields(fields)) declared = std::max(0, csv::toTruncated(csv::fieldAt(fields, 0)));
    std::string heading;
    file.readLine(heading);
    const int storyStep = state.storyProgress.storyStep;
    for (int i = 0; i < declared; ++i) {
        if (!file.readRecord(fields)) {
            csv::reportDataProblem(file.path() + ": " + std::to_string(declared) + " events declared, " +
                                   std::to_string(i) + " lines found");
            // A short file keeps the events read so far.
            break;
        }
        auto number = [&](size_t k) { return csv::toTruncated(csv::fieldAt(fields, k)); };
        MapEvent e;
        e.picture = number(0);
        e.x = mapPosition(number(1), file.where());
        e.y = mapPosition(number(2), file.where());
        e.extraColumns = clampArea(number(3), file, "extra columns");
        e.extraRows = clampArea(number(4), file, "extra rows");
        e.layer = number(5);
        e.kind = number(6);
        e.target = csv::capText(csv::fieldAt(fields, 7), csv::kTextBytes - 1);
        e.destX = mapPosition(number(8), file.where());
        e.destY = mapPosition(number(9), file.where());
        e.step = number(10);
        e.spareNumber = number(11);
        e.lastStep = number(12);
        e.doorFrame = -1;
        if (!validPicture(e.picture)) {
            csv::reportDataProblem(file.where() + ": event picture " + std::to_string(e.picture) +
                                   " is not 0..4, 11 or 12; nothing is drawn");
            e.picture = -1;
        }
        if ((e.kind < kEventExit || e.kind > kEventPickup) && e.kind != kEventInert) {
            csv::reportDataProblem(file.where() + ": event kind " + std::to_string(e.kind) + " is unknown; inert");
            e.kind = kEventInert;
        }
        if (e.kind == kEventPickup && (e.step < 0 || e.step >= kStoryFlagCount)) {
            csv::reportDataProblem(file.where() + ": pickup flag " + std::to_string(e.step) + " is outside 0.." +
                                   std::to_string(kStoryFlagCount - 1) + "; the pickup is left out");
            e.kind = kEventInert;
            // Once inert, the event is judged by lastStep in visible(). With -1 it lies before
            // every story step from 0 up, so its picture stays hidden too.
            e.lastStep = -1;
        }
        // At story step 5 an event with lastStep 4 goes inert and one with lastStep 5 still works.
        // Pickups are exempt because their story flag decides instead.
        if (e.kind != kEventPickup && e.lastStep < storyStep) e.kind = kEventInert;
        list.push_back(std::move(e));
    }
    if (file.readRecord(fields)) {
        csv::reportDataProblem(file.where() + ": more event lines than the " + std::to_string(declared) +
                               " declared; the rest are ignored");
    }
}

// phase and the leader's position are live references, so an event that fires influences the tests
// of those after it in the same frame. Scripts start only from scriptState 0, so the first event
// in list order to claim it shuts out the rest.
void MapEventList::check(GameState& state, MapPose& leader, bool decide, bool messageOpen, EventTriggers& out) {
    FieldEventState& fe = state.fieldEvent;
    int& phase = state.fade.phase;
    const int storyStep = state.storyProgress.storyStep;
    // Exits and doors start only while no script runs and no message is
    // open, so the press that closes a message opens no door.
    const bool idle = fe.scriptState == 0 && fe.messageState == 0 && !messageOpen;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        MapEvent& e = list[static_cast<size_t>(i)];
        if (e.kind == kEventAutoStory) {
            if (fe.scriptState == 0 && storyStep == e.step) {
                *out.scriptPath = e.target;
                fe.scriptState = 1;
                phase = 2;
                // The screen is covered at once; a map load uncovers it
                // through the map-change request, so one is set here too.
                if (fe.mapChangeRequest == 0) fe.mapChangeRequest = 3;
                // A 0 in either coordinate means the leader stays where it is.
                if (e.destX != 0 && e.destY != 0) {
                    leader.x = e.destX;
                    leader.y = e.destY;
                }
            }
            continue;
        }
        if (!e.contains(leader.x, leader.y)) continue;
        switch (e.kind) {
            case kEventExit:
                if (fe.battleRequest != 0) break;
                // The first pass asks for the change and starts the fade. walkAndTalk() holds the
                // leader still while phase is not 0, so it is normally still in the area at phase
                // 2, when the second branch completes the request.
                if (fe.mapChangeRequest == 0 && phase == 0 && idle) {
                    phase = 1;
                    fe.mapChangeRequest = 1;
                    changingEvent_ = i;
                } else if (fe.mapChangeRequest == 1 && phase == 2 && changingEvent_ == i) {
                    fe.mapChangeRequest = 2;
                }
                break;
            case kEventDoor:
                if (fe.battleRequest != 0) break;
                // The key merely starts the door. advanceDoors() brings doorFrame to 1, and the
                // fade begins then, so the door is seen moving before the screen is covered.
                if (decide && fe.mapChangeRequest == 0 && phase == 0 && idle) e.doorFrame = 0;
                if (e.doorFrame == 1 && (fe.mapChangeRequest == 0 || changingEvent_ == i)) {
                    fe.mapChangeRequest = 1;
                    phase = 1;
                    changingEvent_ = i;
                }
                if (fe.mapChangeRequest == 1 && phase == 2 && changingEvent_ == i) {
                    fe.mapChangeRequest = 2;
                    e.doorFrame = -1;
                }
                break;
            case kEventWorldMapExit:
                if (fe.battleRequest != 0) break;
                if (fe.worldMapRequest == 0 && phase == 0 && idle) {
                    fe.worldMapRequest = 1;
                    phase = 1;
                }
                // WalkMap::leaveForOtherScenes() waits for the same two values and runs later in
                // the update, so the leader is placed before the scene switches.
                if (fe.worldMapRequest == 1 && phase == 2) {
                    leader.x = e.destX;
                    leader.y = e.destY;
                }
                break;
            case kEventStory:
                if (e.step != storyStep && e.step != kAnyStoryStep) break;
                if (fe.scriptState == 0) {
                    *out.scriptPath = e.target;
                    fe.scriptState = 1;
                    // A repeatable event leaves the story step as it is.
                    if (e.step == kAnyStoryStep) out.repeatableRun = true;
                }
                // Unlike an automatic event, this one does not cover the screen itself. It places
                // the leader in a frame that finds phase at 2 while the leader stands in the area.
                if (e.destX != 0 && e.destY != 0 && phase == 2) {
                    leader.x = e.destX;
                    leader.y = e.destY;
                }
                break;
            case kEventInnDoor:
            case kEventShopDoor: {
                // The reference lets one body serve both buildings. Request 1 with phase 2 is what
                // makes WalkMap switch to the inn or shop.
                int& request = e.kind == kEventInnDoor ? fe.innRequest : fe.shopRequest;
                if (decide && request == 0 && phase == 0 && idle) e.doorFrame = 0;
                if (e.doorFrame == 1) {
                    request = 1;
                    phase = 1;
                }
                if (request == 1 && phase == 2) e.doorFrame = -1;
                break;
            }
            case kEventPickup: {
                // load() has made pickups with a flag out of range inert, so the index is valid
                // here.
                char& flag = state.storyFlags[static_cast<size_t>(e.step)];
                if (decide && fe.scriptState == 0 && flag == 0) {
                    *out.scriptPath = e.target;
                    // Setting the flag at once hides the pickup from this frame on and keeps a
                    // second press from firing it again.
                    flag = 1;
                    // State 10 sets pickup scripts apart from story scripts: WalkMap::update()
                    // turns 10 into 11 and 1 into 2 after loading.
                    fe.scriptState = 10;
                }
                break;
            }
            default: break;
        }
        // The exit or door that asked for the map change moves the leader
        // and names the map, once the screen is covered.
        if (changingEvent_ == i && fe.scriptState != 2 && fe.mapChangeRequest == 2) {
            leader.x = e.destX;
            leader.y = e.destY;
            *out.mapPath = e.target;
            changingEvent_ = -1;
        }
    }
}

// The doors share one clock, ticked once for each door that is opening. A door alone goes from
// frame 0 to 2 in two steps of kDoorFramesPerStep frames. An open door resets the clock.
void MapEventList::advanceDoors() {
    for (MapEvent& e : list) {
        if (e.doorFrame == -1) continue;
        const bool opened = e.doorFrame == kDoorOpenFrame;
        if (opened) {
            doorClock_.reset();
        } else if (doorClock_.tick()) {
            ++e.doorFrame;
        }
        // An open door stays open until the map changes.
        if (opened) e.doorFrame = kDoorOpenFrame;
    }
}

// Pickups depend on their flag alone and ignore lastStep. The range test protects the flag lookup
// for events that have not passed through load().
bool MapEventList::visible(const MapEvent& event, const GameState& state) {
    if (event.kind == kEventPickup) {
        return event.step >= 0 && event.step < kStoryFlagCount && state.storyFlags[static_cast<size_t>(event.step)] == 0;
    }
    return event.lastStep >= state.storyProgress.storyStep;
}

void MapEventList::draw(int layer, int cameraX, int cameraY, const GameState& state, const ChipImages& chips) const {
    for (const MapEvent& e : list) {
        if (e.layer != layer || !visible(e, state)) continue;
        const int index = pictureIndex(e.picture);
        const int picture = index >= 0 && index < kEventPictures ? pictures_[static_cast<size_t>(index)].get() : -1;
        // The picture repeats on each tile of the area. Drawing is by centre, hence the 16: with
        // the camera at 0, an event at x = 64 has its first tile centred on 80.
        for (int i = 0; i <= e.extraColumns; ++i)
            for (int j = 0; j <= e.extraRows; ++j)
                pf::drawImageRotated(e.x + 32 * i + 16 - cameraX, e.y + 32 * j + 16 - cameraY, 2.0, 0.0, picture, true);
        if (!e.isDoor()) continue;
        // Closed (-1) and just starting to open (0) look the same.
        const int f = e.doorFrame == -1 ? 0 : std::clamp(e.doorFrame, 0, 2);
        // A door is two chips wide and three high and stands above its area: the row centres at y
        // - 80, y - 48 and y - 16 cover y - 96 to y. Each frame takes two neighbouring chips, and
        // the next row lies 30 chips on, so f = 1, c = 1, r = 2 gives 390 + 2 + 1 + 60 = 453.
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r)
                pf::drawImageRotated(e.x + 32 * c + 16 - cameraX, e.y + 32 * r - 80 - cameraY, 2.0, 0.0,
                                     chips[kFirstDoorChip + 2 * f + c + 30 * r], true);
    }
}

}  // namespace bw
