// The software canvas and the pictures drawn onto it. Every drawing routine
// works on whole pixels with integer blending, so both backends produce the
// same picture bit for bit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/internal.h"

namespace pf {
namespace {

using detail::Pixels;

// The pixel loops are left out of the sanitizers' per-access checks: under
// them every pixel costs many times its own work, and each scripted run of
// the game draws tens of thousands of frames. Instead every loop checks the
// ranges it touches once a row (rowInside), in every build.
#if defined(__clang__)
#define PIXEL_LOOP __attribute__((no_sanitize("address", "undefined", "coverage")))
#else
#define PIXEL_LOOP __attribute__((no_sanitize("address", "undefined")))
#endif

// [first, first + count) lies inside `pixels`. Anything else is a fault in
// the clipping before it, and the game stops before memory is touched.
[[noreturn]] void pixelsOutside(size_t first, size_t count, size_t size) {
    std::fprintf(stderr, "pixels outside their picture: %zu + %zu of %zu\n", first, count, size);
    std::abort();
}
void rowInside(const std::vector<uint32_t>& pixels, size_t first, size_t count) {
    if (first <= pixels.size() && count <= pixels.size() - first) return;
    pixelsOutside(first, count, pixels.size());
}

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

// Blend state: Alpha multiplies everything drawn by opacity / 255.
Blend gBlend = Blend::None;
int gOpacity = 255;
// Off: drawing calls leave the canvas as it is (headless harnesses).
bool gDrawing = true;
// Drawing lands only inside this rectangle of the canvas.
ClipArea gClip{0, 0, W, H};

// Picture handles start at 1 and are never reused, so a deleted handle can
// never come to name another picture.
std::vector<std::unique_ptr<Pixels>>& images() {
    static std::vector<std::unique_ptr<Pixels>> list(1);
    return list;
}

Pixels* findImage(int image) {
    auto& list = images();
    if (image <= 0 || static_cast<size_t>(image) >= list.size()) return nullptr;
    return list[static_cast<size_t>(image)].get();
}

int addImage(Pixels&& pixels) {
    auto& list = images();
    list.push_back(std::make_unique<Pixels>(std::move(pixels)));
    return static_cast<int>(list.size() - 1);
}

// Opacity after the blend mode for a source alpha of `alpha`.
PIXEL_LOOP inline unsigned effectiveAlpha(unsigned alpha) {
    if (gBlend != Blend::Alpha) return alpha;
    return (alpha * static_cast<unsigned>(gOpacity) + 127) / 255;
}

// Mixes colour `rgb` into the destination pixel at opacity a (0..255).
PIXEL_LOOP inline void put(uint32_t& dst, uint32_t rgb, unsigned a) {
    if (a == 0) return;
    if (a >= 255) {
        dst = 0xFF000000u | (rgb & 0xFFFFFFu);
        return;
    }
    const unsigned inv = 255 - a;
    const unsigned r = (((rgb >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * inv + 127) / 255;
    const unsigned g = (((rgb >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * inv + 127) / 255;
    const unsigned b = ((rgb & 0xFF) * a + (dst & 0xFF) * inv + 127) / 255;
    dst = 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Mixes one picture pixel into the canvas.
PIXEL_LOOP inline void putSource(uint32_t& dst, uint32_t src, bool useAlpha) {
    put(dst, src, effectiveAlpha(useAlpha ? (src >> 24) : 255u));
}

// Fills the canvas span [x1, x2) of row y (already clipped) with a colour.
PIXEL_LOOP void fillSpan(int y, int x1, int x2, uint32_t rgb) {
    if (x1 >= x2) return;
    auto& canvas = detail::canvas();
    rowInside(canvas, static_cast<size_t>(y) * W + x1, static_cast<size_t>(x2 - x1));
    uint32_t* row = canvas.data() + static_cast<size_t>(y) * W;
    const unsigned a = effectiveAlpha(255);
    if (a >= 255) {
        const uint32_t px = 0xFF000000u | (rgb & 0xFFFFFFu);
        for (int x = x1; x < x2; ++x) row[x] = px;
        return;
    }
    for (int x = x1; x < x2; ++x) put(row[x], rgb, a);
}

// Fills [x1, x2) x [y1, y2) clipped to the drawing area (64-bit to take any
// int).
void fillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t rgb) {
    x1 = std::max<int64_t>(x1, gClip.x1);
    y1 = std::max<int64_t>(y1, gClip.y1);
    x2 = std::min<int64_t>(x2, gClip.x2);
    y2 = std::min<int64_t>(y2, gClip.y2);
    if (x1 >= x2 || y1 >= y2) return;
    for (int64_t y = y1; y < y2; ++y)
        fillSpan(static_cast<int>(y), static_cast<int>(x1), static_cast<int>(x2), rgb);
}

// Column (or row) lookup for a scaled copy: destination [start, start+size)
// maps onto `srcSize` source pixels; only the part inside [low, high) is
// returned, as first visible destination coordinate plus source indices.
struct AxisMap {
    int first = 0;
    std::vector<int> source;
};

AxisMap mapAxis(int64_t start, int64_t size, int srcSize, int low, int high, bool flip) {
    AxisMap map;
    if (size <= 0 || srcSize <= 0) return map;
    const int64_t from = std::max<int64_t>(start, low);
    const int64_t to = std::min<int64_t>(start + size, high);
    if (from >= to) return map;
    map.first = static_cast<int>(from);
    map.source.reserve(static_cast<size_t>(to - from));
    for (int64_t d = from; d < to; ++d) {
        int64_t s = (d - start) * srcSize / size;
        if (flip) s = srcSize - 1 - s;
        map.source.push_back(static_cast<int>(s));
    }
    return map;
}

PIXEL_LOOP void drawMapped(const Pixels& img, const AxisMap& xs, const AxisMap& ys, bool useAlpha) {
    auto& canvas = detail::canvas();
    // Without blending a pixel's own alpha decides alone: opaque pixels are
    // stored, clear ones skipped, the rest mixed (as putSource does).
    const bool blending = effectiveAlpha(255u) < 255u;
    rowInside(img.argb, 0, static_cast<size_t>(img.width) * img.height);
    for (const int column : xs.source) {
        if (column < 0 || column >= img.width)
            pixelsOutside(static_cast<size_t>(column), 1, static_cast<size_t>(img.width));
    }
    const int* columns = xs.source.data();
    for (size_t j = 0; j < ys.source.size(); ++j) {
        rowInside(canvas, static_cast<size_t>(ys.first + static_cast<int>(j)) * W + xs.first, xs.source.size());
        rowInside(img.argb, static_cast<size_t>(ys.source[j]) * img.width, static_cast<size_t>(img.width));
        uint32_t* row = canvas.data() + static_cast<size_t>(ys.first + static_cast<int>(j)) * W + xs.first;
        const uint32_t* srow = img.argb.data() + static_cast<size_t>(ys.source[j]) * img.width;
        const size_t n = xs.source.size();
        if (blending) {
            for (size_t i = 0; i < n; ++i) putSource(row[i], srow[columns[i]], useAlpha);
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t src = srow[columns[i]];
            const unsigned a = useAlpha ? (src >> 24) : 255u;
            if (a >= 255u) {
                row[i] = 0xFF000000u | src;
            } else if (a != 0) {
                put(row[i], src, a);
            }
        }
    }
}

// Rotation by a non-zero angle: every canvas pixel centre inside the turned
// rectangle samples the picture at the inversely rotated position.
void drawTurned(const Pixels& img, double centreX, double centreY, double dw, double dh,
                double angle, bool useAlpha, bool mirror) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double reach = std::sqrt(dw * dw + dh * dh) / 2.0 + 2.0;
    auto clampTo = [](double v, int low, int high) {
        return static_cast<int>(std::clamp(v, double(low), double(std::max(low, high))));
    };
    const int x1 = clampTo(std::floor(centreX - reach), gClip.x1, gClip.x2);
    const int y1 = clampTo(std::floor(centreY - reach), gClip.y1, gClip.y2);
    const int x2 = clampTo(std::ceil(centreX + reach), gClip.x1, gClip.x2);
    const int y2 = clampTo(std::ceil(centreY + reach), gClip.y1, gClip.y2);
    auto& canvas = detail::canvas();
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            const double u = x + 0.5 - centreX;
            const double v = y + 0.5 - centreY;
            const double lu = u * c + v * s + dw / 2.0;
            const double lv = -u * s + v * c + dh / 2.0;
            if (lu < 0 || lv < 0 || lu >= dw || lv >= dh) continue;
            int sx = std::min(img.width - 1, static_cast<int>(lu * img.width / dw));
            const int sy = std::min(img.height - 1, static_cast<int>(lv * img.height / dh));
            if (mirror) sx = img.width - 1 - sx;
            putSource(canvas[static_cast<size_t>(y) * W + x],
                      img.argb[static_cast<size_t>(sy) * img.width + sx], useAlpha);
        }
    }
}

// Half-width of a disc of radius r in row dy (-1 outside the disc).
int discHalfWidth(int r, int dy) {
    if (dy < -r || dy > r) return -1;
    const int64_t rest = static_cast<int64_t>(r) * r - static_cast<int64_t>(dy) * dy;
    auto w = static_cast<int64_t>(std::sqrt(static_cast<double>(rest)));
    while ((w + 1) * (w + 1) <= rest) ++w;
    while (w * w > rest) --w;
    return static_cast<int>(w);
}

void clippedSpan(int64_t y, int64_t x1, int64_t x2, uint32_t rgb) {
    if (y < gClip.y1 || y >= gClip.y2) return;
    x1 = std::max<int64_t>(x1, gClip.x1);
    x2 = std::min<int64_t>(x2, gClip.x2);
    if (x1 < x2) fillSpan(static_cast<int>(y), static_cast<int>(x1), static_cast<int>(x2), rgb);
}

// HSB <-> RGB with hue in degrees, saturation and brightness 0..1.
void toHsb(uint32_t px, double& h, double& s, double& v) {
    const double r = ((px >> 16) & 0xFF) / 255.0;
    const double g = ((px >> 8) & 0xFF) / 255.0;
    const double b = (px & 0xFF) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0.0;
    if (d <= 0) {
        h = 0;
    } else if (mx == r) {
        h = 60.0 * std::fmod((g - b) / d + 6.0, 6.0);
    } else if (mx == g) {
        h = 60.0 * ((b - r) / d + 2.0);
    } else {
        h = 60.0 * ((r - g) / d + 4.0);
    }
}

uint32_t fromHsb(double h, double s, double v, uint32_t alpha) {
    const double c = v * s;
    const double hp = h / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hp) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    const double m = v - c;
    auto channel = [&](double value) {
        return static_cast<uint32_t>(std::clamp(std::lround((value + m) * 255.0), 0L, 255L));
    };
    return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

double wrapDegrees(double h) {
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360.0;
    return h;
}

}  // namespace

// ---- shared with the other platform files -----------------------------------

std::vector<uint32_t>& detail::canvas() {
    static std::vector<uint32_t> pixels(static_cast<size_t>(W) * H, 0xFF000000u);
    return pixels;
}

PIXEL_LOOP void detail::blitPixels(const Pixels& src, int x, int y, bool useAlpha) {
    if (src.width <= 0 || src.height <= 0) return;
    const int64_t x1 = std::max<int64_t>(x, gClip.x1);
    const int64_t y1 = std::max<int64_t>(y, gClip.y1);
    const int64_t x2 = std::min<int64_t>(static_cast<int64_t>(x) + src.width, gClip.x2);
    const int64_t y2 = std::min<int64_t>(static_cast<int64_t>(y) + src.height, gClip.y2);
    if (x1 >= x2 || y1 >= y2) return;
    auto& canvas = detail::canvas();
    // Without blending a pixel's own alpha decides alone (the same result
    // as putSource): opaque pixels are stored, clear ones skipped, the rest
    // mixed; without transparency every pixel is simply replaced.
    const bool blending = effectiveAlpha(255u) < 255u;
    for (int64_t cy = y1; cy < y2; ++cy) {
        const int64_t n = x2 - x1;
        rowInside(canvas, static_cast<size_t>(cy * W + x1), static_cast<size_t>(n));
        rowInside(src.argb, static_cast<size_t>((cy - y) * src.width + (x1 - x)), static_cast<size_t>(n));
        uint32_t* row = canvas.data() + cy * W + x1;
        const uint32_t* srow = src.argb.data() + (cy - y) * src.width + (x1 - x);
        if (blending) {
            for (int64_t i = 0; i < n; ++i) putSource(row[i], srow[i], useAlpha);
        } else if (!useAlpha) {
            for (int64_t i = 0; i < n; ++i) row[i] = 0xFF000000u | srow[i];
        } else {
            for (int64_t i = 0; i < n; ++i) {
                const uint32_t px = srow[i];
                const unsigned a = px >> 24;
                if (a >= 255u) {
                    row[i] = px;
                } else if (a != 0) {
                    put(row[i], px, a);
                }
            }
        }
    }
}

void detail::releaseAllImages() {
    images().clear();
    images().resize(1);
}

bool detail::readPictureFile(const std::string& pathUtf8, Pixels& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(pathUtf8, error)) return false;
    SDL_Surface* loaded = IMG_Load(pathUtf8.c_str());
    if (!loaded) return false;
    const int width = loaded->w;
    const int height = loaded->h;
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    // Converted straight into the picture's own pixels: a converted copy in
    // between would cost as much again, mostly in fresh memory to fault in.
    SDL_LockSurface(loaded);
    bool converted = SDL_ConvertPixels(width, height, loaded->format->format, loaded->pixels, loaded->pitch,
                                       SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
    SDL_UnlockSurface(loaded);
    if (!converted) {
        // Pictures with a palette need the surface's own conversion.
        if (SDL_Surface* copy = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_LockSurface(copy);
            for (int row = 0; row < height; ++row) {
                std::memcpy(argb.data() + static_cast<size_t>(row) * width,
                            static_cast<const uint8_t*>(copy->pixels) + static_cast<size_t>(row) * copy->pitch,
                            static_cast<size_t>(width) * 4);
            }
            SDL_UnlockSurface(copy);
            SDL_FreeSurface(copy);
            converted = true;
        }
    }
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    out.width = width;
    out.height = height;
    out.argb = std::move(argb);
    return true;
}

// ---- frame ---------------------------------------------------------------

PIXEL_LOOP int clearScreen() {
    if (!gDrawing) return 0;
    auto& c = detail::canvas();
    uint32_t* px = c.data();
    const size_t n = c.size();
    for (size_t i = 0; i < n; ++i) px[i] = 0xFF000000u;
    return 0;
}

// ---- pictures ---------------------------------------------------------------

int loadImage(const std::string& pathCp932) {
    Pixels pixels;
    if (!detail::readPictureFile(hostPath(pathCp932), pixels)) return -1;
    return addImage(std::move(pixels));
}

int loadImageTiles(const std::string& pathCp932, int count, int across, int down, int w, int h,
                   int* out) {
    (void)down;  // tiles beyond the picture simply fail
    if (out)
        for (int i = 0; i < count; ++i) out[i] = -1;
    Pixels whole;
    if (!detail::readPictureFile(hostPath(pathCp932), whole)) return -1;
    if (!out || count <= 0 || across <= 0 || w <= 0 || h <= 0) return -1;
    for (int i = 0; i < count; ++i) {
        const int64_t left = static_cast<int64_t>(i % across) * w;
        const int64_t top = static_cast<int64_t>(i / across) * h;
        if (left + w > whole.width || top + h > whole.height) continue;
        Pixels tile;
        tile.width = w;
        tile.height = h;
        tile.argb.resize(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row) {
            const uint32_t* from = whole.argb.data() + (top + row) * whole.width + left;
            std::copy(from, from + w, tile.argb.begin() + static_cast<ptrdiff_t>(row) * w);
        }
        out[i] = addImage(std::move(tile));
    }
    return 0;
}

void deleteImage(int image) {
    if (findImage(image)) images()[static_cast<size_t>(image)].reset();
}

bool getImageSize(int image, int* width, int* height) {
    const Pixels* img = findImage(image);
    if (width) *width = img ? img->width : 0;
    if (height) *height = img ? img->height : 0;
    return img != nullptr;
}

void drawImage(int x, int y, int image, bool transparent) {
    if (!gDrawing) return;
    if (const Pixels* img = findImage(image)) detail::blitPixels(*img, x, y, transparent);
}

void drawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    if (!gDrawing) return;
    const Pixels* img = findImage(image);
    if (!img || img->width <= 0 || img->height <= 0) return;
    // Reversed corners draw the picture flipped.
    const bool flipX = x2 < x1;
    const bool flipY = y2 < y1;
    const int64_t left = std::min(x1, x2);
    const int64_t top = std::min(y1, y2);
    const int64_t dw = std::abs(static_cast<int64_t>(x2) - x1);
    const int64_t dh = std::abs(static_cast<int64_t>(y2) - y1);
    const AxisMap xs = mapAxis(left, dw, img->width, gClip.x1, gClip.x2, flipX);
    const AxisMap ys = mapAxis(top, dh, img->height, gClip.y1, gClip.y2, flipY);
    drawMapped(*img, xs, ys, transparent);
}

void drawImageRotated(int cx, int cy, double scale, double angle, int image, bool transparent,
                      bool mirror) {
    if (!gDrawing) return;
    const Pixels* img = findImage(image);
    if (!img || img->width <= 0 || img->height <= 0) return;
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale <= 0 || scale > 4096) return;
    const int64_t dw = std::llround(img->width * scale);
    const int64_t dh = std::llround(img->height * scale);
    if (dw <= 0 || dh <= 0) return;
    const int64_t left = cx - dw / 2;
    const int64_t top = cy - dh / 2;
    if (angle == 0.0) {
        const AxisMap xs = mapAxis(left, dw, img->width, gClip.x1, gClip.x2, mirror);
        const AxisMap ys = mapAxis(top, dh, img->height, gClip.y1, gClip.y2, false);
        drawMapped(*img, xs, ys, transparent);
        return;
    }
    drawTurned(*img, static_cast<double>(left) + dw / 2.0, static_cast<double>(top) + dh / 2.0,
               static_cast<double>(dw), static_cast<double>(dh), angle, transparent, mirror);
}

void tintImage(int image, int hueMode, int hue) {
    Pixels* img = findImage(image);
    if (!img || (hueMode != 0 && hueMode != 1)) return;
    for (uint32_t& px : img->argb) {
        double h, s, v;
        toHsb(px, h, s, v);
        h = hueMode == 0 ? wrapDegrees(h + hue) : wrapDegrees(hue);
        px = fromHsb(h, s, v, px >> 24);
    }
}

void setClipArea(int x1, int y1, int x2, int y2) {
    gClip.x1 = std::clamp(x1, 0, W);
    gClip.y1 = std::clamp(y1, 0, H);
    gClip.x2 = std::clamp(x2, gClip.x1, W);
    gClip.y2 = std::clamp(y2, gClip.y1, H);
}

void resetClipArea() { gClip = ClipArea{0, 0, W, H}; }

ClipArea clipArea() { return gClip; }

void setBlendMode(Blend mode, int opacity) {
    gBlend = mode;
    gOpacity = std::clamp(opacity, 0, 255);
}

unsigned makeColor(int red, int green, int blue) {
    return (static_cast<unsigned>(std::clamp(red, 0, 255)) << 16) |
           (static_cast<unsigned>(std::clamp(green, 0, 255)) << 8) |
           static_cast<unsigned>(std::clamp(blue, 0, 255));
}

void drawBox(int x1, int y1, int x2, int y2, unsigned color, bool filled) {
    if (!gDrawing) return;
    if (x2 <= x1 || y2 <= y1) return;
    if (filled) {
        fillRect(x1, y1, x2, y2, color);
        return;
    }
    // One-pixel frame; every pixel is painted once so blending stays even.
    fillRect(x1, y1, x2, static_cast<int64_t>(y1) + 1, color);
    if (static_cast<int64_t>(y2) - 1 > y1) fillRect(x1, static_cast<int64_t>(y2) - 1, x2, y2, color);
    if (static_cast<int64_t>(y2) - y1 > 2) {
        fillRect(x1, static_cast<int64_t>(y1) + 1, static_cast<int64_t>(x1) + 1,
                 static_cast<int64_t>(y2) - 1, color);
        if (static_cast<int64_t>(x2) - 1 > x1)
            fillRect(static_cast<int64_t>(x2) - 1, static_cast<int64_t>(y1) + 1, x2,
                     static_cast<int64_t>(y2) - 1, color);
    }
}

void drawCircle(int x, int y, int radius, unsigned color, bool filled) {
    if (!gDrawing) return;
    if (radius < 0 || radius > 1 << 20) return;
    // Only rows that can reach the canvas are visited.
    const int64_t rowFrom = std::max<int64_t>(-static_cast<int64_t>(radius), static_cast<int64_t>(gClip.y1) - y);
    const int64_t rowTo = std::min<int64_t>(radius, static_cast<int64_t>(gClip.y2) - 1 - y);
    for (int64_t dy = rowFrom; dy <= rowTo; ++dy) {
        const int hw = discHalfWidth(radius, static_cast<int>(dy));
        const int64_t py = y + dy;
        if (filled) {
            clippedSpan(py, static_cast<int64_t>(x) - hw, static_cast<int64_t>(x) + hw + 1, color);
            continue;
        }
        // The rim: disc pixels with a 4-neighbour outside the disc. In each
        // half of the row these form one span from the edge inwards.
        const int inner = std::min(discHalfWidth(radius, static_cast<int>(dy) - 1),
                                   discHalfWidth(radius, static_cast<int>(dy) + 1));
        const int innerEdge = std::min(inner, hw - 1);  // |dx| <= innerEdge is interior
        if (innerEdge < 0) {
            clippedSpan(py, static_cast<int64_t>(x) - hw, static_cast<int64_t>(x) + hw + 1, color);
        } else {
            clippedSpan(py, static_cast<int64_t>(x) - hw, static_cast<int64_t>(x) - innerEdge, color);
            clippedSpan(py, static_cast<int64_t>(x) + innerEdge + 1, static_cast<int64_t>(x) + hw + 1,
                        color);
        }
    }
}

// ---- headless helpers --------------------------------------------------------

bool detail::drawing() { return gDrawing; }

bool saveCanvasPng(const std::string& pathUtf8) {
    auto& c = detail::canvas();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(c.data(), W, H, 32, W * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, pathUtf8.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

namespace headless {

void setDrawing(bool on) { gDrawing = on; }

bool saveScreenshot(const std::string& path) { return saveCanvasPng(path); }

bool savePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return false;
    // SDL only reads the pixels it is handed here.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

unsigned pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) return 0;
    return detail::canvas()[static_cast<size_t>(y) * W + x] & 0xFFFFFFu;
}

int createImage(int width, int height, const std::vector<uint32_t>& argb) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return -1;
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.argb = argb;
    return addImage(std::move(pixels));
}

}  // namespace headless

}  // namespace pf
