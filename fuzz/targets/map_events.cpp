// Event files ("data/map/*/..._03_event.csv"): no more events than declared
// nor than lines, areas within the map range, kinds the field knows (others
// inert), pickups with a flag that exists, targets within 255 bytes; a
// trigger test in every event's area hands on only paths of the file.
#include "rules/party.h"
#include "scenes/field/chip_map.h"
#include "scenes/field/map_events.h"
#include "fuzz/harness.h"
#include "rules/game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bw;
    static MapEventList& events = *[] {
        fuzz::startHeadlessPlatform();
        return new MapEventList;
    }();
    const std::string path = "data/map/02_village/02_village_03_event.csv";
    fuzz::inputFile(path, data, size);
    const bool text = fuzz::wellFormedCp932(data, size);  // whole characters are asked for
    GameState state;
    state.storyProgress.storyStep = static_cast<int>(size % 4);
    FUZZ_CHECK(fuzz::runReader([&] { events.load(path, state); }), "the event file is there");
    FUZZ_CHECK(static_cast<int>(events.list.size()) <= std::max(0, fuzz::countLines(data, size) - 2),
               std::to_string(events.list.size()) + " events");
    for (const MapEvent& e : events.list) {
        FUZZ_CHECK(std::abs(e.x) <= kMaxMapPosition && std::abs(e.y) <= kMaxMapPosition, "area position");
        FUZZ_CHECK(std::abs(e.destX) <= kMaxMapPosition && std::abs(e.destY) <= kMaxMapPosition, "destination");
        FUZZ_CHECK(e.extraColumns >= 0 && e.extraColumns < kMaxMapTiles && e.extraRows >= 0 &&
                       e.extraRows < kMaxMapTiles, "area size");
        FUZZ_CHECK((e.kind >= kEventExit && e.kind <= kEventPickup) || e.kind == kEventInert, "kind");
        FUZZ_CHECK(e.kind != kEventPickup || (e.step >= 0 && e.step < kStoryFlagCount), "pickup flag");
        FUZZ_CHECK(e.picture == -1 || (e.picture >= 0 && e.picture < kEventPictures) || e.isDoor(), "picture");
        FUZZ_CHECK(fuzz::keptWithin(e.target, 255, text), "target " + fuzz::show(e.target));
    }
    // The leader walks into each area in turn, deciding there.
    static const ChipImages noChips;
    std::string mapPath, scriptPath;
    for (const MapEvent& e : events.list) {
        MapPose leader;
        leader.x = e.x;
        leader.y = e.y;
        state.fieldEvent = FieldEventState{};
        state.fade.phase = 0;
        EventTriggers out;
        out.mapPath = &mapPath;
        out.scriptPath = &scriptPath;
        events.check(state, leader, true, false, out);
        FUZZ_CHECK(std::abs(leader.x) <= kMaxMapPosition && std::abs(leader.y) <= kMaxMapPosition, "leader moved off");
        events.draw(0, 0, 0, state, noChips);
    }
    for (const std::string* p : {&mapPath, &scriptPath}) {
        bool named = p->empty();
        for (const MapEvent& e : events.list) named = named || e.target == *p;
        FUZZ_CHECK(named, "a path the file does not name: " + fuzz::show(*p));
    }
    return 0;
}
