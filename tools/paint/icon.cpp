// The game's icon for the desktop's menus: a brass tower under the cracked
// monad, willow branches hanging in from the left, on a night-blue tile.
// Every size is drawn from the same shapes at its own resolution.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "painters.h"

namespace bw::paint {

namespace {

constexpr Color kNight = rgb(22, 34, 58);
constexpr Color kNightLow = rgb(40, 62, 88);
constexpr Color kBrass = rgb(214, 164, 72);
constexpr Color kBrassDark = rgb(142, 96, 38);
constexpr Color kBrassLight = rgb(248, 214, 132);
constexpr Color kMonad = rgb(150, 236, 255);
constexpr Color kWillow = rgb(122, 184, 96);
constexpr Color kWillowDark = rgb(70, 126, 64);

Canvas icon(int size) {
    const double s = size / 256.0;  // shapes are laid out on 256 x 256
    auto px = [s](double v) { return v * s; };
    Canvas c(size, size, kClear);

    // The tile: rounded corners, night sky darker at the top.
    Canvas tile(size, size, kClear);
    tile.gradient(0, 0, size, size, {kNight, kNightLow}, size >= 48);
    const double r = std::max(2.0, px(40));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double cx = std::clamp(x + 0.5, r, size - r);
            const double cy = std::clamp(y + 0.5, r, size - r);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) c.set(x, y, tile.get(x, y));
        }

    // The monad above the tower, glowing, with its crack.
    c.glow(px(128), px(70), px(70), kMonad, 0.55);
    c.fillCircle(px(128), px(70), px(34), kMonad);
    c.fillCircle(px(120), px(62), px(14), rgb(230, 252, 255));
    if (size >= 32) {
        const Color crack = rgb(30, 70, 100);
        const int w = std::max(1, static_cast<int>(std::lround(px(5))));
        for (int k = 0; k < w; ++k) {
            c.line(static_cast<int>(px(128) + k), static_cast<int>(px(38)), static_cast<int>(px(118) + k),
                   static_cast<int>(px(66)), crack);
            c.line(static_cast<int>(px(118) + k), static_cast<int>(px(66)), static_cast<int>(px(136) + k),
                   static_cast<int>(px(82)), crack);
            c.line(static_cast<int>(px(136) + k), static_cast<int>(px(82)), static_cast<int>(px(126) + k),
                   static_cast<int>(px(102)), crack);
        }
    }

    // The tower: a tapering brass shaft, a dark side, a dome and a base.
    c.fillPolygon({{px(104), px(230)}, {px(114), px(120)}, {px(142), px(120)}, {px(152), px(230)}}, kBrass);
    c.fillPolygon({{px(130), px(230)}, {px(136), px(120)}, {px(142), px(120)}, {px(152), px(230)}}, kBrassDark);
    c.fillEllipse(px(128), px(122), px(22), px(10), kBrassLight);
    c.fillRect(static_cast<int>(px(80)), static_cast<int>(px(222)), std::max(1, static_cast<int>(px(96))),
               std::max(1, static_cast<int>(px(14))), kBrassDark);
    if (size >= 48) {
        // Windows up the shaft.
        for (int k = 0; k < 3; ++k)
            c.fillRect(static_cast<int>(px(122)), static_cast<int>(px(146 + 26 * k)),
                       std::max(1, static_cast<int>(px(8))), std::max(1, static_cast<int>(px(14))), kMonad);
    }

    // Willow branches hanging in from the top left corner.
    const int strands = size >= 48 ? 6 : 3;
    for (int k = 0; k < strands; ++k) {
        const double x0 = px(14 + 14.0 * k * 6 / strands);
        const double len = px(150 - 16.0 * k * 6 / strands);
        const Color leaf = k % 2 ? kWillowDark : kWillow;
        const double thick = std::max(1.0, px(7));
        for (double t = 0; t <= 1.0; t += 1.0 / std::max(8.0, len)) {
            const double x = x0 + px(18) * std::sin(t * 2.2);
            const double y = px(10) + len * t;
            c.fillCircle(x, y, thick * (1.0 - 0.4 * t), leaf);
        }
    }
    return c;
}

}  // namespace

void paintIcons(const std::string& outDir) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string dir = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(dir);
        icon(size).savePng(dir + "/brasswillow.png");
    }
}

}  // namespace bw::paint
