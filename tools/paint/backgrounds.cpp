// The fifteen-entry background table's thirteen pictures and the title.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "painters.h"
#include "scenery.h"

namespace bw::paint {

namespace {

// Draws the scenes of a game on a 320 by 240 canvas and writes them as JPEG files at twice that
// size. paintBackground looks a name up in kBackgrounds, hands a black canvas to the painter found
// there and passes the result to save; paintTitle reuses the dusk city, lays lettering over it and
// saves its own file. The painters work from back to front, because later strokes cover earlier
// ones, so the order of calls is the depth of the scene. Their Dice start from fixed seeds, which
// makes a picture depend on the order and number of draws: an added or moved draw shifts what
// comes after it from the same Dice.
constexpr int W = 320, H = 240;

// The drawing is done in small pixels and doubled here, so 320 by 240 becomes 640 by 480 at JPEG
// quality 92. The title does not come through here, as it adds text after the doubling.
void save(const Canvas& c, const std::string& path) { c.scaled(2).saveJpeg(path, 92); }

// ---- the city at dusk (also the title) -----------------------------------------
// The title shows the great monad cracked, as the adventure finds it; the
// background (the city before the crack and after the ending) shows it whole.
void cityAtDusk(Canvas& c, Dice& d, bool forTitle) {
    // The sky ends at row 150, which is also the foot of the far towers below.
    c.gradient(0, 0, W, 150,
               {rgb(22, 18, 60), rgb(64, 36, 96), rgb(168, 70, 96), rgb(246, 140, 84), rgb(255, 206, 120)});
    stars(c, d, 90, 60, 0.9);
    greatMonad(c, forTitle ? 244 : 132, forTitle ? 86 : 46, forTitle ? 17 : 14, forTitle);
    // far towers, violet silhouettes
    Dice far(7);
    // The far skyline draws from its own Dice, so it takes nothing from d, and the title and the
    // background use the same seed for it. Starting at -4 lets the first tower be cut by the left
    // edge.
    for (int x = -4; x < W; x += far.range(10, 18)) {
        int h = far.range(30, 70), w = far.range(6, 11);
        c.fillRect(x, 150 - h, w, h, rgb(92, 50, 100));
        // The spire overhangs the body by one pixel on both sides, and its height follows the
        // width: a tower 10 wide gets a tip 14 above its roof.
        if (far.chance(0.5))
            c.fillPolygon({{x - 1.0, 150.0 - h}, {x + w + 1.0, 150.0 - h}, {x + w / 2.0, 150.0 - h - w * 1.4}},
                          rgb(92, 50, 100));
        // Up to three lit windows per tower, with a 0.6 chance for each. The offsets run from 1 to
        // w - 2 and from 5 to h - 4, which keeps the lights off the edges of the silhouette.
        for (int k = 0; k < 3; ++k)
            if (far.chance(0.6)) c.set(x + far.range(1, w - 2), 150 - far.range(5, h - 4), rgb(255, 190, 120));
    }
    ridge(c, 152, 6, 30, rgb(70, 40, 80), 3, 160);
    // brass towers in front
    const int towers[][5] = {{14, 158, 18, 92, 0},  {46, 160, 14, 64, 1},  {196, 160, 16, 72, 2},
                             {222, 158, 22, 104, 0}, {258, 160, 14, 58, 1}, {288, 158, 20, 86, 0}};
    // The five columns go to brassTower in this order: x, base row, width, height and, after the
    // dice and the 0.85, the last argument.
    for (const auto& t : towers) {
        // In the title the monad sits at x 244, so the towers at 196, 222 and 258 are left out and
        // those at 14, 46 and 288 stay.
        if (forTitle && t[0] > 180 && t[0] < 270) continue;  // keep the monad clear
        brassTower(c, t[0], t[1], t[2], t[3], d, 0.85, t[4]);
    }
    // The title gets a lower tower at 196, 56 high instead of 72, and a second one at 284 that
    // largely overlaps the one at 288.
    if (forTitle) {
        brassTower(c, 196, 160, 14, 56, d, 0.85, 2);
        brassTower(c, 284, 158, 18, 96, d, 0.85, 0);
    }
    // quay, canal and willows
    c.fillRect(0, 158, W, 6, rgb(120, 84, 60));
    c.hline(0, W - 1, 158, rgb(200, 150, 100));
    // Upright joints 8 pixels apart turn the plain strip of the quay into blocks; they start at
    // 159 to leave the lit edge on row 158 unbroken.
    for (int x = 0; x < W; x += 8) c.vline(x, 159, 163, rgb(80, 54, 40));
    willow(c, 92, 162, 1.1, rgb(70, 120, 70), d);
    willow(c, 160, 162, 0.8, rgb(64, 112, 66), d);
    if (!forTitle) willow(c, 300, 162, 1.0, rgb(70, 120, 70), d);
    // The water is filled from row 164 after the willows, so whatever of them hangs below the quay
    // is covered.
    c.fillRect(0, 164, W, H - 164, rgb(40, 30, 70));
    // This has to follow the city, the quay and the willows, which fill the rows above 164. The
    // lamps come later and are not yet on the canvas when it runs.
    reflect(c, 164, H, rgb(40, 40, 100), forTitle ? 0.45 : 0.3, d);
    // lanterns along the quay
    for (int x = 20; x < W; x += 62) lamp(c, x, 150, rgb(255, 200, 110));
}

// Seed 11 here and seed 1 in paintTitle give the two versions of the city different stars and
// details.
void konigreich(Canvas& c) {
    Dice d(11);
    cityAtDusk(c, d, false);
}

// ---- the laboratory -----------------------------------------------------------------
// The round window of the laboratory, centre (cx, cy), radius r: the city's
// towers against the night, the great monad split by its crack, and the
// shards streaking off to the north-west (the forest) and the south-east
// (the dunes).
void labWindow(Canvas& c, int cx, int cy, int r) {
    // The view is painted on a square canvas of its own in local coordinates, with the centre at
    // (r, r), and is cut to a circle when copied. Shapes may therefore run over the rim without
    // touching the laboratory wall.
    const int size = 2 * r;
    Canvas sky(size, size);
    sky.gradient(0, 0, size, size, {rgb(10, 12, 44), rgb(30, 26, 84), rgb(64, 44, 110)});
    Dice sd(5);
    stars(sky, sd, 70, size - 1);
    // the towers of the city on the horizon
    Dice td(13);
    // The towers stand on the bottom edge of the square. Near its left and right sides the circle
    // ends well above that edge, so towers there are mostly cut away.
    for (int x = 2; x < size; x += td.range(7, 12)) {
        int h = td.range(10, 26), w = td.range(4, 7);
        sky.fillRect(x, size - h, w, h, rgb(30, 22, 40));
        sky.fillPolygon({{x - 0.5, size - h + 0.0}, {x + w + 0.5, size - h + 0.0}, {x + w / 2.0, size - h - w * 1.2}},
                        rgb(30, 22, 40));
        if (td.chance(0.7)) sky.set(x + w / 2, size - h + 4, rgb(255, 200, 110));
    }
    // the falling shards: a glowing head and a widening, fading tail
    auto streak = [&](double x0, double y0, double x1, double y1) {
        // The streak is a row of 41 blended points from start to head, with t running from 0 to 1.
        const int n = 40;
        for (int k = 0; k <= n; ++k) {
            double t = static_cast<double>(k) / n;
            double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
            // Alpha grows with the square of t: 30 at the start, 77 halfway and 220 at the head,
            // so most of the brightening happens near the end.
            int a = static_cast<int>(30 + 190 * t * t);
            sky.blend(static_cast<int>(x), static_cast<int>(y), rgb(200, 245, 255, a));
            // Past t = 0.35 a fainter pixel is added above and below, which widens the tail from
            // one pixel to three.
            if (t > 0.35) {
                sky.blend(static_cast<int>(x), static_cast<int>(y) - 1, rgb(110, 200, 255, a / 2));
                sky.blend(static_cast<int>(x), static_cast<int>(y) + 1, rgb(110, 200, 255, a / 2));
            }
        }
        sky.glow(x1, y1, 7, rgb(180, 250, 255, 230), 1.0);
        sky.fillPolygon({{x1, y1 - 3}, {x1 + 2, y1}, {x1, y1 + 3}, {x1 - 2, y1}}, rgb(240, 255, 255));
    };
    // The monad sits above the middle of the window. With r = 52 its centre is (52, 32.24) and its
    // radius argument is 15.6.
    const double mx = r * 1.0, my = r * 0.62;
    // The streaks start close to the monad's centre and are drawn before it, so the crystal goes
    // over their beginnings. With r = 52 this one runs from about (46, 34) to (11, 49).
    streak(mx - 6, my + 2, r * 0.22, r * 0.95);
    streak(mx - 4, my + 8, r * 0.55, r * 1.4);
    streak(mx + 6, my + 6, r * 1.7, r * 1.05);
    streak(mx + 4, my + 10, r * 1.35, r * 1.5);
    greatMonad(sky, mx, my, r * 0.3, true);
    // Copies the disc to the wall. The 0.5 measures from the middle of a pixel, and (cx - r, cy -
    // r) is where the square's corner lands: (108, 10) for the laboratory. The limit r - 1 leaves
    // the ragged edge to be covered by the frame.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5 - r, y + 0.5 - r) < r - 1) c.set(cx - r + x, cy - r + y, sky.get(x, y));
    // the brass frame and its cross bars
    c.circle(cx, cy, r + 2, rgb(30, 20, 14));
    c.circle(cx, cy, r + 1, rgb(212, 164, 70));
    c.circle(cx, cy, r, rgb(250, 222, 140));
    c.circle(cx, cy, r - 1, rgb(128, 86, 30));
    // The bars have to come after the copy, which would otherwise overwrite them.
    c.vline(cx, cy - r, cy + r, rgb(128, 86, 30));
    c.hline(cx - r, cx + r, cy + r / 3, rgb(128, 86, 30));
}

void laboratory(Canvas& c) {
    Dice d(21);
    // stone wall
    c.fill(rgb(52, 44, 52));
    // Odd courses start at -8, half a stone to the left, so the upright joints of neighbouring
    // courses do not line up.
    for (int y = 0; y < 180; y += 8)
        for (int x = (y / 8) % 2 ? -8 : 0; x < W; x += 16) {
            Color b = shade(rgb(76, 64, 72), d.real(0.85, 1.1));
            c.fillRect(x + 1, y + 1, 15, 7, b);
            c.hline(x + 1, x + 15, y + 1, shade(b, 1.15));
        }
    // a large round window: the night the great monad cracked, over the
    // city's towers, its shards falling away as shooting stars
    labWindow(c, 160, 62, 52);
    // shelves with bottles
    for (int y = 40; y < 150; y += 26) {
        shelfWithBottles(c, 10, y, 86, d);
        shelfWithBottles(c, 224, y, 86, d);
    }
    // furnace on the right with its glow
    c.fillRect(246, 120, 60, 62, rgb(40, 30, 30));
    c.fillRect(248, 122, 56, 58, rgb(100, 70, 60));
    c.fillRect(262, 142, 28, 26, rgb(30, 16, 10));
    // The glow goes on after the dark opening and before the flames, so it lights the masonry
    // around without washing out the fire.
    c.glow(276, 158, 50, rgb(255, 140, 50, 200), 0.9);
    c.fillEllipse(276, 162, 10, 5, rgb(255, 200, 80));
    c.fillEllipse(276, 164, 6, 3, rgb(255, 250, 200));
    // floor
    floorBoards(c, 180, rgb(110, 74, 50));
    // table with an alembic
    c.fillRect(96, 160, 128, 8, rgb(70, 44, 28));
    c.hline(96, 223, 160, rgb(150, 100, 60));
    c.fillRect(102, 168, 6, 40, rgb(60, 38, 24));
    c.fillRect(212, 168, 6, 40, rgb(60, 38, 24));
    // The flask's lower edge is at 146 + 13 = 159, just above the table top at 160.
    c.fillCircle(140, 146, 13, rgb(30, 40, 40));
    c.fillCircle(140, 146, 12, rgb(120, 220, 160, 200));
    c.fillRect(137, 126, 6, 10, rgb(170, 220, 210, 200));
    c.fillEllipse(136, 142, 3, 4, rgb(230, 255, 240));
    // The tube leaves the flask, slopes up to (176, 120) and drops to (184, 140), the rim of the
    // receiving vessel.
    c.line(142, 128, 176, 120, rgb(200, 230, 220));
    c.line(176, 120, 184, 140, rgb(200, 230, 220));
    c.fillRect(178, 140, 14, 20, rgb(190, 130, 200, 210));
    c.fillRect(178, 140, 14, 4, rgb(240, 200, 250));
    c.glow(140, 146, 30, rgb(140, 255, 180, 120), 0.7);
    // a book pile and a brass gear on the wall
    c.fillRect(196, 150, 20, 4, rgb(160, 40, 40));
    c.fillRect(198, 146, 17, 4, rgb(40, 90, 150));
    c.fillRect(197, 142, 18, 4, rgb(200, 170, 80));
    // Eight teeth, 45 degrees apart, on a circle of radius 11. The disc of radius 10 drawn next
    // covers their inner halves, so just the outer ends stick out.
    for (int k = 0; k < 8; ++k) {
        double a = k * 3.14159 / 4;
        c.fillCircle(60 + std::cos(a) * 11, 22 + std::sin(a) * 11, 3, rgb(180, 132, 56));
    }
    c.fillCircle(60, 22, 10, rgb(180, 132, 56));
    // The hub has the colour of the mortar, which makes it look like a hole through the gear.
    c.fillCircle(60, 22, 4, rgb(52, 44, 52));
    lamp(c, 92, 20, rgb(255, 210, 120));
}

// ---- forest --------------------------------------------------------------------------
void forest(Canvas& c, bool deep) {
    // The two forests share nothing but this function: the flag picks both the seed and one of two
    // separate branches.
    Dice d(deep ? 41 : 31);
    if (!deep) {
        c.gradient(0, 0, W, 140, {rgb(140, 200, 230), rgb(190, 226, 200), rgb(220, 236, 190)});
        ridge(c, 120, 30, 40, rgb(100, 150, 130), 11, 150);
        ridge(c, 140, 26, 28, rgb(70, 124, 90), 12, 170);
        for (int x = -10; x < W; x += d.range(16, 26)) conifer(c, x, 160 + d.range(0, 8), d.range(40, 60), rgb(46, 96, 64));
        // The ground starts at row 160 and overpaints whatever the ridges and conifers left below
        // it, which gives them a common foot line.
        c.gradient(0, 160, W, 80, {rgb(96, 160, 70), rgb(70, 130, 54)});
        // a path
        c.fillPolygon({{140, 160}, {180, 160}, {250, 240}, {70, 240}}, rgb(180, 150, 100));
        // The same path again, inset and lighter, so that the first polygon remains as a darker
        // verge. Both widen towards the viewer.
        c.fillPolygon({{146, 160}, {174, 160}, {236, 240}, {84, 240}}, rgb(200, 172, 120));
        for (int x : {20, 60, 262, 300}) roundTree(c, x, 200 + d.range(0, 20), d.range(80, 110), rgb(70, 140, 60), rgb(90, 60, 40), d);
        // light through the leaves
        for (int k = 0; k < 4; ++k) {
            double x0 = 80 + k * 50;
            // A slanted shaft that widens from 16 pixels at the top to 26 at row 200; for k = 0 it
            // goes from x 80..96 to 120..146. It is drawn after the trees so that it falls across
            // them.
            c.fillPolygon({{x0, 0}, {x0 + 16, 0}, {x0 + 66, 200}, {x0 + 40, 200}}, rgb(255, 250, 200, 40));
        }
        for (int i = 0; i < 60; ++i) {
            int x = d.range(0, W - 1), y = d.range(170, 238);
            // The colour is drawn before the position is tested, so a rejected flower uses up the
            // same draws as an accepted one, and changing the test leaves the other flowers where
            // they are.
            Color f = d.chance(0.5) ? rgb(250, 240, 120) : rgb(240, 140, 180);
            // Keeps the blossoms off the path: x 71 to 249 matches its full width at the bottom of
            // the picture. A flower at (160, 200) is dropped, one at (60, 200) stays.
            if (x > 70 && x < 250 && y > 170) continue;
            c.set(x, y, f);
            c.set(x, y - 1, rgb(50, 110, 40));
        }
        for (int i = 0; i < 300; ++i) {
            int x = d.range(0, W - 1), y = d.range(160, 239);
            c.set(x, y, rgb(60, 120, 46));
        }
    } else {
        c.gradient(0, 0, W, H, {rgb(10, 30, 36), rgb(20, 56, 60), rgb(16, 40, 44), rgb(8, 20, 24)});
        // distant trunks in the mist
        for (int x = 0; x < W; x += d.range(14, 24)) c.fillRect(x, 0, d.range(4, 8), 190, rgb(30, 64, 66));
        // The outer stops have alpha 0, so the mist has no hard edge and is thickest around row
        // 124. Painted before the huge trunks, it lies behind them.
        c.gradient(0, 96, W, 56, {rgb(120, 180, 170, 0), rgb(120, 180, 170, 70), rgb(120, 180, 170, 0)});
        // huge trunks
        const int trunks[][2] = {{10, 40}, {92, 26}, {210, 34}, {282, 44}};
        for (const auto& t : trunks) {
            // A dark trunk first, then a lighter one two pixels narrower on both sides, which
            // leaves an outline. In the table the first number is the left edge and the second the
            // width.
            c.fillRect(t[0], 0, t[1], 210, rgb(30, 24, 20));
            c.fillRect(t[0] + 2, 0, t[1] - 4, 210, rgb(56, 44, 36));
            for (int y = 0; y < 210; y += d.range(6, 12)) c.hline(t[0] + 3, t[0] + t[1] - 4, y, rgb(40, 32, 26));
            // The lit strip comes after the bark lines and covers their left ends.
            c.fillRect(t[0] + 2, 0, 3, 210, rgb(80, 66, 50));
            // roots
            c.fillPolygon({{t[0] - 8.0, 214}, {t[0] + 4.0, 196}, {t[0] + t[1] - 4.0, 196}, {t[0] + t[1] + 10.0, 214}},
                          rgb(44, 34, 28));
        }
        // The ground is painted over the trunks and roots from row 206 on, so just the upper part
        // of the roots, rows 196 to 205, stays in sight.
        c.gradient(0, 206, W, 34, {rgb(24, 50, 40), rgb(14, 30, 24)});
        // A second band of mist, thickest around row 165, goes over the huge trunks and sets them
        // back from the mushrooms.
        c.gradient(0, 140, W, 50, {rgb(150, 210, 200, 0), rgb(150, 210, 200, 60), rgb(150, 210, 200, 0)});
        // glowing mushrooms and fireflies
        for (int i = 0; i < 14; ++i) {
            int x = d.range(4, W - 5), y = d.range(206, 232);
            // The glow is laid down first so that the stem and cap stay crisp on top of it.
            c.glow(x, y - 3, 10, rgb(90, 240, 220, 150), 0.7);
            c.fillRect(x, y - 3, 1, 3, rgb(200, 230, 210));
            c.fillEllipse(x + 0.5, y - 4, 3, 1.6, rgb(80, 230, 220));
        }
        for (int i = 0; i < 30; ++i) {
            int x = d.range(0, W - 1), y = d.range(30, 200);
            c.glow(x, y, 5, rgb(220, 255, 140, 160), 0.8);
            c.set(x, y, rgb(240, 255, 200));
        }
        // canopy at the top
        ridge(c, 26, 18, 20, rgb(14, 44, 38), 21, 0);
        // Dividing x by 9 makes neighbouring columns sample nearby noise, so the leaf edge rolls
        // instead of flickering. A noise value of 0.5 gives a column reaching down to row 24.
        for (int x = 0; x < W; ++x) {
            int h = static_cast<int>(14 + noise1(x / 9.0, 22) * 20);
            c.vline(x, 0, h, rgb(14, 44, 38));
        }
    }
}

// ---- dunes -------------------------------------------------------------------------------
void dune(Canvas& c) {
    Dice d(51);
    c.gradient(0, 0, W, 150, {rgb(60, 110, 190), rgb(120, 170, 220), rgb(240, 220, 170), rgb(255, 236, 190)});
    c.glow(240, 70, 60, rgb(255, 250, 220, 220), 1.0);
    c.fillCircle(240, 70, 14, rgb(255, 252, 230));
    const Color sand[] = {rgb(226, 178, 110), rgb(210, 156, 90), rgb(236, 190, 120), rgb(196, 140, 80)};
    int base[] = {140, 160, 185, 212};
    // Four dunes from far to near. They are filled down to the bottom of the canvas, so the nearer
    // one hides the foot of the one behind.
    for (int layer = 0; layer < 4; ++layer) {
        // A seed per layer, 60 to 63, keeps the crests from repeating one another.
        unsigned seed = 60 + layer;
        for (int x = 0; x < W; ++x) {
            // Nearer layers use a shorter noise scale, 70, 62, 54 and 46 pixels, and a larger
            // height, 26 to 44, so they look steeper. In the farthest layer a noise value of 0.5
            // puts the crest at row 127.
            double n = noise1(x / (70.0 - layer * 8), seed);
            int top = static_cast<int>(base[layer] - n * (26 + layer * 6));
            // The difference to the next column tells which way the sand faces: positive means it
            // climbs to the right, away from the sun at x 240 on the layers' left flanks.
            double slope = noise1((x + 1) / (70.0 - layer * 8), seed) - n;
            // Turns the slope into a share of shadow. Level ground gives 0.5, a slope of 0.005
            // gives 0.8, and from about 0.0083 either way the value is clamped to full shadow or
            // full light.
            double f = std::clamp(0.5 + slope * 60.0, 0.0, 1.0);
            for (int y = top; y < H; ++y) {
                // the lee side of a dune is in shadow; soften the edge with dither
                double depth = std::min(1.0, (y - top) / 30.0);
                // The shadow is weaker at the crest, 0.6 of f, and reaches its full share 30 rows
                // further down.
                double k = f * (0.6 + 0.4 * depth);
                // The Bayer threshold turns k into a pattern of two flat colours: the larger k,
                // the more pixels take the shaded one.
                c.set(x, y, k > bayer(x, y) ? shade(sand[layer], 0.82) : sand[layer]);
            }
            // The crest highlight must follow the column fill, which starts on the same row.
            c.set(x, top, shade(sand[layer], 1.15));
        }
    }
    // a half-buried brass ruin and rocks
    c.fillPolygon({{58, 200}, {66, 150}, {78, 152}, {74, 204}}, rgb(40, 28, 20));
    c.fillPolygon({{60, 200}, {67, 152}, {76, 154}, {72, 202}}, rgb(170, 124, 60));
    c.fillRect(66, 158, 2, 40, rgb(220, 176, 100));
    c.fillEllipse(250, 226, 16, 6, rgb(120, 90, 70));
    c.fillEllipse(246, 224, 10, 4, rgb(160, 124, 96));
    // ripples
    for (int i = 0; i < 70; ++i) {
        // Stopping at W - 8 = 312 leaves room for the longest ripple of 7, which ends at 319, the
        // last column.
        int x = d.range(0, W - 8), y = d.range(170, 238);
        c.hline(x, x + d.range(3, 7), y, withAlpha(rgb(150, 100, 60), 120));
    }
    // heat shimmer and birds
    for (int y = 128; y < 136; y += 3) c.hline(0, W - 1, y, rgb(255, 255, 255, 30));
    for (int b = 0; b < 3; ++b) {
        int x = 120 + b * 14, y = 40 + b * 6;
        c.line(x - 3, y - 2, x, y, rgb(60, 50, 60));
        c.line(x, y, x + 3, y - 2, rgb(60, 50, 60));
    }
}

// ---- village of willows -------------------------------------------------------------------
void village(Canvas& c) {
    Dice d(61);
    c.gradient(0, 0, W, 140, {rgb(110, 170, 230), rgb(170, 210, 235), rgb(250, 226, 190)});
    for (int i = 0; i < 5; ++i) {
        double x = d.range(0, W), y = d.range(14, 60);
        // Five ellipses 8 pixels apart with a half-width of 10 overlap into one cloud; the odd
        // ones sit 2 pixels lower to roughen its outline.
        for (int k = 0; k < 5; ++k) c.fillEllipse(x + k * 8, y + (k % 2) * 2, 10, 5, rgb(255, 255, 255, 200));
    }
    ridge(c, 120, 20, 50, rgb(130, 170, 140), 71, 150);
    ridge(c, 136, 14, 30, rgb(100, 150, 96), 72, 150);
    // brass towers of the city far away
    {
        Dice td(8);
        // The distant towers take their draws from td, so changing them does not disturb the
        // cottages and willows that use d. Their heights alternate between 26 and 38.
        for (int i = 0; i < 4; ++i) brassTower(c, 236 + i * 14, 136, 6, 26 + (i % 2) * 12, td, 0.75, i % 2 ? 1 : 0);
    }
    c.fillRect(0, 136, W, 34, rgb(110, 166, 80));
    cottage(c, 24, 158, 26, 20, rgb(236, 220, 190), rgb(170, 70, 50), d, false);
    cottage(c, 84, 156, 30, 22, rgb(226, 208, 170), rgb(60, 110, 150), d, false);
    cottage(c, 200, 157, 24, 18, rgb(240, 226, 200), rgb(150, 90, 50), d, false);
    cottage(c, 250, 158, 32, 24, rgb(220, 200, 170), rgb(170, 70, 50), d, false);
    // fence
    for (int x = 0; x < W; x += 6) c.vline(x, 162, 168, rgb(130, 90, 60));
    c.hline(0, W - 1, 164, rgb(150, 110, 70));
    c.fillRect(0, 168, W, 6, rgb(150, 120, 90));
    c.hline(0, W - 1, 168, rgb(200, 170, 130));
    willow(c, 60, 170, 1.2, rgb(90, 150, 80), d);
    willow(c, 172, 170, 1.0, rgb(96, 156, 84), d);
    willow(c, 296, 170, 1.15, rgb(90, 150, 80), d);
    c.fillRect(0, 174, W, H - 174, rgb(60, 110, 150));
    // Cottages and willows must be on the canvas before this call. The boat follows it, so that
    // the water treatment does not run over its hull and sail.
    reflect(c, 174, H, rgb(70, 130, 170), 0.35, d);
    // a little boat on the canal
    c.fillPolygon({{112, 196}, {164, 196}, {156, 205}, {120, 205}}, rgb(40, 24, 16));
    c.fillPolygon({{114, 197}, {162, 197}, {155, 204}, {121, 204}}, rgb(140, 90, 50));
    c.hline(114, 161, 197, rgb(190, 140, 80));
    c.vline(138, 180, 196, rgb(90, 60, 40));
    c.fillPolygon({{139, 181}, {152, 194}, {139, 194}}, rgb(240, 236, 220));
    c.hline(112, 164, 206, withAlpha(rgb(255, 255, 255), 70));
}

// ---- temple --------------------------------------------------------------------------------
void temple(Canvas& c) {
    Dice d(81);
    c.gradient(0, 0, W, 170, {rgb(120, 160, 230), rgb(200, 220, 250), rgb(250, 246, 236)});
    ridge(c, 160, 30, 60, rgb(150, 180, 200), 83, 180);
    c.gradient(0, 170, W, H - 170, {rgb(130, 170, 100), rgb(96, 140, 80)});
    // The halo is painted before the temple and so remains behind it, apart from where the
    // building leaves sky free.
    c.glow(160, 96, 90, rgb(255, 250, 220, 180), 0.8);
    const Color stone = rgb(226, 222, 214);
    // pediment
    c.fillPolygon({{40, 48}, {280, 48}, {160, 10}}, rgb(60, 56, 70));
    c.fillPolygon({{46, 46}, {274, 46}, {160, 14}}, stone);
    c.fillPolygon({{70, 44}, {250, 44}, {160, 22}}, shade(stone, 0.9));
    c.fillRect(36, 48, 248, 10, rgb(60, 56, 70));
    c.fillRect(38, 49, 244, 8, shade(stone, 1.05));
    for (int x = 44; x < 280; x += 12) c.fillRect(x, 51, 6, 3, shade(stone, 0.85));
    // pillars and the inner hall
    c.fillRect(50, 58, 220, 120, rgb(150, 140, 160));
    c.gradient(60, 58, 200, 120, {rgb(120, 110, 140), rgb(170, 160, 180)});
    // Six pillars 40 apart, from x 52 to 252. Their feet end at row 180, where the first step
    // begins.
    for (int k = 0; k < 6; ++k) pillar(c, 52 + k * 40, 58, 180, 14, stone);
    // altar with a monad shard
    c.fillRect(144, 150, 32, 30, rgb(90, 80, 96));
    c.fillRect(146, 152, 28, 26, shade(stone, 0.95));
    c.glow(160, 128, 34, rgb(150, 240, 255, 200), 0.9);
    c.fillPolygon({{160, 112}, {168, 130}, {160, 148}, {152, 130}}, rgb(20, 50, 70));
    c.fillPolygon({{160, 115}, {166, 130}, {160, 145}, {154, 130}}, rgb(130, 230, 250));
    // Repaints the left half of the shard in a lighter tone, giving the flat diamond a lit facet.
    c.fillPolygon({{160, 115}, {160, 145}, {154, 130}}, rgb(200, 250, 255));
    // steps
    for (int k = 0; k < 6; ++k) {
        int y = 180 + k * 10;
        c.fillRect(30 - k * 6, y, 260 + k * 12, 10, shade(stone, 1.0 - k * 0.05));
        c.hline(30 - k * 6, 289 + k * 6, y, shade(stone, 1.12));
        c.hline(30 - k * 6, 289 + k * 6, y + 9, shade(stone, 0.75));
    }
    // ivy
    for (int i = 0; i < 80; ++i) {
        // The two ranges follow the outermost pillars, at x 52 and 252, so the ivy climbs just
        // those.
        int side = d.chance(0.5) ? d.range(50, 64) : d.range(252, 266);
        int y = d.range(50, 150);
        c.set(side, y, rgb(70, 140, 70));
        c.set(side + 1, y, rgb(100, 170, 90));
    }
    // light motes
    for (int i = 0; i < 30; ++i) c.set(d.range(60, 260), d.range(60, 170), rgb(255, 255, 230));
}

// ---- the other dimension --------------------------------------------------------------------
void anotherDimension(Canvas& c) {
    Dice d(91);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double r = std::hypot(x - 160.0, y - 110.0) / 200.0;
            // r is the distance from the centre in units of 200 pixels; the purple has faded fully
            // to the dark colour at r = 0.714, about 143 pixels out.
            Color col = mix(rgb(90, 30, 120), rgb(8, 4, 20), std::min(1.0, r * 1.4));
            double a = std::atan2(y - 110.0, x - 160.0);
            // The factor 3 makes three arms and r * 18 winds them. The factor on the angle must be
            // a whole number: atan2 jumps by a full turn on the left side, and the sine then
            // continues there without a seam.
            double swirl = std::sin(a * 3 + r * 18);
            // Just the crests of the sine above 0.6 are lightened, by a weight of at most 0.48
            // that shrinks away from the centre.
            if (swirl > 0.6) col = mix(col, rgb(200, 80, 200), (swirl - 0.6) * (1 - r) * 1.2);
            // quantise to a few steps with dither
            int q = static_cast<int>(col.r / 24.0 + bayer(x, y));
            col = mix(col, rgb(q * 24, col.g, col.b), 0.5);
            c.set(x, y, col);
        }
    stars(c, d, 120, H - 1, 0.8);
    c.glow(160, 110, 40, rgb(255, 220, 255, 220), 1.0);
    c.fillCircle(160, 110, 6, rgb(255, 240, 255));
    // floating fragments of a broken world
    for (int i = 0; i < 16; ++i) {
        double x = d.range(10, 310), y = d.range(10, 230), s = d.range(4, 12);
        // Fragments closer than 40 pixels to the centre are dropped to keep the light there clear,
        // so sixteen is an upper limit.
        if (std::hypot(x - 160, y - 110) < 40) continue;
        Color face = d.chance(0.5) ? rgb(60, 200, 210) : rgb(230, 100, 200);
        // A dark block first, then three facets that meet at (x, y), inset by about a pixel.
        // Shading them at 1, 0.6 and 1.3 gives the piece its volume.
        c.fillPolygon({{x, y - s}, {x + s, y - s * 0.4}, {x + s * 0.6, y + s}, {x - s * 0.8, y + s * 0.5}}, rgb(10, 0, 20));
        c.fillPolygon({{x, y - s + 1}, {x + s - 1, y - s * 0.4}, {x, y}}, face);
        c.fillPolygon({{x, y}, {x + s - 1, y - s * 0.4}, {x + s * 0.6 - 1, y + s - 1}}, shade(face, 0.6));
        c.fillPolygon({{x, y - s + 1}, {x, y}, {x - s * 0.8 + 1, y + s * 0.5}}, shade(face, 1.3));
    }
    // cracks of light
    for (int k = 0; k < 5; ++k) {
        // Steps of 1.25 radians spread the five cracks almost evenly, since 5 * 1.25 is 6.25,
        // close to a full turn. The 0.3 tilts the whole star.
        double a = k * 1.25 + 0.3;
        int x = 160, y = 110;
        for (int s = 0; s < 9; ++s) {
            // A segment advances 14 pixels along the crack's own angle and is then shaken by up to
            // 5 on either axis, so the line is jagged but keeps its direction.
            int nx = x + static_cast<int>(std::cos(a) * 14 + d.range(-5, 5));
            int ny = y + static_cast<int>(std::sin(a) * 14 + d.range(-5, 5));
            c.line(x, y, nx, ny, rgb(255, 230, 255));
            c.line(x + 1, y, nx + 1, ny, rgb(200, 120, 220, 140));
            x = nx;
            y = ny;
        }
    }
}

void anotherDimension2(Canvas& c) {
    Dice d(101);
    // The horizon stands high, so that the floor and its chasm still show
    // above a script's talk box and behind a battle's enemies.
    const int hz = 84;
    c.gradient(0, 0, W, hz, {rgb(4, 10, 20), rgb(20, 50, 60), rgb(90, 30, 50), rgb(200, 80, 70)});
    stars(c, d, 70, hz - 30, 0.7);
    // a torn moon
    c.fillCircle(240, 28, 16, rgb(230, 120, 110));
    // A second disc in the colour of the topmost sky, shifted up and to the right, bites the moon
    // into a crescent.
    c.fillCircle(246, 25, 15, rgb(4, 10, 20));
    c.glow(234, 31, 30, rgb(255, 120, 100, 120), 0.6);
    // checkerboard floor in perspective, fading out into the void
    for (int y = hz; y < H; ++y) {
        // Depth falls with the distance below the horizon: 3.33 at row 84 and about 0.24 at the
        // bottom. The 12 avoids a division by zero on the horizon row and limits how small the far
        // tiles get.
        double z = 40.0 / (y - hz + 12);
        for (int x = 0; x < W; ++x) {
            double wx = (x - 160) * z;
            // floor is needed because wx is negative left of x 160: a plain cast would round both
            // sides to zero and make the middle tile twice as wide. The parity of the two tile
            // numbers picks the colour.
            bool dark = (static_cast<int>(std::floor(wx / 4)) + static_cast<int>(std::floor(z * 20))) & 1;
            Color col = dark ? rgb(20, 30, 40) : rgb(60, 150, 150);
            // At the horizon the floor has entirely the haze colour, which also occurs in the sky,
            // and by row 124 the tiles show at full strength.
            double fade = std::clamp((y - hz) / 40.0, 0.0, 1.0);
            col = mix(rgb(90, 30, 50), col, fade);
            c.set(x, y, col);
        }
    }
    // the floor split open: a jagged chasm from the horizon towards the
    // viewer, lit violet at its lips, with tiles breaking off into it
    {
        Dice cd(7);
        std::vector<Point> left, right;
        double x = 176;
        // The two banks are traced row by row, 33 points each. Running to 246, past the bottom
        // edge, keeps the closing side of the polygon off the picture.
        for (int y = hz + 2; y <= H + 6; y += 5) {
            double t = (y - hz - 2) / static_cast<double>(H - hz - 2);
            // The half-width grows from 2 at the horizon to 56 at t = 1, plus a jitter that itself
            // grows from at most 3 to at most 11. The power 1.3 opens the chasm faster towards the
            // viewer.
            double half = 2 + std::pow(t, 1.3) * 54 + cd.real(0, 3 + t * 8);
            // The middle line wanders, but the uneven range and the t term pull it to the left as
            // it comes nearer.
            x += cd.real(-4, 2.5) - t * 1.5;
            left.push_back({x - half, static_cast<double>(y)});
            // The right bank gets a random factor of its own, so it does not mirror the left.
            right.push_back({x + half * cd.real(0.7, 1.1), static_cast<double>(y)});
        }
        std::vector<Point> chasm(left.begin(), left.end());
        // The outline goes down the left bank and back up the right one. Without the reversed
        // order the polygon would cross itself.
        chasm.insert(chasm.end(), right.rbegin(), right.rend());
        std::vector<Point> lips;
        // The same outline pushed 3 pixels outwards. It is filled first, so that the chasm painted
        // over it leaves just a violet rim.
        for (const Point& p : left) lips.push_back({p.first - 3, p.second});
        for (auto it = right.rbegin(); it != right.rend(); ++it) lips.push_back({it->first + 3, it->second});
        c.fillPolygon(lips, rgb(150, 60, 190));
        c.fillPolygon(chasm, rgb(6, 2, 14));
        // Both banks have the same number of points, so one index serves for the two bright edges.
        for (size_t i = 0; i + 1 < left.size(); ++i) {
            c.line(static_cast<int>(left[i].first), static_cast<int>(left[i].second), static_cast<int>(left[i + 1].first),
                   static_cast<int>(left[i + 1].second), rgb(230, 170, 255));
            c.line(static_cast<int>(right[i].first), static_cast<int>(right[i].second),
                   static_cast<int>(right[i + 1].first), static_cast<int>(right[i + 1].second), rgb(230, 170, 255));
        }
        c.glow(156, 170, 60, rgb(160, 60, 220, 90), 0.8);
        // branching cracks running off across the tiles
        for (int k = 0; k < 8; ++k) {
            // Odd cracks start on the right bank and run right, even ones start on the left and
            // run left, away from the chasm. The start index rises from 2 to 23, spreading them
            // from far to near.
            const std::vector<Point>& side = k % 2 ? right : left;
            const Point& from = side[static_cast<size_t>(2 + k * 3) % side.size()];
            double cx = from.first, cy = from.second, dir = k % 2 ? 1 : -1;
            for (int seg = 0; seg < 5; ++seg) {
                double nx = cx + dir * cd.real(6, 14), ny = cy + cd.real(-3, 4);
                c.line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(nx), static_cast<int>(ny), rgb(10, 4, 20));
                cx = nx;
                cy = ny;
            }
        }
        // broken tiles tumbling into the dark
        for (int i = 0; i < 10; ++i) {
            const std::vector<Point>& side = i % 2 ? right : left;
            const Point& at = side[static_cast<size_t>(3 + i * 3) % side.size()];
            // Moves the tile 7 pixels from its bank towards the chasm and a little down, with some
            // scatter.
            double tx = at.first + (i % 2 ? -7 : 7) + cd.real(-3, 3), ty = at.second + cd.real(3, 12);
            // Nearer tiles are larger: at row 128 the size is 5, at row 194 it is 8.
            double sz = 3 + (ty - hz) / 22;
            // The two colours are those of the floor, so the pieces read as broken off it; i = 0,
            // 3, 6 and 9 give the dark kind.
            Color face = i % 3 ? rgb(60, 150, 150) : rgb(20, 30, 40);
            c.fillPolygon({{tx - sz, ty}, {tx + sz * 0.2, ty - sz * 0.6}, {tx + sz, ty + sz * 0.3}, {tx - sz * 0.1, ty + sz * 0.8}},
                          rgb(4, 2, 10));
            c.fillPolygon({{tx - sz + 1, ty}, {tx + sz * 0.2, ty - sz * 0.6 + 1}, {tx + sz - 1, ty + sz * 0.3}}, face);
        }
    }
    // upside-down islands with brass ruins, small in the far sky
    for (int i = 0; i < 4; ++i) {
        int x = 40 + i * 76 + d.range(-8, 8), y = 36 + d.range(-8, 10);
        // The rock hangs from a flat top and tapers downwards; the next polygon darkens its right
        // side.
        c.fillPolygon({{x - 15.0, y + 0.0}, {x + 15.0, y + 0.0}, {x + 4.0, y + 16.0}, {x - 3.0, y + 20.0}}, rgb(50, 34, 44));
        c.fillPolygon({{x - 1.0, y + 0.0}, {x + 15.0, y + 0.0}, {x + 4.0, y + 16.0}}, rgb(36, 24, 34));
        c.fillRect(x - 16, y - 2, 32, 3, rgb(60, 150, 140));
        c.fillRect(x - 7, y - 12, 4, 10, rgb(170, 124, 60));
        c.fillRect(x - 7, y - 12, 1, 10, rgb(230, 184, 100));
        c.fillRect(x + 3, y - 8, 3, 6, rgb(170, 124, 60));
        c.glow(x + 1, y + 20, 7, rgb(120, 255, 230, 120), 0.6);
    }
    // a long crack across the sky
    int x = 0, y = 10;
    // x grows by at least 8 per pass, so the loop ends. The glow comes before the three lines,
    // which form a bright core between two fainter edges.
    while (x < W) {
        int nx = x + d.range(8, 20), ny = y + d.range(-6, 8);
        c.glow(x, y, 8, rgb(255, 200, 160, 90), 0.6);
        c.line(x, y - 1, nx, ny - 1, rgb(255, 160, 120, 160));
        c.line(x, y, nx, ny, rgb(255, 255, 220));
        c.line(x, y + 1, nx, ny + 1, rgb(255, 160, 120, 160));
        x = nx;
        // The steps of -6 to 8 drift downwards on average. The clamp keeps the start of a segment
        // between rows 4 and 18, high in the sky.
        y = std::clamp(ny, 4, 18);
    }
}

// ---- the sunken ruins (the table's tenth picture) ---------------------------------------------
// The altar hall of the old temple under the dunes: sandstone blocks, broken
// pillars, sand spilling in through a hole in the roof whose light falls on
// the altar, and the carved eye of the monad that slept there.
void sunkenRuins(Canvas& c) {
    Dice d(151);
    const Color block = rgb(120, 84, 56), blockLight = rgb(150, 108, 70), blockDark = rgb(80, 54, 38),
                joint = rgb(52, 34, 26);
    // the back wall, block by block, darker towards the top
    c.fill(rgb(40, 26, 22));
    for (int y = 0; y < 150; y += 12) {
        const int shift = (y / 12) % 2 ? 10 : 0;
        for (int x = -shift; x < W; x += 20) {
            // The second factor darkens the wall towards the roof: 0.55 in the top course, rising
            // to 0.98 in the last one at y 144.
            Color b = shade(block, d.real(0.82, 1.08) * (0.55 + 0.45 * y / 150.0));
            c.fillRect(x + 1, y + 1, 19, 11, b);
            c.hline(x + 1, x + 19, y + 1, shade(b, 1.18));
            c.hline(x + 1, x + 19, y + 11, shade(b, 0.75));
            if (d.chance(0.15)) c.line(x + d.range(3, 10), y + 2, x + d.range(8, 16), y + 10, shade(b, 0.6));
        }
        c.hline(0, W - 1, y, joint);
    }
    // the carved eye over the altar
    const int ex = 160, ey = 70;
    c.fillEllipse(ex, ey, 34, 15, blockDark);
    c.fillEllipse(ex, ey, 31, 12, shade(blockLight, 0.8));
    c.fillEllipse(ex, ey + 1, 12, 11, blockDark);
    c.fillCircle(ex, ey + 1, 6, rgb(60, 34, 60));
    c.glow(ex, ey + 1, 12, rgb(200, 120, 255, 120), 0.8);
    // Seven rays over the eye, 9 pixels apart at their lower ends and 11 at the top, so they fan
    // outwards.
    for (int k = -3; k <= 3; ++k) c.line(ex + k * 9, ey - 16, ex + k * 11, ey - 24, blockDark);
    // the altar with the cloth of the old priests and a faint glow on it
    c.fillRect(128, 112, 64, 40, joint);
    c.fillRect(130, 114, 60, 36, blockLight);
    c.fillRect(130, 114, 60, 5, shade(blockLight, 1.2));
    c.fillRect(146, 114, 28, 30, rgb(150, 40, 44));
    c.fillRect(146, 114, 28, 3, rgb(200, 80, 70));
    c.hline(146, 173, 140, rgb(226, 180, 80));
    c.glow(160, 108, 18, rgb(180, 240, 255, 160), 0.8);
    c.fillPolygon({{160, 98}, {165, 106}, {160, 114}, {155, 106}}, rgb(20, 50, 70));
    c.fillPolygon({{160, 100}, {163, 106}, {160, 112}, {157, 106}}, rgb(140, 230, 250));
    // pillars: two standing whole, two broken off, one fallen
    const Color stone = rgb(196, 160, 112);
    // The pillars run down to row 160, but the floor is painted later from row 150 and cuts them,
    // the stumps and the altar off at one line.
    pillar(c, 30, 0, 160, 16, stone);
    pillar(c, 274, 0, 160, 16, stone);
    // Draws a complete pillar and then erases its top with wall. topY must be at least 10, as the
    // wall colour is read ten rows above it.
    auto stump = [&](int x, int topY, int w) {
        pillar(c, x, topY, 166, w, stone);
        // the broken top: a jagged edge with the wall showing above it
        for (int i = -2; i < w + 3; ++i) {
            // The remainder gives a jagged pattern without using the dice: column 0 yields a cut
            // of 5 and column 1 a cut of 3. The loop goes two pixels past the shaft on both sides.
            int cut = 2 + (i * 5 + 3) % 7;
            // Pulls the wall pixel at topY - 10 down over the pillar. For the stump at topY 86,
            // column 0 copies row 76 over rows 78 to 86 and sets the lit edge at 87. The source
            // row lies above the overwritten ones, so it stays intact.
            for (int y = topY - 8; y < topY + cut - 4; ++y) c.set(x + i, y, c.get(x + i, topY - 10));
            c.set(x + i, topY + cut - 4, shade(stone, 1.2));
        }
    };
    stump(82, 86, 14);
    stump(222, 100, 14);
    // the floor: worn flagstones in perspective
    for (int y = 150; y < H; ++y) {
        // Depth is 6 at the back edge, row 150, and about 0.6 at the front. The vanishing row 140
        // lies above the loop, so the divisor is at least 10.
        double z = 60.0 / (y - 140);
        for (int x = 0; x < W; ++x) {
            double wx = (x - 160) * z;
            // The first test draws seams running away from the viewer, mirrored about x 160; the
            // 100 shifts them so that none falls on the centre line, where the remainder is 2. The
            // second test draws the cross seams by depth.
            bool seam = std::fmod(std::fabs(wx) + 100, 14) < 0.9 || std::fmod(z * 40, 6) < 0.35;
            // Far stones are darkest: from depth 3 on, which is row 160 and above, the darker
            // colour applies fully.
            Color col = mix(rgb(150, 110, 72), rgb(96, 66, 44), std::clamp(z / 3.0, 0.0, 1.0));
            if (seam) col = shade(col, 0.7);
            c.set(x, y, col);
        }
    }
    c.hline(0, W - 1, 150, joint);
    // the fallen pillar across the floor on the right, its flutes along it
    c.fillPolygon({{226, 198}, {302, 174}, {308, 188}, {232, 212}}, rgb(60, 40, 30));
    c.fillPolygon({{228, 196}, {302, 173}, {306, 185}, {231, 208}}, stone);
    for (int k = 0; k < 3; ++k)
        c.line(230, 199 + k * 3, 303, 176 + k * 3, shade(stone, k == 0 ? 1.15 : 0.85));
    c.fillEllipse(230, 203, 4, 7, shade(stone, 0.75));
    c.fillEllipse(230, 203, 2, 4, shade(stone, 0.6));
    // sand blown in: low heaps with a lit crest and ripples
    auto heap = [&](double cx, double baseY, double rx, double h) {
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            // u runs from -1 at the left foot through 0 at the crest to 1 at the right foot, so 1
            // - u * u is zero at both feet.
            double u = (x - cx) / rx;
            int top = static_cast<int>(baseY - h * (1 - u * u));
            for (int y = top; y <= static_cast<int>(baseY); ++y) {
                // The light comes from the left: the top three rows of the left flank are bright,
                // while the right flank beyond u = 0.25 is dithered with a darker sand.
                bool lit = u < -0.1 && y - top < 3;
                Color col = u > 0.25 && bayer(x, y) < 0.5 ? rgb(196, 150, 96) : rgb(222, 180, 118);
                c.set(x, y, lit ? rgb(246, 214, 150) : col);
            }
            if ((x / 3) % 4 == 0) c.set(x, top + 4 + (x % 3), rgb(190, 146, 92));
        }
    };
    heap(96, 172, 44, 12);
    heap(12, 240, 48, 44);
    heap(312, 240, 34, 26);
    // the hole in the roof and its shaft of light
    c.fillEllipse(100, 4, 30, 8, rgb(250, 236, 190));
    c.fillEllipse(100, 4, 26, 5, rgb(255, 250, 226));
    // The shaft leans right and widens from x 72..128 at the roof to about 78..168 at row 175. The
    // dither threshold falls from 0.55 to about 0.3, so the light thins out on its way down.
    for (int y = 0; y < 176; ++y) {
        double t = y / 176.0;
        int x0 = static_cast<int>(72 + t * 6), x1 = static_cast<int>(128 + t * 40);
        for (int x = x0; x <= x1; ++x)
            if (bayer(x, y) < 0.55 - t * 0.25) c.blend(x, y, rgb(255, 236, 180, 60));
    }
    for (int i = 0; i < 30; ++i) {
        int x = d.range(76, 160), y = d.range(10, 170);
        c.blend(x, y, rgb(255, 250, 220, 200));
    }
    // a thin fall of sand from the edge of the hole
    for (int y = 8; y < 160; y += 2) c.set(92 + (y / 20) % 2, y, rgb(230, 190, 130));
}

// ---- inn and shop interiors -----------------------------------------------------------------------
void restroom(Canvas& c) {
    Dice d(121);
    woodWall(c, 0, 0, W, 150, rgb(150, 100, 64));
    c.fillRect(0, 140, W, 10, rgb(100, 64, 40));
    floorBoards(c, 150, rgb(130, 86, 54));
    // a window with the moon
    c.fillRect(128, 24, 64, 52, rgb(60, 40, 28));
    c.gradient(132, 28, 56, 44, {rgb(20, 24, 70), rgb(50, 50, 110)});
    c.fillCircle(172, 40, 7, rgb(250, 240, 200));
    // A disc in a night-sky blue covers part of the moon and leaves a crescent.
    c.fillCircle(175, 38, 6, rgb(30, 34, 82));
    Dice sd(9);
    // The ranges stay one pixel inside the pane, and the bars drawn afterwards hide stars that
    // fall under them.
    for (int i = 0; i < 12; ++i) c.set(sd.range(133, 186), sd.range(29, 70), rgb(255, 255, 230));
    c.vline(160, 28, 71, rgb(60, 40, 28));
    c.hline(132, 187, 50, rgb(60, 40, 28));
    // curtains
    c.fillRect(120, 20, 10, 62, rgb(170, 60, 60));
    c.fillRect(190, 20, 10, 62, rgb(170, 60, 60));
    c.fillRect(118, 18, 84, 4, rgb(212, 164, 70));
    // two beds
    for (int b = 0; b < 2; ++b) {
        int x = b == 0 ? 20 : 214;
        c.fillRect(x, 120, 86, 10, rgb(90, 56, 34));
        c.fillRect(x, 96, 8, 56, rgb(90, 56, 34));
        c.fillRect(x + 2, 112, 82, 22, rgb(236, 236, 226));
        c.fillRect(x + 26, 108, 62, 30, rgb(60, 90, 160));
        c.fillRect(x + 26, 108, 62, 4, rgb(100, 140, 200));
        c.fillEllipse(x + 16, 112, 9, 5, rgb(250, 250, 240));
        c.fillRect(x + 2, 150, 6, 16, rgb(70, 44, 28));
        c.fillRect(x + 80, 150, 6, 16, rgb(70, 44, 28));
        // The side board is drawn last so that it covers the lower edge of the blanket and the
        // tops of the legs.
        c.fillRect(x, 132, 88, 20, rgb(80, 50, 30));
    }
    // a small table with a lamp, and a rug
    c.fillEllipse(160, 200, 70, 22, rgb(140, 50, 50));
    c.fillEllipse(160, 200, 60, 17, rgb(190, 80, 60));
    c.fillEllipse(160, 200, 40, 10, rgb(220, 170, 90));
    c.fillRect(146, 116, 28, 6, rgb(90, 56, 34));
    c.fillRect(150, 122, 4, 30, rgb(70, 44, 28));
    c.fillRect(166, 122, 4, 30, rgb(70, 44, 28));
    lamp(c, 160, 108, rgb(255, 210, 120));
    // a framed picture of willows
    c.fillRect(40, 30, 44, 34, rgb(212, 164, 70));
    c.gradient(43, 33, 38, 28, {rgb(140, 190, 220), rgb(120, 170, 110)});
    // The little willow has its own Dice, so the framed picture does not depend on other draws in
    // the room.
    Dice wd(4);
    willow(c, 62, 60, 0.4, rgb(70, 120, 70), wd);
}

void shop(Canvas& c) {
    Dice d(131);
    woodWall(c, 0, 0, W, 170, rgb(120, 82, 56));
    // shelves full of bottles
    for (int y = 36; y < 150; y += 28) {
        shelfWithBottles(c, 14, y, 120, d);
        shelfWithBottles(c, 186, y, 120, d);
    }
    // hanging herbs and a sign
    for (int k = 0; k < 6; ++k) {
        int x = 144 + k * 7;
        c.vline(x, 0, 10, rgb(60, 40, 30));
        c.fillPolygon({{x - 3.0, 10}, {x + 3.0, 10}, {x + 0.5, 26}}, k % 2 ? rgb(80, 140, 70) : rgb(110, 160, 80));
    }
    c.fillRect(136, 36, 48, 20, rgb(60, 40, 26));
    c.fillRect(138, 38, 44, 16, rgb(212, 164, 70));
    drawPixelText(c, 142, 42, "SHOP", 1, rgb(60, 30, 20), 1);
    floorBoards(c, 170, rgb(110, 76, 50));
    // the counter
    c.fillRect(0, 160, W, 12, rgb(70, 44, 28));
    c.hline(0, W - 1, 160, rgb(170, 120, 70));
    c.fillRect(0, 172, W, 40, rgb(100, 64, 40));
    for (int x = 0; x < W; x += 40) c.fillRect(x + 2, 176, 36, 32, rgb(120, 80, 50));
    // brass scales and coins on the counter
    c.fillRect(230, 140, 3, 20, rgb(180, 132, 56));
    c.hline(214, 250, 140, rgb(212, 164, 70));
    // The left pan hangs 2 pixels lower than the right one, so the scales look loaded.
    c.fillEllipse(216, 150, 7, 2, rgb(212, 164, 70));
    c.fillEllipse(248, 148, 7, 2, rgb(212, 164, 70));
    c.line(214, 140, 216, 148, rgb(150, 110, 50));
    c.line(250, 140, 248, 146, rgb(150, 110, 50));
    for (int k = 0; k < 5; ++k) c.fillEllipse(70 + k * 3, 158 - k, 4, 1.5, rgb(250, 210, 90));
    // barrels
    for (int b = 0; b < 2; ++b) {
        int x = 20 + b * 32;
        // The barrels begin at row 200, above the foot of the counter at 212, and are drawn after
        // it to stand in front.
        c.fillRect(x, 200, 26, 36, rgb(110, 70, 40));
        c.hline(x, x + 25, 206, rgb(60, 60, 60));
        c.hline(x, x + 25, 228, rgb(60, 60, 60));
        c.vline(x + 3, 200, 235, rgb(140, 96, 56));
    }
    lamp(c, 60, 20, rgb(255, 210, 120));
    lamp(c, 262, 20, rgb(255, 210, 120));
}

// ---- the last battle ---------------------------------------------------------------------------------
void lastBattle(Canvas& c) {
    Dice d(141);
    c.gradient(0, 0, W, H, {rgb(10, 0, 10), rgb(60, 8, 30), rgb(120, 20, 40), rgb(30, 4, 16)});
    stars(c, d, 60, 120, 0.6);
    // red lightning
    for (int k = 0; k < 4; ++k) {
        int x = d.range(20, 300), y = 0;
        // y grows by at least 8 per pass, so the bolt ends; its last segment may reach a little
        // below row 150.
        while (y < 150) {
            int nx = x + d.range(-10, 10), ny = y + d.range(8, 18);
            c.line(x, y, nx, ny, rgb(255, 120, 120));
            c.line(x + 1, y, nx + 1, ny, rgb(160, 20, 40));
            x = nx;
            y = ny;
        }
    }
    // the darkened great monad, split open
    c.glow(160, 84, 80, rgb(200, 40, 120, 160), 0.9);
    // The crystal gets a canvas of its own so that its colours can be tinted without touching the
    // sky. Its centre (60, 60) lands on (160, 84), where both glows are centred, so the offsets
    // and the glows have to move together.
    Canvas m(120, 120);
    greatMonad(m, 60, 60, 26, true, false);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            Color p = m.get(x, y);
            // Pixels the crystal left empty are skipped before the tint, so the square around it
            // does not show.
            if (p.a == 0) continue;
            // tint the crystal towards violet and blood red
            p = mix(p, rgb(140, 30, 110), 0.55);
            c.blend(100 + x, 24 + y, p);
        }
    c.glow(160, 84, 18, rgb(255, 200, 255, 220), 1.0);
    // floating broken towers
    Dice t(3);
    for (int i = 0; i < 5; ++i) {
        int x = 20 + i * 66, y = 60 + t.range(0, 70);
        // The candidates stand at x 20, 86, 152, 218 and 284, so just the middle one is dropped.
        // Its height draw has already been made by then.
        if (x > 110 && x < 210) continue;  // the monad stays in view
        brassTower(c, x, y, 10 + t.range(0, 6), 30 + t.range(0, 20), t, 0.5, i % 3);
        // A wedge under the tower's base, pointing down, makes it look torn from the ground.
        c.fillPolygon({{x - 2.0, y + 0.0}, {x + 16.0, y + 0.0}, {x + 6.0, y + 12.0}}, rgb(40, 16, 24));
    }
    // the rubble platform where the party stands
    ridge(c, 206, 10, 24, rgb(40, 20, 30), 5);
    ridge(c, 218, 8, 14, rgb(70, 36, 44), 6);
    for (int i = 0; i < 40; ++i) c.set(d.range(0, W - 1), d.range(212, 239), rgb(120, 70, 70));
}

// Pairs a public name with its painter. The name is both the search key and the file name without
// its extension, so renaming an entry also renames the picture on disk.
struct Entry {
    const char* name;
    void (*paint)(Canvas&);
};
// The table holds plain function pointers that take a canvas alone, so these two wrappers fix the
// flag of forest.
void forestDay(Canvas& c) { forest(c, false); }
void forestDeep(Canvas& c) { forest(c, true); }
const Entry kBackgrounds[] = {
    {"laboratory", laboratory},   {"tree", forestDay},  {"dune", dune},
    {"village2", village},        {"temple", temple},   {"tree1", forestDeep},
    {"anotherdimention", anotherDimension}, {"anotherdimention2", anotherDimension2},
    {"WorldMap", sunkenRuins},       {"konigreich", konigreich}, {"restroom", restroom},
    {"shop", shop},               {"lastbattle", lastBattle},
};

}  // namespace

// The list is built once, on the first call, in table order. The returned reference is to a
// static, so callers can keep it without copying.
const std::vector<std::string>& backgroundNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kBackgrounds) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

// The comparison is exact, including case. An unknown name throws std::runtime_error before
// anything is drawn or written.
void paintBackground(const std::string& name, const std::string& dataDir) {
    for (const Entry& e : kBackgrounds)
        if (name == e.name) {
            Canvas c(W, H, rgb(0, 0, 0));
            e.paint(c);
            save(c, dataDir + "/paint/08background/" + name + ".jpg");
            return;
        }
    throw std::runtime_error("no background named " + name);
}

void paintTitle(const std::string& dataDir) {
    Canvas c(W, H, rgb(0, 0, 0));
    Dice d(1);
    cityAtDusk(c, d, true);
    // the name, in brass pixel letters with a dark outline and a shadow
    const std::string name = "BRASSWILLOW";
    int scale = 3;
    int tw = pixelTextWidth(name, scale);
    int x = (W - tw) / 2, y = 22;
    // The lettering is prepared on a strip of its own so that the colouring and outlining affect
    // the letters alone.
    Canvas logo(W, 40);
    drawPixelText(logo, x, 6, name, scale, rgb(255, 255, 255));
    // The shadow is copied while the letters are still plain; the loop below colours both strips
    // in step.
    Canvas shadow = logo;
    for (int yy = 0; yy < 40; ++yy)
        for (int xx = 0; xx < W; ++xx) {
            Color p = logo.get(xx, yy);
            if (p.a == 0) continue;
            // brass from light to dark, top to bottom, with a shine line
            int row = (yy - 6) % 21 / scale;
            Color col = mix(rgb(255, 236, 160), rgb(176, 112, 36), row / 6.0);
            if (row == 1) col = rgb(255, 250, 220);
            logo.set(xx, yy, col);
            shadow.set(xx, yy, rgb(30, 10, 30, 200));
        }
    // Outlining comes after the loop, which would otherwise paint the outline pixels brass as
    // well.
    logo.outline(rgb(40, 20, 16));
    shadow.outline(rgb(30, 10, 30, 200));
    // The shadow goes down first, 2 pixels right and down. Subtracting 6 undoes the margin inside
    // the strip, so the letters start at row y.
    c.draw(shadow, 2, y - 6 + 2);
    c.draw(logo, 0, y - 6);
    // a thin brass rule with a monad gem under the name
    c.hline(x + 20, x + tw - 21, y + 27, rgb(212, 164, 70));
    c.hline(x + 20, x + tw - 21, y + 28, rgb(120, 80, 30));
    c.fillPolygon({{W / 2.0, y + 23.0}, {W / 2.0 + 4, y + 28.0}, {W / 2.0, y + 33.0}, {W / 2.0 - 4, y + 28.0}}, rgb(30, 20, 14));
    c.fillPolygon({{W / 2.0, y + 24.5}, {W / 2.0 + 2.6, y + 28.0}, {W / 2.0, y + 31.5}, {W / 2.0 - 2.6, y + 28.0}},
                  rgb(140, 240, 255));
    drawPixelText(c, W - pixelTextWidth("VER 1.06", 1) - 6, H - 10, "VER 1.06", 1, rgb(200, 190, 220, 180));
    // the name in katakana under the brass letters, at full resolution
    Canvas full = c.scaled(2);
    // Coordinates are doubled here because full is 640 by 480: 2 * W / 2 is its centre column and
    // the text is placed at row 118.
    drawFontTextCentred(full, 2 * W / 2, 2 * (y + 37), "ブラスウィロウ", 20,
                        rgb(255, 240, 200), rgb(50, 24, 40));
    // Saved directly, because save would double the size a second time.
    full.saveJpeg(dataDir + "/paint/00Save/title.jpg", 92);
}

}  // namespace bw::paint
