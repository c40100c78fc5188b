/*
 * Paints pieces of scenery straight onto the caller's Canvas by layering flat shapes from back to
 * front, so a later shape covers an earlier one. Nothing is kept between calls except what is on
 * the canvas and the state of the Dice passed in. Functions that take a Dice draw from it while
 * painting, so adding, removing or reordering draws or calls changes the random details of what is
 * painted afterwards. Most other shapes ignore what is beneath them, but reflect copies the rows
 * above the water, so it has to run after the scenery it mirrors.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace bw::paint {

void stars(Canvas& c, Dice& d, int count, int maxY, double brightness) {
    for (int i = 0; i < count; ++i) {
        int x = d.range(0, c.width() - 1), y = d.range(0, maxY);
        int v = static_cast<int>(d.range(140, 255) * brightness);
        // Blue gets 20 more than red and green for a cold tint and is capped: v = 250 gives 250,
        // 250, 255.
        Color s = rgb(v, v, std::min(255, v + 20));
        c.blend(x, y, s);
        // Roughly one star in twelve grows into a small cross with four fainter arms. An arm of a
        // star on the border falls one pixel outside the canvas, so blend has to accept such
        // points.
        if (d.chance(0.08)) {
            c.blend(x - 1, y, withAlpha(s, 110));
            c.blend(x + 1, y, withAlpha(s, 110));
            c.blend(x, y - 1, withAlpha(s, 110));
            c.blend(x, y + 1, withAlpha(s, 110));
        }
    }
}

// The centre is (cx, cy) and r is half the width; the crystal is taller than wide, 2.9 r from tip
// to tip. Nearly every offset is a fraction of r, so the picture scales as a whole. The glow goes
// first, as it must stay behind the body.
void greatMonad(Canvas& c, double cx, double cy, double r, bool cracked, bool glowing) {
    if (glowing) {
        c.glow(cx, cy, r * 3.2, rgb(120, 230, 255, 150), 0.7);
        c.glow(cx, cy, r * 1.8, rgb(200, 250, 255, 200), 0.6);
    }
    const Color edge = rgb(20, 40, 70);
    // an elongated octahedral crystal: four facets
    Point top{cx, cy - r * 1.45}, bottom{cx, cy + r * 1.45}, left{cx - r, cy}, right{cx + r, cy},
        mid{cx + r * 0.15, cy - r * 0.1};
    c.fillPolygon({top, right, bottom, left}, edge);
    // Pulls a point toward the centre by factor k. The facets use these shrunken corners, which
    // leaves the edge colour showing as a rim: with r = 100 the right corner moves from cx + 100
    // to cx + 88.
    auto inset = [&](Point p, double k) { return Point{cx + (p.first - cx) * k, cy + (p.second - cy) * k}; };
    Point t = inset(top, 0.9), b = inset(bottom, 0.9), l = inset(left, 0.88), rr = inset(right, 0.88);
    // The four facets share mid, which lies a little right of and above the centre, so they differ
    // in size and the crystal looks turned. They go from light at the upper left to dark at the
    // lower right.
    c.fillPolygon({t, mid, l}, rgb(150, 240, 255));
    c.fillPolygon({t, rr, mid}, rgb(80, 190, 230));
    c.fillPolygon({l, mid, b}, rgb(60, 160, 210));
    c.fillPolygon({mid, rr, b}, rgb(30, 110, 170));
    c.line(static_cast<int>(t.first), static_cast<int>(t.second), static_cast<int>(mid.first),
           static_cast<int>(mid.second), rgb(230, 255, 255));
    c.fillEllipse(cx - r * 0.35, cy - r * 0.45, r * 0.12, r * 0.3, rgb(240, 255, 255, 200));
    if (cracked) {
        // a zigzag crack from top to lower right, lit from inside
        std::vector<Point> crack = {{cx - r * 0.1, cy - r * 1.3}, {cx + r * 0.15, cy - r * 0.7},
                                    {cx - r * 0.2, cy - r * 0.2}, {cx + r * 0.25, cy + r * 0.3},
                                    {cx + r * 0.05, cy + r * 0.8}, {cx + r * 0.3, cy + r * 1.2}};
        for (size_t i = 0; i + 1 < crack.size(); ++i) {
            int x0 = static_cast<int>(crack[i].first), y0 = static_cast<int>(crack[i].second);
            int x1 = static_cast<int>(crack[i + 1].first), y1 = static_cast<int>(crack[i + 1].second);
            // The pale line sits one pixel to the right and is drawn before the dark one, so it
            // survives as a lit rim along the crack.
            c.line(x0 + 1, y0, x1 + 1, y1, rgb(255, 250, 210));
            c.line(x0, y0, x1, y1, rgb(10, 10, 30));
        }
        c.line(static_cast<int>(cx - r * 0.2), static_cast<int>(cy - r * 0.2), static_cast<int>(cx - r * 0.7),
               static_cast<int>(cy + r * 0.1), rgb(10, 10, 30));
        // shards drifting away
        const double shards[4][3] = {{1.6, 0.9, 0.18}, {1.9, -0.4, 0.12}, {-1.7, 1.2, 0.14}, {1.3, 1.7, 0.1}};
        for (const auto& s : shards) {
            // A shard row holds x offset, y offset and size, in units of r. The extra pixel keeps
            // shards visible on a small crystal: r = 20 and size 0.18 give a half width of 4.6.
            double sx = cx + r * s[0], sy = cy + r * s[1], sr = r * s[2] + 1;
            c.fillPolygon({{sx, sy - sr * 1.6}, {sx + sr, sy}, {sx, sy + sr * 1.6}, {sx - sr, sy}}, rgb(150, 240, 255));
            c.set(static_cast<int>(sx), static_cast<int>(sy - sr), rgb(255, 255, 255));
        }
    }
}

void brassTower(Canvas& c, int x, int baseY, int w, int h, Dice& d, double light, int style) {
    Color body = shade(rgb(190, 140, 60), light), lit = shade(rgb(240, 196, 104), light),
          dark = shade(rgb(110, 70, 30), light), ink = rgb(30, 18, 12);
    int top = baseY - h;
    c.fillRect(x - 1, top, w + 2, h, ink);
    c.fillRect(x, top, w, h, body);
    // The lit and dark side strips take a quarter of the width each; max keeps them one pixel wide
    // when w is below 4 and the division gives 0.
    c.fillRect(x, top, std::max(1, w / 4), h, lit);
    c.fillRect(x + w - std::max(1, w / 4), top, std::max(1, w / 4), h, dark);
    // bands and windows
    for (int y = top + 6; y < baseY - 4; y += 10) {
        c.hline(x, x + w - 1, y, dark);
        // Windows are 2 wide and 4 apart, and the test keeps them off the last columns: w = 12
        // allows x + 2 and x + 6 but not x + 10.
        for (int wx = x + 2; wx + 2 < x + w - 1; wx += 4) {
            // A lit window uses two draws and a dark one a single draw, so a change of w or h also
            // shifts the random results of whatever is painted next with the same Dice.
            if (d.chance(0.55)) {
                Color win = d.chance(0.7) ? rgb(255, 214, 120) : rgb(255, 160, 80);
                // Windows fade less than the walls: light 0.2 still gives them 0.7, and from 0.8
                // upward they are at full strength.
                c.fillRect(wx, y + 3, 2, 3, shade(win, std::min(1.0, 0.6 + light * 0.5)));
            } else c.fillRect(wx, y + 3, 2, 3, shade(dark, 0.7));
        }
    }
    // roof
    int cx = x + w / 2;
    if (style == 0) {
        // The ink triangle is a pixel wider on both sides and two higher than the coloured one
        // painted over it, which leaves an outline.
        c.fillPolygon({{static_cast<double>(x - 2), static_cast<double>(top)},
                       {static_cast<double>(x + w + 2), static_cast<double>(top)},
                       {static_cast<double>(cx) + 0.5, static_cast<double>(top - w * 1.6)}},
                      ink);
        c.fillPolygon({{static_cast<double>(x - 1), static_cast<double>(top)},
                       {static_cast<double>(x + w + 1), static_cast<double>(top)},
                       {static_cast<double>(cx) + 0.5, static_cast<double>(top - w * 1.6 + 2)}},
                      shade(rgb(70, 120, 110), light));
        c.vline(cx, static_cast<int>(top - w * 1.6 - 5), static_cast<int>(top - w * 1.6), body);
    } else if (style == 1) {
        // The dome is a whole ellipse centred on the top edge, so its lower half covers the upper
        // part of the body.
        c.fillEllipse(cx + 0.5, top, w * 0.6 + 1, w * 0.6 + 1, ink);
        c.fillEllipse(cx + 0.5, top, w * 0.6, w * 0.6, lit);
        c.fillEllipse(cx + 2.5, top + 1, w * 0.45, w * 0.45, body);
        c.vline(cx, static_cast<int>(top - w * 0.6 - 6), static_cast<int>(top - w * 0.6), dark);
        c.fillCircle(cx + 0.5, top - w * 0.6 - 7, 1.5, lit);
    } else {
        // clock top with a gear
        c.fillRect(x - 2, top - 4, w + 4, 4, ink);
        c.fillRect(x - 1, top - 3, w + 2, 2, lit);
        // The lower limits keep the dial readable on narrow towers: w = 8 would give radii 2.4 and
        // 1.4, but 3 and 2 are used.
        c.fillCircle(cx + 0.5, top + 8, std::max(3.0, w * 0.3), ink);
        c.fillCircle(cx + 0.5, top + 8, std::max(2.0, w * 0.3 - 1), rgb(250, 240, 200));
        c.line(cx, top + 8, cx, top + 5, ink);
        c.line(cx, top + 8, cx + 2, top + 9, ink);
    }
}

void willow(Canvas& c, int x, int baseY, double s, Color leaf, Dice& d) {
    Color trunk = rgb(70, 50, 36), trunkDark = rgb(44, 30, 22);
    int h = static_cast<int>(40 * s);
    for (int y = 0; y < h; ++y) {
        double bend = std::sin(y * 0.08) * 2 * s;
        // The trunk narrows with height but never below 2 pixels: at s = 1 it is 5 wide at the
        // foot, 3 halfway up and 2 at the top.
        int tw = std::max(2, static_cast<int>((5 - y * 3.0 / h) * s));
        c.fillRect(static_cast<int>(x + bend) - tw / 2, baseY - y, tw, 1, trunk);
        c.set(static_cast<int>(x + bend) + tw / 2 - 1, baseY - y, trunkDark);
    }
    // This is the trunk's bend formula taken at y = h, so the crown sits where the trunk ends.
    // Change both together.
    double cx = x + std::sin(h * 0.08) * 2 * s, cy = baseY - h;
    Color dark = shade(leaf, 0.6), light = shade(leaf, 1.3);
    c.fillEllipse(cx, cy, 18 * s, 10 * s, dark);
    c.fillEllipse(cx - 2 * s, cy - 2 * s, 15 * s, 8 * s, leaf);
    // hanging strands
    for (int i = 0; i < static_cast<int>(40 * s); ++i) {
        double sx = cx + d.real(-19, 19) * s;
        double sy = cy + d.real(-4, 6) * s;
        int len = static_cast<int>(d.real(14, 34) * s);
        // The second chance is taken only when the first fails, so strands are about 30% light,
        // 35% leaf and 35% dark.
        Color col = d.chance(0.3) ? light : d.chance(0.5) ? leaf : dark;
        for (int k = 0; k < len; ++k) {
            // Using sx as the phase gives strands at different places different waves, so they
            // don't swing in step.
            double sway = std::sin(k * 0.15 + sx) * 0.8;
            c.blend(static_cast<int>(sx + sway), static_cast<int>(sy + k), col);
        }
    }
    for (int i = 0; i < static_cast<int>(14 * s); ++i)
        c.blend(static_cast<int>(cx + d.real(-12, 12) * s), static_cast<int>(cy + d.real(-7, 2) * s), light);
}

void cottage(Canvas& c, int x, int baseY, int w, int h, Color wall, Color roof, Dice& d, bool lit) {
    Color ink = rgb(34, 22, 18);
    int top = baseY - h;
    c.fillRect(x - 1, top, w + 2, h, ink);
    c.fillRect(x, top + 1, w, h - 1, wall);
    c.fillRect(x + w - 3, top + 1, 3, h - 1, shade(wall, 0.8));
    // timber beams
    c.hline(x, x + w - 1, top + h / 2, shade(wall, 0.55));
    double peak = top - w * 0.45;
    c.fillPolygon({{x - 4.0, top + 1.0}, {x + w + 4.0, top + 1.0}, {x + w / 2.0, peak - 1}}, ink);
    c.fillPolygon({{x - 3.0, top + 0.0}, {x + w + 3.0, top + 0.0}, {x + w / 2.0, peak}}, roof);
    // Covers the right half of the roof with a darker tone, matching the shaded strip on the right
    // of the wall.
    c.fillPolygon({{x + w / 2.0, peak}, {x + w + 3.0, top + 0.0}, {x + w / 2.0, top + 0.0}}, shade(roof, 0.8));
    // door and windows
    int dx = x + w / 2 - 2;
    c.fillRect(dx, baseY - 7, 5, 7, rgb(80, 50, 30));
    c.set(dx + 3, baseY - 4, rgb(230, 190, 90));
    Color win = lit ? rgb(255, 210, 110) : rgb(60, 80, 110);
    c.fillRect(x + 2, top + 3, 3, 3, win);
    // At w = 16 this window would share column x + 10 with the door; from 17 on it starts to the
    // right of it.
    if (w > 16) c.fillRect(x + w - 6, top + 3, 3, 3, win);
    if (d.chance(0.5)) {
        // chimney
        c.fillRect(x + w - 6, static_cast<int>(peak + (top - peak) * 0.4) - 4, 3, 5, shade(wall, 0.6));
    }
}

void ridge(Canvas& c, int baseY, double amp, double wl, Color col, unsigned seed, int toY) {
    if (toY < 0) toY = c.height();
    for (int x = 0; x < c.width(); ++x) {
        // The finer noise has its own seed and about a third of the wavelength, which roughens the
        // broad hills. The weights add up to 1, so amp keeps its meaning as the height scale.
        double n = noise1(x / wl, seed) * 0.7 + noise1(x / (wl * 0.37), seed + 7) * 0.3;
        int top = static_cast<int>(baseY - n * amp);
        for (int y = top; y < toY; ++y) c.blend(x, y, col);
    }
}

void reflect(Canvas& c, int waterTop, int waterBottom, Color tint, double amount, Dice& d) {
    Canvas copy = c;
    for (int y = waterTop; y < waterBottom; ++y) {
        // Mirrors about the waterline: with waterTop = 100, row 100 reads row 99 and row 110 reads
        // row 89. Water deeper than the scenery above it repeats row 0, through the max below.
        int src = waterTop - (y - waterTop) - 1;
        // The swing widens by 0.05 per row and is cut to whole pixels, so the reflection is nearly
        // still at the shore and ripples further down.
        double wave = std::sin(y * 0.9) * (1 + (y - waterTop) * 0.05);
        for (int x = 0; x < c.width(); ++x) {
            Color s = copy.get(std::clamp(x + static_cast<int>(wave), 0, c.width() - 1), std::max(0, src));
            Color m = mix(s, tint, amount + (y - waterTop) * 0.004);
            m.a = 255;
            c.set(x, y, m);
        }
        if (d.chance(0.5)) {
            // The margin of 20 leaves room for the longest glint, 14 pixels, so the canvas must be
            // at least that wide.
            int x = d.range(0, c.width() - 20);
            c.hline(x, x + d.range(3, 14), y, withAlpha(rgb(255, 255, 255), 50));
        }
    }
}

void conifer(Canvas& c, int x, int baseY, int h, Color col) {
    c.fillRect(x - 1, baseY - h / 5, 3, h / 5, rgb(50, 34, 24));
    for (int i = 0; i < 3; ++i) {
        // Tiers run from the tip down, each wider and overlapping the one before. With h = 100
        // they span 100 to 39, 78 to 27 and 56 to 15 pixels above the base, so the last one hides
        // the top of the 20-pixel trunk.
        double top = baseY - h + i * h * 0.22, bot = baseY - h * 0.15 - (2 - i) * h * 0.12;
        double half = h * (0.18 + i * 0.07);
        c.fillPolygon({{x + 0.5, top}, {x + half + 0.5, bot}, {x - half + 0.5, bot}}, col);
        c.fillPolygon({{x + 0.5, top}, {x + 0.5, bot}, {x - half + 0.5, bot}}, shade(col, 1.15));
    }
}

void roundTree(Canvas& c, int x, int baseY, int h, Color leaf, Color trunk, Dice& d) {
    c.fillRect(x - 2, baseY - h / 2, 4, h / 2, trunk);
    c.fillRect(x + 1, baseY - h / 2, 1, h / 2, shade(trunk, 0.7));
    double r = h * 0.38;
    c.fillCircle(x, baseY - h + r, r, shade(leaf, 0.7));
    c.fillCircle(x - r * 0.2, baseY - h + r * 0.9, r * 0.8, leaf);
    // One fleck per pixel of height keeps the density similar across sizes. The ranges lean left
    // and up, toward the light: h = 50 gives -13 to 9 across and -15 to 5 down.
    for (int i = 0; i < h; ++i)
        c.blend(x + d.range(-static_cast<int>(r * 0.7), static_cast<int>(r * 0.5)),
                baseY - h + static_cast<int>(r) + d.range(-static_cast<int>(r * 0.8), static_cast<int>(r * 0.3)),
                shade(leaf, 1.3));
}

void pillar(Canvas& c, int x, int topY, int baseY, int w, Color stone) {
    Color ink = rgb(40, 36, 50);
    c.fillRect(x - 2, topY - 1, w + 4, baseY - topY + 2, ink);
    // The shaft gets what remains after 4 rows each for the cap and the foot, so the pillar must
    // be taller than 8.
    c.fillRect(x, topY + 4, w, baseY - topY - 8, stone);
    for (int k = 2; k < w; k += 3) c.vline(x + k, topY + 5, baseY - 6, shade(stone, 0.85));
    c.fillRect(x, topY + 4, 2, baseY - topY - 8, shade(stone, 1.15));
    c.fillRect(x - 1, topY, w + 2, 4, shade(stone, 1.1));
    c.fillRect(x - 1, baseY - 4, w + 2, 4, shade(stone, 0.9));
}

void shelfWithBottles(Canvas& c, int x, int y, int w, Dice& d) {
    c.fillRect(x, y, w, 3, rgb(90, 56, 32));
    c.hline(x, x + w - 1, y, rgb(140, 96, 56));
    int bx = x + 2;
    // Stopping 6 short of the end leaves room for the widest bottle: one starting at x + w - 7 has
    // its outline end exactly on the shelf's last column.
    while (bx < x + w - 6) {
        int bw = d.range(3, 6), bh = d.range(5, 11);
        Color glass;
        switch (d.range(0, 4)) {
        case 0: glass = rgb(80, 200, 120); break;
        case 1: glass = rgb(210, 80, 90); break;
        case 2: glass = rgb(90, 140, 230); break;
        case 3: glass = rgb(230, 190, 70); break;
        default: glass = rgb(170, 90, 210); break;
        }
        c.fillRect(bx - 1, y - bh - 1, bw + 2, bh + 1, rgb(30, 20, 20));
        c.fillRect(bx, y - bh, bw, bh, glass);
        c.fillRect(bx, y - bh, bw, bh / 3, shade(glass, 0.7));
        c.vline(bx, y - bh + 1, y - 2, shade(glass, 1.4));
        c.fillRect(bx + bw / 2 - 1, y - bh - 3, 2, 3, rgb(150, 110, 70));
        // The gap of at least 2 keeps the one-pixel outlines of neighbouring bottles from
        // overlapping.
        bx += bw + d.range(2, 4);
    }
}

void lamp(Canvas& c, int x, int y, Color g) {
    c.glow(x, y, 28, withAlpha(g, 140), 0.8);
    c.vline(x, y - 10, y - 4, rgb(40, 30, 20));
    c.fillRect(x - 3, y - 4, 7, 8, rgb(40, 30, 20));
    c.fillRect(x - 2, y - 3, 5, 6, g);
    c.set(x, y, rgb(255, 255, 230));
}

void woodWall(Canvas& c, int x, int y, int w, int h, Color wood) {
    c.fillRect(x, y, w, h, wood);
    for (int px = x; px < x + w; px += 12) {
        c.vline(px, y, y + h - 1, shade(wood, 0.7));
        c.vline(px + 1, y, y + h - 1, shade(wood, 1.1));
        // The px term shifts the marks from plank to plank so they don't line up: with h = 100,
        // the plank at 12 starts at row 84 and the one at 24 at row 68.
        for (int k = 0; k < h; k += 17) c.set(px + 6, y + (k + px * 7) % std::max(1, h), shade(wood, 0.8));
    }
}

void floorBoards(Canvas& c, int y, Color wood) {
    for (int yy = y; yy < c.height(); ++yy) {
        double t = static_cast<double>(yy - y) / std::max(1, c.height() - y);
        Color row = shade(wood, 0.75 + t * 0.35);
        c.hline(0, c.width() - 1, yy, row);
    }
    // boards converge toward the middle for a little depth
    for (int i = -12; i <= 12; ++i) {
        // Seams are 10 pixels apart at the wall and 34 at the bottom edge: on a 320-wide canvas, i
        // = 5 runs from 210 to 330, past the right border.
        double x0 = c.width() / 2.0 + i * 10, x1 = c.width() / 2.0 + i * 34;
        c.line(static_cast<int>(x0), y, static_cast<int>(x1), c.height() - 1, shade(wood, 0.6));
    }
}

}  // namespace bw::paint
