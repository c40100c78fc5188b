// Pictures of the maps the data checker reaches: each map whole, one pixel
// per map pixel, drawn as the field draws it (ground, event marks and
// doors, the walkers where they start, the upper layer), with every event's
// area outlined in the colour of its kind and labelled.
#pragma once

#include <string>
#include <vector>

namespace bw {
struct MapEvent;
}

namespace bw::check {

// The outline and label colour of an event kind, 0xRRGGBB.
unsigned eventColour(int kind);

// An event's label (code page 932): its kind, where an exit or door leads
// (the map information file's name), a story event's step, a pickup's flag,
// and the last step at which the event is there when that is not forever.
std::string eventLabel(const MapEvent& event);

// The name of a map's picture: "NAME.png" for a map information file
// "DIR/NAME.csv" (UTF-8).
std::string pictureName(const std::string& mapFileCp932);

// What drawing the maps did: the pictures written and the ones that could
// not be written (file names in the folder, UTF-8).
struct MapPictures {
    std::vector<std::string> written;
    std::vector<std::string> failed;
};

}  // namespace bw::check
