// A small software canvas for drawing the demo's pictures pixel by pixel,
// with the shapes the painters need and PNG/JPEG output through SDL_image.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace bw::paint {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};
constexpr Color rgb(int r, int g, int b, int a = 255) {
    return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}
constexpr Color kClear = Color{0, 0, 0, 0};

Color mix(Color a, Color b, double t);      // t = 0 gives a
Color shade(Color c, double factor);        // darker (<1) or lighter (>1), alpha kept
Color withAlpha(Color c, int a);

// 4x4 ordered dither threshold in 0..1
double bayer(int x, int y);

using Point = std::pair<double, double>;

class Canvas {
public:
    Canvas(int w, int h, Color fill = kClear);

    int width() const { return w_; }
    int height() const { return h_; }
    Color get(int x, int y) const;
    void set(int x, int y, Color c);     // replaces, clipped
    void blend(int x, int y, Color c);   // alpha-blends over, clipped
    void fill(Color c);

    void fillRect(int x, int y, int w, int h, Color c);
    void rect(int x, int y, int w, int h, Color c);
    void hline(int x0, int x1, int y, Color c);
    void vline(int x, int y0, int y1, Color c);
    void line(int x0, int y0, int x1, int y1, Color c);
    void fillCircle(double cx, double cy, double r, Color c);
    void circle(double cx, double cy, double r, Color c);
    void fillEllipse(double cx, double cy, double rx, double ry, Color c);
    void fillPolygon(const std::vector<Point>& pts, Color c);
    // vertical gradient through colour stops, dithered between stops
    void gradient(int x, int y, int w, int h, const std::vector<Color>& stops, bool dither = true);
    // soft radial glow added over what is there
    void glow(double cx, double cy, double r, Color c, double strength = 1.0);

    // copies src with alpha blending at (x, y)
    void draw(const Canvas& src, int x, int y);
    void drawMirrored(const Canvas& src, int x, int y);
    // a dark outline around every opaque pixel (sprites)
    void outline(Color c);
    Canvas scaled(int factor) const;
    // Nearest-neighbour copy of w x h pixels (any factor).
    Canvas resized(int w, int h) const;
    Canvas crop(int x, int y, int w, int h) const;

    void savePng(const std::string& path) const;
    void saveJpeg(const std::string& path, int quality = 92) const;

private:
    int w_, h_;
    std::vector<Color> px_;
};

// Deterministic random numbers for the painters.
class Dice {
public:
    explicit Dice(unsigned seed) : rng_(seed) {}
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo = 0, double hi = 1) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return real() < p; }

private:
    std::mt19937 rng_;
};

// A smooth 1-D value noise in 0..1 for ridges and clouds.
double noise1(double x, unsigned seed);
double noise2(double x, double y, unsigned seed);

// Pixel letters (capitals, digits, a few signs) 5 wide and 7 high.
void drawPixelText(Canvas& c, int x, int y, const std::string& text, int scale, Color col, int spacing = 1);
int pixelTextWidth(const std::string& text, int scale, int spacing = 1);

// Japanese text from the VL Gothic font, unsmoothed, with a one-pixel outline,
// centred on cx. Returns false (drawing nothing) when the font is missing.
bool drawFontTextCentred(Canvas& c, int cx, int y, const std::string& utf8, int size, Color col, Color outlineCol);

}  // namespace bw::paint
