// The battle's effect animations. Each sheet holds its frames in the layout
// of data/skill/EffectGraphic.csv: "S" frames are 120 x 120 side by side,
// "LL" frames 320 x 240 one under the other. The battle draws them at twice
// their size, so one pixel here is two on the screen. Most effects keep to a
// single hue (plus white) so that a skill's hue setting can recolour them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "battle_art.h"
#include "sprite_kit.h"

namespace bw::paint {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int S = 120;                 // small frame
constexpr int LW = 320, LH = 240;      // screen-wide frame

// Only clamps to 0..1. The motion it gives stays linear, with no slowing at either end.
double ease(double t) { return std::clamp(t, 0.0, 1.0); }

// Alpha of a fading element: full until `from`, gone at `to`.
int fadeAlpha(double t, double from, double to, int full = 255) {
    // The two early returns also keep the division sound, because the last line is reached only
    // when `from` < t < `to`. With full = 200, from = 5 and to = 8, t = 6 gives 200 * (1 - 1/3) =
    // 133.
    if (t <= from) return full;
    if (t >= to) return 0;
    return static_cast<int>(full * (1 - (t - from) / (to - from)));
}

// ---- 0 slash ----------------------------------------------------------------------------------

void slash(Canvas& f, int k, int) {
    const double h = 205;
    const double cx = -16, cy = 136, R = 99;
    const double a0 = -84 * kPi / 180, a1 = -8 * kPi / 180;
    // The cut swings about a centre left of the frame. Angles grow clockwise because y points
    // down, so it runs from nearly straight up to almost level on the right. The head covers 0.4
    // of the way in frame 0, 0.8 in frame 1, and the clamp holds it at the end from frame 2 on.
    double head = a0 + (a1 - a0) * ease((k + 1) / 2.5);
    // The tail waits at the start until frame 3, then covers a third of the arc per frame. In
    // frame 5 it meets the head, so the blade is gone and only the sparks further down are
    // painted.
    double tail = k < 3 ? a0 : a0 + (a1 - a0) * ease((k - 2) / 3.0);
    double thick = k < 3 ? 12 : 12 - (k - 2) * 3.0;
    int alpha = k < 3 ? 255 : 255 - (k - 2) * 55;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double a = std::atan2(dy, dx), r = std::hypot(dx, dy);
            // The last test drops the whole blade once tail and head coincide, which also keeps
            // the division for u away from zero.
            if (a < tail || a > head || head - tail < 1e-3) continue;
            double u = (a - tail) / (head - tail);
            // u runs from 0 at the tail to 1 at the head. The factor 1.15 puts the thickest point
            // at about u = 0.43 and tapers the blade to the 0.6 minimum from about u = 0.87, so
            // the leading end is a point.
            double t = thick * std::sin(kPi * std::min(1.0, u * 1.15)) + 0.6;
            double off = r - R;
            // off is negative inside the circle. The blade and its wind therefore lie on the inner
            // side of the arc, with one pixel allowed outside it.
            if (off > 1 || off < -t * 2.2) continue;
            Color col;
            if (off < -t) {
                // the wind behind the blade
                if (bayer(x, y) < 0.5 || k > 3) continue;
                f.blend(x, y, hsv(h, 0.6, 1, 90));
                continue;
            }
            // From the outer rim inwards: a white edge, a pale band, then the full hue, whose
            // alpha falls to half towards the tail.
            if (off > -1.5) col = rgb(255, 255, 255, alpha);
            else if (off > -t * 0.45) col = hsv(h, 0.25, 1, alpha);
            else col = hsv(h, 0.75, 0.95, static_cast<int>(alpha * (0.5 + 0.5 * u)));
            f.blend(x, y, col);
        }
    // a thin echo inside the main cut
    if (k >= 1 && k <= 4) {
        // At radius 86 a step of 0.004 radians moves about a third of a pixel, so the echo has no
        // gaps.
        for (double a = tail + 0.1; a < head - 0.05; a += 0.004) {
            double r = R - 13;
            f.blend(static_cast<int>(cx + std::cos(a) * r), static_cast<int>(cy + std::sin(a) * r), hsv(h, 0.5, 1, alpha * 3 / 4));
        }
    }
    // sparks where the blade left
    if (k >= 2) {
        // The seed contains k, so the sparks scatter anew in each frame instead of following a
        // path.
        Dice d(100 + k);
        for (int i = 0; i < 6; ++i) {
            double a = a0 + (a1 - a0) * d.real(0.2, 1.0), r = R + d.real(-10, 6) + (k - 2) * 4;
            sparkle(f, cx + std::cos(a) * r, cy + std::sin(a) * r, d.real(2, 5) - (k - 2) * 0.6, hsv(h, 0.6, 1, alpha),
                    rgb(255, 255, 255, alpha));
        }
    }
}

// ---- 1 flames ---------------------------------------------------------------------------------

void flames(Canvas& f, int k, int) {
    const double h = 22;
    // Both tables are indexed by k without a check, so they need an entry for each frame that the
    // sheet table gives this effect, now 8.
    const double strength[] = {0.55, 0.85, 1.0, 1.05, 1.0, 0.9, 0.65, 0.35};
    const double height[] = {36, 62, 84, 96, 98, 92, 74, 52};
    const double s = strength[k], H = height[k];
    const double base = 104;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double up = base - (y + 0.5);
            if (up < -6) continue;
            // The six rows just below the base count as height 0, which gives the fire a rounded
            // foot at full width.
            double v = std::max(0.0, up / H);
            if (v >= 1) continue;
            double halfW = 40 * (1 - v * 0.55);
            double dx = (x + 0.5 - 60) / std::max(4.0, halfW);
            // The envelope is strongest on the centre line at the base and drops to zero at the
            // sides and at height H. The noise below then eats into it, so tongues form where it
            // is already weak.
            double env = std::max(0.0, 1 - dx * dx) * (1 - v) * s;
            // Adding to the y sample as k grows moves the pattern up the frame: the coarse layer
            // by 1.7 / 0.08 = 21 pixels a frame, the fine one by 2.9 / 0.2 = 14.5. The different
            // speeds keep the fire from sliding up as one rigid picture.
            double n = noise2(x * 0.11, y * 0.08 + k * 1.7, 5) * 0.55 + noise2(x * 0.23, y * 0.2 + k * 2.9, 9) * 0.3;
            double i = env * 1.25 - n * 0.55 + (up < 6 ? 0.1 : 0);
            // Shifts the intensity by at most about 0.03 either way, which breaks up the borders
            // between the flat colour bands.
            i += (bayer(x, y) - 0.5) * 0.06;
            Color col;
            if (i > 0.62) col = hsv(h + 32, 0.25, 1);
            else if (i > 0.44) col = hsv(h + 18, 0.75, 1);
            else if (i > 0.27) col = hsv(h + 4, 0.95, 0.98);
            else if (i > 0.14) col = hsv(h - 8, 1.0, 0.72, 230);
            else continue;
            f.blend(x, y, col);
        }
    // embers drifting up
    Dice d(7);
    // The seed is the same in every frame and all three numbers are drawn before the skip. Ember i
    // thus keeps its start and speed through the whole animation; a draw placed after the
    // `continue` would shift the embers that follow.
    for (int i = 0; i < 14; ++i) {
        double x0 = d.real(26, 94), y0 = d.real(30, 100), speed = d.real(6, 11);
        double y = y0 - k * speed;
        if (y < 4 || k < 1) continue;
        double x = x0 + std::sin(k * 0.9 + i) * 3;
        Color col = i % 3 ? hsv(h + 20, 0.7, 1) : hsv(h + 35, 0.3, 1);
        f.blend(static_cast<int>(x), static_cast<int>(y), col);
        if (i % 4 == 0) f.blend(static_cast<int>(x), static_cast<int>(y) + 1, hsv(h, 1, 0.8, 200));
    }
}

// ---- 2 ice ------------------------------------------------------------------------------------

struct Shard {
    // x, y is the middle of the foot and the angle is in radians. width is measured from the axis
    // to one side, so the crystal is twice as wide as the value says.
    double x, y, angle, length, width;
};

void iceShard(Canvas& f, const Shard& s, double grow, double h, int alpha) {
    double L = s.length * grow;
    if (L < 2) return;
    double dx = std::cos(s.angle), dy = std::sin(s.angle), px = -dy, py = dx;
    double w = s.width * std::min(1.0, grow * 1.5);
    Point b0{s.x + px * w, s.y + py * w}, b1{s.x - px * w, s.y - py * w};
    Point m0{s.x + px * w + dx * L * 0.7, s.y + py * w + dy * L * 0.7}, m1{s.x - px * w + dx * L * 0.7, s.y - py * w + dy * L * 0.7};
    Point tip{s.x + dx * L, s.y + dy * L}, mid{s.x + dx * L * 0.1, s.y + dy * L * 0.1};
    std::vector<Point> all = {b0, m0, tip, m1, b1};
    // The outline is the same shape enlarged by 8 percent about the foot, so it sticks out most at
    // the tip, 3.7 pixels for a length of 46. It must be filled first, since the two faces cover
    // its inside and leave only a dark rim.
    std::vector<Point> grown;
    for (const Point& p : all) grown.push_back({p.first + (p.first - s.x) * 0.08 + 0.0, p.second + (p.second - s.y) * 0.08});
    f.fillPolygon(grown, hsv(h + 10, 0.9, 0.35, alpha));
    f.fillPolygon({b0, m0, tip, mid}, hsv(h - 5, 0.25, 1, alpha));
    f.fillPolygon({mid, tip, m1, b1}, hsv(h, 0.7, 0.85, alpha));
    f.line(static_cast<int>(mid.first), static_cast<int>(mid.second), static_cast<int>(tip.first),
           static_cast<int>(tip.second), rgb(255, 255, 255, alpha));
}

void ice(Canvas& f, int k, int) {
    const double h = 196;
    // The fixed seed rebuilds the same cluster in every frame. The shattering frames depend on
    // this, because they place their fragments along the very shards shown before.
    Dice d(21);
    std::vector<Shard> shards;
    for (int i = 0; i < 9; ++i) {
        // Nine main shards fan out round straight up, 0.3 radians apart with a little jitter. The
        // middle one is about 46 long and 5.5 wide to a side, the outermost about 22 and 3.5.
        double a = -kPi / 2 + (i - 4) * 0.3 + d.real(-0.08, 0.08);
        double len = 46 - std::fabs(i - 4) * 6 + d.real(-4, 4);
        shards.push_back({60 + (i - 4) * 3.0, 88, a, len, 5.5 - std::fabs(i - 4) * 0.5});
    }
    for (int i = 0; i < 4; ++i) shards.push_back({60 + (i - 1.5) * 20, 92, -kPi / 2 + (i - 1.5) * 0.7, 16, 3});
    // frost gathering first
    if (k <= 2) {
        // The frost ring closes in on the target, its base radius going 56, 38, 20 over frames 0
        // to 2. From frame 1 it overlaps the growing crystals.
        for (int i = 0; i < 18; ++i) {
            double a = i * 2 * kPi / 18 + k * 0.5, r = 56 - k * 18 + (i % 3) * 4;
            sparkle(f, 60 + std::cos(a) * r, 72 + std::sin(a) * r * 0.8, i % 3 == 0 ? 3 : 1.2, hsv(h, 0.4, 1, 230),
                    rgb(255, 255, 255));
        }
    }
    if (k >= 1 && k <= 5) {
        double grow = k == 1 ? 0.3 : k == 2 ? 0.7 : 1.0;
        for (const Shard& s : shards) iceShard(f, s, grow, h, 255);
        f.fillEllipse(60, 92, 30, 6, hsv(h, 0.35, 1, 150));
        if (k >= 4) sparkle(f, 60 + (k - 4) * 14.0, 46 - (k - 4) * 6.0, 9, hsv(h, 0.3, 1), rgb(255, 255, 255));
    }
    // shattering
    if (k >= 6) {
        // t is 0.5 in frame 6 and 1 in frame 7.
        double t = (k - 5) / 2.0;
        int alpha = k == 6 ? 230 : 130;
        for (size_t i = 0; i < shards.size(); ++i) {
            const Shard& s = shards[i];
            // Each shard breaks into three splinters, at 25, 55 and 85 percent of its length. They
            // are pushed away from the point (60, 75) in proportion to their distance from it,
            // while the t * t term makes them drop 2.5 pixels and then 10.
            for (int j = 0; j < 3; ++j) {
                double along = s.length * (0.25 + j * 0.3);
                double x = s.x + std::cos(s.angle) * along, y = s.y + std::sin(s.angle) * along;
                double ox = (x - 60) * 0.35 * t + (j - 1) * 3 * t, oy = (y - 75) * 0.35 * t + 10 * t * t;
                double r = 3.5 - t;
                f.fillPolygon({{x + ox, y + oy - r}, {x + ox + r, y + oy + r * 0.6}, {x + ox - r * 0.7, y + oy + r}},
                              hsv(h, 0.5 + 0.1 * j, 1, alpha));
            }
        }
    }
}

// ---- 3 lightning ------------------------------------------------------------------------------

std::vector<Point> boltPath(Dice& d, double x0, double y0, double x1, double y1, int depth, double jag) {
    // Builds a jagged line by midpoint displacement: each level puts a shifted point into the
    // middle of every segment. The two ends never move, and the result has 2^depth + 1 points, so
    // depth 5 gives 33.
    std::vector<Point> p = {{x0, y0}, {x1, y1}};
    for (int level = 0; level < depth; ++level) {
        std::vector<Point> next;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            next.push_back(p[i]);
            double mx = (p[i].first + p[i + 1].first) / 2, my = (p[i].second + p[i + 1].second) / 2;
            // The braces fix the order of the two draws, x before y, so a seed gives the same bolt
            // everywhere. The sideways shift is larger than the vertical one because most bolts
            // here run downwards.
            next.push_back({mx + d.real(-jag, jag), my + d.real(-jag * 0.3, jag * 0.3)});
        }
        next.push_back(p.back());
        p = next;
        // Finer levels bend less. A jag of 26 becomes 14.3, then 7.9, so the large kinks come
        // first and the small ones only roughen them.
        jag *= 0.55;
    }
    return p;
}

void drawBolt(Canvas& f, const std::vector<Point>& p, double w, double h, int alpha) {
    // Halo, colour and white core are each laid along the whole path before the next begins.
    // Painting all three segment by segment would let the halo of one segment cover the core of
    // its neighbour at the joint.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        thickLine(f, p[i].first, p[i].second, p[i + 1].first, p[i + 1].second, w + 1.6, hsv(h, 0.85, 1, alpha * 120 / 255));
    for (size_t i = 0; i + 1 < p.size(); ++i)
        thickLine(f, p[i].first, p[i].second, p[i + 1].first, p[i + 1].second, w, hsv(h, 0.55, 1, alpha));
    for (size_t i = 0; i + 1 < p.size(); ++i)
        thickLine(f, p[i].first, p[i].second, p[i + 1].first, p[i + 1].second, std::max(0.5, w - 1.2), rgb(255, 255, 255, alpha));
}

void lightning(Canvas& f, int k, int) {
    const double h = 52;
    // The seeds for frames 0 to 5 are 302, 301, 303, 302, 304 and 303. Neighbouring frames differ,
    // so the bolt jumps to a new shape each time.
    Dice d(300 + (k % 2 ? 1 : 2) + k / 2);
    const double tx = 60, ty = 66;
    // A thin forerunner that ends at y = 40, short of the target. The strike itself follows in
    // frames 1 to 3.
    if (k == 0) {
        auto p = boltPath(d, 66, 0, 58, 40, 4, 16);
        drawBolt(f, p, 0.8, h, 200);
        return;
    }
    if (k <= 3) {
        double w = k == 3 ? 1.2 : 2.2;
        auto p = boltPath(d, tx + d.real(-12, 12), 0, tx, ty, 5, 26);
        drawBolt(f, p, w, h, 255);
        for (int b = 0; b < 2; ++b) {
            // Branches leave from the middle part of the main bolt. The index relies on the depth
            // of 5 above: its 33 points cover 6 to 20, while a depth of 4 would leave only 17.
            const Point& from = p[static_cast<size_t>(d.range(6, 20))];
            auto br = boltPath(d, from.first, from.second, from.first + d.real(-30, 30), from.second + d.real(12, 28), 3, 8);
            drawBolt(f, br, 0.8, h, 220);
        }
        double burst = k == 1 ? 22 : k == 2 ? 18 : 12;
        f.glow(tx, ty, burst * 1.6, hsv(h, 0.7, 1, 200), 1);
        sparkle(f, tx, ty, burst, hsv(h, 0.6, 1), rgb(255, 255, 255));
    }
    // sparks and small arcs crawling round the target
    int sparks = k >= 3 ? 10 : 4;
    for (int i = 0; i < sparks; ++i) {
        // The last term moves the sparks outwards with time, from 12 pixels closer in frame 1 to
        // 12 pixels further out in frame 5. A negative radius just lands on the opposite side of
        // the target.
        double a = d.real(0, 2 * kPi), r = d.real(10, 34) + (k - 3) * 6;
        double x = tx + std::cos(a) * r, y = ty + std::sin(a) * r * 0.8;
        int alpha = k == 5 ? 150 : 255;
        if (i % 3 == 0) {
            auto arc = boltPath(d, x, y, x + d.real(-10, 10), y + d.real(-10, 10), 2, 5);
            drawBolt(f, arc, 0.6, h, alpha);
        } else {
            sparkle(f, x, y, d.real(1.5, 3.5), hsv(h, 0.6, 1, alpha), rgb(255, 255, 255, alpha));
        }
    }
}

// ---- 4 light ----------------------------------------------------------------------------------

void holyLight(Canvas& f, int k, int) {
    const double h = 48;
    // Half widths of the column in pixels, indexed by k unchecked, so the table must stay as long
    // as the sheet's frame count. The light swells until frame 3 and closes again.
    const double width[] = {3, 8, 16, 22, 20, 14, 7, 2};
    const double w = width[k];
    // the column from above
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = std::fabs(x + 0.5 - 60);
            // The column has three quarters of its width at the top and nearly all of it at y =
            // 99, so it spreads towards the ground.
            double ww = w * (0.75 + 0.25 * y / 100.0);
            if (dx > ww) continue;
            double u = dx / std::max(1.0, ww);
            Color col = u < 0.35 ? rgb(255, 255, 250, 240) : u < 0.7 ? hsv(h, 0.35, 1, 190) : hsv(h, 0.7, 1, 120);
            if (u >= 0.7 && bayer(x, y) < 0.3) continue;
            f.blend(x, y, col);
        }
    // rays round the target, turning
    if (k >= 2 && k <= 6) {
        for (int i = 0; i < 12; ++i) {
            // Twelve rays stand 30 degrees apart and turn by 0.12 radians a frame. Odd frames
            // lengthen them by 8 pixels, which makes the star pulse, and every second ray is 10
            // longer.
            double a = i * kPi / 6 + k * 0.12;
            double r0 = 12, r1 = 30 + (k % 2) * 8 + (i % 2) * 10;
            f.line(static_cast<int>(60 + std::cos(a) * r0), static_cast<int>(70 + std::sin(a) * r0),
                   static_cast<int>(60 + std::cos(a) * r1), static_cast<int>(70 + std::sin(a) * r1), hsv(h, 0.5, 1, 200));
        }
        f.glow(60, 70, 26, hsv(h, 0.4, 1, 220), 1);
    }
    // a ring widening on the ground
    if (k >= 3) ring(f, 60, 96, 10 + (k - 3) * 9.0, 3, hsv(h, 0.6, 1, fadeAlpha(k, 5, 8, 230)), 0.35);
    // sparkles drifting down
    Dice d(44);
    // Each sparkle's size is drawn after the skip below, so the sequence matches between frames
    // only while none is left out for being too low. That holds for eight frames: the lowest
    // reaches 60 + 7 * 6 = 102, above the limit of 110.
    for (int i = 0; i < 10; ++i) {
        double x = d.real(22, 98), y0 = d.real(0, 60);
        double y = y0 + k * 6;
        if (k < 1 || y > 110) continue;
        double r = d.real(1.5, 4) * (k > 5 ? 0.6 : 1);
        sparkle(f, x, y, r, hsv(h, 0.55, 1), rgb(255, 255, 240));
    }
}

// ---- 5 poison / dark --------------------------------------------------------------------------

void miasma(Canvas& f, int k, int) {
    const double h = 284;
    // swirling smoke round the target
    double amount = k < 3 ? 0.4 + k * 0.2 : k < 6 ? 1.0 : 1.0 - (k - 5) * 0.35;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = x + 0.5 - 60, dy = (y + 0.5 - 64) * 1.15;
            double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
            if (r > 58) continue;
            // The noise is sampled on a circle through the cosine and sine of the angle, since
            // using the angle itself would show a seam where atan2 jumps from pi to -pi. The r *
            // 0.04 term twists the pattern into a spiral, and k turns it.
            double swirl = noise2(std::cos(a + k * 0.35 + r * 0.04) * 3 + 5, std::sin(a + k * 0.35 + r * 0.04) * 3 + r * 0.06, 13);
            double i = swirl * amount * (1 - r / 60) * 2.0;
            if (i > 0.55) f.blend(x, y, hsv(h, 0.7, 0.55, 220));
            else if (i > 0.38) f.blend(x, y, hsv(h, 0.85, 0.32, 170));
            else if (i > 0.26 && bayer(x, y) < 0.5) f.blend(x, y, hsv(h, 0.9, 0.2, 140));
        }
    // bubbles rising and bursting
    Dice d(55);
    // Everything random about a bubble is drawn before the first skip, so bubble i stays the same
    // one in all frames.
    for (int i = 0; i < 16; ++i) {
        double x = d.real(18, 102), y0 = d.real(64, 108), speed = d.real(6, 11), r = d.real(2.5, 6.5);
        int born = d.range(0, 3), life = d.range(3, 5);
        int age = k - born;
        // A bubble exists from its birth frame until its age equals its life, and that last frame
        // shows the burst instead. One born in frame 2 with a life of 4 rises in frames 2 to 5 and
        // bursts in frame 6.
        if (age < 0 || age > life) continue;
        double y = y0 - age * speed;
        double wob = std::sin(age * 1.3 + i) * 2;
        if (age == life) {
            for (int s = 0; s < 6; ++s) {
                double a = s * kPi / 3;
                f.blend(static_cast<int>(x + wob + std::cos(a) * (r + 2)), static_cast<int>(y + std::sin(a) * (r + 2)), hsv(h, 0.4, 1));
            }
            continue;
        }
        // Drawn from back to front: a dark disc one pixel larger serves as the outline, then come
        // the body, a highlight towards the upper left and a white glint.
        f.fillCircle(x + wob, y, r + 1, hsv(h, 0.9, 0.3, 230));
        f.fillCircle(x + wob, y, r, hsv(h, 0.75, 0.75, 220));
        f.fillCircle(x + wob - r * 0.3, y - r * 0.3, r * 0.45, hsv(h, 0.3, 1));
        f.blend(static_cast<int>(x + wob - r * 0.4), static_cast<int>(y - r * 0.45), rgb(255, 255, 255));
    }
}

// ---- 6 healing sparkles -----------------------------------------------------------------------

void healing(Canvas& f, int k, int) {
    const double h = 128;
    // a soft halo and a ring at the feet
    if (k <= 6) f.glow(60, 66, 46, hsv(h, 0.5, 1, 200 - k * 22), 1);
    // Stopping at frame 4 keeps the alpha positive: it is 70 there and would fall below zero at
    // frame 6.
    if (k <= 4) ring(f, 60, 96, 12 + k * 8.0, 3, hsv(h, 0.5, 1, 230 - k * 40), 0.35);
    // sparkles spiralling up
    for (int i = 0; i < 18; ++i) {
        double phase = i * 2 * kPi / 18;
        // t is the sparkle's own clock. Groups of four start 0.6 frames apart, so those with i % 4
        // == 3 appear only in frame 2. As t grows they climb 11 pixels a frame, circle, and draw
        // in towards the axis.
        double t = k - (i % 4) * 0.6;
        if (t < 0) continue;
        double a = phase + t * 0.7, r = 30 - t * 2.2;
        double x = 60 + std::cos(a) * r, y = 100 - t * 11 - (i % 3) * 6;
        if (y < 4) continue;
        double size = (i % 3 == 0 ? 8 : 4.5) * (k >= 6 ? 0.6 : 1.0);
        Color edge = hsv(h + (i % 2) * 20, 0.6, 1);
        sparkle(f, x, y, size, edge, rgb(240, 255, 240));
        if (size > 3) f.blend(static_cast<int>(x), static_cast<int>(y + size + 2), hsv(h, 0.5, 1, 180));
    }
    // small leaves of light falling behind the sparkles
    for (int i = 0; i < 8; ++i) {
        // The remainder makes the column endless: each dot moves up 9 pixels a frame, and one that
        // would pass y = 17 comes back in near 96.
        double x = 30 + i * 8.5, y = 96 - ((k * 9 + i * 13) % 80);
        f.fillRect(static_cast<int>(x), static_cast<int>(y), 2, 2, hsv(h, 0.7, 0.95, 200));
    }
}

// ---- 7 screen-wide wave (320 x 240) -----------------------------------------------------------

double waveBend(double y, int k) {
    // Sideways offset of the crest at row y, between -14 and 23 pixels. k enters both sines at
    // different rates, so the edge changes shape as it travels rather than moving as a fixed
    // outline.
    return std::sin(y * 0.045 + k * 0.8) * 14 + std::fabs(std::sin(y * 0.11 + k * 1.3)) * 9;
}

void wave(Canvas& f, int k, int frames) {
    const double h = 200;
    // The crest travels 440 pixels over the sheet. With 8 frames it stands near x = 15 in the
    // first and at 400 in the last, off the right side, where only the wake is still in view.
    const double front = -40 + (LW + 120) * (k + 1.0) / frames;
    const double W = 64;
    for (int y = 0; y < LH; ++y)
        for (int x = 0; x < LW; ++x) {
            // u is the distance ahead of the bent crest, so negative values lie behind it. The
            // bands below go by that depth: white foam, a pale edge, two layers of water, then the
            // wake down to 2.4 * W.
            double u = x + 0.5 - (front + waveBend(y, k));
            double echo = x + 0.5 - (front - 70 + waveBend(y + 40, k + 3) * 0.7);
            Color col = kClear;
            if (u <= 0 && u > -W * 2.4) {
                if (u > -3) col = rgb(255, 255, 255, 240);
                else if (u > -9) col = hsv(h, 0.3, 1, 220);
                else if (u > -W * 0.5) col = hsv(h, 0.7, 1, 150);
                else if (u > -W) col = hsv(h, 0.85, 0.8, 100);
                else {
                    // the wake: broken bands
                    double band = std::sin(y * 0.35 + x * 0.02 + k * 1.9);
                    if (band > 0.55 && bayer(x, y) >= 0.5) col = hsv(h, 0.8, 0.75, 80);
                }
            } else if (echo <= 0 && echo > -22 && k >= 1) {
                col = echo > -3 ? hsv(h, 0.25, 1, 200) : hsv(h, 0.7, 1, bayer(x, y) < 0.5 ? 110 : 0);
            }
            if (col.a) f.blend(x, y, col);
        }
    // spray and foam flying ahead of the crest
    Dice d(77 + k);
    // The spray uses the same bend as the crest at its own row, so it stays 0 to 26 pixels in
    // front of the ripple. Its seed contains k, which makes the foam flicker.
    for (int i = 0; i < 46; ++i) {
        double y = d.real(0, LH);
        double x = front + waveBend(y, k) + d.real(0, 26);
        if (d.chance(0.35)) sparkle(f, x, y, d.real(2, 5), hsv(h, 0.4, 1), rgb(255, 255, 255));
        else f.fillRect(static_cast<int>(x), static_cast<int>(y), 2, 2, hsv(h, 0.3, 1, 220));
    }
}

// ---- 8 power up / 9 power down ----------------------------------------------------------------

void chevron(Canvas& f, double x, double y, double size, bool up, Color edge, Color body) {
    // y grows downwards, so -1 sends the tip up. All heights below are multiplied by s, which lets
    // one outline serve both directions.
    const double s = up ? -1 : 1;  // the way the tip points
    auto pts = [&](double g) -> std::vector<Point> {
        // g enlarges the shape for the dark edge that is filled before the body. For size 10, g =
        // 0 and up, the upper line runs from y + 2 at the wings to y - 8 at the tip, and the lower
        // line from y + 7 to y - 1.5.
        double w = size + g, t = size * 0.5 + g * 2;
        double wingY = y - s * w * 0.2 - s * g, tipY = y + s * w * 0.8;
        return {{x - w, wingY}, {x, tipY}, {x + w, wingY}, {x + w, wingY - s * t}, {x, tipY - s * t * 1.3}, {x - w, wingY - s * t}};
    };
    f.fillPolygon(pts(1.5), edge);
    f.fillPolygon(pts(0), body);
}

void powerShift(Canvas& f, int k, bool up) {
    const double h = up ? 12 : 228;
    // an aura round the target
    if (k >= 1 && k <= 6) {
        for (int y = 10; y < 104; ++y)
            for (int x = 20; x < 100; ++x) {
                double dx = (x + 0.5 - 60) / 34, dy = (y + 0.5 - 64) / 44;
                double d = dx * dx + dy * dy;
                // The noise moves 1.3 / 0.1 = 13 pixels a frame, up for a gain and down for a
                // loss, the same pace as the streaks below.
                double flick = noise2(x * 0.15, y * 0.1 + (up ? k : -k) * 1.3, up ? 3 : 4) * 0.5;
                // Only a thin shell of the ellipse is kept. The noise moves its border in and out,
                // which gives a flickering outline and leaves the target uncovered.
                if (d + flick * 0.6 < 0.72 && d + flick * 0.6 > 0.5) f.blend(x, y, hsv(h, 0.75, 1, k == 6 ? 50 : 90));
            }
    }
    // streaks of energy on the target
    int alpha = fadeAlpha(k, 5, 8, 200);
    // The streaks wrap round within 90 pixels, each at its own offset. The line is drawn from the
    // leading end back to where it came from, so it reads as a trail.
    for (int i = 0; i < 9; ++i) {
        double x = 26 + i * 8.5;
        double len = 18 + (i * 7) % 20;
        double y0 = up ? 104 - ((k * 13 + i * 17) % 90) : 8 + ((k * 13 + i * 17) % 90);
        f.vline(static_cast<int>(x), static_cast<int>(y0), static_cast<int>(y0 + (up ? len : -len)), hsv(h, 0.6, 1, alpha));
    }
    if (k <= 4) ring(f, 60, up ? 98 : 98, 14 + k * (up ? 9.0 : 5.0), up ? 3 : 5, hsv(h, 0.7, 1, 220 - k * 40), 0.35);
    // arrows in three columns, staggered
    for (int col = 0; col < 3; ++col) {
        double x = 32 + col * 28;
        for (int j = 0; j < 2; ++j) {
            // Each arrow has its own clock: the columns run 0.8 frames apart and the second arrow
            // 3.5 ahead of the first. An arrow lives while t is 0 to 6, moves 14 pixels per unit
            // and fades from 4.5 on; t = 5.25 gives an alpha of 127.
            double t = k + col * 0.8 + j * 3.5 - 1.5;
            if (t < 0 || t > 6) continue;
            double y = up ? 100 - t * 14 : 18 + t * 14;
            int a = t > 4.5 ? static_cast<int>(255 * (6 - t) / 1.5) : 255;
            chevron(f, x, y, col == 1 ? 14 : 10, up, hsv(h, 0.9, 0.4, a), hsv(h, 0.62, 1, a));
        }
    }
    if (!up && k >= 3) {
        // heavy drops falling off
        Dice d(91);
        // The seed does not change with the frame, so the same six drops slide down 9 pixels a
        // frame.
        for (int i = 0; i < 6; ++i) {
            double x = d.real(30, 90), y = 60 + (k - 3) * 9 + d.real(0, 20);
            f.fillEllipse(x, y, 1.5, 2.5, hsv(h, 0.7, 0.9, 200));
        }
    }
}

// These two wrappers give powerShift the signature that the sheet table needs.
void powerUp(Canvas& f, int k, int) { powerShift(f, k, true); }
void powerDown(Canvas& f, int k, int) { powerShift(f, k, false); }

// ---- 10 barrier -------------------------------------------------------------------------------

// Distance to the nearest edge of a hexagonal grid of cell size s.
double hexEdge(double x, double y, double s) {
    // Cell centres are w apart along a row and 1.5 * s between rows, with odd rows shifted by half
    // a cell. For s = 9, w is 15.6, and a point on a centre gets the largest result, 7.8.
    const double w = s * std::sqrt(3.0);
    double best = 1e9;
    // The cell holding the point is among these nine candidates. Rows and columns use floor rather
    // than a plain cast, so that negative coordinates pick the right neighbours too.
    for (int row = static_cast<int>(std::floor(y / (1.5 * s))) - 1; row <= static_cast<int>(std::floor(y / (1.5 * s))) + 1; ++row)
        for (int col = static_cast<int>(std::floor(x / w)) - 1; col <= static_cast<int>(std::floor(x / w)) + 1; ++col) {
            double cx = col * w + (row % 2 ? w / 2 : 0), cy = row * 1.5 * s;
            double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
            // hexagon (pointy top) inradius
            double d = std::max(dx, dx * 0.5 + dy * std::sqrt(3.0) / 2);
            double edge = w / 2 - d;
            // A negative value means the point lies outside this cell, so only the cell that
            // contains it counts.
            if (edge >= 0) best = std::min(best, edge);
        }
    return best;
}

void barrier(Canvas& f, int k, int) {
    const double h = 176;
    const double R = 48;
    // The cells open from the centre outwards. From frame 2 the limit exceeds R and the whole dome
    // is filled.
    double reveal = k == 0 ? 10 : k == 1 ? 30 : k == 2 ? 50 : 60;
    int fade = k >= 6 ? (k == 6 ? 180 : 90) : 255;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double dx = x + 0.5 - 60, dy = y + 0.5 - 62;
            double r = std::hypot(dx, dy);
            if (r > R + 1) continue;
            // Height of the sphere above the disc, 1 in the centre and 0 at the rim. The maximum
            // is needed because r may exceed R by up to a pixel, and the root of a negative number
            // would not be a number.
            double bulge = std::sqrt(std::max(0.0, 1 - (r / R) * (r / R)));
            // The rim is handled before the reveal test, so the full circle is visible from the
            // first frame.
            if (r > R - 2) {
                f.blend(x, y, hsv(h, 0.3, 1, fade));
                continue;
            }
            if (r > reveal) continue;
            // cells seen on a sphere: squeeze the grid towards the rim
            double sx = dx * (1.3 - 0.3 * bulge), sy = dy * (1.3 - 0.3 * bulge);
            double e = hexEdge(sx + 200, sy + 200, 9);
            // a band of light sweeping across
            double sweep = std::fabs(dx + dy * 0.5 - (-60 + k * 22));
            bool lit = sweep < 8;
            if (e < 1.1) f.blend(x, y, hsv(h, lit ? 0.1 : 0.45, 1, fade));
            else f.blend(x, y, hsv(h, 0.7, lit ? 1 : 0.85, (lit ? 120 : 60) * fade / 255));
        }
    // The ring's radius is 30, 65 and then 100 percent of R, so it meets the rim in frame 2.
    if (k <= 2) ring(f, 60, 62, R * (0.3 + k * 0.35), 3, rgb(255, 255, 255, 230));
    if (k >= 3 && k <= 5) sparkle(f, 60 - 24 + (k - 3) * 6.0, 62 - 28 + (k - 3) * 2.0, 6, hsv(h, 0.4, 1), rgb(255, 255, 255));
}

// ---- a small impact for unused rows -----------------------------------------------------------

void impact(Canvas& f, int k, int) {
    const double h = 40;
    if (k == 0) sparkle(f, 60, 60, 10, hsv(h, 0.5, 1), rgb(255, 255, 255));
    if (k == 1) {
        sparkle(f, 60, 60, 18, hsv(h, 0.6, 1), rgb(255, 255, 255));
        ring(f, 60, 60, 12, 2, hsv(h, 0.4, 1));
    }
    if (k >= 2) {
        // Alpha is 255 and then 155, and the sparkles below shrink to 2 and then 1. These formulas
        // suit four frames: a fifth would bring the sparkle size to 0.
        ring(f, 60, 60, 12 + k * 8.0, 2, hsv(h, 0.5, 1, 255 - (k - 2) * 100));
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4 + 0.3, r = 12 + k * 9.0;
            sparkle(f, 60 + std::cos(a) * r, 60 + std::sin(a) * r, 4 - k, hsv(h, 0.6, 1), rgb(255, 255, 255));
        }
    }
}

// ---- 30 the attribute shift: a prism turning its colours (320 x 240) --------------------------

void prism(Canvas& f, int k, int frames) {
    const double cx = 160, cy = 112;
    const double spin = k * 2 * kPi / frames;
    // Opens at 0.5 and 0.75, stays at full size, and closes with 0.7 and 0.4 in the last two
    // frames, whatever the frame count.
    double grow = k < 2 ? 0.5 + k * 0.25 : k >= frames - 2 ? 1.0 - (k - frames + 3) * 0.3 : 1.0;
    // rays of every colour, turning and changing hue frame by frame
    const int rays = 12;
    for (int y = 0; y < LH; ++y)
        for (int x = 0; x < LW; ++x) {
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 1.3;
            double r = std::hypot(dx, dy);
            if (r < 14 || r > 200 * grow) continue;
            double a = std::atan2(dy, dx) - spin * 0.25;
            double sector = (a + kPi) / (2 * kPi) * rays;
            // Subtracting the spin can push the angle below -pi and make sector negative. Floor
            // keeps the remainder within 0..1 there, where a plain cast would not.
            int s = static_cast<int>(std::floor(sector));
            double inSector = sector - s;
            // Only 55 percent of each sector is lit, which leaves the gaps between the rays.
            if (inSector > 0.55) continue;
            double hue = s * 30.0 + k * 36.0;
            int alpha = static_cast<int>(170 * (1 - r / (200 * grow)));
            // The rays fade mainly by losing dots. Towards the rim more pixels fail this test,
            // while those that remain keep an alpha of at least 60.
            if (bayer(x, y) * 170 > alpha + 30) continue;
            f.blend(x, y, hsv(hue, 0.75, 1, std::max(60, alpha)));
        }
    // the prism itself: an eight-faced crystal, its faces taking turns in colour
    f.glow(cx, cy, 46 * grow, rgb(255, 255, 255, 200), 0.9);
    double w = 16 * grow, hgt = 30 * grow;
    // Moves the upright edge between the front faces by up to half of w to each side. This alone
    // makes the flat shape seem to turn.
    double turn = std::sin(spin) * 0.5;
    Point top{cx, cy - hgt}, bottom{cx, cy + hgt}, left{cx - w, cy}, right{cx + w, cy}, mid{cx + w * turn, cy - 2};
    f.fillPolygon({top, right, bottom, left}, rgb(30, 24, 50));
    // The full silhouette is already filled in dark, so pulling the faces towards the centre
    // leaves a border around them. mid is not pulled in, as all four faces share that corner.
    auto inset = [&](Point p) { return Point{cx + (p.first - cx) * 0.88, cy + (p.second - cy) * 0.9}; };
    Point t = inset(top), b = inset(bottom), l = inset(left), rr = inset(right);
    // The faces are 90 degrees of hue apart and advance 36 per frame. Ten frames make a full
    // circle, so a different frame count needs a different step.
    f.fillPolygon({t, mid, l}, hsv(k * 36.0, 0.35, 1));
    f.fillPolygon({t, rr, mid}, hsv(k * 36.0 + 90, 0.6, 1));
    f.fillPolygon({l, mid, b}, hsv(k * 36.0 + 180, 0.6, 0.9));
    f.fillPolygon({mid, rr, b}, hsv(k * 36.0 + 270, 0.7, 0.75));
    f.line(static_cast<int>(t.first), static_cast<int>(t.second), static_cast<int>(mid.first), static_cast<int>(mid.second),
           rgb(255, 255, 255));
    // sparkles of every colour
    Dice d(30);
    for (int i = 0; i < 16; ++i) {
        double a = d.real(0, 2 * kPi) + spin * 0.3, r = d.real(40, 130) * grow;
        sparkle(f, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.75, d.real(2, 5), hsv(i * 45.0 + k * 36.0, 0.6, 1),
                rgb(255, 255, 255));
    }
}

// ---- 33 the defeat burst (320 x 240) ----------------------------------------------------------

void defeatBurst(Canvas& f, int k, int) {
    const double h = 276;
    const double cx = 160, cy = 120;
    const Color ink = rgb(26, 10, 40);
    if (k == 0) {
        // the thing folds in on itself
        ring(f, cx, cy, 34, 8, withAlpha(ink, 220));
        ring(f, cx, cy, 28, 3, hsv(h, 0.6, 0.9));
        f.fillCircle(cx, cy, 8, rgb(255, 255, 255));
        f.glow(cx, cy, 20, hsv(h - 100, 0.5, 1, 220), 1);
        return;
    }
    // For frame 0 this would be negative, which is why that frame returns above.
    double t = (k - 1) / 6.0;  // 0 .. 1 over frames 1..7
    // rays
    if (k <= 5) {
        for (int i = 0; i < 16; ++i) {
            double a = i * kPi / 8 + 0.2;
            double r0 = 10 + t * 40, r1 = 60 + t * 150 + (i % 2) * 20;
            thickLine(f, cx + std::cos(a) * r0, cy + std::sin(a) * r0 * 0.8, cx + std::cos(a) * r1, cy + std::sin(a) * r1 * 0.8,
                      i % 2 ? 1.0 : 1.8, i % 2 ? hsv(h, 0.5, 0.9, 200) : withAlpha(ink, 200));
        }
    }
    // a ring wave
    ring(f, cx, cy, 30 + t * 160, 6 - t * 4, hsv(h, 0.45, 1, fadeAlpha(t, 0.5, 1.0, 230)), 0.8);
    ring(f, cx, cy, 24 + t * 150, 2, withAlpha(ink, fadeAlpha(t, 0.4, 1.0, 220)), 0.8);
    // the core, shrinking
    double core = k <= 2 ? 22 - k * 2 : std::max(0.0, 18 - (k - 2) * 4.0);
    if (core > 0) {
        f.glow(cx, cy, core * 2.2, hsv(h - 100, 0.4, 1, 230), 1);
        f.fillCircle(cx, cy, core, rgb(255, 255, 255));
        ring(f, cx, cy, core, 2, hsv(h - 100, 0.6, 1));
    }
    // shards of the creature flying apart
    Dice d(333);
    // The same seed and the same four draws in each frame let every shard keep its direction,
    // speed, size and spin. The t * t term adds a fall of up to 30 pixels.
    for (int i = 0; i < 26; ++i) {
        double a = d.real(0, 2 * kPi), speed = d.real(0.55, 1.0), size = d.real(7, 15), spin = d.real(-2, 2);
        double r = 24 + t * 170 * speed;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.8 + t * t * 30;
        double s = size * (1 - t * 0.7);
        // In the last frame of the eight, each shard has burnt down to a small speck.
        if (k == 7) {
            f.fillRect(static_cast<int>(x), static_cast<int>(y), 3, 3, withAlpha(ink, 200));
            f.set(static_cast<int>(x) + 1, static_cast<int>(y) + 1, hsv(h, 0.4, 1, 220));
            continue;
        }
        double rot = a + spin * t * 3;
        std::vector<Point> tri;
        for (int v = 0; v < 3; ++v) {
            // One corner reaches further out and is turned by 0.3 radians, so the piece looks like
            // a pointed splinter rather than an even triangle.
            double va = rot + v * 2 * kPi / 3 + (v == 0 ? 0.3 : 0);
            double vr = s * (v == 0 ? 1.4 : 0.8);
            tri.push_back({x + std::cos(va) * vr, y + std::sin(va) * vr});
        }
        f.fillPolygon(tri, ink);
        std::vector<Point> inner;
        // The coloured face is the same triangle at 55 percent, which leaves a thick rim of ink.
        for (const Point& p : tri) inner.push_back({x + (p.first - x) * 0.55, y + (p.second - y) * 0.55});
        f.fillPolygon(inner, hsv(h, 0.55, 0.85));
        f.blend(static_cast<int>(tri[0].first), static_cast<int>(tri[0].second), hsv(h, 0.2, 1));
    }
}

// ---- 34 an alchemical blast: a flash, a fireball, smoke and flying debris -------------------------

void blast(Canvas& f, int k, int) {
    const double cx = 60, cy = 64;
    const Color ink = rgb(40, 20, 14);
    if (k == 0) {
        // the flash: a white point and a cross of light
        f.glow(cx, cy, 30, rgb(255, 240, 180, 230), 1);
        sparkle(f, cx, cy, 22, rgb(255, 200, 90), rgb(255, 255, 255));
        f.fillCircle(cx, cy, 6, rgb(255, 255, 255));
        return;
    }
    const double t = (k - 1) / 6.0;  // 0 .. 1 over frames 1..7
    // the fireball swelling, then burning down into smoke
    const double R = 18 + 34 * std::sqrt(t);
    // Reaches zero at about t = 0.77, so frames 6 and 7 are smoke only.
    const double heat = std::max(0.0, 1 - t * 1.3);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Adding t * 10 moves the middle of the cloud up the frame, about 9 pixels by the end.
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) * 1.1 + t * 10;
            double r = std::hypot(dx, dy) / R;
            if (r > 1.15) continue;
            double n = noise2(x * 0.13 + k * 0.7, y * 0.13 - k * 1.1, 17) * 0.6 + noise2(x * 0.3, y * 0.3 + k, 23) * 0.3;
            // Density of the cloud: it falls with distance, and the noise makes its border ragged.
            // Nothing is painted where it is zero or less, and multiplied by heat it also picks
            // the colour, so the dense middle stays bright longest.
            double v = (1 - r) + n * 0.45 - 0.2 + (bayer(x, y) - 0.5) * 0.08;
            if (v <= 0) continue;
            double hot = v * heat * 2.2;
            Color col;
            if (hot > 0.95) col = rgb(255, 255, 230);
            else if (hot > 0.7) col = rgb(255, 224, 110);
            else if (hot > 0.45) col = rgb(255, 150, 50);
            else if (hot > 0.22) col = rgb(214, 80, 30, 240);
            else col = mix(rgb(90, 70, 64, 230), rgb(60, 50, 50, 200), t);
            // Thins the smoke to about two thirds in frame 6 and a quarter in frame 7. The test is
            // needed because for smaller t the factor would exceed 1.
            if (t > 0.7) col = withAlpha(col, static_cast<int>(col.a * (1 - (t - 0.7) / 0.4)));
            f.blend(x, y, col);
        }
    // the shock ring, racing out in the first frames
    if (k <= 3) ring(f, cx, cy, 20 + k * 14.0, 3 - (k - 1) * 0.8, rgb(255, 246, 210, 220 - k * 40), 0.85);
    // debris and sparks thrown out on arcs
    Dice d(34);
    // The debris keeps its paths because the seed is fixed and both draws come before the skip. It
    // flies out evenly while t * t pulls it down by up to 26 pixels.
    for (int i = 0; i < 16; ++i) {
        double a = d.real(0, 2 * kPi), speed = d.real(0.5, 1.0);
        double r = 10 + t * 62 * speed;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.8 + t * t * 26;
        // The margin of two pixels lets a 3 x 3 chip fit whole inside the frame.
        if (x < 2 || x > S - 3 || y < 2 || y > S - 3) continue;
        if (i % 3 == 0) {
            f.fillRect(static_cast<int>(x) - 1, static_cast<int>(y) - 1, 3, 3, ink);
            f.set(static_cast<int>(x), static_cast<int>(y) - 1, rgb(160, 120, 80));
        } else if (k < 7) {
            sparkle(f, x, y, 2.5 - t, rgb(255, 170, 60), rgb(255, 250, 200));
        }
    }
}

// ---- the table of sheets -----------------------------------------------------------------------

using FramePainter = void (*)(Canvas&, int, int);

// One entry per sheet. The painter is called once for each frame with a canvas of that frame's
// size, the index k from 0, and the frame count.
struct Sheet {
    const char* name;
    bool wide;  // "LL" frames, else "S"
    // Several painters have this number built into their tables and fades, such as the eight
    // entries in flames, so change both together.
    int frames;
    FramePainter paint;
};

// The order here is the order in which effectNames lists the effects. A name is both the key for
// paintEffect and the file name of the sheet, so it must be unique: the search stops at the first
// match.
const Sheet kSheets[] = {
    {"slash", false, 6, slash},        {"flame", false, 8, flames},         {"ice", false, 8, ice},
    {"thunder", false, 6, lightning},  {"light", false, 8, holyLight},      {"miasma", false, 8, miasma},
    {"heal", false, 8, healing},       {"wave", true, 8, wave},             {"powerup", false, 8, powerUp},
    {"powerdown", false, 8, powerDown}, {"barrier", false, 8, barrier},     {"hit", false, 4, impact},
    {"prism", true, 10, prism},        {"burst", true, 8, defeatBurst},     {"blast", false, 8, blast},
};

}  // namespace

const std::vector<std::string>& effectNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Sheet& s : kSheets) n.push_back(s.name);
        return n;
    }();
    return names;
}

// Looks up the sheet by its exact name, paints it frame by frame and saves it as a PNG under
// dataDir. An unknown name throws, and no file is written.
void paintEffect(const std::string& name, const std::string& dataDir) {
    for (const Sheet& s : kSheets) {
        if (name != s.name) continue;
        const int fw = s.wide ? LW : S, fh = s.wide ? LH : S;
        // Small frames lie in a row and wide ones in a column: flame gives 960 x 120, prism 320 x
        // 2400.
        Canvas sheet(s.wide ? fw : fw * s.frames, s.wide ? fh * s.frames : fh);
        for (int k = 0; k < s.frames; ++k) {
            // Each frame gets a new canvas, so a painter works in coordinates from 0, 0 and starts
            // without anything from the frame before.
            Canvas frame(fw, fh);
            s.paint(frame, k, s.frames);
            sheet.draw(frame, s.wide ? 0 : k * fw, s.wide ? k * fh : 0);
        }
        sheet.savePng(dataDir + "/paint/11battle/effect/" + name + ".png");
        return;
    }
    throw std::runtime_error("no effect called " + name);
}

}  // namespace bw::paint
