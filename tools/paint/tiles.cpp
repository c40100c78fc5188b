/*
 * Coordinates are reduced modulo the tile or canvas size before use, so noise and pixels that run
 * off one edge carry on at the opposite one.
 */
#include "tiles.h"

#include <cmath>

namespace bw::paint {

namespace {
// In C++ % keeps the sign, so a second step is needed: wrap(-1, 16) is 15. n must be positive.
int wrap(int v, int n) { return ((v % n) + n) % n; }
double smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double tileHash(int x, int y, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(wrap(x, 16)) * 374761393u + static_cast<uint32_t>(wrap(y, 16)) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}

double tileNoise(double x, double y, int cells, unsigned seed) {
    double cell = 16.0 / cells;
    double fx = x / cell, fy = y / cell;
    int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fy));
    double tx = smooth(fx - i), ty = smooth(fy - j);
    // Wrapping the lattice index closes the seam: with 4 cells, x = 14 blends corners 3 and 0.
    auto h = [&](int a, int b) { return tileHash(wrap(a, cells), wrap(b, cells), seed + 7); };
    double top = h(i, j) + (h(i + 1, j) - h(i, j)) * tx;
    double bot = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * tx;
    return top + (bot - top) * ty;
}

void setWrap(Canvas& c, int x, int y, Color col) { c.set(wrap(x, c.width()), wrap(y, c.height()), col); }

void blendWrap(Canvas& c, int x, int y, Color col) { c.blend(wrap(x, c.width()), wrap(y, c.height()), col); }

}  // namespace bw::paint
