/*
 * Reads the destinations from a data file and runs the scene in which the player picks one.
 * Entering fixes how many entries are listed from the story step, and the cursor moves within that
 * number. The shared fade phase and worldMapRequest order the rest: a request of 1 becomes 3 once
 * the phase is back at 0, decide then starts the fade-out, and the switch is made when the phase
 * reaches 2. The chosen entry's map information path travels on in ToMap.
 */
#include "scenes/field/world_map.h"

#include <algorithm>

#include "core/csv.h"
#include "core/fatal.h"
#include "scenes/shared/game_context.h"
#include "core/pattern_menu.h"

namespace bw {

std::vector<WorldMapEntry> readWorldMap(const std::string& path) {
    csv::DataFile file = csv::DataFile::inDataDir(path);
    if (!file.isOpen()) fatalFileOpenBox(kWorldMapMissing, file.path());
    std::vector<WorldMapEntry> entries;
    std::vector<std::string> fields;
    int declared = 0;
    // The count is the first field of the first record. A file without records leaves it at 0, and
    // a negative count becomes 0, so that a destination after it is one too many.
    if (file.readFields(fields)) declared = std::max(0, csv::toTruncated(csv::fieldAt(fields, 0)));
    while (file.readRecord(fields)) {
        // Tested before the record is stored: with 2 declared, the third record stops the game.
        if (static_cast<int>(entries.size()) == declared) {
            fatalFileOpenBox("ワールドマップに関するファイル内容が不正です", file.where());
        }
        WorldMapEntry e;
        e.placeName = csv::capText(csv::fieldAt(fields, 0), csv::kTextBytes - 1);
        e.mapInfoPath = csv::capText(csv::fieldAt(fields, 1), csv::kTextBytes - 1);
        e.requiredStep = csv::toTruncated(csv::fieldAt(fields, 2));
        e.markX = csv::toTruncated(csv::fieldAt(fields, 3));
        e.markY = csv::toTruncated(csv::fieldAt(fields, 4));
        entries.push_back(std::move(e));
    }
    if (static_cast<int>(entries.size()) < declared) {
        csv::reportDataProblem(file.path() + ": " + std::to_string(declared) + " destinations declared, " +
                               std::to_string(entries.size()) + " found");
    }
    if (entries.empty()) {
        csv::reportDataProblem(file.path() + ": no destinations; the world map leads back to the map it was opened from");
    }
    return entries;
}

int listedDestinations(const std::vector<WorldMapEntry>& entries, int storyStep) {
    // The listed places are the leading run of entries, so a row on screen is also an index into
    // entries_. With required steps 0, 5, 3 and story step 4 the result is 1, because the entry
    // with 3 is not reached. The order of the file therefore matters.
    int n = 0;
    while (n < static_cast<int>(entries.size()) && entries[static_cast<size_t>(n)].requiredStep <= storyStep) ++n;
    return n;
}

WorldMap::WorldMap(GameContext& context)
    : GameScene(context),
      entries_(readWorldMap()),
      worldMapImage_("paint/09WorldMap/WorldMap.jpg"),
      markImage_(pf::loadImage(csv::dataPath("paint/01menu/markpoint.png"))) {}

void WorldMap::enter() {
    GameState& state = ctx.state;
    if (state.fieldEvent.worldMapRequest == 1) state.fade.phase = 3;
    visibleCount_ = listedDestinations(entries_, state.storyProgress.storyStep);
    // The cursor stays where it was, within the places listed now.
    cursor_ = std::clamp(cursor_, 0, std::max(0, visibleCount_ - 1));
}

void WorldMap::update() {
    GameState& state = ctx.state;
    FieldEventState& fe = state.fieldEvent;
    int& phase = state.fade.phase;
    if (phase == 0 && fe.worldMapRequest == 1) fe.worldMapRequest = 3;
    stepCursor(cursor_, visibleCount_, ctx.input, Button::Down, Button::Up);
    // Decide counts only at phase 0; a press during a fade changes nothing.
    if (fe.worldMapRequest == 3 && phase == 0 && ctx.input.pressed(Button::Decide)) phase = 1;
    if (fe.worldMapRequest == 3 && phase == 2) {
        // With no destinations at all the party goes back where it was.
        if (cursor_ >= 0 && cursor_ < static_cast<int>(entries_.size())) {
            switchTo(ToMap{entries_[static_cast<size_t>(cursor_)].mapInfoPath});
        } else {
            switchTo(ToMap{state.nextFilePath});
        }
    }
}

void WorldMap::draw() const {
    if (!switching()) {
        pf::drawImage(0, 0, worldMapImage_.get(), true);
        const WindowSkin& skin = ctx.skin;
        pf::setBlendMode(pf::Blend::Alpha, 128);
        // The frame below is counted in cells of 16 pixels: 15 by 4 cells for each place match the
        // 240 by 64 pixels filled here.
        pf::drawImageStretched(0, 0, 240, 64 * visibleCount_, skin[kSkinBackground], true);
        pf::setBlendMode(pf::Blend::None);
        drawWindowFrame(skin, 0, 0, 15, 4 * visibleCount_);
        const unsigned white = pf::makeColor(255, 255, 255);
        for (int j = 0; j < visibleCount_; ++j) {
            const WorldMapEntry& e = entries_[static_cast<size_t>(j)];
            pf::drawString(50, 30 + 56 * j, white, e.placeName);
            pf::drawImageRotated(e.markX, e.markY, 0.5, 0.0, markImage_.get(), true);
        }
        pf::drawImageRotated(28, 38 + 56 * cursor_, 1.0, 0.0, skin[kSkinCursor], true);
        if (cursor_ >= 0 && cursor_ < static_cast<int>(entries_.size())) {
            const WorldMapEntry& selected = entries_[static_cast<size_t>(cursor_)];
            pf::drawImageRotated(selected.markX, selected.markY - 8, 1.0, 0.0, skin[kSkinCursorDown], true);
        }
    }
    drawFade();
}

}  // namespace bw
