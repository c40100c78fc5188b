// The things from beyond the dimension and the guardian under the dunes.
// Each is drawn at half size in a few tones of its own, outlined, and
// doubled for the chunky look of the backgrounds. The picture's bottom row
// is where it stands.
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
// Ink for the outlines and for small dark details such as pupils. The wisp and the jellyfish pass
// outline() a colour of their own instead, so changing this leaves their edges as they are.
const Color kInk = rgb(22, 14, 30);

// ---- shared parts ---------------------------------------------------------------

// A goat's hind leg seen from the side: thigh, backward hock, cannon, hoof.
void goatLeg(Canvas& c, double hx, double hy, double s, int dir, const Ramp& fur, const Ramp& hoof) {
    // The joints hang below the hip in multiples of s. The knee swings towards dir and the hock
    // back against it, which gives the leg its zigzag. The sole lies 26 + 3.4 = 29.4 s below hy,
    // so a caller picks hy from that: in darkYoung 63 + 29.4 * 1.25 = 99.75, the bottom of a
    // canvas 100 high.
    Point hip{hx, hy}, knee{hx + 3 * s * dir, hy + 10 * s}, hock{hx - 2.5 * s * dir, hy + 19 * s},
        fetlock{hx - 0.5 * s * dir, hy + 26 * s};
    // Neighbouring tubes share a joint and are drawn from the top down, so the lower part overlaps
    // the upper at the knee and the hock. The radii shrink from 5.5 s at the hip to 1.7 s above
    // the hoof.
    shadedTube(c, {hip, {hx + 1.5 * s * dir, hy + 5 * s}, knee}, 5.5 * s, 3.8 * s, fur);
    shadedTube(c, {knee, hock}, 3.2 * s, 2.2 * s, fur, -0.05);
    shadedTube(c, {hock, fetlock}, 2.0 * s, 1.7 * s, fur, -0.05);
    double fx = fetlock.first, fy = fetlock.second;
    std::vector<Point> h = {{fx - 2.2 * s, fy}, {fx + 2.2 * s, fy}, {fx + 3.2 * s, fy + 3.4 * s}, {fx - 3.2 * s, fy + 3.4 * s}};
    shadedPolygon(c, h, hoof, -0.2 * dir, -0.3, 1);
    // The split of the hoof, in its darkest tone. It starts 1.2 s below the top edge, so the two
    // halves stay joined above.
    c.vline(static_cast<int>(fx), static_cast<int>(fy + 1.2 * s), static_cast<int>(fy + 3.4 * s), hoof[0]);
}

// A mouth with teeth: dark red inside, pale pointed teeth top and bottom.
void toothedMouth(Canvas& c, double cx, double cy, double rx, double ry, Color lip) {
    c.fillEllipse(cx, cy, rx + 1, ry + 1, lip);
    c.fillEllipse(cx, cy, rx, ry, rgb(96, 14, 34));
    // The throat sits a quarter of ry below the centre, which leaves more of the red showing under
    // the upper teeth than above the lower ones.
    c.fillEllipse(cx, cy + ry * 0.25, rx * 0.7, ry * 0.55, rgb(40, 4, 16));
    const Color tooth = rgb(226, 218, 196), toothShade = rgb(164, 150, 130);
    // One tooth for 1.6 units of half width, rounded down, and at least two: rx 9 gives 5, rx 5
    // gives 3, and rx 2.6 would give 1 but is raised to 2.
    int n = std::max(2, static_cast<int>(rx / 1.6));
    for (int k = 0; k < n; ++k) {
        // The width is cut into n equal slots with a tooth in the middle of each. For rx 5 and n 3
        // the teeth stand at -3.33, 0 and +3.33 from cx.
        double x = cx - rx + (k + 0.5) * (2 * rx / n);
        // Height of the ellipse's edge at this x as a share of ry, so the teeth root on the curved
        // lip. At 3.33 of 5 it is sqrt(1 - 0.444) = 0.745. The max keeps rounding from handing
        // sqrt a negative number.
        double span = std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2)));
        double top = cy - ry * span, bot = cy + ry * span;
        // Teeth shrink with the opening towards the corners, but not below 1.2 pixels, where they
        // would vanish. With ry 3.2 the middle tooth is 1.76 long and the outer ones 1.31. The
        // lower row takes 0.8 of that.
        double tl = std::max(1.2, ry * 0.55 * span);
        c.fillPolygon({{x - 1, top}, {x + 1, top}, {x, top + tl}}, tooth);
        c.fillPolygon({{x - 1, bot}, {x + 1, bot}, {x, bot - tl * 0.8}}, toothShade);
    }
}

// A small glowing eye, drawn after the outline.
void glowingEye(Canvas& c, double x, double y, double r, Color core, Color glowCol, bool slit) {
    // The glow goes down first, at four times the radius, so that the ink ring and the core stay
    // crisp on top of it. The ring is the same ellipse grown by 0.6, and the eye is a fifth lower
    // than it is wide.
    c.glow(x, y, r * 4, glowCol, 0.9);
    c.fillEllipse(x, y, r + 0.6, r * 0.8 + 0.6, kInk);
    c.fillEllipse(x, y, r, r * 0.8, core);
    if (slit) c.vline(static_cast<int>(x), static_cast<int>(y - r * 0.6), static_cast<int>(y + r * 0.6), kInk);
    // The glint goes up and to the left and is set last, so it can overwrite part of the slit.
    c.set(static_cast<int>(x - r * 0.4), static_cast<int>(y - r * 0.4), rgb(255, 255, 240));
}

// Rope-like twist marks along a tube's path.
void ropeMarks(Canvas& c, const std::vector<Point>& path, double r0, double r1, Color mark, int every = 3) {
    // Starting at 1 and stopping before the last point gives each mark a neighbour on both sides.
    // A path of fewer than three points gets no marks, and the division by size - 1 is not reached
    // with zero. The step must be above zero or the loop would not advance.
    for (size_t i = 1; i + 1 < path.size(); i += static_cast<size_t>(every)) {
        double t = static_cast<double>(i) / (path.size() - 1);
        // r0 and r1 must be the radii given to shadedTube for the same path, since the tube's
        // thickness is worked out again here. The factor 0.8 keeps the stroke inside the edge.
        double r = (r0 + (r1 - r0) * t) * 0.8;
        // Thin ends stay unmarked. A tube from 3.4 to 0.8 falls under the limit when its radius is
        // below 1.5, roughly the last quarter of its length.
        if (r < 1.2) continue;
        // The direction at a point is taken from its two neighbours. If these coincide the length
        // is zero and the mark is skipped, as there is nothing to normalise.
        double dx = path[i + 1].first - path[i - 1].first, dy = path[i + 1].second - path[i - 1].second;
        double len = std::hypot(dx, dy);
        if (len <= 0) continue;
        dx /= len;
        dy /= len;
        double px = -dy, py = dx;
        double x = path[i].first, y = path[i].second;
        // The stroke runs from one side, pulled back along the path by 0.6 r, to a point 0.3 r
        // past the middle on the other side. That slant is what reads as a twist; without the pull
        // it would look like a ring.
        c.line(static_cast<int>(std::lround(x + px * r - dx * r * 0.6)), static_cast<int>(std::lround(y + py * r - dy * r * 0.6)),
               static_cast<int>(std::lround(x - px * r * 0.3)), static_cast<int>(std::lround(y - py * r * 0.3)), mark);
    }
}

// Scales the alpha of every pixel (translucent creatures).
void fadeAll(Canvas& c, double k, const std::function<double(int, int)>& extra = nullptr) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Color p = c.get(x, y);
            if (p.a == 0) continue;
            double f = k * (extra ? extra(x, y) : 1.0);
            // The clamp means alpha can go down but not up, whatever extra returns. The result is
            // cut to a whole number: 255 * 0.92 = 234.6 becomes 234.
            c.set(x, y, withAlpha(p, static_cast<int>(p.a * std::clamp(f, 0.0, 1.0))));
        }
}

// ---- 胞子の仔: a small round fungus ----------------------------------------------------

Canvas sporeling() {
    Canvas c(55, 50);
    // Ramps run from the darkest tone to the lightest, so index 0 serves for creases and edges and
    // the last one for highlights. Code that takes a tone by number relies on this order and on
    // the ramp being long enough.
    const Ramp cap = {rgb(74, 26, 58), rgb(134, 46, 86), rgb(190, 78, 108), rgb(232, 130, 134)};
    const Ramp stem = {rgb(92, 74, 96), rgb(158, 138, 150), rgb(208, 194, 196), rgb(240, 232, 222)};
    // The feet come before the body, which hides their upper halves. They reach the ground because
    // 45.5 + 4 = 49.5 and 47 + 3 = 50 on a canvas 50 high.
    shadedEllipse(c, 16, 45.5, 6, 4, stem, -0.15);
    shadedEllipse(c, 39, 45.5, 6, 4, stem, -0.15);
    shadedEllipse(c, 27.5, 47, 5, 3, stem, -0.25);
    shadedEllipse(c, 27.5, 34, 16, 12.5, stem);
    // the gills under the cap
    c.fillEllipse(27.5, 24, 24, 4.5, rgb(118, 70, 92));
    // These lines start at row 22, but the cap drawn next covers rows 22 and 23, so the gills show
    // from row 24 down.
    for (int x = 7; x <= 48; x += 3) c.vline(x, 22, 27, rgb(84, 44, 66));
    // The clip keeps the upper half of a full ellipse centred on row 23, which makes the dome with
    // its flat underside. The dark line after it closes the cut edge.
    shadedEllipse(c, 27.5, 23, 26.5, 20, cap, 0, 1, [](int, int y) { return y <= 23; });
    c.hline(2, 53, 23, cap[0]);
    // pale spots
    const double spots[][4] = {{15, 13, 3.6, 2.6}, {30, 7, 4.2, 2.6}, {41, 14, 3.2, 2.2}, {24, 18, 2.2, 1.4}, {8, 19, 1.8, 1.2}};
    for (const auto& s : spots) {
        c.fillEllipse(s[0], s[1], s[2], s[3], rgb(246, 214, 200));
        // The darker patch is smaller and shifted right and down, which leaves a light rim on the
        // upper left and makes the spot look raised.
        c.fillEllipse(s[0] + 0.8, s[1] + 0.8, s[2] * 0.6, s[3] * 0.5, rgb(214, 170, 170));
    }
    // hollow eyes and a small open mouth
    c.fillEllipse(22, 33, 2.2, 3, kInk);
    c.fillEllipse(33, 33, 2.2, 3, kInk);
    c.fillEllipse(27.5, 39.5, 1.6, 1.2, rgb(60, 30, 50));
    c.line(19, 29, 24, 30, rgb(120, 96, 110));  // brows that sag a little
    c.line(31, 30, 36, 29, rgb(120, 96, 110));
    c.outline(kInk);
    // The glints and the spores come after the outline, so no ink gathers round these single
    // pixels.
    c.set(22, 33, rgb(170, 255, 220));
    c.set(33, 33, rgb(170, 255, 220));
    // spores drifting up
    Dice d(71);
    for (int i = 0; i < 14; ++i) {
        double x = d.real(2, 52), y = d.real(1, 30);
        // Both coordinates are drawn before the test, so a spore that is dropped does not shift
        // the numbers of the next one. Up to 14 appear: one at (27, 15) is dropped, one at (3, 15)
        // stays.
        if (y > 6 && x > 6 && x < 49 && y < 24) continue;  // not on the cap
        c.glow(x, y, 3, rgb(170, 255, 190, 160), 0.8);
        c.set(static_cast<int>(x), static_cast<int>(y), rgb(220, 255, 220));
    }
    return c;
}

// ---- 迷い灯: a will-o'-the-wisp ------------------------------------------------------

struct Tongue {
    double baseX, baseY, baseR, tipX, tipY;
};

// Tells whether a point lies in the union of the lobes, shrunk by k. At k = 1 the lobes have their
// given size; smaller values give the inner layers of the flame.
bool insideFlame(const std::vector<Tongue>& tongues, double x, double y, double k) {
    for (const Tongue& t : tongues) {
        double r = t.baseR * k;
        // A shrunken lobe sinks and loses height more slowly than width, so the hot core sits low
        // in the flame. For the big lobe at k = 0.55 the radius is 7.15, the base moves from 33 to
        // about 35.9 and the tip from 2 to about 8.9.
        double by = t.baseY + t.baseR * (1 - k) * 0.5;
        double tipY = by - (by - t.tipY) * (0.55 + 0.45 * k);
        if (std::hypot(x - t.baseX, y - by) <= r) return true;
        if (y >= tipY && y <= by) {
            // u is 0 at the tip and 1 at the base. The centre line bends from one to the other,
            // and its wobble is zero at both ends, through sin(0) at the tip and 1 - u at the
            // base, so the tongue meets its disc without a step.
            double u = (y - tipY) / (by - tipY);
            double centre = t.tipX + (t.baseX - t.tipX) * std::pow(u, 0.7) + std::sin(u * 5.0) * 1.2 * (1 - u);
            // The half width grows as u to the power 1.3, which gives a pointed tip: halfway down
            // it is about 0.41 of the radius.
            if (std::fabs(x - centre) <= r * std::pow(u, 1.3)) return true;
        }
    }
    return false;
}

Canvas wisp() {
    Canvas c(45, 55);
    const std::vector<Tongue> tongues = {{22.5, 33, 13, 24, 2}, {14, 30, 7, 8, 11}, {31, 30, 7.5, 36, 13}};
    // The flame gets a canvas of its own so that it can be outlined and faded without touching the
    // glow, which goes on c beneath it.
    Canvas body(45, 55);
    const Color outer = rgb(52, 168, 172), mid = rgb(120, 228, 208), core = rgb(226, 255, 246);
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 45; ++x) {
            double px = x + 0.5, py = y + 0.5;
            // The innermost layer is tested first, because a point of the core would also pass the
            // tests for the wider layers. The sample is the pixel's centre, and the dither
            // threshold sprinkles some of the next lighter tone into the two outer layers.
            if (insideFlame(tongues, px, py, 0.55)) body.set(x, y, core);
            else if (insideFlame(tongues, px, py, 0.8)) body.set(x, y, bayer(x, y) < 0.25 ? core : mid);
            else if (insideFlame(tongues, px, py, 1.0)) body.set(x, y, bayer(x, y) < 0.2 ? mid : outer);
        }
    // a curling tail under the body
    const std::vector<Point> tail = {{22, 44}, {25, 47}, {24, 50}, {20, 52}, {17, 54}};
    // The four pieces taper from 2.4 to 0.9 by half a unit each. With six pieces the width would
    // fall below zero, so a longer tail needs a smaller step.
    for (size_t i = 0; i + 1 < tail.size(); ++i)
        thickLine(body, tail[i].first, tail[i].second, tail[i + 1].first, tail[i + 1].second, 2.4 - i * 0.5, outer);
    // a sad little face
    body.fillEllipse(18, 31, 1.6, 2.8, rgb(20, 60, 80));
    body.fillEllipse(27, 31, 1.6, 2.8, rgb(20, 60, 80));
    body.line(15, 27, 19, 26, rgb(40, 120, 140));
    body.line(26, 26, 30, 27, rgb(40, 120, 140));
    body.fillEllipse(22.5, 38, 1.8, 1.4, rgb(20, 60, 80));
    // The outline has to come before the fade, so that the edge becomes translucent along with the
    // flame.
    body.outline(rgb(20, 84, 100));
    fadeAll(body, 0.92);
    c.glow(22.5, 30, 24, rgb(90, 240, 210, 150), 0.8);
    c.draw(body, 0, 0);
    // embers that left the flame
    const double embers[][2] = {{6, 4}, {39, 5}, {40, 24}, {4, 22}, {33, 47}};
    for (const auto& e : embers) {
        c.glow(e[0], e[1], 3, rgb(140, 255, 230, 180), 0.9);
        c.set(static_cast<int>(e[0]), static_cast<int>(e[1]), core);
    }
    return c;
}

// ---- 黒い仔山羊: a dark trunk on goat legs ----------------------------------------------

Canvas darkYoung() {
    Canvas c(75, 100);
    const Ramp bark = {rgb(10, 10, 14), rgb(22, 22, 30), rgb(36, 38, 48), rgb(54, 58, 68), rgb(78, 84, 90)};
    const Ramp rope = {rgb(10, 12, 12), rgb(26, 30, 30), rgb(44, 50, 48), rgb(68, 76, 70)};
    const Ramp fur = {rgb(14, 10, 10), rgb(32, 24, 22), rgb(54, 42, 38), rgb(80, 64, 56)};
    const Ramp hoof = {rgb(16, 12, 10), rgb(56, 46, 38), rgb(100, 88, 74)};
    // Draws a rope and its twist with the same path and radii, which keeps the marks on the rope.
    // The marks sit at every second point, closer than the default.
    auto tentacle = [&](const std::vector<Point>& p, double r0, double r1) {
        shadedTube(c, p, r0, r1, rope);
        ropeMarks(c, p, r0, r1, rope[0], 2);
    };
    // the crown of ropes reaching up and drooping, behind everything
    tentacle(swayPath(34, 14, -2.2, 30, 7, 1.0, 0.3), 3.4, 0.8);
    tentacle(swayPath(37, 12, -1.75, 24, 5, 1.2, 2.0), 3.2, 0.8);
    tentacle(swayPath(40, 12, -1.2, 28, 6, 1.1, 4.0), 3.4, 0.8);
    tentacle(swayPath(42, 16, -0.55, 30, 7, 1.0, 1.2), 3.2, 0.8);
    tentacle(swayPath(32, 18, -2.8, 28, 7, 1.0, 5.0), 3.0, 0.8);
    // legs
    goatLeg(c, 30, 63, 1.25, -1, fur, hoof);
    goatLeg(c, 45, 63, 1.25, 1, fur, hoof);
    // the trunk: a bent, knotted stem, thick at the base
    shadedTube(c, {{37.5, 62}, {36, 52}, {38.5, 40}, {36.5, 28}, {38, 17}}, 13, 7.5, bark);
    shadedEllipse(c, 27, 50, 5, 6, bark, 0.05);
    shadedEllipse(c, 48, 38, 4.5, 5.5, bark, 0.05);
    shadedEllipse(c, 30, 30, 3.5, 4, bark, 0.05);
    shadedEllipse(c, 37.5, 64, 12, 6, bark, -0.1);
    // bark grooves running up the stem
    for (int k = 0; k < 6; ++k) {
        double x = 30 + k * 3.2;
        // Start and end rows vary with k so that the grooves do not line up. For k = 1 the groove
        // wavers round x = 33.2 from row 25 to row 57.
        for (int y = 20 + (k % 3) * 5; y < 66 - (k % 2) * 8; ++y) {
            int xx = static_cast<int>(x + std::sin(y * 0.25 + k) * 1.2);
            // Grooves recolour painted pixels and skip empty ones. Without the test they would
            // leave stray lines beside the trunk that the outline would then surround.
            if (c.get(xx, y).a) c.set(xx, y, bark[0]);
        }
    }
    // ropes hanging from the sides to the ground
    tentacle(swayPath(27, 42, 1.95, 46, 5, 0.9, 0.0), 3.6, 1.0);
    tentacle(swayPath(48, 46, 1.2, 42, 5, 1.2, 2.5), 3.4, 1.0);
    tentacle(swayPath(30, 26, 2.6, 24, 5, 1.0, 1.5), 2.6, 0.8);
    // mouths
    toothedMouth(c, 34, 40, 5, 3.2, bark[0]);
    toothedMouth(c, 43, 55, 4, 2.6, bark[0]);
    toothedMouth(c, 39, 24, 3.2, 2.2, bark[0]);
    toothedMouth(c, 31, 56, 2.6, 1.8, bark[0]);
    c.outline(kInk);
    // drool from the mouths
    c.vline(42, 58, 62, rgb(150, 210, 140, 210));
    c.set(42, 63, rgb(200, 255, 190, 230));
    c.vline(35, 44, 46, rgb(150, 210, 140, 210));
    return c;
}

// ---- シュブ＝ニグラス: a vast black cloud of tentacles, hooves and mouths ---------------

Canvas shubNiggurath() {
    Canvas c(180, 150);
    const Ramp mass = {rgb(8, 6, 12), rgb(20, 14, 26), rgb(36, 26, 46), rgb(58, 42, 70), rgb(92, 70, 108)};
    const Ramp limb = {rgb(10, 10, 14), rgb(24, 24, 32), rgb(42, 42, 54), rgb(66, 66, 80)};
    const Ramp fur = {rgb(14, 10, 10), rgb(34, 26, 24), rgb(58, 44, 40), rgb(84, 68, 60)};
    const Ramp hoof = {rgb(18, 12, 10), rgb(56, 44, 36), rgb(100, 86, 72)};
    // a sickly aura
    c.glow(90, 64, 96, rgb(90, 150, 70, 150), 0.8);
    c.glow(90, 64, 64, rgb(120, 50, 130, 150), 0.7);
    // The creature is built on b and outlined there before it goes over the aura on c. Outlining c
    // itself would take in the aura too.
    Canvas b(180, 150);
    Dice d(88);
    // tentacles reaching up behind the cloud
    for (int i = 0; i < 9; ++i) {
        double x = 32 + i * 14.5 + d.real(-4, 4);
        // The fan is set by the distance from the middle: at x = 90 a tentacle points straight up,
        // at x = 32 it leans left by 58 / 90 * 1.1 = 0.71 radians. A random quarter radian either
        // way breaks the symmetry.
        double ang = -kPi / 2 + (x - 90) / 90 * 1.1 + d.real(-0.25, 0.25);
        auto p = swayPath(x, 42, ang, d.real(30, 44), d.real(5, 9), d.real(0.8, 1.4), d.real(0, 6));
        shadedTube(b, p, d.real(4, 5.5), 0.8, limb);
    }
    // hooved legs under it
    goatLeg(b, 48, 98, 1.7, -1, fur, hoof);
    goatLeg(b, 128, 98, 1.7, 1, fur, hoof);
    goatLeg(b, 74, 104, 1.4, 1, fur, hoof);
    goatLeg(b, 104, 104, 1.4, -1, fur, hoof);
    // the cloud of flesh
    struct Lump {
        double x, y, rx, ry;
    };
    // The fixed lumps give the cloud its silhouette. The twelve random ones are appended, so they
    // are drawn later and lie on top of the fixed ones as bulges.
    std::vector<Lump> lumps = {{90, 66, 46, 38}, {58, 72, 28, 24}, {122, 72, 28, 24}, {72, 44, 24, 20}, {110, 46, 24, 20},
                               {90, 34, 22, 17}, {40, 58, 17, 15}, {140, 58, 17, 15}, {90, 96, 30, 14}};
    for (int i = 0; i < 12; ++i) {
        double a = d.real(0, 2 * kPi), r = d.real(26, 44);
        // The ring of bulges is stretched sideways: at the largest r, 44, a centre lies up to 61.6
        // from the middle across but 35.2 up or down. Braces evaluate left to right, so the width
        // is drawn from d before the height.
        lumps.push_back({90 + std::cos(a) * r * 1.4, 66 + std::sin(a) * r * 0.8, d.real(8, 14), d.real(7, 12)});
    }
    for (const Lump& l : lumps) shadedEllipse(b, l.x, l.y, l.rx, l.ry, mass, -0.05);
    // tentacles falling to the ground in front
    const double falls[][4] = {{46, 84, 1.9, 58}, {66, 92, 1.7, 52}, {114, 92, 1.45, 52}, {134, 84, 1.25, 58},
                               {92, 100, 1.6, 46}, {30, 66, 2.3, 50}, {150, 66, 0.85, 50}};
    for (const auto& f : falls) {
        auto p = swayPath(f[0], f[1], f[2], f[3], d.real(5, 8), d.real(0.9, 1.3), d.real(0, 6));
        shadedTube(b, p, 5.5, 1.2, limb, 0.05);
    }
    // two tentacles curling outwards like arms
    shadedTube(b, swayPath(40, 50, kPi * 1.05, 36, 8, 1.2, 0.5), 5, 1, limb);
    shadedTube(b, swayPath(140, 50, -kPi * 0.05, 36, 8, 1.2, 3.5), 5, 1, limb);
    // mouths
    toothedMouth(b, 90, 70, 9, 5, mass[0]);
    toothedMouth(b, 62, 58, 5, 3, mass[0]);
    toothedMouth(b, 118, 60, 5.5, 3, mass[0]);
    toothedMouth(b, 76, 88, 4, 2.4, mass[0]);
    toothedMouth(b, 108, 86, 4.5, 2.6, mass[0]);
    b.outline(kInk);
    c.draw(b, 0, 0);
    // drool and eyes
    for (int x : {86, 93}) c.vline(x, 76, 80 + x % 3, rgb(170, 230, 140, 210));
    const double eyes[][3] = {{90, 44, 2.6}, {72, 40, 1.8}, {108, 40, 1.8}, {50, 64, 1.6}, {130, 64, 1.6},
                              {66, 76, 1.3}, {114, 76, 1.3}, {98, 56, 1.4}, {82, 56, 1.4}, {40, 56, 1.2},
                              {140, 54, 1.2}, {90, 26, 1.6}, {100, 96, 1.1}, {78, 98, 1.1}};
    for (const auto& e : eyes) {
        // The colour follows from the column, red when it divides by 3, which makes half of the
        // fourteen red. Moving an eye sideways by a pixel can therefore change its colour.
        bool red = static_cast<int>(e[0]) % 3 == 0;
        // The eyes go on c after the creature has been laid over it, so their glow spills across
        // the flesh and past the outline.
        glowingEye(c, e[0], e[1], e[2] * 1.3, red ? rgb(255, 120, 80) : rgb(255, 224, 96),
                   red ? rgb(255, 80, 60, 200) : rgb(255, 220, 100, 200), true);
    }
    return c;
}

// ---- 石像の番人: a stone guardian come to life ----------------------------------------------

// A face of stone lit from the left: the tone falls off towards the right
// edge, and the left edge catches the light. q runs top left, top right,
// bottom right, bottom left.
void litQuad(Canvas& c, const std::vector<Point>& q, const Ramp& ramp, double bias = 0) {
    // The mask holds exactly the pixels fillPolygon would paint, so the shading has the same edges
    // as the plain shape. The loops visit the whole canvas at each call, whatever the size of the
    // quad.
    Canvas m(c.width(), c.height());
    m.fillPolygon(q, rgb(255, 255, 255));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (!m.get(x, y).a) continue;
            // v runs from 0 at the top to 1 at the bottom and is measured on the left side alone.
            // So the top and bottom edges should be level, and q[3] must not share its y with
            // q[0], or this divides by zero.
            double v = std::clamp((y + 0.5 - q[0].second) / (q[3].second - q[0].second), 0.0, 1.0);
            // Left and right edge at this row, for sides that slant. The guardian's torso runs
            // from 13..60 at the top to 18..55 at the bottom, so halfway down it spans 15.5 to
            // 57.5.
            double left = q[0].first + (q[3].first - q[0].first) * v, right = q[1].first + (q[2].first - q[1].first) * v;
            double u = (x + 0.5 - left) / std::max(1.0, right - left);
            // Within 1.2 pixels of the left edge the tone is full light, within 1.2 of the right
            // edge nearly black, and in between it falls from 0.82 to 0.27, passing 0.545 in the
            // middle. The left test comes first and wins where the quad is very narrow.
            double l = x + 0.5 - left < 1.2 ? 1.0 : right - (x + 0.5) < 1.2 ? 0.05 : 0.82 - 0.55 * u;
            c.set(x, y, rampTone(ramp, l + bias, x, y));
        }
}

Canvas guardian() {
    Canvas c(75, 115);
    const Ramp stone = {rgb(50, 46, 54), rgb(88, 82, 86), rgb(130, 122, 118), rgb(174, 166, 152), rgb(212, 204, 186)};
    const Color crack = rgb(36, 30, 38), moss = rgb(84, 126, 78), mossDark = rgb(52, 88, 56);
    // A block seen from the front. With top above zero a lighter face is added over it, top pixels
    // high and drawn in by as much at both ends, so the block seems to be seen from slightly
    // above.
    auto box = [&](double x, double y, double w, double h, double top, double bias = 0) {
        litQuad(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, stone, bias);
        if (top > 0) shadedPolygon(c, {{x, y}, {x + w, y}, {x + w - top, y - top}, {x + top, y - top}}, stone, 0, -1, 0.6, 0.15);
    };
    // A seam between stones, both ends included. It skips empty pixels, so a seam a little too
    // long for a tapering shape does not stick out.
    auto joint = [&](int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x)
            if (c.get(x, y).a) c.set(x, y, stone[1]);
    };
    // a halberd held at the right
    shadedTube(c, {{67, 6}, {67, 104}}, 1.6, 1.6, {rgb(60, 40, 30), rgb(110, 76, 50), rgb(150, 110, 74)});
    shadedPolygon(c, {{67, 3}, {75, 11}, {75, 22}, {67, 16}}, stone, 0.4, -0.2, 1);
    shadedPolygon(c, {{67, 3}, {61, 11}, {67, 18}}, stone, -0.6, -0.2, 1, 0.2);
    c.line(67, 3, 67, 17, stone[1]);
    // pedestal
    box(4, 104, 64, 11, 3);
    joint(4, 67, 108);
    // legs with knee plates
    box(20, 76, 13, 28, 0);
    box(40, 76, 13, 28, 0);
    box(19, 84, 15, 5, 0, 0.1);
    box(39, 84, 15, 5, 0, 0.1);
    joint(20, 32, 96);
    joint(40, 52, 96);
    // torso, a tapering block with a belt
    litQuad(c, {{13, 33}, {60, 33}, {55, 76}, {18, 76}}, stone);
    litQuad(c, {{17, 66}, {56, 66}, {56, 73}, {17, 73}}, stone, -0.15);
    joint(14, 59, 44);
    joint(15, 57, 56);
    // The upright seams alternate from course to course, in the middle at 36, then at 26 and 47,
    // then at 36 again, as in a laid wall.
    for (int y : {34, 57}) c.vline(36, y, y + 9, stone[1]);
    c.vline(26, 45, 55, stone[1]);
    c.vline(47, 45, 55, stone[1]);
    // arms and fists
    box(3, 46, 12, 32, 0);
    box(58, 46, 11, 26, 0);
    joint(3, 14, 60);
    joint(58, 68, 58);
    box(2, 76, 14, 12, 0, 0.05);
    box(58, 70, 13, 11, 0, 0.05);
    c.hline(3, 14, 80, stone[1]);
    c.hline(59, 69, 74, stone[1]);
    // shoulder guards
    shadedEllipse(c, 10, 41, 11, 8.5, stone, 0.05);
    shadedEllipse(c, 63, 41, 11, 8.5, stone, 0.05);
    // head: a helm with a crest and a visor
    box(25, 10, 24, 23, 3);
    shadedPolygon(c, {{33, 7}, {41, 7}, {39, 0}, {35, 0}}, stone, -0.3, -0.5, 0.8);
    // The wide slit and the narrow slot under it form a T in the darkest tone. The eyes are lit
    // inside the slit at row 18, so the two must be moved together.
    c.fillRect(27, 17, 20, 4, stone[0]);
    c.fillRect(36, 17, 2, 11, stone[0]);
    c.hline(27, 46, 16, stone[4]);
    c.hline(28, 46, 29, stone[1]);
    // cracks, each with a lit lower lip
    const std::vector<std::vector<Point>> cracks = {{{14, 36}, {22, 44}, {19, 50}, {27, 58}},
                                                    {{58, 37}, {50, 46}, {53, 53}},
                                                    {{27, 11}, {31, 15}, {29, 19}},
                                                    {{22, 78}, {27, 88}, {25, 98}},
                                                    {{48, 106}, {52, 110}, {58, 114}},
                                                    {{5, 64}, {9, 70}}};
    for (const auto& k : cracks)
        for (size_t i = 0; i + 1 < k.size(); ++i) {
            int x0 = static_cast<int>(k[i].first), y0 = static_cast<int>(k[i].second);
            int x1 = static_cast<int>(k[i + 1].first), y1 = static_cast<int>(k[i + 1].second);
            // The light line lies one row lower and is drawn first. Where the two overlap on steep
            // stretches the dark crack wins; the other way round it would be wiped out.
            c.line(x0, y0 + 1, x1, y1 + 1, stone[4]);
            c.line(x0, y0, x1, y1, crack);
        }
    // chipped corners
    for (const auto& p : std::vector<std::pair<int, int>>{{4, 104}, {5, 104}, {67, 104}, {25, 10}, {48, 10}, {13, 33}, {3, 46}})
        c.set(p.first, p.second, kClear);
    // moss on the pedestal, the feet and a shoulder
    Dice d(15);
    for (int i = 0; i < 90; ++i) {
        int x = d.range(4, 67), y = d.range(100, 114);
        // The chance is drawn before the pixel is looked at. About 55 of 100 tries pass it, and
        // those on empty pixels are then dropped, so moss grows on stone and not in the air beside
        // it.
        if (d.chance(0.45) || c.get(x, y).a == 0) continue;
        c.set(x, y, d.chance(0.6) ? moss : mossDark);
    }
    for (int i = 0; i < 18; ++i) {
        int x = d.range(1, 15), y = d.range(33, 39);
        if (c.get(x, y).a) c.set(x, y, d.chance(0.5) ? moss : mossDark);
    }
    c.outline(kInk);
    // runes and eyes, glowing
    const Color rune = rgb(130, 244, 255);
    // The lights come after the outline, so no ink closes round them and their glow can spill over
    // the edges of the stone.
    c.glow(36.5, 50, 16, rgb(90, 220, 255, 200), 0.8);
    c.circle(36.5, 50, 6, rune);
    c.vline(36, 45, 55, rune);
    c.line(32, 48, 41, 52, rune);
    // Four signs down the left arm, at rows 50, 57, 64 and 71, each a bar of five pixels with a
    // dot above and below.
    for (int y = 50; y < 72; y += 7) {
        c.hline(7, 11, y, rune);
        c.set(9, y + 1, rune);
        c.set(9, y - 1, rune);
    }
    c.glow(36, 110, 10, rgb(90, 220, 255, 160), 0.8);
    c.hline(28, 44, 110, rune);
    for (int x = 30; x <= 42; x += 6) c.set(x, 109, rune);
    c.glow(31.5, 18.5, 6, rgb(120, 240, 255, 230), 1);
    c.glow(42.5, 18.5, 6, rgb(120, 240, 255, 230), 1);
    c.hline(29, 34, 18, rgb(220, 255, 255));
    c.hline(40, 45, 18, rgb(220, 255, 255));
    return c;
}

// ---- 祈りの影: a hooded shadow praying ------------------------------------------------------

Canvas shade() {
    Canvas c(60, 85);
    const Ramp robe = {rgb(30, 14, 54), rgb(58, 32, 96), rgb(96, 62, 150), rgb(140, 104, 200), rgb(186, 160, 236)};
    Canvas b(60, 85);
    // the robe: a bell that frays at the hem
    Dice d(33);
    std::vector<Point> hem;
    // The hem runs from right to left, x = 54 down to 6, because the outline arrives from the
    // right side at (56, 70) and leaves to the left at (4, 70). Reversed, the polygon would cross
    // itself.
    for (int k = 0; k <= 12; ++k) {
        double x = 54 - k * 4.0;
        // Even points lie near row 73 and odd ones near row 79, moved by -1 to 2, which makes the
        // ragged teeth of the hem.
        hem.push_back({x, 70 + (k % 2 ? 9 : 3) + d.real(-1, 2)});
    }
    std::vector<Point> robeShape = {{22, 20}, {38, 20}, {50, 44}, {56, 70}};
    robeShape.insert(robeShape.end(), hem.begin(), hem.end());
    robeShape.push_back({4, 70});
    robeShape.push_back({10, 44});
    shadedPolygon(b, robeShape, robe, 0, 0, 1, -0.15);
    // folds: light and dark lines
    for (int k = 0; k < 5; ++k) {
        double x0 = 24 + k * 3.0, x1 = 12 + k * 9.0;
        b.line(static_cast<int>(x0), 30, static_cast<int>(x1), 78, robe[1]);
        b.line(static_cast<int>(x0) + 1, 30, static_cast<int>(x1) + 1, 78, robe[3]);
    }
    // shoulders and the hood
    shadedEllipse(b, 30, 34, 17, 10, robe, 0.05);
    shadedEllipse(b, 30, 18, 13.5, 15, robe, 0.1);
    // The opening of the hood: two near-black tones, set one column right of the hood's centre, so
    // a thicker rim shows on the left. It must follow the hood or it would be covered.
    shadedEllipse(b, 31, 22, 8, 10.5, {rgb(8, 4, 16), rgb(14, 8, 26)}, 0, 0);
    // sleeves meeting at the clasped hands
    shadedTube(b, {{16, 34}, {20, 44}, {27, 48}}, 5, 4, robe, 0.05);
    shadedTube(b, {{44, 34}, {40, 44}, {33, 48}}, 5, 4, robe, -0.05);
    b.fillPolygon({{27.5, 47}, {30, 37}, {32.5, 47}}, rgb(200, 184, 240));
    b.line(30, 38, 30, 46, rgb(150, 130, 200));
    b.outline(kInk);
    // faint eyes, looking down
    b.hline(27, 28, 24, rgb(230, 214, 255));
    b.hline(33, 34, 24, rgb(230, 214, 255));
    // translucent, fading towards the hem
    fadeAll(b, 0.86, [](int, int y) { return y < 62 ? 1.0 : 1.0 - (y - 62) / 26.0; });
    // A second way of fading: a growing share of pixels is removed in the dither pattern, about
    // half of them at row 77. As this follows the outline, the ink along the hem breaks up as
    // well.
    for (int y = 62; y < 85; ++y)
        for (int x = 0; x < 60; ++x)
            if (bayer(x, y) < (y - 62) / 30.0) b.set(x, y, kClear);
    // The glow is laid on c under the finished figure, so the fade does not weaken it and it
    // shines through the translucent robe.
    c.glow(30, 40, 36, rgb(150, 90, 230, 90), 0.7);
    c.draw(b, 0, 0);
    // a small light held in prayer
    c.glow(30, 42, 7, rgb(255, 230, 170, 200), 1);
    c.set(30, 42, rgb(255, 250, 220));
    return c;
}

// ---- 砂クラゲ: a floating jellyfish of sand and glass ----------------------------------------

void crackle(Canvas& c, Dice& d, double x0, double y0, double x1, double y1) {
    std::vector<Point> p = {{x0, y0}};
    const int n = 5;
    for (int i = 1; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        p.push_back({x0 + (x1 - x0) * t + d.real(-3, 3), y0 + (y1 - y0) * t + d.real(-3, 3)});
    }
    p.push_back({x1, y1});
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        c.glow(p[i].first, p[i].second, 4, rgb(255, 230, 90, 120), 0.6);
        c.line(static_cast<int>(p[i].first), static_cast<int>(p[i].second), static_cast<int>(p[i + 1].first),
               static_cast<int>(p[i + 1].second), rgb(255, 214, 70));
        // A paler line one row higher on top of the yellow one gives the spark a hot upper edge.
        c.line(static_cast<int>(p[i].first), static_cast<int>(p[i].second) - 1, static_cast<int>(p[i + 1].first),
               static_cast<int>(p[i + 1].second) - 1, rgb(255, 252, 210));
    }
}

Canvas sandJelly() {
    Canvas c(70, 75);
    const Ramp glass = {rgb(56, 92, 116), rgb(112, 164, 188), rgb(176, 218, 232), rgb(232, 250, 255)};
    const Ramp sand = {rgb(110, 72, 36), rgb(164, 116, 58), rgb(210, 166, 98), rgb(240, 208, 148)};
    Canvas b(70, 75);
    Dice d(52);
    // tendrils: thick arms of sand and thin glass threads with beads
    for (int i = 0; i < 4; ++i) {
        double x = 22 + i * 8.5;
        // The angle tilts by a hundredth of a radian for each column away from the middle, and
        // that tilt points inwards: the arm at x = 22 leans right by 0.13, the one at 47.5 leans
        // left by about as much.
        auto p = swayPath(x, 30, kPi / 2 + (x - 35) * 0.01, d.real(30, 40), 4, d.real(1.0, 1.6), d.real(0, 6), 20);
        shadedTube(b, p, 2.8, 0.8, sand);
        for (size_t k = 2; k < p.size(); k += 4) b.set(static_cast<int>(p[k].first), static_cast<int>(p[k].second), sand[3]);
    }
    for (int i = 0; i < 5; ++i) {
        double x = 14 + i * 10.5;
        auto p = swayPath(x, 31, kPi / 2, d.real(34, 43), 3, d.real(1.2, 2.0), d.real(0, 6), 20);
        for (size_t k = 0; k + 1 < p.size(); ++k)
            b.line(static_cast<int>(p[k].first), static_cast<int>(p[k].second), static_cast<int>(p[k + 1].first),
                   static_cast<int>(p[k + 1].second), glass[1]);
        // The beads start at the fourth point, clear of the bell, and sit on every fifth. The
        // light pixel above each centre makes them look like glass.
        for (size_t k = 3; k < p.size(); k += 5) {
            b.fillCircle(p[k].first, p[k].second, 1.4, glass[2]);
            b.set(static_cast<int>(p[k].first), static_cast<int>(p[k].second) - 1, glass[3]);
        }
    }
    // the bell: glass with a core of swirling sand
    auto upper = [](int, int y) { return y <= 31; };
    shadedEllipse(b, 35, 30, 27, 24, glass, 0, 1, upper);
    shadedEllipse(b, 35, 31, 18, 15, sand, 0, 0, upper);
    for (int i = 0; i < 90; ++i) {
        // A plain random radius crowds the grains towards the middle. Grains that land below the
        // dome's edge are dropped, so fewer than 90 may show.
        double a = d.real(0, 2 * kPi), r = d.real(0, 1);
        int x = static_cast<int>(35 + std::cos(a) * r * 17), y = static_cast<int>(29 + std::sin(a) * r * 13);
        if (y > 31 || y < 0) continue;
        b.set(x, y, d.chance(0.5) ? sand[0] : sand[3]);
    }
    // The radius grows from 1 to about 12 while the angle turns through 16 radians, some two and a
    // half turns. The 0.7 flattens the spiral, and steps of 0.1 keep its dots close. The test on y
    // cuts off what would fall below the bell.
    for (double t = 0; t < 10; t += 0.1) {  // a spiral of dark grains, like an eye
        double r = 1 + t * 1.1;
        int x = static_cast<int>(std::lround(35 + r * std::cos(t * 1.6))), y = static_cast<int>(std::lround(24 + r * 0.7 * std::sin(t * 1.6)));
        if (y <= 30) b.set(x, y, sand[0]);
    }
    // scalloped rim
    for (int k = 0; k < 9; ++k) shadedEllipse(b, 11 + k * 6.0, 31.5, 3.4, 2.4, glass, 0.1, 0);
    b.fillEllipse(20, 14, 3, 5, withAlpha(glass[3], 230));  // a shine on the glass
    b.outline(rgb(30, 40, 60));
    // the glass is half clear
    fadeAll(b, 1.0, [&](int x, int y) {
        Color p = b.get(x, y);
        bool isGlass = p.b > p.r + 20;
        return isGlass && y < 31 ? 0.82 : 1.0;
    });
    c.glow(35, 30, 34, rgb(255, 220, 120, 70), 0.6);
    c.draw(b, 0, 0);
    // The sparks go on c last, which keeps them at full strength and without an outline.
    crackle(c, d, 6, 14, 14, 40);
    crackle(c, d, 64, 18, 56, 46);
    crackle(c, d, 30, 52, 42, 66);
    crackle(c, d, 48, 2, 60, 8);
    return c;
}

// ---- 真鍮の蠍: a brass clockwork scorpion ----------------------------------------------------

void gear(Canvas& c, double cx, double cy, double r, int teeth, const Ramp& metal) {
    for (int k = 0; k < teeth; ++k) {
        double a = 2 * kPi * k / teeth;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        c.fillCircle(x, y, std::max(1.0, r * 0.22), metal[1]);
    }
    shadedEllipse(c, cx, cy, r, r, metal, -0.05);
    c.circle(cx, cy, r * 0.55, metal[1]);
    c.fillCircle(cx, cy, std::max(1.0, r * 0.25), metal[0]);
}

// The scorpion drawn on a canvas of 80 x 60 units times `k`. The ruins' great
// scorpion is the same build, older and bigger: tarnished brass with green
// patina, sandstone crusted on its plates, a crest, six eyes and a sting
// that glows with the violet of the crack.
void drawScorpion(Canvas& c, double k, bool great) {
    // X, Y and P turn the 80 x 60 units into pixels. Radii do not pass through them and have to be
    // multiplied by k by hand, as the calls below do.
    auto X = [&](double x) { return x * k; };
    auto Y = [&](double y) { return y * k; };
    auto P = [&](double x, double y) { return Point{x * k, y * k}; };
    // brass needs five tones, as brass[4] is used for highlights. The other two ramps are passed
    // on whole and have four.
    const Ramp brass = great ? Ramp{rgb(40, 30, 16), rgb(84, 64, 30), rgb(134, 104, 52), rgb(178, 146, 78), rgb(214, 190, 120)}
                             : Ramp{rgb(60, 36, 14), rgb(112, 72, 26), rgb(172, 122, 48), rgb(222, 172, 82), rgb(252, 226, 152)};
    const Ramp darkBrass = great ? Ramp{rgb(30, 26, 14), rgb(62, 54, 28), rgb(100, 88, 46), rgb(140, 124, 70)}
                                 : Ramp{rgb(44, 26, 10), rgb(86, 54, 20), rgb(136, 94, 38), rgb(184, 138, 64)};
    const Ramp steel = great ? Ramp{rgb(40, 20, 56), rgb(90, 50, 120), rgb(150, 100, 200), rgb(220, 190, 250)}
                             : Ramp{rgb(40, 44, 56), rgb(90, 96, 110), rgb(150, 158, 172), rgb(212, 218, 228)};
    // legs: four a side, thin and jointed, feet down
    for (int side : {-1, 1})
        for (int n = 0; n < 4; ++n) {
            // For n = 0 on the right the leg goes from (49, 41) up to (60, 33) and down to (64,
            // 58). Each further leg starts lower and reaches wider; the last foot is at x = 79 of
            // 80. The feet alternate between rows 58 and 57.
            double bx = 40 + side * (9 + n * 3), by = 41 + n * 2;
            double kx = 40 + side * (20 + n * 4), ky = 33 + n * 3;
            double fx = 40 + side * (24 + n * 5), fy = 58 - (n % 2);
            shadedTube(c, {P(bx, by), P(kx, ky)}, 1.3 * k, 1.0 * k, darkBrass);
            shadedTube(c, {P(kx, ky), P(fx, fy)}, 1.0 * k, 0.5 * k, darkBrass);
            c.set(static_cast<int>(X(kx)), static_cast<int>(Y(ky)) - 1, brass[4]);
        }
    // the tail arching over the back, segment by segment
    const double tail[][3] = {{40, 30, 6.5}, {43, 22, 5.8}, {47, 15, 5.2}, {48, 8, 4.6}, {44, 3.5, 4.0}, {38, 3, 3.4}};
    for (const auto& t : tail) {
        shadedEllipse(c, X(t[0]), Y(t[1]), t[2] * k, t[2] * 0.85 * k, brass);
        c.hline(static_cast<int>(X(t[0] - t[2] * 0.6)), static_cast<int>(X(t[0] + t[2] * 0.6)),
                static_cast<int>(Y(t[1] + t[2] * 0.55)), brass[1]);
        c.set(static_cast<int>(X(t[0] - t[2] * 0.3)), static_cast<int>(Y(t[1] - t[2] * 0.4)), brass[4]);
        if (great) {  // a ridge of spikes along the tail
            c.fillPolygon({P(t[0] - 1, t[1] - t[2] * 0.7), P(t[0] + 1, t[1] - t[2] * 0.7), P(t[0] + 0.5, t[1] - t[2] - 2)},
                          brass[2]);
        }
    }
    // The sting leaves the last segment and curves down to (31, 13). The glow and the bright dot
    // at the end of this function use that spot by number, so they must move with it.
    shadedTube(c, {P(35, 4), P(31, 8), P(31, 13)}, 2.6 * k, 0.5 * k, steel);
    // the body: plates, a turning gear, rivets
    shadedEllipse(c, X(40), Y(42), 18 * k, 11 * k, brass);
    shadedEllipse(c, X(40), Y(34), 12 * k, 6 * k, brass, 0.1);
    c.hline(static_cast<int>(X(25)), static_cast<int>(X(55)), static_cast<int>(Y(47)), brass[1]);
    for (int n = -3; n <= 3; ++n) {
        c.set(static_cast<int>(X(40 + n * 4)), static_cast<int>(Y(49)), brass[4]);
        c.set(static_cast<int>(X(40 + n * 4)), static_cast<int>(Y(50)), brass[0]);
    }
    gear(c, X(40), Y(39), 5.5 * k, 9, brass);
    if (great) {
        // green patina and sandstone crusted on the plates
        Dice d(27);
        for (int i = 0; i < 70; ++i) {
            // The square root spreads the specks evenly over the ellipse; a plain random radius
            // would crowd them in the middle. The reach of 16 by 9 stays inside the body's 18 by
            // 11.
            double a = d.real(0, 2 * kPi), r = std::sqrt(d.real(0, 1));
            int x = static_cast<int>(X(40 + std::cos(a) * r * 16)), y = static_cast<int>(Y(42 + std::sin(a) * r * 9));
            if (c.get(x, y).a == 0) continue;
            // One speck in three is sandstone, the others patina. The neighbour to the right gets
            // the same colour darkened, which gives the crust some depth.
            Color col = i % 3 ? rgb(80, 150, 120) : rgb(200, 160, 104);
            c.set(x, y, col);
            // This shade() takes a colour and a factor and is not the painter of the same name
            // above, which takes no arguments.
            c.set(x + 1, y, shade(col, 0.8));
        }
        // a crest of three horns over the head
        for (int n = -1; n <= 1; ++n)
            shadedTube(c, {P(40 + n * 5, 36), P(40 + n * 7, 30), P(40 + n * 9, 27)}, 1.8 * k, 0.3 * k, darkBrass);
    }
    // arms ending in open pincers, raised
    for (int side : {-1, 1}) {
        double sx = 40 + side * 15, ex = 40 + side * 26;
        shadedTube(c, {P(sx, 44), P(40 + side * 21, 40), P(ex, 44)}, 2.6 * k, 2.2 * k, brass);
        double cx = 40 + side * 30, cy = 44;
        // The outer finger is longer and thicker than the inner one, and the space between them is
        // the open claw. The round joint is drawn after both and hides where they start.
        shadedTube(c, {P(cx + side * 2, cy - 1), P(cx + side * 7, cy - 7), P(cx + side * 5, cy - 14), P(cx + side * 0.5, cy - 17)},
                   3.4 * k, 0.8 * k, brass);
        shadedTube(c, {P(cx - side * 2, cy - 2), P(cx - side * 2.5, cy - 8), P(cx - side * 0.5, cy - 12)}, 2.4 * k, 0.7 * k,
                   brass, -0.05);
        shadedEllipse(c, X(cx), Y(cy), 5.5 * k, 4.5 * k, brass);
        c.set(static_cast<int>(X(cx - side * 2)), static_cast<int>(Y(cy - 2)), brass[4]);
    }
    c.outline(kInk);
    // glass eyes and a glowing sting
    if (great) {
        // Six eyes: three large ones on row 45, and a smaller one 1.5 units to the right and 3.5
        // up from each.
        for (double ex : {33.0, 40.0, 47.0}) {
            glowingEye(c, X(ex), Y(45), 1.2 * k, rgb(255, 120, 60), rgb(255, 80, 40, 200), false);
            glowingEye(c, X(ex + 1.5), Y(41.5), 0.8 * k, rgb(255, 190, 80), rgb(255, 140, 40, 160), false);
        }
        c.glow(X(31), Y(13), 7 * k, rgb(200, 110, 255, 230), 1);
        c.set(static_cast<int>(X(31)), static_cast<int>(Y(14)), rgb(250, 220, 255));
    } else {
        glowingEye(c, X(34.5), Y(45), 1.4 * k, rgb(255, 80, 60), rgb(255, 60, 40, 200), false);
        glowingEye(c, X(45.5), Y(45), 1.4 * k, rgb(255, 80, 60), rgb(255, 60, 40, 200), false);
        c.glow(X(31), Y(13), 5 * k, rgb(120, 255, 120, 220), 1);
        c.set(static_cast<int>(X(31)), static_cast<int>(Y(14)), rgb(200, 255, 180));
    }
}

Canvas scorpion() {
    // The canvas has to be 80 x 60 times the scale passed on, here 1.
    Canvas c(80, 60);
    drawScorpion(c, 1.0, false);
    return c;
}

// ---- 遺跡の大蠍: the ruins' great scorpion, the dunes' guardian --------------------------------

Canvas greatScorpion() {
    // 80 * 1.8 = 144 and 60 * 1.8 = 108. A new scale needs a new canvas size with it.
    Canvas c(144, 108);
    drawScorpion(c, 1.8, true);
    return c;
}

// ---- ひびの眼: a giant eye in a crack of the sky -------------------------------------------------

Canvas crackEye() {
    Canvas c(65, 65);
    Dice d(9);
    // the crack: a jagged lens
    std::vector<Point> crack;
    const int n = 28;
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        // The width shrinks with the cosine and is multiplied by the cosine again below, so the
        // shape comes to points at the top and bottom, unlike an ellipse. At 45 degrees it reaches
        // about 11 to the side, where an ellipse would reach about 15.
        double w = 21 * std::pow(std::fabs(std::cos(a)), 0.8);
        // Even points are pulled in to about 0.82 and odd ones stay near 1, which makes the edge
        // jagged. Even points also get a small sideways shift.
        double r = (i % 2 ? 1.0 : 0.82) + d.real(-0.06, 0.06);
        crack.push_back({32.5 + std::cos(a) * w * r + (i % 2 ? 0 : d.real(-1, 1)), 32.5 + std::sin(a) * 31 * r});
    }
    c.glow(32.5, 32.5, 34, rgb(220, 70, 220, 110), 0.8);
    Canvas b(65, 65);
    b.fillPolygon(crack, rgb(236, 120, 236));
    std::vector<Point> inner;
    // The same outline drawn in towards the centre, more across than down. What stays uncovered is
    // the bright violet rim, about 2.5 pixels wide at the sides and 2 at the points.
    for (const Point& p : crack) inner.push_back({32.5 + (p.first - 32.5) * 0.88, 32.5 + (p.second - 32.5) * 0.94});
    b.fillPolygon(inner, rgb(16, 6, 32));
    // The inside of the crack as a mask. b cannot serve for the test, since its rim is painted as
    // well.
    Canvas mask(65, 65);
    mask.fillPolygon(inner, rgb(255, 255, 255));
    // stars of the other side
    for (int i = 0; i < 26; ++i) {
        int x = d.range(14, 50), y = d.range(3, 62);
        if (mask.get(x, y).a) b.set(x, y, d.chance(0.5) ? rgb(200, 170, 255) : rgb(120, 90, 190));
    }
    // the eye, clipped by the crack
    const Ramp white = {rgb(110, 90, 120), rgb(178, 160, 186), rgb(222, 212, 226), rgb(248, 244, 246)};
    auto inCrack = [&](int x, int y) { return mask.get(x, y).a > 0; };
    shadedEllipse(b, 32.5, 33, 17, 15, white, 0.05, 0, inCrack);
    for (int i = 0; i < 9; ++i) {  // violet veins towards the iris
        double a = 2 * kPi * i / 9 + d.real(-0.2, 0.2);
        double x = 32.5 + std::cos(a) * 16, y = 33 + std::sin(a) * 14;
        // Three short strokes, each covering 28 percent of the way left to the centre plus a
        // little jitter. About 0.37 of the distance remains at the end, some 6 pixels, so the
        // veins end under the iris drawn next, whose radius is 9.
        for (int s = 0; s < 3; ++s) {
            double nx = x + (32.5 - x) * 0.28 + d.real(-1.5, 1.5), ny = y + (33 - y) * 0.28 + d.real(-1.5, 1.5);
            // A stroke needs both ends inside the crack. The jitter is drawn before the test, so a
            // skipped stroke does not shift the numbers of the later ones.
            if (inCrack(static_cast<int>(x), static_cast<int>(y)) && inCrack(static_cast<int>(nx), static_cast<int>(ny)))
                b.line(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nx), static_cast<int>(ny), rgb(150, 40, 150));
            x = nx;
            y = ny;
        }
    }
    const Ramp iris = {rgb(60, 16, 70), rgb(150, 80, 40), rgb(220, 150, 50), rgb(250, 210, 100)};
    shadedEllipse(b, 32.5, 33, 9, 9, iris, 0.1);
    for (int i = 0; i < 12; ++i) {
        double a = 2 * kPi * i / 12;
        b.line(static_cast<int>(32.5 + std::cos(a) * 4), static_cast<int>(33 + std::sin(a) * 4),
               static_cast<int>(32.5 + std::cos(a) * 8), static_cast<int>(33 + std::sin(a) * 8), iris[1]);
    }
    // The pupil follows the iris and its spokes, which it covers in the middle. The large
    // highlight at the upper left and the small one opposite come last.
    b.fillEllipse(32.5, 33, 2.2, 7, kInk);
    b.fillRect(27, 27, 2, 2, rgb(255, 255, 250));
    b.set(38, 38, rgb(255, 240, 220));
    b.outline(kInk);
    c.draw(b, 0, 0);
    // shards of sky drifting off
    const double shards[][3] = {{6, 10, 3}, {58, 16, 2.5}, {8, 52, 2.2}, {57, 55, 3}, {50, 4, 1.8}};
    for (const auto& s : shards) {
        double x = s[0], y = s[1], r = s[2];
        // The shards are added after the outline, so each carries its own edge: a smaller violet
        // triangle inside one of ink.
        c.fillPolygon({{x, y - r * 1.4}, {x + r, y + r * 0.6}, {x - r * 0.8, y + r}}, kInk);
        c.fillPolygon({{x, y - r * 1.0}, {x + r * 0.6, y + r * 0.4}, {x - r * 0.5, y + r * 0.6}}, rgb(60, 40, 110));
        c.set(static_cast<int>(x), static_cast<int>(y - r * 0.8), rgb(240, 140, 240));
    }
    return c;
}

// ---- 夜鬼: a faceless winged thing with horns and a barbed tail -------------------------------

Canvas nightgaunt() {
    Canvas c(75, 105);
    const Ramp oil = {rgb(8, 8, 14), rgb(22, 22, 34), rgb(40, 42, 60), rgb(66, 72, 98), rgb(124, 136, 174)};
    const Ramp membrane = {rgb(12, 8, 20), rgb(28, 20, 40), rgb(46, 34, 62)};
    // wings: bones and the skin between them
    for (int side : {-1, 1}) {
        // Mirrors a column about 37.5. For side 1 it returns x unchanged, which is the wing on the
        // left of the picture; for side -1 it returns 75 - x. The coordinates below are therefore
        // written for the left wing.
        auto X = [&](double x) { return 37.5 + side * (x - 37.5); };
        Point shoulder{X(32), 35}, elbow{X(13), 15};
        std::vector<Point> tips = {{X(1), 10}, {X(1), 32}, {X(7), 50}, {X(19), 57}};
        std::vector<Point> skin = {shoulder, elbow};
        for (size_t k = 0; k < tips.size(); ++k) {
            skin.push_back(tips[k]);
            if (k + 1 < tips.size()) {
                Point mid{(tips[k].first + tips[k + 1].first) / 2, (tips[k].second + tips[k + 1].second) / 2};
                // Between two finger tips the skin sags inwards: the midpoint moves 14 percent of
                // the way to the body's middle and 3 rows up. Between (1, 10) and (1, 32) that
                // gives about (6.1, 18).
                skin.push_back({mid.first + (X(37.5) - mid.first) * 0.14, mid.second - 3});
            }
        }
        skin.push_back({X(34), 50});
        // The light's sideways tilt changes sign with the side, so the wings are shaded as a
        // mirrored pair. The bones follow, because the skin would cover them.
        shadedPolygon(c, skin, membrane, side * -0.2, -0.2, 1);
        shadedTube(c, {shoulder, elbow}, 2.0, 1.6, oil);
        for (const Point& t : tips) shadedTube(c, {elbow, t}, 1.3, 0.6, oil);
        c.fillPolygon({{elbow.first, elbow.second}, {X(10), 8}, {elbow.first + side * 1.0, elbow.second - 2}}, oil[2]);
    }
    // a long tail with a barb
    auto tail = swayPath(38, 62, 1.15, 40, 7, 0.8, 1.5, 20);
    shadedTube(c, tail, 2.2, 0.9, oil);
    // The barb hangs on the path's last point and so stays on the tail when its length or sway is
    // changed.
    Point end = tail.back();
    c.fillPolygon({{end.first - 3, end.second - 1}, {end.first + 5, end.second + 1}, {end.first - 1, end.second + 6}}, oil[2]);
    c.fillPolygon({{end.first - 2, end.second}, {end.first + 3, end.second + 1}, {end.first - 1, end.second + 4}}, oil[3]);
    // legs bent like a hound's
    shadedTube(c, {{34, 60}, {28, 75}, {33, 90}, {30, 101}}, 3.0, 1.3, oil);
    shadedTube(c, {{41, 60}, {47, 75}, {42, 90}, {45, 101}}, 3.0, 1.3, oil);
    // The toes spread from the ankle to row 104, the last of 105, so this is where the creature
    // touches the ground.
    for (int k = -1; k <= 1; ++k) {
        c.line(30, 101, 27 + k * 2, 104, oil[2]);
        c.line(45, 101, 48 + k * 2, 104, oil[2]);
    }
    // a gaunt torso: ribs under the oily skin
    litQuad(c, {{29, 34}, {46, 34}, {41, 58}, {34, 58}}, oil, 0.05);
    // Ribs at rows 40, 43, 46 and 49. Columns 37 and 38 stay free as the breastbone.
    for (int y = 40; y < 52; y += 3) {
        c.hline(32, 36, y, oil[1]);
        c.hline(39, 43, y, oil[1]);
    }
    shadedEllipse(c, 37.5, 61, 6, 4, oil, -0.05);
    // thin arms with long claws
    shadedTube(c, {{30, 37}, {24, 51}, {26, 66}}, 2.2, 1.3, oil);
    shadedTube(c, {{45, 37}, {51, 51}, {49, 66}}, 2.2, 1.3, oil);
    for (int k = -1; k <= 1; ++k) {
        c.line(26, 66, 24 + k * 2, 73, oil[3]);
        c.line(49, 66, 51 + k * 2, 73, oil[3]);
    }
    // horns, curling back
    shadedTube(c, {{34, 22}, {28, 15}, {26, 8}, {29, 2}}, 2.2, 0.5, oil, 0.1);
    shadedTube(c, {{41, 22}, {47, 15}, {49, 8}, {46, 2}}, 2.2, 0.5, oil, 0.1);
    // the faceless head with an oily sheen
    shadedTube(c, {{37.5, 31}, {37.5, 22}}, 5, 6, oil, 0.05);
    c.line(34, 19, 34, 25, oil[4]);
    c.set(35, 18, oil[4]);
    c.outline(kInk);
    return c;
}

// ---- 門の守護者: a colossal gate of iridescent spheres ----------------------------------------------

// A sphere with a soap-film sheen: hue follows the normal, tones stay few.
void iridescentSphere(Canvas& c, double cx, double cy, double r, double hueBase) {
    // The bounds are rounded outwards so that no edge pixel is missed; the d2 test then drops what
    // lies outside the circle.
    for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
            double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
            double d2 = nx * nx + ny * ny;
            if (d2 > 1) continue;
            // The outermost pixel of the radius becomes a dark rim in a shifted hue. It separates
            // touching spheres, which the outline round the whole group cannot do. On a sphere of
            // radius 2 the rim takes the outer half of the radius.
            if ((1 - std::sqrt(d2)) * r < 1) {
                c.set(x, y, hsv(hueBase + 200, 0.6, 0.18));
                continue;
            }
            double nz = std::sqrt(1 - d2);
            double l = lightOn(nx, ny, nz);
            // The light is cut into quarters, and the dither moves the border by up to 0.4 of a
            // step. At l = 0.6 the level is 0.5 throughout; at 0.7 it varies between 0.5 and 0.75
            // from pixel to pixel.
            double level = std::floor(l * 4 + bayer(x, y) * 0.8 - 0.4) / 4.0;
            // The hue turns with the direction and shifts towards the rim, then snaps to steps of
            // 30 degrees, which gives bands instead of a smooth rainbow. The sum can leave the
            // range 0 to 360 and is passed to hsv as it is.
            double hue = std::floor((hueBase + std::atan2(ny, nx) * 60 + d2 * 140) / 30.0) * 30.0;
            c.set(x, y, hsv(hue, 0.55 - level * 0.25, 0.28 + std::clamp(level, 0.0, 1.0) * 0.66));
        }
    c.fillCircle(cx - r * 0.38, cy - r * 0.42, std::max(0.8, r * 0.16), rgb(255, 255, 255));
}

Canvas gatekeeper() {
    Canvas c(130, 145);
    Dice d(101);
    // the opening: another sky turning behind the arch
    Canvas portal(130, 145);
    for (int y = 0; y < 145; ++y)
        for (int x = 0; x < 130; ++x) {
            double u = (x + 0.5 - 65) / 38, v = (y + 0.5 - 70) / 66;
            // Above row 70 the opening is the upper half of an ellipse 38 wide and 66 high to each
            // side; below, the next test gives it straight walls and a floor at row 140.
            if (u * u + v * v > 1 && y < 70) continue;
            if (std::fabs(u) > 1 || y > 140) continue;
            double a = std::atan2(y - 78.0, x - 65.0), r = std::hypot(x - 65.0, (y - 78.0) * 0.8);
            // Three times the angle makes three arms, and the term with r winds them into a
            // spiral. The two thresholds cut the wave into three flat colours.
            double swirl = std::sin(a * 3 + r * 0.18);
            Color col = swirl > 0.4 ? rgb(70, 30, 120) : swirl > -0.2 ? rgb(40, 16, 80) : rgb(20, 8, 44);
            // Brightens the centre, most at r = 0, where 12 / 14 or about 0.86 of the pale violet
            // is mixed in.
            if (r < 12) col = mix(col, rgb(220, 180, 255), (12 - r) / 14);
            portal.set(x, y, col);
        }
    for (int i = 0; i < 40; ++i) {
        int x = d.range(30, 100), y = d.range(10, 138);
        if (portal.get(x, y).a) portal.set(x, y, d.chance(0.4) ? rgb(250, 230, 255) : rgb(160, 130, 230));
    }
    c.glow(65, 78, 70, rgb(160, 110, 255, 110), 0.7);
    c.draw(portal, 0, 0);
    // spheres along the pillars and the arch, big ones first (behind)
    struct Ball {
        double x, y, r, hue;
    };
    std::vector<Ball> balls;
    for (int side : {-1, 1})
        for (int k = 0; k < 7; ++k) {
            // The pillars are stacked from row 136 up to row 52, leaning inwards from 47 to 43.4
            // off the middle, with the radii shrinking slightly as they rise.
            double y = 136 - k * 14.0;
            balls.push_back({65 + side * (47 - k * 0.6) + d.real(-3, 3), y, d.real(8, 12) - k * 0.3, d.real(0, 360)});
        }
    for (int k = 0; k <= 10; ++k) {
        // From pi to 2 pi the sine is zero or negative, which is the upper half since y grows
        // downwards. The arch starts and ends at row 46, just above the pillars, and peaks at row
        // 6.
        double a = kPi + kPi * k / 10;
        balls.push_back({65 + std::cos(a) * 47, 46 + std::sin(a) * 40, d.real(7, 10.5), d.real(0, 360)});
    }
    for (int i = 0; i < 16; ++i) {  // smaller spheres filling the gaps
        // side is drawn even when the sphere ends up on the arch and does not use it. About six in
        // ten go to the pillars, the rest to the arch.
        double side = d.chance(0.5) ? -1 : 1;
        double t = d.real(0, 1);
        double x, y;
        if (t < 0.6) {
            x = 65 + side * d.real(36, 60);
            y = d.real(52, 140);
        } else {
            double a = kPi + kPi * d.real(0, 1);
            x = 65 + std::cos(a) * d.real(38, 58);
            y = 46 + std::sin(a) * d.real(32, 44);
        }
        balls.push_back({x, y, d.real(3.5, 6.5), d.real(0, 360)});
    }
    // Larger spheres go first so that smaller ones stay visible on top. The stable sort keeps
    // equal radii in the order they were added, so the picture does not depend on how the library
    // sorts ties.
    std::stable_sort(balls.begin(), balls.end(), [](const Ball& a, const Ball& b) { return a.r > b.r; });
    Canvas s(130, 145);
    for (const Ball& b : balls) iridescentSphere(s, b.x, b.y, b.r, b.hue);
    // the keystone: the largest sphere, with a slit of light
    iridescentSphere(s, 65, 9, 9, 260);
    s.outline(kInk);
    c.draw(s, 0, 0);
    c.glow(65, 10, 8, rgb(255, 250, 200, 200), 1);
    c.vline(65, 5, 14, rgb(255, 252, 220));
    c.vline(64, 7, 12, rgb(255, 236, 150));
    // a few loose spheres drifting
    const double loose[][3] = {{8, 20, 3}, {122, 26, 2.5}, {4, 70, 2}, {126, 90, 2.5}};
    for (const auto& l : loose) {
        // A canvas for each sphere gives it an outline of its own. Calling outline() on c would
        // also take in the portal and its glow.
        Canvas one(130, 145);
        iridescentSphere(one, l[0], l[1], l[2], l[0] * 3);
        one.outline(kInk);
        c.draw(one, 0, 0);
    }
    return c;
}

// ---- ニャルラトホテプ: a dark pharaoh with a void for a head ---------------------------------------

Canvas nyarlathotep() {
    Canvas c(150, 150);
    const Ramp skin = {rgb(8, 6, 10), rgb(22, 16, 24), rgb(40, 28, 42), rgb(66, 46, 66)};
    const Ramp gold = {rgb(96, 60, 16), rgb(170, 120, 40), rgb(226, 178, 66), rgb(255, 232, 140)};
    const Color lapis = rgb(34, 52, 140), lapisLight = rgb(70, 100, 200), turquoise = rgb(56, 168, 160);
    const Ramp tendril = {rgb(10, 6, 14), rgb(36, 16, 40), rgb(70, 30, 70), rgb(110, 50, 100)};
    c.glow(75, 70, 80, rgb(150, 20, 30, 120), 0.8);
    Canvas b(150, 150);
    Dice d(666);
    // tentacles writhing out of the void, behind the headdress
    for (int i = 0; i < 9; ++i) {
        // Nine directions 0.34 radians apart, from 1.36 left of straight up to 1.36 right of it,
        // each nudged by up to 0.1.
        double a = -kPi / 2 + (i - 4) * 0.34 + d.real(-0.1, 0.1);
        auto p = swayPath(75, 30, a, d.real(22, 32), d.real(4, 7), d.real(1.0, 1.7), d.real(0, 6));
        shadedTube(b, p, 3.2, 0.6, tendril);
    }
    // the robe to the ground, with a narrow apron of gold and lapis
    litQuad(b, {{57, 78}, {93, 78}, {104, 149}, {46, 149}}, skin, -0.1);
    b.hline(46, 104, 148, gold[2]);
    b.hline(47, 103, 146, gold[1]);
    std::vector<Point> apron = {{69, 82}, {81, 82}, {84, 138}, {66, 138}};
    litQuad(b, apron, {gold[0], gold[1], gold[2]}, 0.1);
    for (int y = 86; y < 138; y += 5) b.hline(68 + (y - 82) / 18, 82 - (y - 82) / 18, y, lapis);
    litQuad(b, {{54, 74}, {96, 74}, {96, 80}, {54, 80}}, gold, 0.05);  // belt
    for (int x = 58; x < 94; x += 6) b.fillRect(x, 76, 2, 2, turquoise);
    // torso and shoulders
    litQuad(b, {{52, 46}, {98, 46}, {92, 76}, {58, 76}}, skin, 0.05);
    shadedEllipse(b, 53, 50, 8, 7, skin, 0.05);
    shadedEllipse(b, 97, 50, 8, 7, skin, 0.05);
    // the broad collar: bands of gold, lapis and turquoise
    const Color bands[] = {gold[2], lapis, gold[3], turquoise, gold[1], lapisLight};
    // The bands must go from the largest to the smallest, or the outer one would cover the rest. k
    // = 5 is 28 by 18 and k = 0 is 15 by 7, so each leaves a ring about 2.6 wide, and the last
    // colour of the list lies outermost.
    for (int k = 5; k >= 0; --k) b.fillEllipse(75, 44, 15 + k * 2.6, 7 + k * 2.2, bands[k]);
    b.fillEllipse(75, 42, 14, 6, skin[1]);
    for (int k = 0; k < 17; ++k) {  // beads along the rim
        // Half a circle from 0 to pi, both ends included, runs along the lower, front edge. At 30
        // by 19.5 the beads sit just outside the widest band.
        double a = kPi * k / 16;
        b.fillCircle(75 + std::cos(a) * 30, 44 + std::sin(a) * 19.5, 1.3, gold[3]);
    }
    // arms crossed on the chest holding a crook and a flail
    shadedTube(b, {{50, 52}, {52, 66}, {80, 62}}, 4, 3.2, skin);
    shadedTube(b, {{100, 52}, {98, 66}, {70, 62}}, 4, 3.2, skin, -0.05);
    shadedTube(b, {{84, 66}, {58, 30}}, 1.5, 1.5, gold);
    // The beads follow the line of the staff from (84, 66) to (58, 30), which moves 26 columns in
    // 36 rows: row 36 gives x = 62.3, row 61 gives 80.4. If the staff moves, these numbers have to
    // follow.
    for (int y = 36; y < 64; y += 5) b.fillCircle(58 + (y - 30) * 26.0 / 36, y, 1.5, lapis);
    shadedTube(b, {{58, 30}, {54, 24}, {50, 26}, {50, 30}}, 1.5, 1.3, gold);
    shadedTube(b, {{66, 66}, {92, 32}}, 1.5, 1.5, gold);
    for (int k = 0; k < 3; ++k) {
        double x = 92 + k * 3.0;
        // The three cords share the knot at (92, 32) and spread to columns 95, 98 and 101 at row
        // 46.
        shadedTube(b, {{92, 32}, {x + 2, 38}, {x + 3, 46}}, 1.2, 1.0, {lapis, lapisLight, gold[2]});
    }
    b.fillRect(77, 58, 6, 3, gold[2]);  // bracelets
    b.fillRect(67, 58, 6, 3, gold[3]);
    // the headdress: striped flaps round the void
    std::vector<Point> nemes = {{62, 12}, {88, 12}, {96, 22}, {100, 48}, {90, 48}, {86, 30}, {64, 30}, {60, 48}, {50, 48}, {54, 22}};
    b.fillPolygon(nemes, gold[2]);
    // A mask of the headdress, so that the stripes keep to its flaps. Reading b would not do, as
    // other parts of the figure are already painted there.
    Canvas stripes(150, 150);
    stripes.fillPolygon(nemes, rgb(255, 255, 255));
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            if (stripes.get(x, y).a && (y / 3) % 2) b.set(x, y, x < 75 ? lapis : rgb(28, 40, 110));
    b.fillPolygon({{62, 12}, {88, 12}, {84, 6}, {66, 6}}, gold[1]);
    shadedEllipse(b, 75, 10, 3, 4, gold, 0.1);  // the serpent at the brow
    // the void where a face would be
    b.fillEllipse(75, 28, 11, 14, rgb(4, 2, 8));
    for (int i = 0; i < 18; ++i) {
        double a = d.real(0, 2 * kPi), r = d.real(0, 0.9);
        b.set(static_cast<int>(75 + std::cos(a) * r * 10), static_cast<int>(28 + std::sin(a) * r * 13),
              d.chance(0.5) ? rgb(150, 110, 200) : rgb(90, 60, 130));
    }
    // tendrils writhing out of the void, over the headdress and the collar
    for (int i = 0; i < 7; ++i) {
        double a = -kPi / 2 + (i - 3) * 0.42 + d.real(-0.08, 0.08);
        // The tendrils in the middle are the longest; the outermost lose 4.5 of their length.
        double len = d.real(20, 30) - std::fabs(i - 3) * 1.5;
        shadedTube(b, swayPath(75, 26, a, len, d.real(4, 6), d.real(1.0, 1.6), d.real(0, 6), 18), 2.6, 0.5, tendril);
    }
    for (int side : {-1, 1}) {
        // For each side the angle mirrors about the vertical: 0.67 points down to the right, 2.47
        // down to the left.
        shadedTube(b, swayPath(75 + side * 5, 34, kPi / 2 - side * 0.9, 20, 4, 1.3, side * 2.0, 16), 2.2, 0.5, tendril);
        // Adding pi on the left turns the same small slope round, so both point outwards and
        // slightly up.
        shadedTube(b, swayPath(75 + side * 7, 24, -side * 0.2 + (side < 0 ? kPi : 0), 22, 5, 1.2, 1.0, 16), 2.4, 0.5, tendril);
    }
    // The void is painted again, smaller, to hide the roots of the tendrils. Without it they would
    // meet in a tangle in the middle of the face. Specks within this ellipse disappear with them.
    b.fillEllipse(75, 28, 8, 10, rgb(4, 2, 8));
    b.outline(kInk);
    c.draw(b, 0, 0);
    // three burning eyes
    const double eyes[][2] = {{70, 30}, {80, 30}, {75, 21}};
    // The eyes go on c after the figure, so that their glow lies over the void and the headdress.
    for (const auto& e : eyes) {
        c.glow(e[0], e[1], 9, rgb(255, 90, 30, 200), 1);
        c.fillEllipse(e[0], e[1], 2.2, 1.6, rgb(255, 170, 60));
        c.fillEllipse(e[0], e[1], 1.1, 0.8, rgb(255, 250, 200));
    }
    return c;
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. A new
// enemy needs its name here and an entry in paintEnemy's table; a name found in this list alone
// would make paintEnemy throw.
const std::vector<std::string>& enemyNames() {
    static const std::vector<std::string> names = {"sporeling", "darkyoung",  "wisp",      "shubniggurath",
                                                   "guardian",  "shade",      "sandjelly", "scorpion",
                                                   "crackeye",  "nightgaunt", "gatekeeper", "nyarlathotep",
                                                   "greatscorpion"};
    return names;
}

void paintEnemy(const std::string& name, const std::string& dataDir) {
    // Plain function pointers suffice since each painter takes no arguments and returns its canvas
    // by value. The table is built once, at the first call.
    static const std::map<std::string, Canvas (*)()> painters = {
        {"sporeling", sporeling}, {"darkyoung", darkYoung},   {"wisp", wisp},           {"shubniggurath", shubNiggurath},
        {"guardian", guardian},   {"shade", shade},           {"sandjelly", sandJelly}, {"scorpion", scorpion},
        {"crackeye", crackEye},   {"nightgaunt", nightgaunt}, {"gatekeeper", gatekeeper}, {"nyarlathotep", nyarlathotep},
        {"greatscorpion", greatScorpion}};
    auto it = painters.find(name);
    // An unknown name ends here, before anything is drawn or written.
    if (it == painters.end()) throw std::runtime_error("no enemy called " + name);
    // Doubling at this single point is why the painters work at half size: the great scorpion's
    // 144 x 108 is saved as 288 x 216. By now the name is one of the table's keys, so it also
    // serves as the file name.
    it->second().scaled(2).savePng(dataDir + "/paint/07enemy/" + name + ".png");
}

}  // namespace bw::paint
