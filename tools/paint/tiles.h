// Helpers for 16 x 16 map chips: textures that wrap round at the tile's
// edges (so a chip repeats without seams), and the field's palette.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace bw::paint {

// A value in 0..1 for pixel (x, y) of a tile, the same for every (x mod 16, y mod 16).
double tileHash(int x, int y, unsigned seed);
// Smooth value noise over a lattice of cells x cells squares per 16 pixels; wraps at 16.
double tileNoise(double x, double y, int cells, unsigned seed);
// Sets or blends a pixel with coordinates taken mod the canvas size.
void setWrap(Canvas& c, int x, int y, Color col);
void blendWrap(Canvas& c, int x, int y, Color col);

// The field's palette.
namespace pal {
inline constexpr Color ink = rgb(40, 26, 24);
inline constexpr Color grass = rgb(98, 164, 74);
inline constexpr Color grassDark = rgb(72, 132, 60);
inline constexpr Color grassDeep = rgb(54, 106, 52);
inline constexpr Color grassLight = rgb(132, 190, 88);
inline constexpr Color grassPale = rgb(170, 214, 110);
inline constexpr Color dirt = rgb(180, 140, 92);
inline constexpr Color dirtDark = rgb(148, 110, 70);
inline constexpr Color dirtLight = rgb(204, 168, 116);
inline constexpr Color stone = rgb(156, 152, 146);
inline constexpr Color stoneLight = rgb(190, 186, 176);
inline constexpr Color stoneDark = rgb(104, 98, 96);
inline constexpr Color wood = rgb(170, 116, 70);
inline constexpr Color woodDark = rgb(112, 72, 42);
inline constexpr Color woodLight = rgb(198, 146, 92);
inline constexpr Color brass = rgb(212, 164, 70);
inline constexpr Color brassLight = rgb(250, 222, 140);
inline constexpr Color brassDark = rgb(128, 86, 30);
inline constexpr Color water = rgb(58, 124, 172);
inline constexpr Color waterDark = rgb(42, 98, 150);
inline constexpr Color waterLight = rgb(104, 168, 206);
inline constexpr Color foam = rgb(196, 228, 244);
inline constexpr Color sand = rgb(232, 200, 138);
inline constexpr Color sandDark = rgb(208, 170, 108);
inline constexpr Color sandLight = rgb(246, 224, 170);
inline constexpr Color forest = rgb(70, 92, 52);
inline constexpr Color forestDark = rgb(50, 68, 40);
inline constexpr Color leaf = rgb(58, 118, 64);
inline constexpr Color leafDark = rgb(36, 84, 50);
inline constexpr Color leafLight = rgb(92, 154, 78);
inline constexpr Color willowLeaf = rgb(128, 178, 84);
inline constexpr Color willowDark = rgb(86, 138, 64);
inline constexpr Color willowLight = rgb(176, 214, 110);
inline constexpr Color bark = rgb(96, 70, 48);
inline constexpr Color barkDark = rgb(62, 44, 32);
inline constexpr Color marble = rgb(226, 218, 198);
inline constexpr Color marbleDark = rgb(176, 164, 140);
inline constexpr Color voidDeep = rgb(22, 12, 40);
inline constexpr Color voidMid = rgb(48, 28, 84);
inline constexpr Color voidGlow = rgb(180, 120, 255);
}  // namespace pal

}  // namespace bw::paint
