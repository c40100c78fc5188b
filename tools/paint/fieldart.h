// Painters of the field's pictures: map chips, walking sheets, event marks,
// the world map and the townsfolk's standing pictures.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace bw::paint {

// paint/06mapobject/chips.png (480 x 256)
Canvas drawChipSheet();
void paintChips(const std::string& dataDir);

// paint/02Field/fc_NN.png: 3 x 4 frames of 32 x 48 (rows: down, left, right, up)
const std::vector<int>& walkerSheetNumbers();
Canvas drawWalkerSheet(int number);
void paintWalker(int number, const std::string& dataDir);

// paint/06mapobject/{event,event1,itemevent,shopevent,worldmapevent}.png and paint/01menu/markpoint.png
Canvas drawEventMark(int picture);  // 0..4 in the order above
void paintMarks(const std::string& dataDir);

// paint/09WorldMap/WorldMap.jpg (640 x 480)
void paintWorldMap(const std::string& dataDir);

// paint/03StandPic/<name>.png (200 x 400): "alice", "crowley"
void paintTownsfolk(const std::string& name, const std::string& dataDir);

// A 640 x 480 picture of a map grid drawn with the chips and walkers (see tools/paint/preview.cpp).
void paintPreview(const std::string& legendPath, const std::string& gridPath, const std::string& outPng);

}  // namespace bw::paint
