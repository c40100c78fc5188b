// The data checker's map pictures. A map may be larger than the canvas: it
// is drawn a canvas at a time, the camera moved by a canvas each time, and
// the pieces are put together into one picture.
#include "tools/check/map_pictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include "platform/platform.h"
#include "rules/game_state.h"
#include "scenes/field/field_characters.h"
#include "tools/check/checker_internal.h"

namespace bw::check {

namespace {

namespace fs = std::filesystem;

constexpr int kLabelPadding = 2;   // around the text, inside its dark box
constexpr int kLabelHeight = 16 + 2 * kLabelPadding;
constexpr int kLabelInset = 3;     // from the area's top-left corner, inside the outline
constexpr int kOutlinePixels = 2;
constexpr int kLabelBoxOpacity = 176;

// A label placed in map pixels.
struct Label {
    int x = 0;
    int y = 0;
    int width = 0;
    unsigned colour = 0;
    std::string text;
};

bool overlaps(const Label& a, const Label& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + kLabelHeight && b.y < a.y + kLabelHeight;
}

// Each event's label at its area's top-left corner, inside the picture, and
// moved down (or up, near the bottom) past labels placed before it, so that
// events sharing a place stay readable.
std::vector<Label> placeLabels(const std::vector<MapEvent>& events, int width, int height) {
    std::vector<Label> labels;
    for (const MapEvent& e : events) {
        Label label;
        label.text = eventLabel(e);
        label.colour = eventColour(e.kind);
        label.width = pf::textWidth(label.text) + 2 * kLabelPadding;
        const int maxX = std::max(0, width - label.width);
        const int maxY = std::max(0, height - kLabelHeight);
        label.x = std::clamp(e.x + kLabelInset, 0, maxX);
        const int startY = std::clamp(e.y + kLabelInset, 0, maxY);
        auto taken = [&](int y) {
            Label at = label;
            at.y = y;
            return std::any_of(labels.begin(), labels.end(), [&](const Label& other) { return overlaps(at, other); });
        };
        int y = startY;
        while (taken(y) && y + kLabelHeight <= maxY) y += kLabelHeight;
        if (taken(y)) {
            // No room below: upwards from the corner, else where it was.
            y = startY;
            while (taken(y) && y - kLabelHeight >= 0) y -= kLabelHeight;
            if (taken(y)) y = startY;
        }
        label.y = y;
        labels.push_back(std::move(label));
    }
    return labels;
}

// The outlines and labels with the camera at (left, top).
void drawMarks(const std::vector<MapEvent>& events, const std::vector<Label>& labels, int left, int top) {
    pf::setBlendMode(pf::Blend::None);
    for (const MapEvent& e : events) {
        const int x1 = e.x - left;
        const int y1 = e.y - top;
        const int x2 = x1 + kTilePixels * (e.extraColumns + 1);
        const int y2 = y1 + kTilePixels * (e.extraRows + 1);
        for (int i = 0; i < kOutlinePixels; ++i) pf::drawBox(x1 + i, y1 + i, x2 - i, y2 - i, eventColour(e.kind), false);
    }
    for (const Label& label : labels) {
        const int x = label.x - left;
        const int y = label.y - top;
        pf::setBlendMode(pf::Blend::Alpha, kLabelBoxOpacity);
        pf::drawBox(x, y, x + label.width, y + kLabelHeight, pf::makeColor(0, 0, 0), true);
        pf::setBlendMode(pf::Blend::None);
        pf::drawString(x + kLabelPadding, y + kLabelPadding, label.colour, label.text);
    }
}

// The whole map as ARGB pixels, width x height.
std::vector<uint32_t> drawMap(const MapData& map, const FieldSprites& sprites, int width, int height) {
    // Every event as it is at some step: none is gone, no pickup taken.
    GameState everyStep;
    everyStep.storyProgress.storyStep = -1;
    // The walkers in the field's order: from the top of the map down.
    std::vector<Walker> figures = map.figures;
    sortWalkers(figures);
    const std::vector<Label> labels = placeLabels(map.events.list, width, height);

    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    for (int top = 0; top < height; top += pf::kScreenHeight) {
        for (int left = 0; left < width; left += pf::kScreenWidth) {
            pf::resetClipArea();
            pf::setBlendMode(pf::Blend::None);
            pf::clearScreen();
            map.chips.drawLayer(ChipMap::kGroundLayer, left, top);
            map.events.draw(ChipMap::kGroundLayer, left, top, everyStep, map.chips.images);
            for (const Walker& walker : figures) {
                const MapPose& pose = walker.pose;
                pf::drawImageRotated(pose.x - left, pose.y - top - 8, 1.0, 0.0, sprites.frame(pose.row, pose.frame),
                                     true);
            }
            map.chips.drawLayer(ChipMap::kUpperLayer, left, top);
            map.events.draw(ChipMap::kUpperLayer, left, top, everyStep, map.chips.images);
            drawMarks(map.events.list, labels, left, top);
            const int across = std::min(pf::kScreenWidth, width - left);
            const int down = std::min(pf::kScreenHeight, height - top);
            for (int y = 0; y < down; ++y) {
                uint32_t* row = argb.data() + static_cast<size_t>(top + y) * static_cast<size_t>(width) + left;
                for (int x = 0; x < across; ++x) row[x] = 0xFF000000u | pf::headless::pixel(x, y);
            }
        }
    }
    pf::clearScreen();
    return argb;
}

}  // namespace

unsigned eventColour(int kind) {
    switch (kind) {
        case kEventExit: return 0xFF4040;
        case kEventDoor: return 0xFFA020;
        case kEventWorldMapExit: return 0xFF40FF;
        case kEventStory: return 0x20E0FF;
        case kEventAutoStory: return 0x6090FF;
        case kEventInnDoor: return 0x40E040;
        case kEventShopDoor: return 0xFFFF40;
        case kEventPickup: return 0xFFFFFF;
        default: return 0xA0A0A0;
    }
}

std::string eventLabel(const MapEvent& e) {
    const std::string step = std::to_string(e.step);
    const std::string target = fs::path(e.target).stem().string();
    std::string label;
    switch (e.kind) {
        case kEventExit: label = "exit → " + target; break;
        case kEventDoor: label = "door → " + target; break;
        case kEventWorldMapExit: label = "exit → world map"; break;
        case kEventStory: label = e.step == kAnyStoryStep ? "story, any step" : "story step " + step; break;
        case kEventAutoStory: label = "auto story step " + step; break;
        case kEventInnDoor: label = "inn"; break;
        case kEventShopDoor: label = "shop"; break;
        case kEventPickup: label = "pickup flag " + step; break;
        default: label = "inert (kind " + std::to_string(e.kind) + ")"; break;
    }
    const bool story = e.kind == kEventStory || e.kind == kEventAutoStory;
    if (e.lastStep < kAnyStoryStep && e.kind != kEventPickup && !(story && e.lastStep == e.step))
        label += ", to step " + std::to_string(e.lastStep);
    return label;
}

std::string pictureName(const std::string& mapFileCp932) {
    return pf::cp932ToUtf8(fs::path(mapFileCp932).stem().string()) + ".png";
}

void Checker::drawMaps(const std::string& outDir, MapPictures& pictures) {
    const FieldSprites sprites;
    std::set<std::string> names;
    for (const auto& [file, data] : maps_) {
        if (!data) continue;
        const MapData& map = *data;
        const int width = map.chips.width * kTilePixels;
        const int height = map.chips.height * kTilePixels;
        if (width == 0 || height == 0) {
            warning({file, 0}, "no picture of the map: it has no tiles to draw");
            continue;
        }
        std::string name = pictureName(file);
        if (!names.insert(name).second) {
            // Two maps of one name in different folders: the second is named by its path.
            std::string path = pf::cp932ToUtf8(fs::path(file).replace_extension().string());
            std::replace(path.begin(), path.end(), '/', '_');
            name = path + ".png";
            names.insert(name);
        }
        const std::vector<uint32_t> argb = drawMap(map, sprites, width, height);
        const bool saved = pf::headless::savePng((fs::path(outDir) / name).string(), width, height, argb);
        (saved ? pictures.written : pictures.failed).push_back(name);
    }
}

}  // namespace bw::check
