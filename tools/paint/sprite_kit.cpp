/*
 * Shapes are drawn by testing pixel centres (x + 0.5, y + 0.5) and blending the hits into the
 * caller's Canvas, so later calls land on top of earlier ones and callers paint back to front. The
 * lit shapes turn a surface normal into brightness with lightOn, add the caller's bias, and let
 * rampTone choose a dithered tone. swayPath yields a point list of the kind shadedTube takes, and
 * hsv yields a colour for the flat shapes. Nothing is remembered between calls.
 */
#include "sprite_kit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bw::paint {

Color rampTone(const Ramp& ramp, double light, int x, int y) {
    const int n = static_cast<int>(ramp.size());
    double v = std::clamp(light, 0.0, 1.0) * (n - 1);
    // dither a narrow band around each step, keep flat areas flat
    int i = static_cast<int>(std::floor(v + (bayer(x, y) - 0.5) * 0.5 + 0.5));
    // The dither offset can carry i past either end of the ramp, so it is clamped again before
    // indexing.
    return ramp[static_cast<size_t>(std::clamp(i, 0, n - 1))];
}

double lightOn(double nx, double ny, double nz) {
    // from the upper left and a little towards the viewer
    const double lx = -0.52, ly = -0.62, lz = 0.59;
    // The light vector is very nearly unit length, so a unit normal gives d of about -1 to 1. With
    // the wrap, d = 0 still yields 0.3, and the result reaches 0 only at d = -0.4.
    double d = nx * lx + ny * ly + nz * lz;
    // a soft wrap so the shadow side keeps some form
    return std::clamp(d * 0.75 + 0.3, 0.0, 1.0);
}

void shadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, double bias, int rim,
                   const Mask& mask) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // The offset is scaled by the radii so the ellipse becomes a unit circle. Together
            // with nz below this makes a unit normal, which lightOn expects.
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            double d2 = nx * nx + ny * ny;
            if (d2 > 1.0) continue;
            if (mask && !mask(x, y)) continue;
            double nz = std::sqrt(std::max(0.0, 1.0 - d2));
            // distance to the edge in pixels, roughly
            double edge = (1.0 - std::sqrt(d2)) * std::min(rx, ry);
            // The shorter radius sets the scale, so the rim widens towards the long ends: with rx
            // 20, ry 10 and rim 1 it is about 2 pixels wide at the left and right.
            if (rim > 0 && edge < rim) {
                c.blend(x, y, ramp[0]);
                continue;
            }
            // bias is added after lightOn has clamped, so it shifts the whole shape by the same
            // amount; rampTone clamps the sum.
            c.blend(x, y, rampTone(ramp, lightOn(nx, ny, nz) + bias, x, y));
        }
}

void shadedTube(Canvas& c, const std::vector<Point>& path, double r0, double r1, const Ramp& ramp, double bias,
                int rim) {
    if (path.size() < 2) return;
    // Length travelled up to each point. The radius follows this distance and not the point index,
    // so unevenly spaced points still taper evenly.
    std::vector<double> along(path.size(), 0.0);
    for (size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second);
    // The floor avoids dividing by zero when all points coincide.
    const double total = std::max(along.back(), 1e-6);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Point& p : path) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    const double rMax = std::max(r0, r1) + 1;
    for (int y = static_cast<int>(std::floor(minY - rMax)); y <= static_cast<int>(std::ceil(maxY + rMax)); ++y)
        for (int x = static_cast<int>(std::floor(minX - rMax)); x <= static_cast<int>(std::ceil(maxX + rMax)); ++x) {
            double px = x + 0.5, py = y + 0.5;
            double best = 1e9, bestR = 0, bestOx = 0, bestOy = 0;
            for (size_t i = 0; i + 1 < path.size(); ++i) {
                double ax = path[i].first, ay = path[i].second;
                double bx = path[i + 1].first, by = path[i + 1].second;
                double vx = bx - ax, vy = by - ay;
                double len2 = vx * vx + vy * vy;
                // Projects the pixel onto the segment. Clamping u gives round ends and joints, and
                // a zero-length segment falls back to its start point.
                double u = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
                double qx = ax + u * vx, qy = ay + u * vy;
                double t = (along[i] + u * (along[i + 1] - along[i])) / total;
                double r = r0 + (r1 - r0) * t;
                // Skipping very small radii keeps the division by r below well defined and lets a
                // tapered end fade out.
                if (r <= 0.2) continue;
                double ox = px - qx, oy = py - qy;
                // Distance is measured in radii, so where parts of the tube overlap, the one the
                // pixel lies deepest inside wins, relative to its thickness. On a tie the earlier
                // segment stays.
                double d = std::hypot(ox, oy) / r;
                if (d < best) {
                    best = d;
                    bestR = r;
                    bestOx = ox / r;
                    bestOy = oy / r;
                }
            }
            if (best >= 1.0) continue;
            // (1 - best) * bestR is the depth below the surface in pixels: radius 5 at distance
            // 4.5 gives 0.5, which is rim for rim 1. Parts of radius 1.6 or less get none, as it
            // would swallow their shading.
            if (rim > 0 && (1.0 - best) * bestR < rim && bestR > 1.6) {
                c.blend(x, y, ramp[0]);
                continue;
            }
            double nz = std::sqrt(std::max(0.0, 1.0 - best * best));
            c.blend(x, y, rampTone(ramp, lightOn(bestOx, bestOy, nz) + bias, x, y));
        }
}

void shadedPolygon(Canvas& c, const std::vector<Point>& pts, const Ramp& ramp, double nx, double ny, double nz,
                   double bias) {
    double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A zero normal stays zero instead of dividing by zero, and lightOn then gives 0.3.
    if (len <= 0) len = 1;
    // The polygon is rasterised on a scratch canvas of the same size, and its alpha marks the
    // pixels to shade. Each call scans the whole canvas, however small the polygon.
    Canvas mask(c.width(), c.height());
    mask.fillPolygon(pts, rgb(255, 255, 255));
    double l = lightOn(nx / len, ny / len, nz / len) + bias;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (mask.get(x, y).a) c.blend(x, y, rampTone(ramp, l, x, y));
}

// Returns steps + 1 points; steps must be at least 1, since t divides by it.
std::vector<Point> swayPath(double x0, double y0, double angle, double length, double sway, double waves,
                            double phase, int steps) {
    std::vector<Point> out;
    double dx = std::cos(angle), dy = std::sin(angle);
    double px = -dy, py = dx;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        // The factor t pins the start and lets the swing grow towards the end. With angle 0,
        // length 100, sway 10, one wave and phase 0, t = 0.25 gives s = 2.5, hence the point (x0 +
        // 25, y0 + 2.5).
        double s = std::sin(phase + t * waves * 2 * std::numbers::pi) * sway * t;
        out.push_back({x0 + dx * length * t + px * s, y0 + dy * length * t + py * s});
    }
    return out;
}

Color hsv(double h, double s, double v, int a) {
    h = std::fmod(h, 360.0);
    // fmod keeps the sign, so -30 arrives here as -30 and becomes 330.
    if (h < 0) h += 360;
    s = std::clamp(s, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    double cch = v * s, xx = cch * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - cch;
    double r = 0, g = 0, b = 0;
    // Each 60 degree sector has one full channel, one partial and one at the floor m. Hue 30 with
    // s = v = 1 gives cch = 1, xx = 0.5, m = 0, so (255, 128, 0).
    if (h < 60) r = cch, g = xx;
    else if (h < 120) r = xx, g = cch;
    else if (h < 180) g = cch, b = xx;
    else if (h < 240) g = xx, b = cch;
    else if (h < 300) r = xx, b = cch;
    else r = cch, b = xx;
    return rgb(static_cast<int>(std::lround((r + m) * 255)), static_cast<int>(std::lround((g + m) * 255)),
               static_cast<int>(std::lround((b + m) * 255)), a);
}

void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double r, Color col) {
    double minX = std::min(x0, x1) - r - 1, maxX = std::max(x0, x1) + r + 1;
    double minY = std::min(y0, y1) - r - 1, maxY = std::max(y0, y1) + r + 1;
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
        for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
            double px = x + 0.5, py = y + 0.5;
            double u = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.0, 1.0) : 0.0;
            // Each pixel is blended at most once, so a translucent colour does not build up along
            // the line. If both ends coincide the result is a disc.
            if (std::hypot(px - (x0 + u * vx), py - (y0 + u * vy)) <= r) c.blend(x, y, col);
        }
}

void hardenAlpha(Canvas& c, int threshold) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Color p = c.get(x, y);
            // With the default threshold, alpha 127 is cleared and 128 becomes 255.
            c.set(x, y, p.a < threshold ? kClear : withAlpha(p, 255));
        }
}

void sparkle(Canvas& c, double x, double y, double r, Color edge, Color core) {
    // Below one pixel the star would have no usable area, so a single pixel stands for it.
    if (r < 1) {
        c.blend(static_cast<int>(x), static_cast<int>(y), core);
        return;
    }
    c.fillPolygon({{x, y - r}, {x + r * 0.28, y - r * 0.28}, {x + r, y}, {x + r * 0.28, y + r * 0.28}, {x, y + r},
                   {x - r * 0.28, y + r * 0.28}, {x - r, y}, {x - r * 0.28, y - r * 0.28}},
                  edge);
    c.fillPolygon({{x, y - r * 0.6}, {x + r * 0.15, y - r * 0.15}, {x + r * 0.6, y}, {x + r * 0.15, y + r * 0.15},
                   {x, y + r * 0.6}, {x - r * 0.15, y + r * 0.15}, {x - r * 0.6, y}, {x - r * 0.15, y - r * 0.15}},
                  core);
    // The white centre borrows the core's alpha, so a fading sparkle fades as a whole.
    c.blend(static_cast<int>(x), static_cast<int>(y), rgb(255, 255, 255, core.a));
}

void ring(Canvas& c, double cx, double cy, double r, double width, Color col, double squash) {
    for (int y = static_cast<int>(cy - (r + width) * squash) - 1; y <= static_cast<int>(cy + (r + width) * squash) + 1; ++y)
        for (int x = static_cast<int>(cx - r - width) - 1; x <= static_cast<int>(cx + r + width) + 1; ++x) {
            // Dividing by squash, which must not be zero, undoes the flattening before measuring.
            // The band thins with it: r 10, width 2 and squash 0.5 give 2 pixels at the sides but
            // 1 at top and bottom.
            double d = std::hypot(x + 0.5 - cx, (y + 0.5 - cy) / squash);
            if (std::fabs(d - r) <= width / 2) c.blend(x, y, col);
        }
}

Canvas loadPicture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order, which
    // the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before rgba is tested, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(s);
    if (!rgba) throw std::runtime_error(SDL_GetError());
    Canvas out(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond 4 * w bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.set(x, y, rgb(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]));
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace bw::paint
