/*
 * Keeps a picture as a row-by-row array of straight-alpha colours and paints into it in software,
 * without a window or renderer. Shapes, gradients, glows and pixel letters work out which pixels
 * they cover and pass each one to blend, which clips at the edges and mixes alpha; set replaces
 * instead, while outline, scaled and resized write the array directly. Finished pictures are
 * copied into an SDL surface and saved through a temporary file. The noise functions hash
 * whole-number positions with a seed, so equal arguments give equal values. Coordinates start at
 * the top left, with y growing downwards.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace bw::paint {

Color mix(Color a, Color b, double t) {
    // Values of t outside 0..1 stop at the end colours. Alpha is interpolated like the other
    // channels, so mixing towards a transparent colour also fades.
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color shade(Color c, double f) {
    auto s = [f](int v) {
        // Up to 1 the channel is scaled towards black; above 1 it moves towards 255 by the excess.
        // A channel of 100 with f = 1.2 becomes 100 + 155 * 0.2 = 131, and f = 2 gives white.
        double x = f <= 1 ? v * f : v + (255 - v) * (f - 1);
        return static_cast<uint8_t>(std::clamp(std::lround(x), 0L, 255L));
    };
    return Color{s(c.r), s(c.g), s(c.b), c.a};
}

Color withAlpha(Color c, int a) {
    c.a = static_cast<uint8_t>(std::clamp(a, 0, 255));
    return c;
}

double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Masking with 3 repeats the table every four pixels, for negative coordinates too. The added
    // half keeps thresholds strictly between 0 and 1, from 0.03125 to 0.96875.
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// The cast comes before the multiplication, so the pixel count is computed in size_t. Both sizes
// must not be negative.
Canvas::Canvas(int w, int h, Color fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

Color Canvas::get(int x, int y) const {
    // Reading outside gives transparent, which lets crop reach past the edges without checks of
    // its own.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    // An opaque source hides what is below, and an empty target has no colour worth mixing, so
    // both cases copy the source with its alpha.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    double sa = c.a / 255.0, da = d.a / 255.0;
    // Source-over with unmultiplied colours: the sum is weighted by alpha and divided by the
    // resulting alpha, which is above 0 here because c.a is. A channel of 200 at alpha 51 (0.2)
    // over an opaque 100 gives 40 + 80 = 120.
    double oa = sa + da * (1 - sa);
    auto ch = [&](int s, int dd) { return static_cast<uint8_t>(std::lround((s * sa + dd * da * (1 - sa)) / oa)); };
    d = Color{ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Canvas::fill(Color c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::fillRect(int x, int y, int w, int h, Color c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

// With w of at least 2 and h of at least 3 the sides leave out the top and bottom rows, so a
// translucent colour is blended just once at the corners.
void Canvas::rect(int x, int y, int w, int h, Color c) {
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y + 1, y + h - 2, c);
    vline(x + w - 1, y + 1, y + h - 2, c);
}

void Canvas::hline(int x0, int x1, int y, Color c) {
    // Both ends are included and may come in either order.
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) blend(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Color c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) blend(x, y, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Color c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's integer line: dy is held negative, so one error term serves both axes and all
    // eight directions.
    int err = dx + dy;
    while (true) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests must use the error from before this step, hence the copy; when both hold, the
        // step is diagonal. From (0,0) to (3,1) the pixels are (0,0), (1,0), (2,1), (3,1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::fillCircle(double cx, double cy, double r, Color c) { fillEllipse(cx, cy, r, r, c); }

void Canvas::circle(double cx, double cy, double r, Color c) {
    for (int y = static_cast<int>(std::floor(cy - r - 1)); y <= static_cast<int>(std::ceil(cy + r + 1)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r - 1)); x <= static_cast<int>(std::ceil(cx + r + 1)); ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Keeps pixels whose centre lies in the outermost unit of the radius, which gives a
            // ring about one pixel thick.
            if (d <= r && d > r - 1.0) blend(x, y, c);
        }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Color c) {
    // Also guards the divisions by the radii below.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Tests the pixel centre, so whole-number centres lie between pixels: with cx = 8 and
            // rx = 7, columns 1 and 14 are equally far out at 6.5 / 7.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) blend(x, y, c);
        }
}

// Even-odd scanline fill: each row collects where the edges cross its middle, sorts the crossings
// and paints between pairs. The outline closes itself, so the first point need not be repeated.
void Canvas::fillPolygon(const std::vector<Point>& pts, Color c) {
    if (pts.size() < 3) return;
    double minY = pts[0].second, maxY = pts[0].second;
    for (const auto& p : pts) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // The half-open test counts a shared corner once when the outline passes through it,
            // and skips horizontal edges, so the division below never meets a zero height.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                double t = (sy - a.second) / (b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int x0 = static_cast<int>(std::lround(xs[i]));
            // The right end is exclusive: crossings at 2.0 and 14.0 paint columns 2 to 13, so
            // shapes sharing a vertical edge do not overlap.
            int x1 = static_cast<int>(std::lround(xs[i + 1])) - 1;
            for (int x = x0; x <= x1; ++x) blend(x, y, c);
        }
    }
}

void Canvas::gradient(int x, int y, int w, int h, const std::vector<Color>& stops, bool dither) {
    if (stops.empty() || h <= 0) return;
    for (int j = 0; j < h; ++j) {
        // Spreads the rows over the stops so that the last row lands on the last one. With 3 stops
        // and h = 5, row 1 gives t = 0.5 and row 4 gives t = 2.
        double t = h > 1 ? static_cast<double>(j) / (h - 1) * (stops.size() - 1) : 0;
        int i = std::min(static_cast<int>(t), static_cast<int>(stops.size()) - 1);
        double f = t - i;
        for (int k = 0; k < w; ++k) {
            Color c;
            // At the last stop there is no following colour to read.
            if (i + 1 >= static_cast<int>(stops.size())) c = stops.back();
            else if (dither) {
                // four bands between stops, dithered in between
                double q = f * 4.0;
                // For f = 0.3, q is 1.2: band 1 with 0.2 left over. Three of the 16 thresholds lie
                // below 0.2, so 3 pixels in 16 take level 0.5 and the rest 0.25.
                int band = static_cast<int>(q);
                double frac = q - band;
                double level = (band + (frac > bayer(x + k, y + j) ? 1 : 0)) / 4.0;
                c = mix(stops[i], stops[i + 1], level);
            } else c = mix(stops[i], stops[i + 1], f);
            blend(x + k, y + j, c);
        }
    }
}

void Canvas::glow(double cx, double cy, double r, Color c, double strength) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1) continue;
            // Squaring makes the light drop quickly: halfway out a quarter of the strength is
            // left.
            double a = (1 - d) * (1 - d) * strength;
            // quantise the glow into steps for the pixel look
            a = std::floor(a * 6 + bayer(x, y)) / 6.0;
            // The clamp matters when strength is above 1. The colour's own alpha sets the upper
            // limit of the glow.
            blend(x, y, withAlpha(c, static_cast<int>(std::clamp(a, 0.0, 1.0) * c.a)));
        }
}

void Canvas::draw(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) blend(x + i, y + j, src.get(i, j));
}

void Canvas::drawMirrored(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) blend(x + i, y + j, src.get(src.w_ - 1 - i, j));
}

void Canvas::outline(Color c) {
    // Neighbours are looked up in the untouched copy; otherwise fresh outline pixels would count
    // as solid and the outline would spread.
    std::vector<Color> copy = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (copy[static_cast<size_t>(y) * w_ + x].a > 0) continue;
            bool near = false;
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& o : d) {
                int nx = x + o[0], ny = y + o[1];
                // Paler neighbours, such as a shadow of alpha 120, get no outline. Pixels that
                // already have some alpha are never recoloured, and diagonal neighbours do not
                // count.
                if (nx >= 0 && ny >= 0 && nx < w_ && ny < h_ && copy[static_cast<size_t>(ny) * w_ + nx].a > 128)
                    near = true;
            }
            if (near) px_[static_cast<size_t>(y) * w_ + x] = c;
        }
}

Canvas Canvas::scaled(int f) const {
    Canvas out(w_ * f, h_ * f);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.px_[static_cast<size_t>(y) * out.w_ + x] = get(x / f, y / f);
    return out;
}

Canvas Canvas::resized(int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.px_[static_cast<size_t>(y) * w + x] = get(x * w_ / w, y * h_ / h);
    return out;
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
    return out;
}

namespace {

// The caller owns the returned surface and must free it. RGBA32 means the bytes R, G, B, A in
// memory order on any machine.
SDL_Surface* toSurface(const std::vector<Color>& px, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, since SDL may pad them beyond 4 * w bytes.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Color& c = px[static_cast<size_t>(y) * w + x];
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    return s;
}

void prepare(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent, and directories that already exist are no error.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

}  // namespace

void Canvas::savePng(const std::string& path) const {
    prepare(path);
    SDL_Surface* s = toSurface(px_, w_, h_);
    // Writing beside the target and renaming afterwards means a failed write leaves an earlier
    // picture at path in place.
    std::string tmp = path + ".part";
    int rc = IMG_SavePNG(s, tmp.c_str());
    // Freed before the result is checked, so the throw cannot leak it.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    std::filesystem::rename(tmp, path);
}

void Canvas::saveJpeg(const std::string& path, int quality) const {
    prepare(path);
    // JPEG has no alpha: flatten on black
    std::vector<Color> flat(px_);
    for (Color& c : flat) {
        // The pixel's alpha becomes the mixing weight: white at alpha 128 turns into grey 128.
        c = mix(rgb(0, 0, 0), Color{c.r, c.g, c.b, 255}, c.a / 255.0);
        c.a = 255;
    }
    SDL_Surface* s = toSurface(flat, w_, h_);
    std::string tmp = path + ".part";
    int rc = IMG_SaveJPG(s, tmp.c_str(), quality);
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
    std::filesystem::rename(tmp, path);
}

namespace {
double hashUnit(long i, unsigned seed) {
    // The arithmetic is unsigned, so overflow wraps in a defined way. The low 24 bits then give a
    // value from 0 to 1 inclusive.
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}
// The slope is zero at 0 and 1, so neighbouring noise cells join without a kink.
double smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double noise1(double x, unsigned seed) {
    // floor rather than a plain cast keeps negative x right: -0.25 lies in cell -1 with f = 0.75.
    long i = static_cast<long>(std::floor(x));
    double f = x - i;
    return hashUnit(i, seed) + (hashUnit(i + 1, seed) - hashUnit(i, seed)) * smooth(f);
}

double noise2(double x, double y, unsigned seed) {
    long i = static_cast<long>(std::floor(x)), j = static_cast<long>(std::floor(y));
    double fx = smooth(x - i), fy = smooth(y - j);
    auto h = [&](long a, long b) { return hashUnit(a * 7919 + b * 104729, seed); };
    // Blends along x on the upper and lower side of the cell, then along y between the two
    // results.
    double top = h(i, j) + (h(i + 1, j) - h(i, j)) * fx;
    double bot = h(i, j + 1) + (h(i + 1, j + 1) - h(i, j + 1)) * fx;
    return top + (bot - top) * fy;
}

namespace {
const std::map<char, std::vector<const char*>>& glyphs() {
    // Built on the first call and then shared. Each glyph needs seven strings of five characters,
    // because drawPixelText indexes them without checks.
    static const std::map<char, std::vector<const char*>> g = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#..##", "#.#.#", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    return g;
}
}  // namespace

void drawPixelText(Canvas& c, int x, int y, const std::string& text, int scale, Color col, int spacing) {
    int cx = x;
    for (char ch : text) {
        auto it = glyphs().find(ch);
        if (it != glyphs().end())
            for (int r = 0; r < 7; ++r)
                for (int k = 0; k < 5; ++k)
                    if (it->second[static_cast<size_t>(r)][k] == '#') c.fillRect(cx + k * scale, y + r * scale, scale, scale, col);
        // Characters without a glyph, lower case among them, draw nothing but still take up their
        // cell. At scale 2 and spacing 1 each step is 12 pixels.
        cx += (5 + spacing) * scale;
    }
}

int pixelTextWidth(const std::string& text, int scale, int spacing) {
    // Leaves out the gap after the last letter: three letters at scale 2 and spacing 1 measure 36
    // - 2 = 34.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (5 + spacing) * scale - spacing * scale;
}

bool drawFontTextCentred(Canvas& c, int cx, int y, const std::string& utf8, int size, Color col, Color outlineCol) {
    const char* const candidates[] = {"/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
                                      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};
    // The library is started on first use and left running for later calls.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    TTF_Font* font = nullptr;
    for (const char* path : candidates)
        if (std::filesystem::exists(path) && (font = TTF_OpenFont(path, size)) != nullptr) break;
    if (!font) return false;
    SDL_Surface* text = TTF_RenderUTF8_Solid(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!text) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(text);
    if (!rgba) return false;
    Canvas glyphs(rgba->w, rgba->h);
    for (int j = 0; j < rgba->h; ++j) {
        // The text was rendered in white, so a visible pixel with a bright red byte belongs to a
        // letter.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(j) * rgba->pitch;
        for (int i = 0; i < rgba->w; ++i)
            if (row[4 * i + 3] > 0 && row[4 * i] > 128) glyphs.set(i, j, col);
    }
    int w = rgba->w;
    SDL_FreeSurface(rgba);
    // The letters go onto a canvas of their own so that the outline follows them and not the
    // picture underneath.
    glyphs.outline(outlineCol);
    c.draw(glyphs, cx - w / 2, y);
    return true;
}

}  // namespace bw::paint
