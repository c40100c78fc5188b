// Event marks (16 x 16, drawn at double size on every tile of an event's
// area) and the destination mark of the world map.
#include <cmath>

#include "fieldart.h"
#include "tiles.h"

namespace bw::paint {

namespace {

using namespace pal;

// 0: a reed doormat with a brass edge, in front of doors and inner exits
Canvas doormat(bool shop) {
    Canvas c(16, 16);
    const Color reed = rgb(176, 140, 84), reedDark = rgb(138, 104, 58);
    c.fillRect(1, 4, 14, 10, ink);
    c.fillRect(2, 5, 12, 8, reed);
    for (int y = 5; y < 13; ++y)
        for (int x = 2; x < 14; ++x)
            if ((x + y) % 3 == 0) c.set(x, y, reedDark);
    c.rect(2, 5, 12, 8, brassDark);
    c.hline(3, 12, 5, brass);
    if (shop) {
        // a coin stamped on the mat
        c.fillCircle(8, 9, 2.8, brassDark);
        c.fillCircle(8, 9, 2.1, brass);
        c.vline(8, 8, 10, brassLight);
        c.set(7, 8, brassLight);
    }
    return c;
}

// 1: a faint shimmer on the ground: something can happen here
Canvas shimmer() {
    Canvas c(16, 16);
    c.glow(8, 9, 7, rgb(255, 250, 200, 120), 0.7);
    auto spark = [&](int x, int y, Color col) {
        c.set(x, y, col);
        c.set(x - 1, y, withAlpha(col, 150));
        c.set(x + 1, y, withAlpha(col, 150));
        c.set(x, y - 1, withAlpha(col, 150));
        c.set(x, y + 1, withAlpha(col, 150));
    };
    spark(5, 7, rgb(255, 255, 230));
    spark(11, 10, rgb(255, 240, 170));
    c.set(8, 4, rgb(255, 255, 240));
    c.set(7, 12, rgb(255, 250, 210));
    return c;
}

// 2: a small brass-bound chest with a glint
Canvas chest() {
    Canvas c(16, 16);
    const Color wood = rgb(150, 90, 48), woodLight = rgb(190, 124, 70), woodDark = rgb(96, 56, 30);
    c.fillEllipse(8, 14.5, 6, 1.3, withAlpha(rgb(0, 0, 0), 100));
    c.fillRect(2, 6, 12, 8, wood);
    c.fillRect(2, 3, 12, 4, woodLight);
    c.hline(3, 12, 2, woodLight);
    c.hline(2, 13, 6, woodDark);
    c.vline(4, 2, 13, brass);
    c.vline(11, 2, 13, brass);
    c.fillRect(7, 6, 2, 3, brassLight);
    c.set(7, 8, brassDark);
    c.outline(ink);
    c.set(13, 1, rgb(255, 255, 240));
    c.set(12, 1, rgb(255, 250, 200));
    c.set(14, 1, rgb(255, 250, 200));
    c.set(13, 0, rgb(255, 250, 200));
    return c;
}

// 4: a round paving stone with a brass compass rose: the way out into the region
Canvas compassStone() {
    Canvas c(16, 16);
    c.fillCircle(8, 8, 7.5, ink);
    c.fillCircle(8, 8, 6.6, rgb(176, 170, 160));
    c.fillCircle(8, 8, 5.4, rgb(150, 144, 136));
    // an eight-pointed star: long points north, south, east and west, short ones between
    std::vector<Point> star;
    for (int k = 0; k < 16; ++k) {
        double a = k * M_PI / 8 - M_PI / 2;
        double r = k % 4 == 0 ? 6.2 : k % 2 == 0 ? 3.6 : 1.8;
        star.push_back({8 + r * std::cos(a), 8 + r * std::sin(a)});
    }
    c.fillPolygon(star, brass);
    c.fillPolygon({{8, 1.8}, {9.8, 8}, {8, 8}}, brassLight);
    c.fillPolygon({{8, 14.2}, {6.2, 8}, {8, 8}}, brassDark);
    c.fillPolygon({{8, 1.8}, {9.2, 6}, {6.8, 6}}, rgb(220, 70, 60));  // north in red
    c.set(8, 8, rgb(255, 250, 220));
    return c;
}

// The mark of a destination on the world map: drawn at half size, so 48 x 48 here
Canvas destinationMark() {
    Canvas c(48, 48);
    c.glow(24, 24, 24, rgb(255, 230, 150, 220), 1.0);
    c.fillCircle(24, 24, 14, ink);
    c.fillCircle(24, 24, 13, brassDark);
    c.fillCircle(24, 24, 11.5, brass);
    c.fillCircle(23, 23, 9.5, brassLight);
    c.fillCircle(24, 24, 8.5, rgb(190, 40, 50));
    c.fillCircle(24, 24, 6.5, rgb(230, 70, 70));
    c.fillCircle(22, 22, 2.8, rgb(255, 200, 190));
    c.set(21, 21, rgb(255, 255, 255));
    return c;
}

}  // namespace

Canvas drawEventMark(int picture) {
    switch (picture) {
    case 0: return doormat(false);
    case 1: return shimmer();
    case 2: return chest();
    case 3: return doormat(true);
    case 4: return compassStone();
    default: return Canvas(16, 16);
    }
}

void paintMarks(const std::string& dataDir) {
    const std::string dir = dataDir + "/paint/06mapobject/";
    doormat(false).savePng(dir + "event.png");
    shimmer().savePng(dir + "event1.png");
    chest().savePng(dir + "itemevent.png");
    doormat(true).savePng(dir + "shopevent.png");
    compassStone().savePng(dir + "worldmapevent.png");
    destinationMark().savePng(dataDir + "/paint/01menu/markpoint.png");
}

}  // namespace bw::paint
