// The map chip picture paint/06mapobject/chips.png: 30 x 16 chips of 16 x 16
// pixels, laid out as content/maps/chips.txt lists them. Grounds wrap round
// at their edges so that any run of them is seamless; objects are drawn on
// the ground they stand on; upper chips are transparent around their shape.
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "painters.h"
#include "tiles.h"

namespace bw::paint {

namespace {

using namespace pal;

// Starts fully transparent, so whatever a painter leaves out shows the ground once on() or the map
// puts something beneath.
Canvas tile() { return Canvas(16, 16); }

// ---- grounds ---------------------------------------------------------------------------------

Canvas grassTile(unsigned seed) {
    // The same seed repeats the same tile exactly, both the mottling and the blades, which lets
    // other painters use this as their base.
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The weights add up to 1, so the thresholds below apply on the same scale as the two
            // inputs: mostly broad patches, with a fifth of single-pixel grain.
            double n = tileNoise(x, y, 4, seed) * 0.8 + tileHash(x, y, seed) * 0.2;
            Color col = n < 0.34 ? mix(grass, grassDark, 0.8) : n > 0.68 ? mix(grass, grassLight, 0.7) : grass;
            c.set(x, y, col);
        }
    // little blades: a dark stroke with a light tip
    Dice d(seed);
    for (int k = 0; k < 5; ++k) {
        // Blades may start on an edge, where y - 1 or x + 1 falls outside the tile; setWrap is
        // used where plain set would drop the pixel. The draws follow a fixed order, so an extra
        // one here would move all later blades.
        int x = d.range(0, 15), y = d.range(0, 15);
        setWrap(c, x, y, grassDeep);
        setWrap(c, x, y - 1, grassDark);
        if (d.chance(0.5)) setWrap(c, x + 1, y - 1, grassPale);
    }
    return c;
}

// (x, y) is the middle of the foot. The tuft covers two pixels to each side and two rows up, dark
// at the bottom and lightest at the tips.
void tuft(Canvas& c, int x, int y) {
    setWrap(c, x, y, grassDeep);
    setWrap(c, x - 1, y, grassDeep);
    setWrap(c, x + 1, y, grassDeep);
    setWrap(c, x - 2, y - 1, grassDark);
    setWrap(c, x, y - 1, grassDark);
    setWrap(c, x + 2, y - 1, grassDark);
    setWrap(c, x - 2, y - 2, grassLight);
    setWrap(c, x, y - 2, grassPale);
    setWrap(c, x + 2, y - 2, grassLight);
}

Canvas tuftsTile() {
    // Uses a different seed from the plain grass chip, so the mottling differs when the two lie
    // side by side.
    Canvas c = grassTile(21);
    tuft(c, 4, 5);
    tuft(c, 12, 12);
    tuft(c, 13, 3);
    return c;
}

// (x, y) is the yellow heart. The lower petal is darkened and a dark green pixel sits at the lower
// right, which suggests light from the upper left.
void flower(Canvas& c, int x, int y, Color petal) {
    setWrap(c, x, y - 1, petal);
    setWrap(c, x - 1, y, petal);
    setWrap(c, x + 1, y, petal);
    setWrap(c, x, y + 1, shade(petal, 0.8));
    setWrap(c, x, y, rgb(250, 210, 80));
    setWrap(c, x + 1, y + 1, grassDeep);
}

Canvas flowersTile() {
    Canvas c = grassTile(33);
    flower(c, 3, 3, rgb(250, 250, 240));
    flower(c, 11, 5, rgb(240, 130, 160));
    flower(c, 6, 11, rgb(250, 220, 90));
    flower(c, 14, 13, rgb(250, 250, 240));
    flower(c, 1, 8, rgb(170, 150, 240));
    return c;
}

Canvas dirtTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Two different seeds keep the fine grain from following the broad patches.
            double n = tileNoise(x, y, 4, 41) * 0.7 + tileHash(x, y, 42) * 0.3;
            c.set(x, y, n < 0.33 ? dirtDark : n > 0.7 ? dirtLight : dirt);
        }
    Dice d(43);
    for (int k = 0; k < 4; ++k) {
        // Each pebble is two pixels wide: a light and a mid-tone pixel, with a two-pixel shadow in
        // the row below.
        int x = d.range(0, 15), y = d.range(0, 15);
        setWrap(c, x, y, stoneLight);
        setWrap(c, x + 1, y, stone);
        setWrap(c, x, y + 1, dirtDark);
        setWrap(c, x + 1, y + 1, dirtDark);
    }
    return c;
}

// Rows of stones: each row has its own breaks; mortar dark, tops lit.
Canvas cobbleTile(Color base, Color light, Color dark, Color mortar, unsigned seed, int rowH,
                  const std::vector<std::vector<int>>& breaks) {
    Canvas c = tile();
    // The mortar is laid first, and the joints are simply what the stones leave uncovered: each
    // stone stops one pixel short on the right and at the bottom.
    c.fill(mortar);
    Dice d(seed);
    for (size_t r = 0; r < breaks.size(); ++r) {
        const auto& b = breaks[r];
        // The number of rows times rowH has to come to 16 for the stones to fill the tile; the
        // callers use four rows of 4 or two rows of 8.
        int y0 = static_cast<int>(r) * rowH;
        for (size_t k = 0; k < b.size(); ++k) {
            // The last stone runs on to the first break of the next tile. For breaks 3, 8, 13 it
            // spans 13 to 19: its body covers columns 13 to 17, of which 16 and 17 belong at the
            // left edge, and column 18 is mortar.
            int x0 = b[k], x1 = k + 1 < b.size() ? b[k + 1] : b[0] + 16;
            // One tone is chosen per stone, at most 35% of the way to the light or the dark
            // colour, so the stones vary without breaking the palette.
            Color body = mix(base, d.chance(0.5) ? light : dark, d.real(0.0, 0.35));
            for (int y = y0; y < y0 + rowH - 1; ++y)
                for (int x = x0; x < x1 - 1; ++x) {
                    // The later tests win: a pixel that is on a lit and a shaded side ends up
                    // dark, and the four corners are then pulled halfway to the mortar.
                    bool top = y == y0, left = x == x0, bottom = y == y0 + rowH - 2, right = x == x1 - 2;
                    Color col = body;
                    if (top || left) col = mix(body, light, 0.6);
                    if (bottom || right) col = mix(body, dark, 0.6);
                    if ((top || bottom) && (left || right)) col = mix(col, mortar, 0.5);  // rounded corners
                    setWrap(c, x, y, col);
                }
        }
    }
    return c;
}

Canvas cobblesTile() {
    // No two neighbouring rows share a break, and neither do the last row and the first, so joints
    // do not line up when the tile repeats downwards.
    return cobbleTile(rgb(164, 156, 146), rgb(204, 196, 182), rgb(120, 112, 104), rgb(92, 84, 80), 51, 4,
                      {{0, 5, 11}, {3, 8, 13}, {1, 6, 10}, {4, 9, 14}});
}

Canvas woodFloorTile() {
    Canvas c = tile();
    // The column where two boards meet end to end, one for each plank row. The largest is 14, so
    // the lit pixel at ends[r] + 1 still fits in the tile.
    const int ends[4] = {3, 11, 7, 14};
    for (int r = 0; r < 4; ++r) {
        Color plank = r % 2 ? wood : shade(wood, 0.94);
        for (int y = r * 4; y < r * 4 + 4; ++y)
            for (int x = 0; x < 16; ++x) {
                // The seam at the foot comes first, then the lit upper edge, then the grain. Grain
                // is sampled at half x and double y, which stretches it along the board.
                Color col = plank;
                if (y == r * 4 + 3) col = woodDark;
                else if (y == r * 4) col = mix(plank, woodLight, 0.5);
                else if (tileNoise(x * 0.5, y * 2.0, 4, 60 + r) > 0.68) col = shade(plank, 0.88);
                c.set(x, y, col);
            }
        c.vline(ends[r], r * 4, r * 4 + 2, woodDark);
        c.set(ends[r] + 1, r * 4, woodLight);
    }
    return c;
}

Canvas flagstoneTile(Color base, Color light, Color dark, Color seam, unsigned seed) {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int row = y / 8;
            // The lower row of slabs is shifted by half a slab. As 8 divides 16, the shifted slabs
            // still meet across the tile's edge.
            int sx = (x + (row ? 4 : 0)) % 8, sy = y % 8;
            double n = tileNoise(x, y, 4, seed) * 0.5 + tileHash(x, y, seed) * 0.5;
            // The further n is from the middle, the stronger the tint: n = 0.9 gives 0.2 of the
            // way to light.
            Color col = mix(base, n > 0.5 ? light : dark, std::abs(n - 0.5) * 0.5);
            // The seam is tested before the lit and shaded edges, so it stays unbroken where they
            // meet.
            if (sx == 7 || sy == 7) col = seam;
            else if (sx == 0 || sy == 0) col = mix(base, light, 0.45);
            else if (sx == 6 || sy == 6) col = mix(base, dark, 0.4);
            c.set(x, y, col);
        }
    return c;
}

Canvas labTile() {
    Canvas c = tile();
    // large glazed tiles in two close tones, dark grout, brass studs at the corners
    const Color cream = rgb(214, 204, 180), stoneBlue = rgb(176, 182, 186), grout = rgb(112, 104, 100);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Two tiles fit each way, so the chequer carries on correctly into the next chip.
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            Color base = light ? cream : stoneBlue;
            int sx = x % 8, sy = y % 8;
            Color col = base;
            // Grout takes the left column and top row of each glazed tile, and the bevel begins
            // one pixel further in.
            if (sx == 0 || sy == 0) col = grout;
            else if (sx == 1 || sy == 1) col = shade(base, 1.08);
            else if (sx == 7 || sy == 7) col = shade(base, 0.92);
            else if (tileHash(x, y, 91) > 0.9) col = shade(base, 0.96);
            c.set(x, y, col);
        }
    for (int y : {0, 8})
        for (int x : {0, 8}) {
            // Three pixels at each of the four grout crossings. They come after the tiles because
            // they cover grout and a little of the bevel.
            setWrap(c, x, y, brass);
            setWrap(c, x + 1, y, brassDark);
            setWrap(c, x, y + 1, brassDark);
        }
    return c;
}

Canvas rugTile() {
    Canvas c = tile();
    const Color red = rgb(150, 44, 52), deep = rgb(110, 28, 40), gold = rgb(226, 176, 84);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Counting steps along x plus y gives diamonds around (8, 8). The gold line at
            // distance 7 crosses the middle row at columns 1 and 15, with a deep red line on each
            // side of it.
            int d = std::abs(x - 8) + std::abs(y - 8);
            Color col = (x + y) % 2 ? red : shade(red, 0.95);
            if (d == 7) col = gold;
            else if (d == 6 || d == 8) col = deep;
            else if (d <= 2) col = d == 0 ? gold : rgb(60, 90, 140);
            c.set(x, y, col);
        }
    return c;
}

Canvas templeTile() {
    Canvas c = tile();
    const Color seam = rgb(186, 174, 150), light = rgb(240, 234, 220);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = tileNoise(x, y, 4, 71);
            Color col = mix(marble, rgb(212, 204, 184), n * 0.6);
            // The seam is only on the right and bottom; the next slab adds its lit edge beside it,
            // so joints stay one pixel wide.
            if (x == 15 || y == 15) col = seam;
            else if (x == 0 || y == 0) col = light;
            c.set(x, y, col);
        }
    // faint veins and a small blue inlay in the middle of the slab
    for (int x = 1; x < 15; ++x) {
        // A slow wave on a slope: the vein starts at y = 6 for x = 1 and ends at y = 10 for x =
        // 14. Leaving out columns 0 and 15 keeps the slab's border whole.
        int y = 5 + static_cast<int>(std::lround(std::sin(x * 0.5) * 1.5 + x * 0.3));
        c.set(x, y, mix(marble, marbleDark, 0.35));
    }
    const Color inlay = rgb(120, 156, 196);
    c.set(8, 7, inlay);
    c.set(7, 8, inlay);
    c.set(9, 8, inlay);
    c.set(8, 9, inlay);
    c.set(8, 8, rgb(200, 220, 240));
    return c;
}

Canvas templeCarpetTile() {
    Canvas c = tile();
    const Color red = rgb(140, 30, 44), stripe = rgb(112, 20, 36), gold = rgb(230, 184, 86);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The stripes repeat every 4 rows and the diagonal highlight every 8 pixels. Both
            // divide 16, so the weave runs on from chip to chip; the highlight skips the stripe
            // rows.
            Color col = y % 4 == 3 ? stripe : red;
            if ((x + y) % 8 == 0 && y % 4 != 3) col = shade(red, 1.15);
            c.set(x, y, col);
        }
    // small golden lozenges
    for (auto [cx, cy] : {std::pair{4, 5}, std::pair{12, 13}}) {
        // The two lozenges are 8 apart in both directions, so on a larger carpet they form an even
        // diagonal grid.
        c.set(cx, cy - 1, gold);
        c.set(cx - 1, cy, gold);
        c.set(cx + 1, cy, gold);
        c.set(cx, cy + 1, gold);
        c.set(cx, cy, rgb(250, 236, 170));
    }
    return c;
}

Canvas forestFloorTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = tileNoise(x, y, 4, 81) * 0.7 + tileHash(x, y, 82) * 0.3;
            c.set(x, y, n < 0.35 ? forestDark : n > 0.68 ? rgb(92, 112, 60) : forest);
        }
    Dice d(83);
    const Color leaves[3] = {rgb(150, 104, 48), rgb(176, 128, 60), rgb(120, 80, 40)};
    for (int k = 0; k < 8; ++k) {
        // Eight leaves of two pixels, a lit one and a darker one, cycling through the three
        // colours instead of drawing the colour at random.
        int x = d.range(0, 15), y = d.range(0, 15);
        Color l = leaves[k % 3];
        setWrap(c, x, y, l);
        setWrap(c, x + 1, y, shade(l, 0.8));
    }
    // a twig
    for (int k = 0; k < 4; ++k) setWrap(c, 9 + k, 12 - k / 2, rgb(86, 62, 40));
    return c;
}

Canvas sandTile(unsigned seed) {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // seed + 1 gives the grain its own pattern. Callers should therefore keep their seeds
            // more than 1 apart if the tiles are not to share one.
            double n = tileNoise(x, y, 4, seed) * 0.6 + tileHash(x, y, seed + 1) * 0.4;
            c.set(x, y, n < 0.3 ? mix(sand, sandDark, 0.6) : n > 0.74 ? mix(sand, sandLight, 0.7) : sand);
        }
    return c;
}

Canvas duneTile() {
    Canvas c = sandTile(95);
    for (int base : {3, 11})
        for (int x = 0; x < 16; ++x) {
            // One full sine period over 16 columns makes the ridge meet itself at the tile's edge.
            // base sets the row and also shifts the phase, so the two ridges do not run parallel.
            int y = base + static_cast<int>(std::lround(1.6 * std::sin(x * 2 * M_PI / 16 + base)));
            // Each column has a light pixel above the ridge line and a dark one below, which makes
            // the line read as a crest.
            setWrap(c, x, y, rgb(196, 150, 92));
            setWrap(c, x, y - 1, sandLight);
            setWrap(c, x, y + 1, sandDark);
        }
    return c;
}

Canvas voidTile(bool runes) {
    Canvas c = tile();
    const Color seam = rgb(86, 48, 140), rim = rgb(70, 46, 112);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = tileNoise(x, y, 4, 101);
            // The mix follows the noise directly, without thresholds, so the slab shades softly
            // instead of falling into patches.
            Color col = mix(rgb(34, 22, 58), rgb(52, 34, 84), n);
            if (x == 15 || y == 15) col = seam;
            else if (x == 0 || y == 0) col = rim;
            c.set(x, y, col);
        }
    c.set(4, 11, rgb(200, 170, 255));
    c.set(11, 4, rgb(150, 120, 220));
    c.set(12, 12, rgb(120, 90, 190));
    // The rune version is drawn over the same slab with the same noise, so plain and rune chips
    // fit together without a visible change of ground.
    if (runes) {
        const Color rune = rgb(200, 150, 255), bright = rgb(250, 230, 255);
        // The glow goes down first so that the lines stay crisp on top. The bright dots come last,
        // on the two ends and the middle of the upright stroke.
        c.glow(8, 8, 8, rgb(170, 110, 255, 120), 0.6);
        c.circle(8, 8, 6.5, rune);
        c.line(8, 3, 8, 13, rune);
        c.line(4, 10, 12, 10, rune);
        c.line(5, 5, 11, 5, rune);
        c.set(8, 8, bright);
        c.set(8, 3, bright);
        c.set(8, 13, bright);
    }
    return c;
}

// The bridge across a canal: planks across, a rail along the outer side.
Canvas bridgeTile(bool westHalf) {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int r = y % 4;
            Color col = r == 3 ? woodDark : r == 0 ? woodLight : wood;
            if (r != 3 && tileHash(x, y, 111) > 0.85) col = shade(col, 0.9);
            c.set(x, y, col);
        }
    // The bridge is two chips wide, with the rail in columns 0 to 3 of the west one and 12 to 15
    // of the east one.
    int rx = westHalf ? 0 : 12;
    c.fillRect(rx, 0, 4, 16, woodDark);
    c.fillRect(rx + 1, 0, 2, 16, rgb(142, 96, 56));
    // The light line is on the left side of the rail in both halves: the halves are not mirror
    // images, since the light stays on one side.
    c.vline(rx + 1, 0, 15, woodLight);
    for (int y : {1, 9}) {
        // Posts start at rows 1 and 9, 8 apart, so the spacing stays even where bridge chips are
        // stacked.
        c.fillRect(rx, y, 4, 4, rgb(86, 56, 34));
        c.fillRect(rx + 1, y, 2, 2, brass);
        c.set(rx + 1, y, brassLight);
    }
    // shadow of the rail on the planks
    int sx = westHalf ? 4 : 11;
    // The column next to the rail on the inner side: 4 for the west half, 11 for the east half.
    c.vline(sx, 0, 15, shade(wood, 0.75));
    return c;
}

// Steps going up the map: each four rows a lit nosing, the tread, and a dark riser.
Canvas stairsTile(Color tread, Color riser, Color edge) {
    // After the steps are painted, a second pass darkens the whole tile by row, from a factor of
    // 0.78 at the top to 0.99 at row 15.
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int r = y % 4;
            // Row 0 of each step is the edge, row 1 the tread, and rows 2 and 3 the riser, the
            // last one at 70% brightness.
            Color col = r == 0 ? edge : r == 1 ? tread : shade(riser, r == 3 ? 0.7 : 1.0);
            if (r == 1 && tileHash(x, y, 121) > 0.8) col = shade(tread, 0.92);
            c.set(x, y, col);
        }
    // the upper steps are further away and darker
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) c.set(x, y, shade(c.get(x, y), 0.78 + y * 0.014));
    return c;
}

// ---- walls -------------------------------------------------------------------------------------

Canvas wallTopTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = tileNoise(x, y, 2, 131) * 0.6 + tileHash(x, y, 132) * 0.4;
            c.set(x, y, mix(rgb(44, 38, 54), rgb(66, 58, 78), n));
        }
    return c;
}

Canvas brickTile() {
    // Bricks are stones of equal length here: breaks at 0 and 8, then at 4 and 12, shift each
    // course by half a brick. The brick from 12 to 20 crosses the tile's edge.
    return cobbleTile(rgb(168, 84, 60), rgb(206, 120, 86), rgb(128, 60, 44), rgb(86, 56, 50), 141, 4,
                      {{0, 8}, {4, 12}, {0, 8}, {4, 12}});
}

// x, y, w and h give the outer size of the frame. The ink line lies one pixel further out, so the
// caller must leave that pixel free on all sides.
void windowPane(Canvas& c, int x, int y, int w, int h, Color frame, Color frameLight) {
    c.fillRect(x - 1, y - 1, w + 2, h + 2, ink);
    c.fillRect(x, y, w, h, frame);
    // Blue glass fills the inside first and the lamplight then covers its lower part. With h = 9
    // the light starts at y + 4 and is 4 rows high, ending just above the frame's bottom row.
    c.fillRect(x + 1, y + 1, w - 2, h - 2, rgb(70, 110, 150));
    // light from inside at the bottom, a reflection at the top
    c.fillRect(x + 1, y + h / 2, w - 2, h - h / 2 - 1, rgb(250, 206, 110));
    c.line(x + 1, y + 2, x + 2, y + 1, rgb(200, 230, 250));
    c.vline(x + w / 2, y + 1, y + h - 2, frame);
    // The crossbar lies on the row directly above the lamplight, which keeps the blue and the
    // yellow glass apart.
    c.hline(x + 1, x + w - 2, y + h / 2 - 1, frame);
    c.hline(x, x + w - 1, y, frameLight);
}

Canvas brickWindowTile() {
    Canvas c = brickTile();
    // With its ink line the window covers columns 3 to 12 and rows 2 to 12. The sill below is
    // equally wide and covers the ink in row 12, so it must come afterwards.
    windowPane(c, 4, 3, 8, 9, brassDark, brass);
    c.fillRect(3, 12, 10, 2, stoneLight);
    c.hline(3, 12, 13, stoneDark);
    return c;
}

Canvas stoneWallTile() {
    // Two courses of large blocks, 8 rows each, with breaks shifted so that the upright joints do
    // not run through.
    return cobbleTile(rgb(150, 146, 140), rgb(188, 184, 176), rgb(108, 104, 100), rgb(72, 68, 68), 151, 8,
                      {{0, 7}, {4, 11}});
}

Canvas woodWallTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int sx = x % 4;
            Color plank = (x / 4) % 2 ? wood : shade(wood, 0.92);
            Color col = sx == 3 ? woodDark : sx == 0 ? mix(plank, woodLight, 0.4) : plank;
            // Grain is sampled at double x and half y, the opposite of the wooden floor, so the
            // streaks run down the boards. The seed changes with the board, so neighbours differ.
            if (sx == 1 && tileNoise(x * 2.0, y * 0.5, 4, 161 + x / 4) > 0.65) col = shade(plank, 0.85);
            c.set(x, y, col);
        }
    // nail heads where the planks meet the beams
    for (int x = 1; x < 16; x += 4) {
        // The two nail rows are 8 apart, so they stay evenly spaced when the wall is several chips
        // high.
        c.set(x, 2, woodDark);
        c.set(x, 10, woodDark);
    }
    return c;
}

Canvas templeWallTile() {
    Canvas c = tile();
    const Color block = rgb(216, 200, 168), light = rgb(240, 228, 200), dark = rgb(176, 158, 126),
                seam = rgb(132, 116, 92);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int row = y / 8;
            // Blocks are 16 wide and the lower course is shifted by 8: the upright seam is at
            // column 15 above and at column 7 below.
            int sx = (x + (row ? 8 : 0)) % 16, sy = y % 8;
            double n = tileHash(x, y, 171);
            Color col = mix(block, n > 0.5 ? light : dark, std::abs(n - 0.5) * 0.4);
            // The seam comes first, then the lit top and left, then the shaded row just above the
            // seam. Pixels that match none of these keep the grainy block colour.
            if (sy == 7 || sx == 15) col = seam;
            else if (sy == 0 || sx == 0) col = light;
            else if (sy == 6) col = dark;
            c.set(x, y, col);
        }
    return c;
}

Canvas templeReliefTile() {
    Canvas c = templeWallTile();
    // a carved eye inside a diamond, inlaid with gold: the temple's sign of the monad
    const Color carve = rgb(120, 100, 76), gold = rgb(226, 180, 80);
    // The panel covers the seams of the wall behind it but leaves a margin, so the masonry still
    // joins up with neighbouring chips.
    c.fillRect(2, 1, 12, 14, rgb(196, 178, 146));
    c.rect(2, 1, 12, 14, carve);
    // Four lines that share their end points close the diamond. The eye is painted afterwards and
    // lies on top.
    c.line(8, 2, 13, 8, carve);
    c.line(13, 8, 8, 14, carve);
    c.line(8, 14, 3, 8, carve);
    c.line(3, 8, 8, 2, carve);
    c.fillEllipse(8, 8.5, 3.5, 2, rgb(240, 230, 200));
    c.fillCircle(8, 8.5, 1.5, gold);
    c.set(8, 8, rgb(255, 244, 190));
    c.hline(5, 11, 6, carve);
    c.hline(5, 11, 11, carve);
    return c;
}

Canvas rockTile(Color base, Color light, Color dark, unsigned seed) {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Broad and finer noise, weighted 0.6 and 0.4, choose the tone between dark and light.
            // seed + 3 keeps the finer pattern separate from the broad one.
            double n = tileNoise(x, y, 4, seed);
            double m = tileNoise(x, y, 2, seed + 3);
            double v = n * 0.6 + m * 0.4;
            Color col = mix(dark, light, v);
            // lumps lit from the upper left
            double gx = tileNoise(x + 1, y, 4, seed) - tileNoise(x - 1, y, 4, seed);
            double gy = tileNoise(x, y + 1, 4, seed) - tileNoise(x, y - 1, 4, seed);
            // Compares the noise on both sides of the pixel. Where it falls towards the right and
            // downwards, lit is positive and light is mixed in: differences of -0.05 each way give
            // 0.3.
            double lit = -(gx + gy) * 3;
            // The limit of 0.6 leaves some of the noise tone visible even on the steepest lumps.
            col = mix(col, lit > 0 ? light : dark, std::min(0.6, std::abs(lit)));
            // A fifth of the base colour is kept everywhere, which holds the whole tile near one
            // hue.
            c.set(x, y, mix(base, col, 0.8));
        }
    // cracks
    Dice d(seed);
    for (int k = 0; k < 2; ++k) {
        int x = d.range(0, 15), y = d.range(0, 15);
        // A crack always goes down one row a step and wanders sideways by at most one column, so
        // it stays connected. It can run past the bottom edge, hence setWrap.
        for (int s = 0; s < 6; ++s) {
            setWrap(c, x, y, shade(dark, 0.7));
            y += 1;
            x += d.range(-1, 1);
        }
    }
    return c;
}

Canvas cliffTile() {
    Canvas c = rockTile(rgb(120, 110, 100), rgb(170, 160, 146), rgb(70, 62, 58), 181);
    // a ledge line across the middle
    for (int x = 0; x < 16; ++x) {
        // One sine period across the tile, between rows 6 and 8, so the ledge joins at both sides.
        // The light line one row higher turns it into a lip.
        int y = 7 + static_cast<int>(std::lround(std::sin(x * 2 * M_PI / 16) * 1.0));
        c.set(x, y, rgb(60, 52, 50));
        c.set(x, y - 1, rgb(176, 166, 150));
    }
    return c;
}

Canvas sandstoneCliffTile() {
    Canvas c = tile();
    const Color bands[4] = {rgb(214, 150, 92), rgb(190, 126, 78), rgb(226, 170, 108), rgb(170, 106, 66)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Moves the band limits up by an amount that varies from pixel to pixel, so the layers
            // have uneven edges. At y = 3 a shift of 1.5 already gives row 4 and so band 1.
            double j = tileNoise(x, y, 2, 191) * 3;
            // The second remainder returns to band 0 when y + j reaches 16, which is also the band
            // at the top of the chip below.
            int b = (static_cast<int>(y + j) / 4) % 4;
            Color col = bands[b];
            if (tileHash(x, y, 192) > 0.9) col = shade(col, 0.88);
            c.set(x, y, col);
        }
    for (int x = 0; x < 16; ++x) {
        int y = 12 + static_cast<int>(std::lround(tileNoise(x, 0, 4, 193) * 2));
        c.set(x, y, rgb(140, 86, 54));
    }
    return c;
}

// Shared by the wall, window and sign chips of the house, so that they match when placed in one
// facade.
const Color kPlaster = rgb(238, 226, 198), kPlasterShade = rgb(214, 198, 166), kTimber = rgb(104, 70, 46);

Canvas houseWallTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = tileNoise(x, y, 4, 201) * 0.7 + tileHash(x, y, 202) * 0.3;
            c.set(x, y, n > 0.62 ? kPlasterShade : kPlaster);
        }
    // half-timbering: a post on the left, a beam at the foot
    c.fillRect(0, 0, 2, 16, kTimber);
    c.vline(1, 0, 15, shade(kTimber, 1.25));
    // The beam is laid over the foot of the post and runs the full width, so it continues from
    // chip to chip.
    c.fillRect(0, 14, 16, 2, kTimber);
    c.hline(0, 15, 14, shade(kTimber, 1.25));
    return c;
}

Canvas houseWindowTile() {
    Canvas c = houseWallTile();
    const Color shutter = rgb(70, 130, 110), shutterDark = rgb(46, 92, 80);
    // The shutters go on before the window, whose ink line then falls on their inner columns 4 and
    // 11.
    c.fillRect(3, 2, 2, 9, shutter);
    c.fillRect(11, 2, 2, 9, shutter);
    c.vline(4, 2, 10, shutterDark);
    c.vline(12, 2, 10, shutterDark);
    // The frame covers columns 5 to 10 and rows 2 to 10. The flower box drawn afterwards hides the
    // ink line below it in row 11, and the blossoms stand on the frame's last row.
    windowPane(c, 5, 2, 6, 9, kTimber, shade(kTimber, 1.3));
    // a flower box
    c.fillRect(4, 11, 8, 2, rgb(140, 90, 50));
    c.set(5, 10, rgb(240, 90, 110));
    c.set(7, 10, rgb(250, 220, 90));
    c.set(9, 10, rgb(240, 90, 110));
    c.set(10, 10, grassDark);
    c.set(6, 10, grassDark);
    return c;
}

// A sign board hanging from a brass bracket, with an icon drawn by `icon`.
Canvas houseSignTile(const std::function<void(Canvas&)>& icon) {
    Canvas c = houseWallTile();
    c.hline(2, 14, 2, brassDark);
    c.hline(2, 14, 1, brass);
    c.fillRect(2, 1, 2, 3, brassDark);
    c.vline(5, 3, 4, rgb(60, 50, 40));
    c.vline(12, 3, 4, rgb(60, 50, 40));
    // An ink plate with the board one pixel inside it, which leaves a dark border without calling
    // outline on the opaque wall.
    c.fillRect(3, 5, 12, 9, ink);
    c.fillRect(4, 6, 10, 7, rgb(150, 98, 56));
    c.hline(4, 13, 6, rgb(186, 130, 80));
    // The icon draws in tile coordinates after the board and is not clipped to it. The free area
    // is columns 4 to 13 and rows 6 to 12.
    icon(c);
    // its shadow on the wall
    c.hline(4, 14, 14, shade(kTimber, 0.8));
    return c;
}

Canvas innSignTile() {
    return houseSignTile([](Canvas& c) {
        // a crescent moon and a star: a night's rest
        c.fillCircle(8, 9.5, 2.6, rgb(252, 232, 150));
        // A second disc in the board's own colour cuts the full moon down to a crescent. It has to
        // match the board colour in houseSignTile, or the cut will show as a spot.
        c.fillCircle(9.3, 8.8, 2.2, rgb(150, 98, 56));
        c.set(11, 7, rgb(255, 250, 220));
        c.set(12, 10, rgb(255, 240, 180));
    });
}

Canvas shopSignTile() {
    return houseSignTile([](Canvas& c) {
        // a round flask with a green draught
        c.fillRect(8, 6, 2, 3, rgb(220, 230, 230));
        c.fillCircle(9, 10.5, 2.6, rgb(220, 230, 230));
        // The draught is a smaller disc than the glass, so a pale rim remains around it.
        c.fillCircle(9, 11, 1.8, rgb(100, 210, 120));
        c.set(8, 10, rgb(240, 255, 240));
        c.fillRect(8, 6, 2, 1, brass);
    });
}

// ---- roofs -------------------------------------------------------------------------------------

const Color kRoof = rgb(176, 76, 56), kRoofLight = rgb(212, 110, 78), kRoofDark = rgb(122, 48, 40),
            kRoofEdge = rgb(84, 32, 30);

// Clay tiles in rows of 4 pixels with rounded lower edges, for a roof of 32 rows
// (ridge row on top of the eaves row); x0..x1 is the roof's width at each row.
Canvas roofBlock(bool leftEnd, bool rightEnd) {
    Canvas c(16, 32);
    // Describes the roof's silhouette for both passes. Rows 0 to 2 and row 31 stay empty, so the
    // outline pass and the fill agree on where the roof ends.
    auto inside = [&](int x, int y) {
        if (y < 3) return false;
        // hip ends: the roof narrows towards the ridge
        int inset = std::max(0, (18 - y) / 2);
        // The slope takes one more column for every two rows up: the inset is 7 at row 3, 4 at row
        // 10 and 0 from row 17 down. A middle block has no slope and fills its width.
        if (leftEnd && x < inset) return false;
        if (rightEnd && x > 15 - inset) return false;
        return y < 31;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y)) continue;
            Color col;
            if (y < 6) {
                // the ridge cap
                col = y == 3 ? kRoofLight : y == 5 ? kRoofEdge : kRoofDark;
            } else {
                // Tile rows are 4 high, counted from row 6 below the ridge cap, and every second
                // row is shifted by 2 columns, half a tile.
                int r = (y - 6) % 4, sx = (x + ((y - 6) / 4 % 2) * 2) % 4;
                col = kRoof;
                // The bottom row of a tile is dark all along, and the row above only at the tile's
                // two sides, which rounds the lower edge.
                if (r == 3) col = kRoofDark;
                else if (r == 2 && (sx == 0 || sx == 3)) col = kRoofDark;
                else if (r == 0) col = kRoofLight;
                if (sx == 0 && r < 2) col = shade(kRoof, 0.9);
                // the lower rows are a little darker: the slope turns from the light
                col = shade(col, 1.0 - (y - 6) * 0.006);
            }
            // Overrides the tile pattern at the foot: row 28 is the board and rows 29 and 30 its
            // dark edge.
            if (y >= 28) col = y >= 29 ? kRoofEdge : rgb(150, 62, 48);  // the eave board
            c.set(x, y, col);
        }
    // dark outline along the sloped ends
    for (int y = 3; y < 31; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y)) continue;
            // Side outlines are drawn only for a hip end, so a middle block joins its neighbours
            // without a line. The last test outlines the top row of the ridge on every block, and
            // each step of the slope.
            bool edge = (leftEnd && !inside(x - 1, y)) || (rightEnd && !inside(x + 1, y)) || !inside(x, y - 1);
            if (edge) c.set(x, y, kRoofEdge);
        }
    return c;
}

// ---- canal ---------------------------------------------------------------------------------------

Canvas waterTile() {
    Canvas c = tile();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Stretching y by 1.5 before sampling flattens the dark patches, so they lie like
            // water seen at an angle.
            double n = tileNoise(x, y * 1.5, 4, 211);
            c.set(x, y, n < 0.4 ? waterDark : water);
        }
    // ripples: short light dashes
    const int rip[6][2] = {{2, 2}, {10, 4}, {5, 8}, {13, 10}, {1, 13}, {8, 14}};
    for (const auto& r : rip) {
        // Each ripple is three pixels long, the last one foam, with a dark pixel under its middle.
        // Pixels are placed after the base, so the order of the ripples hardly matters.
        setWrap(c, r[0], r[1], waterLight);
        setWrap(c, r[0] + 1, r[1], waterLight);
        setWrap(c, r[0] + 2, r[1], foam);
        setWrap(c, r[0] + 1, r[1] + 1, waterDark);
    }
    return c;
}

const Color kKerb = rgb(196, 190, 176), kKerbLight = rgb(226, 220, 204), kKerbDark = rgb(140, 134, 124),
            kFace = rgb(120, 114, 108), kFaceDark = rgb(82, 78, 76);

// Chooses the tone from the position in the tile alone, so the kerb looks the same on all canal
// chips and its speckles meet at the corners.
void kerbPixel(Canvas& c, int x, int y) {
    Color col = tileHash(x, y, 221) > 0.8 ? kKerbLight : kKerb;
    c.set(x, y, col);
}

// Each flag says that the canal has a bank on that side; two flags together give a corner. The
// sides are painted first, and the north and south banks then run across them.
Canvas canalTile(bool north, bool south, bool west, bool east) {
    // Starting from the open water chip keeps the ripples continuous between the middle of the
    // canal and its edges.
    Canvas c = waterTile();
    // A north bank shows its wall down to row 7, so the shadow beside a west bank begins only
    // where the water does, at row 8.
    int waterTop = north ? 8 : 0;
    if (west || east)
        for (int y = 0; y < 16; ++y) {
            if (west) {
                // The kerb takes three columns, with a dark edge towards the water. Only the west
                // side casts a shadow on the water, in column 4.
                for (int x = 0; x < 3; ++x) kerbPixel(c, x, y);
                c.set(3, y, kKerbDark);
                if (y >= waterTop) c.set(4, y, waterDark);
            }
            if (east) {
                for (int x = 13; x < 16; ++x) kerbPixel(c, x, y);
                c.set(12, y, kKerbDark);
                c.set(13, y, kKerbLight);
            }
        }
    if (north) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 16; ++x) kerbPixel(c, x, y);
        c.hline(0, 15, 0, kKerbLight);
        // the canal wall: stone courses going down to the water
        int x0 = west ? 3 : 0, x1 = east ? 12 : 15;
        // Rows 3 to 7 are the visible face of the bank. It reaches over the dark edge column of a
        // side bank, so the two meet in the corner without a gap.
        for (int y = 3; y < 8; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Courses are two rows high, the second row being the joint. Upright joints come
                // every 6 columns and move by 3 per course: at 0, 6, 12 in the first and 3, 9, 15
                // in the second.
                int course = (y - 3) / 2;
                bool joint = (y - 3) % 2 == 1 || (x + course * 3) % 6 == 0;
                c.set(x, y, joint ? kFaceDark : (y == 3 ? kKerbDark : kFace));
            }
        c.hline(x0, x1, 8, shade(waterDark, 0.75));  // the wall's reflection line
        c.hline(x0, x1, 9, waterDark);
    }
    if (south) {
        // The near bank hides its own face from the viewer, so there is just a shadow line on the
        // water and then the kerb.
        int x0 = west ? 4 : 0, x1 = east ? 12 : 15;
        c.hline(x0, x1, 12, shade(waterDark, 0.8));
        for (int y = 13; y < 16; ++y)
            for (int x = 0; x < 16; ++x) kerbPixel(c, x, y);
        c.hline(0, 15, 13, kKerbDark);
    }
    return c;
}

// ---- plants and trees ------------------------------------------------------------------------------

// A weeping willow two tiles wide and three tall, on transparency: a low
// crown from which a curtain of fronds hangs almost to the ground, open in
// the middle where the trunk stands.
Canvas willowSprite() {
    Canvas c(32, 48);
    // The fronds draw their lengths from this generator column by column. A draw added for one
    // column changes the lengths of all columns after it.
    Dice d(231);
    // trunk with roots
    for (int y = 14; y < 46; ++y) {
        double bend = std::sin(y * 0.15) * 1.2;
        // Below row 38 the trunk gains a pixel every two rows: 4 wide at row 38, 7 at row 45. x0
        // is recomputed from the width, so it spreads to both sides.
        int w = 4 + (y > 38 ? (y - 38) / 2 : 0);
        int x0 = static_cast<int>(std::lround(16 + bend - w / 2.0));
        c.fillRect(x0, y, w, 1, bark);
        c.set(x0, y, shade(bark, 1.2));
        c.set(x0 + w - 1, y, barkDark);
        if (y % 5 == 0) c.set(x0 + w / 2, y, barkDark);
    }
    c.fillRect(10, 44, 4, 2, bark);
    c.fillRect(19, 44, 4, 2, barkDark);
    // the fronds: columns hanging from the crown, each with its own length and sway
    for (int x = 0; x < 32; ++x) {
        bool middle = x >= 12 && x <= 19;
        // Fronds in front of the trunk end at row 25 or earlier, while the others reach rows 34 to
        // 41, six less at the outer two columns. That leaves the opening in the middle.
        int len = middle ? 22 + d.range(0, 3) : 34 + d.range(0, 7) - (x < 2 || x > 29 ? 6 : 0);
        // Every third column is cut by 2 to 5 more pixels, which makes the lower hem ragged.
        if (x % 3 == 1) len -= d.range(2, 5);
        Color base = x % 3 == 0 ? willowDark : willowLeaf;
        for (int y = 6; y < len; ++y) {
            int sx = x + static_cast<int>(std::lround(std::sin(y * 0.22 + x) * 0.5));
            Color col = (y + x * 3) % 7 == 0 ? willowLight : base;
            if (y > len - 3) col = willowLight;  // light tips
            c.set(sx, y, col);
        }
    }
    // the crown: a low mound over the fronds
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            // An ellipse around (16, 12), of which only the rows down to 15 are painted. It has to
            // follow the fronds because it hides their upper ends.
            double dx = (x + 0.5 - 16) / 14.5, dy = (y + 0.5 - 12) / 11.0;
            if (dx * dx + dy * dy > 1.0) continue;
            double n = noise2(x / 3.5, y / 3.5, 232);
            Color col = n > 0.6 ? willowLight : n < 0.32 ? willowDark : willowLeaf;
            // In the top rows the limit for light leaves drops from 0.6 to 0.4, so the crown is
            // brighter above.
            if (dy < -0.6 && n > 0.4) col = willowLight;
            c.set(x, y, col);
        }
    // drooping lines across the crown
    for (int x = 3; x < 29; x += 3)
        for (int y = 8 + (x % 2); y < 16; y += 2) c.set(x, y, willowDark);
    // Must be last: it colours the empty pixels next to solid ones, and anything added later would
    // have no outline.
    c.outline(rgb(46, 80, 40));
    return c;
}

// A fir two rows tall: tiers of branches over a short trunk, on transparency.
Canvas firSprite() {
    Canvas c(16, 32);
    c.fillRect(7, 22, 3, 8, bark);
    c.vline(9, 22, 29, barkDark);
    // Each tier begins above the end of the one before and is painted over it, so the lower
    // branches overlap the upper ones. The trunk was drawn first and shows only below the last
    // tier.
    const int tiers[4][3] = {{1, 9, 3}, {6, 15, 5}, {11, 21, 6}, {16, 27, 7}};  // top, bottom, half width
    for (const auto& t : tiers)
        for (int y = t[0]; y <= t[1]; ++y) {
            double k = static_cast<double>(y - t[0]) / (t[1] - t[0]);
            // The half width grows from 1 at the top of a tier to its full value at the bottom. In
            // the first tier, rows 1 to 9 with half width 3, row 5 gives 2, so columns 6 to 9.
            int hw = static_cast<int>(std::lround(1 + (t[2] - 1) * k));
            for (int x = 8 - hw; x <= 7 + hw; ++x) {
                Color col = x < 8 ? leafLight : leaf;
                if (y == t[1] || (x + y) % 4 == 0) col = leafDark;
                // The left rim stays light even where the pattern above chose the dark tone. The
                // widest tier ends at columns 1 and 14, leaving room for the outline.
                if (x == 8 - hw) col = leafLight;
                c.set(x, y, col);
            }
        }
    c.set(7, 0, leafLight);
    c.outline(rgb(24, 52, 34));
    return c;
}

Canvas canopyTile() {
    Canvas c = tile();
    // Gaps between the clumps keep this dark tone, so the tile has no transparent pixels.
    c.fill(leafDark);
    // clumps of leaves that overlap, wrapping round the tile
    const double clumps[7][3] = {{3, 3, 4.5}, {11, 2, 4}, {7, 9, 5}, {15, 9, 4.5}, {2, 13, 4}, {11, 15, 4}, {7, 1, 3}};
    for (const auto& k : clumps)
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) {
                // Distance as a share of the clump's radius. No radius is larger than 5, so the
                // loop of 6 pixels each way covers every clump.
                double d = std::hypot(x, y) / k[2];
                if (d > 1) continue;
                Color col = leaf;
                if (x + y < -k[2] * 0.5) col = leafLight;
                // The dark rim is decided last and replaces the highlight, which separates a clump
                // from the ones it overlaps.
                if (d > 0.85) col = rgb(30, 66, 42);
                setWrap(c, static_cast<int>(k[0]) + x, static_cast<int>(k[1]) + y, col);
            }
    return c;
}

Canvas on(const Canvas& ground, const Canvas& thing) {
    // Works on a copy, so one ground can serve many objects. The thing is blended, which lets soft
    // shadows and glows darken or tint the ground.
    Canvas c = ground;
    c.draw(thing, 0, 0);
    return c;
}

Canvas bushSprite() {
    Canvas c = tile();
    // The shadow's alpha of 120 is under the 128 that outline asks of a neighbour, so no line
    // forms around the shadow. The shadow pixels themselves are not recoloured either.
    c.fillEllipse(8, 14, 7, 2, withAlpha(rgb(30, 60, 30), 120));
    // Dark mass first, then three lighter lobes, then two small highlights; each layer is smaller,
    // so the earlier one remains as a shaded edge.
    c.fillEllipse(8, 9, 7, 5.5, leafDark);
    c.fillEllipse(5, 8, 4, 3.5, leaf);
    c.fillEllipse(10, 7, 4.5, 3.5, leaf);
    c.fillEllipse(8, 10, 5, 3, leaf);
    c.fillEllipse(5, 6.5, 2, 1.5, leafLight);
    c.fillEllipse(10, 5.5, 2, 1.3, leafLight);
    c.set(6, 10, rgb(220, 60, 70));
    c.set(11, 9, rgb(220, 60, 70));
    c.outline(rgb(24, 56, 34));
    return c;
}

Canvas boulderSprite(Color base) {
    Canvas c = tile();
    c.fillEllipse(8, 13.5, 7, 2.2, withAlpha(rgb(20, 20, 20), 110));
    // All facets derive from base by shade, so one shape serves for grey and for sandy boulders.
    // The lit facet is at the upper left and the dark one at the lower right.
    c.fillPolygon({{2, 13}, {3, 7}, {6, 3}, {11, 3}, {14, 7}, {14, 13}}, base);
    c.fillPolygon({{3, 8}, {6, 4}, {10, 4}, {8, 8}}, shade(base, 1.3));
    c.fillPolygon({{10, 12}, {13, 8}, {13, 13}}, shade(base, 0.7));
    c.line(7, 9, 9, 12, shade(base, 0.6));
    c.outline(rgb(40, 36, 34));
    return c;
}

Canvas fenceEastWest() {
    Canvas c = tile();
    const Color post = rgb(150, 104, 62), postDark = rgb(98, 64, 38), rail = rgb(178, 128, 78);
    for (int y : {6, 10}) {
        // Rails run from edge to edge, so fence chips in a row join. The posts are 8 apart and
        // keep their rhythm across chips.
        c.hline(0, 15, y, rail);
        c.hline(0, 15, y + 1, postDark);
    }
    for (int x : {3, 11}) {
        c.fillRect(x, 3, 3, 11, post);
        c.vline(x + 2, 3, 13, postDark);
        c.hline(x, x + 2, 3, shade(post, 1.3));
        // A translucent strip over the last row of the post darkens its foot where it meets the
        // grass.
        c.fillRect(x, 13, 3, 1, withAlpha(rgb(30, 50, 20), 140));
    }
    return c;
}

Canvas fenceNorthSouth() {
    Canvas c = tile();
    const Color post = rgb(150, 104, 62), postDark = rgb(98, 64, 38), rail = rgb(178, 128, 78);
    c.fillRect(7, 0, 2, 16, rail);
    c.vline(9, 0, 15, postDark);
    for (int y : {2, 10}) {
        // The posts cover the rail and repeat every 8 rows, so stacked chips continue evenly. The
        // shadow falls in the row just under each post.
        c.fillRect(6, y, 4, 5, post);
        c.fillRect(6, y, 4, 2, shade(post, 1.3));
        c.vline(9, y, y + 4, postDark);
        c.hline(6, 9, y + 5, withAlpha(rgb(30, 50, 20), 140));
    }
    return c;
}

Canvas cactusSprite() {
    Canvas c = tile();
    const Color g = rgb(84, 150, 84), gl = rgb(130, 190, 110), gd = rgb(50, 104, 60);
    c.fillEllipse(8, 15, 5, 1.2, withAlpha(rgb(120, 80, 40), 120));
    c.fillRect(6, 2, 4, 13, g);
    c.vline(6, 3, 14, gl);
    c.vline(9, 3, 14, gd);
    c.fillRect(2, 6, 2, 5, g);
    // The arm's flat part reaches columns 2 to 6 and so overlaps the trunk's left edge, which
    // removes the highlight there and makes arm and trunk one piece.
    c.fillRect(2, 9, 5, 2, g);
    c.set(2, 6, gl);
    c.fillRect(12, 4, 2, 6, g);
    c.fillRect(9, 8, 5, 2, g);
    c.set(12, 4, gl);
    c.fillRect(7, 1, 2, 1, g);
    c.set(7, 0, rgb(250, 120, 160));  // a flower on top
    for (int y = 4; y < 14; y += 3) c.set(8, y, rgb(230, 240, 200));
    c.outline(rgb(30, 60, 36));
    return c;
}

Canvas barrelSprite() {
    Canvas c = tile();
    const Color body = rgb(150, 96, 54), light = rgb(190, 130, 76), dark = rgb(96, 60, 34), hoop = rgb(80, 76, 74);
    c.fillEllipse(8, 14.5, 6, 1.5, withAlpha(rgb(20, 20, 20), 110));
    for (int y = 3; y < 15; ++y) {
        // The barrel is 12 pixels wide from row 6 to row 12 and 10 wide above and below, which
        // gives the bulge.
        int hw = 5 + (y > 5 && y < 13 ? 1 : 0);
        for (int x = 8 - hw; x < 8 + hw; ++x) {
            Color col = x < 6 ? light : x > 10 ? dark : body;
            // Every third column is darkened to show the staves, counted from the left edge of the
            // widest part.
            if ((x - 2) % 3 == 0) col = shade(col, 0.85);
            c.set(x, y, col);
        }
    }
    for (int y : {5, 12}) c.hline(2, 13, y, hoop);
    c.fillEllipse(8, 3.5, 5, 2, rgb(120, 78, 44));
    // A smaller dark ellipse inside the lid leaves a rim all round.
    c.fillEllipse(8, 3.5, 3.5, 1.2, rgb(96, 60, 34));
    c.outline(ink);
    return c;
}

Canvas crateSprite() {
    Canvas c = tile();
    const Color plank = rgb(196, 150, 92), dark = rgb(130, 92, 54), light = rgb(226, 186, 124);
    c.fillEllipse(8, 14.5, 7, 1.5, withAlpha(rgb(20, 20, 20), 110));
    c.fillRect(2, 2, 12, 4, light);      // the lid seen from above
    c.fillRect(2, 6, 12, 9, plank);      // the front
    // The frame and the brace are drawn over the front only; the lid above stays lighter so that
    // the two faces can be told apart.
    c.rect(2, 6, 12, 9, dark);
    c.line(3, 7, 12, 13, dark);
    c.hline(2, 13, 5, dark);
    c.hline(3, 12, 3, plank);
    c.outline(ink);
    return c;
}

Canvas lampSprite() {
    Canvas c = tile();
    // The light goes down before the post and the lantern, which then cover its middle. What would
    // fall outside the chip is clipped.
    c.glow(8, 3, 8, rgb(255, 220, 130, 170), 0.7);
    c.fillEllipse(8, 15, 3, 1, withAlpha(rgb(20, 20, 20), 120));
    c.fillRect(7, 6, 2, 9, rgb(60, 56, 60));
    c.vline(7, 6, 14, rgb(110, 104, 110));
    c.fillRect(6, 13, 4, 2, rgb(60, 56, 60));
    c.fillRect(5, 1, 6, 5, brassDark);
    c.fillRect(6, 2, 4, 3, rgb(255, 230, 150));
    c.set(6, 2, rgb(255, 255, 230));
    c.hline(5, 10, 0, brass);
    c.set(8, 5, brass);
    return c;
}

Canvas wellSprite() {
    Canvas c = tile();
    c.fillEllipse(8, 14, 7, 1.6, withAlpha(rgb(20, 30, 20), 120));
    // posts and a little roof
    c.fillRect(2, 2, 2, 9, rgb(110, 74, 44));
    c.fillRect(12, 2, 2, 9, rgb(110, 74, 44));
    c.fillPolygon({{0, 3}, {8, 0}, {16, 3}, {15, 4}, {1, 4}}, rgb(150, 60, 48));
    c.hline(1, 14, 4, rgb(96, 38, 32));
    c.hline(4, 11, 5, rgb(80, 70, 60));  // the winch
    c.vline(8, 5, 8, rgb(170, 150, 120));
    // the stone ring
    c.fillRect(1, 8, 14, 6, stone);
    for (int x = 1; x < 15; x += 3) c.vline(x, 8, 13, stoneDark);
    c.hline(1, 14, 11, stoneDark);
    c.fillEllipse(8, 8.5, 6.5, 2, stoneLight);
    // The water is a narrower ellipse within the light one, and the difference between them is the
    // rim of the well.
    c.fillEllipse(8, 8.5, 5, 1.2, rgb(30, 50, 70));
    c.outline(ink);
    return c;
}

// ---- furniture -----------------------------------------------------------------------------------

Canvas bookshelf() {
    Canvas c(16, 32);
    const Color frame = rgb(104, 66, 40), frameLight = rgb(148, 100, 60), back = rgb(60, 40, 28);
    c.fillRect(0, 0, 16, 32, frame);
    c.hline(0, 15, 0, frameLight);
    c.hline(0, 15, 1, frameLight);
    // The fixed seed matters: the sheet calls this function once for the upper and once for the
    // lower half, and the books must come out the same both times.
    Dice d(241);
    const Color spines[6] = {rgb(170, 50, 50), rgb(50, 90, 160), rgb(60, 130, 80), rgb(200, 160, 70),
                             rgb(120, 60, 140), rgb(220, 210, 180)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Shelves repeat every 7 rows, starting at rows 3, 10, 17 and 24: six rows for the books
        // and one for the board at bottom + 1.
        int top = 3 + shelf * 7, bottom = top + 5;
        c.fillRect(1, top, 14, 6, back);
        int x = 1;
        while (x < 15) {
            int w = d.range(1, 2), h = d.range(4, 6);
            // Narrows the last book so that it ends at column 14 and leaves the side panel free.
            if (x + w > 15) w = 15 - x;
            Color s = spines[d.range(0, 5)];
            // The chance is drawn before x is tested, so each pass takes the same four draws. A
            // flask needs two columns and a gap, which is why it must start before column 13.
            if (d.chance(0.12) && x < 13) {
                // a flask among the books
                c.fillRect(x, bottom - 2, 2, 3, rgb(120, 220, 160));
                c.set(x, bottom - 3, rgb(220, 230, 230));
                x += 3;
                continue;
            }
            // Books stand on the board and differ at the top. The tallest, with h = 6, reaches
            // exactly the first row of the shelf.
            c.fillRect(x, bottom - h + 1, w, h, s);
            c.set(x, bottom - h + 1, shade(s, 1.3));
            if (h > 4) c.set(x, bottom - 2, brassLight);
            x += w;
        }
        c.hline(0, 15, bottom + 1, frameLight);
    }
    c.hline(0, 15, 31, rgb(50, 32, 20));
    c.vline(0, 0, 31, rgb(70, 44, 28));
    c.vline(15, 0, 31, rgb(70, 44, 28));
    return c;
}

Canvas alchemyDesk() {
    Canvas c(32, 16);
    const Color top = rgb(176, 124, 74), topLight = rgb(206, 156, 100), front = rgb(120, 78, 46), dark = rgb(80, 50, 30);
    c.fillEllipse(16, 15, 15, 1.2, withAlpha(rgb(20, 20, 20), 100));
    c.fillRect(1, 7, 30, 3, top);
    // The desk top and front are complete before the things on it, which stand on or above row 7
    // and are painted over it.
    c.hline(1, 30, 7, topLight);
    c.fillRect(2, 10, 28, 4, front);
    c.fillRect(2, 14, 2, 2, dark);
    c.fillRect(28, 14, 2, 2, dark);
    for (int x : {8, 22}) {
        c.fillRect(x, 11, 3, 2, dark);
        c.set(x + 1, 11, brass);
    }
    // on the desk: a retort over a burner, flasks, a candle and an open book
    c.fillCircle(6, 4, 2.5, rgb(200, 230, 230));
    // The liquid is a smaller disc set slightly lower than the glass, so more of the glass shows
    // at the top.
    c.fillCircle(6, 4.5, 1.6, rgb(210, 90, 200));
    c.line(8, 3, 11, 1, rgb(200, 230, 230));
    c.fillRect(5, 6, 3, 1, brassDark);
    c.set(6, 7, rgb(255, 170, 60));
    c.fillRect(13, 3, 2, 4, rgb(200, 230, 230));
    // The flasks work the same way: the whole vessel in glass colour, then its lower rows again in
    // the colour of the contents.
    c.fillRect(13, 5, 2, 2, rgb(100, 210, 120));
    c.fillRect(16, 4, 3, 3, rgb(200, 230, 230));
    c.fillRect(16, 5, 3, 2, rgb(250, 190, 70));
    c.fillRect(21, 5, 8, 2, rgb(240, 234, 214));
    c.vline(25, 5, 6, rgb(150, 130, 110));
    c.hline(22, 24, 5, rgb(120, 110, 100));
    c.fillRect(29, 3, 1, 4, rgb(240, 236, 220));
    c.set(29, 2, rgb(255, 200, 80));
    c.outline(ink);
    return c;
}

Canvas brassMachine() {
    Canvas c(16, 32);
    c.fillEllipse(8, 30.5, 7, 1.5, withAlpha(rgb(20, 20, 20), 110));
    // the boiler
    c.fillRect(2, 6, 12, 20, brass);
    // Light on the left quarter and dark on the right makes the flat rectangle look round.
    c.fillRect(2, 6, 3, 20, brassLight);
    c.fillRect(11, 6, 3, 20, brassDark);
    c.fillEllipse(8, 6, 6, 2.5, brassLight);
    c.fillRect(7, 0, 2, 5, rgb(90, 80, 76));  // a chimney pipe
    c.set(7, 0, rgb(150, 140, 130));
    // Bands with rivets at rows 9, 14, 19 and 24. The gauge and the window are painted later and
    // cover the bands where they cross.
    for (int y = 9; y < 26; y += 5) {
        c.hline(2, 13, y, brassDark);
        c.set(3, y - 1, brassLight);
        c.set(12, y - 1, brassLight);
    }
    // a gauge
    c.fillCircle(8, 12, 3, ink);
    c.fillCircle(8, 12, 2.3, rgb(244, 240, 226));
    c.line(8, 12, 9, 10, rgb(200, 40, 40));
    // a glowing window with the monad light inside
    c.fillRect(6, 18, 4, 4, ink);
    c.fillRect(7, 19, 2, 2, rgb(140, 240, 255));
    // Unlike the lamp's, this glow comes after the solid parts, so it tints the metal around the
    // window.
    c.glow(8, 20, 5, rgb(140, 240, 255, 140), 0.6);
    // a pipe going out to the side and a gear on the base
    c.fillRect(13, 14, 3, 2, rgb(110, 100, 96));
    c.fillRect(1, 26, 14, 4, rgb(80, 72, 70));
    c.hline(1, 14, 26, rgb(130, 120, 116));
    c.fillCircle(4, 27, 2.5, brassDark);
    c.fillCircle(4, 27, 1, brassLight);
    c.outline(ink);
    return c;
}

Canvas tableSprite() {
    Canvas c = tile();
    const Color top = rgb(198, 146, 92), topLight = rgb(222, 176, 118), edge = rgb(140, 92, 54), leg = rgb(96, 60, 34);
    c.fillRect(1, 14, 14, 2, withAlpha(rgb(20, 20, 20), 100));
    // The legs go in before the top and its front edge, which hide their upper rows.
    c.fillRect(2, 10, 2, 5, leg);  // legs
    c.fillRect(12, 10, 2, 5, leg);
    c.fillRect(1, 3, 14, 6, top);  // the top seen from above, its front edge below
    c.hline(1, 14, 3, topLight);
    c.fillRect(1, 9, 14, 2, edge);
    c.hline(1, 14, 10, shade(edge, 0.8));
    c.fillRect(3, 4, 5, 4, rgb(240, 234, 214));  // an open book
    c.vline(5, 4, 7, rgb(150, 130, 110));
    c.hline(3, 4, 5, rgb(150, 140, 130));
    c.fillRect(10, 4, 3, 3, rgb(230, 230, 240));  // a teacup
    c.set(11, 4, rgb(150, 90, 50));
    c.set(13, 5, rgb(230, 230, 240));
    c.outline(ink);
    return c;
}

Canvas bedSprite() {
    Canvas c = tile();
    // The bed fills all 16 rows of the chip, so the outline at the end finds empty pixels only in
    // columns 0 and 15.
    c.fillRect(1, 0, 14, 16, rgb(110, 70, 42));
    c.fillRect(1, 0, 14, 2, rgb(150, 100, 60));
    c.fillRect(2, 2, 12, 13, rgb(240, 236, 226));
    c.fillRect(3, 3, 10, 3, rgb(252, 252, 246));
    c.hline(3, 12, 5, rgb(210, 206, 196));
    // The blanket covers the lower part of the sheet, while the pillow and a strip of sheet stay
    // visible above row 7.
    c.fillRect(2, 7, 12, 8, rgb(64, 96, 168));
    c.hline(2, 13, 7, rgb(110, 146, 210));
    for (int x = 4; x < 14; x += 4) c.vline(x, 9, 14, rgb(54, 80, 146));
    c.outline(ink);
    return c;
}

// ---- temple and the rift ---------------------------------------------------------------------------

Canvas pillarSprite() {
    Canvas c(16, 32);
    const Color body = rgb(232, 224, 206), light = rgb(252, 248, 236), dark = rgb(180, 168, 146);
    c.fillEllipse(8, 30.5, 7, 1.5, withAlpha(rgb(40, 30, 20), 110));
    c.fillRect(4, 6, 8, 22, body);
    // Light columns on the left, dark ones on the right and one dark groove near the middle shape
    // the shaft. The shading stays the same over its whole height, so the cut between the chips
    // does not show.
    c.vline(4, 6, 27, light);
    c.vline(5, 6, 27, light);
    c.vline(10, 6, 27, dark);
    c.vline(11, 6, 27, dark);
    c.vline(7, 6, 27, dark);
    // capital and base
    c.fillRect(1, 2, 14, 4, body);
    c.hline(1, 14, 2, light);
    c.hline(1, 14, 5, dark);
    c.fillRect(3, 0, 10, 2, dark);
    c.hline(3, 12, 0, light);
    c.fillRect(2, 27, 12, 3, body);
    c.hline(2, 13, 27, light);
    c.hline(2, 13, 29, dark);
    c.fillRect(5, 3, 6, 1, rgb(226, 180, 80));  // gold band
    c.outline(rgb(70, 60, 50));
    return c;
}

Canvas statueSprite() {
    Canvas c(16, 32);
    const Color body = rgb(172, 176, 184), light = rgb(214, 218, 224), dark = rgb(118, 122, 134);
    c.fillEllipse(8, 30.5, 7, 1.5, withAlpha(rgb(40, 30, 20), 110));
    // pedestal
    c.fillRect(2, 24, 12, 6, dark);
    c.fillRect(2, 24, 12, 2, light);
    c.hline(2, 13, 29, rgb(90, 92, 102));
    // a robed figure holding up a monad
    c.fillPolygon({{5, 10}, {11, 10}, {12, 24}, {4, 24}}, body);
    // The lit and the shaded strip reuse corner points of the robe, so they follow its slanted
    // sides exactly.
    c.fillPolygon({{5, 10}, {7, 10}, {6, 24}, {4, 24}}, light);
    c.fillPolygon({{10, 12}, {11, 10}, {12, 24}, {10, 24}}, dark);
    c.fillCircle(8, 7, 3, body);  // head with a hood
    c.fillCircle(7, 6, 1.5, light);
    c.line(5, 10, 3, 6, body);      // raised arms
    c.line(11, 10, 13, 6, body);
    c.fillPolygon({{8, 0}, {10, 3}, {8, 5}, {6, 3}}, rgb(120, 220, 250));
    c.set(7, 2, rgb(230, 255, 255));
    // With a colour alpha of 120 the halo stays below the 128 that outline looks for, so no line
    // is drawn around the light itself.
    c.glow(8, 3, 5, rgb(150, 240, 255, 120), 0.6);
    c.outline(rgb(56, 58, 70));
    return c;
}

Canvas altarSprite() {
    Canvas c = tile();
    c.fillEllipse(8, 15, 7, 1.2, withAlpha(rgb(40, 30, 20), 110));
    c.fillRect(1, 6, 14, 9, rgb(200, 190, 170));
    c.fillRect(1, 6, 14, 2, rgb(240, 232, 214));
    c.hline(1, 14, 14, rgb(150, 138, 118));
    // The cloth hangs from above the slab's top down over its front, with the red band and the
    // gold hem laid on it afterwards.
    c.fillRect(3, 5, 10, 6, rgb(246, 246, 244));  // the altar cloth
    c.fillRect(7, 5, 2, 8, rgb(170, 40, 50));
    c.hline(3, 12, 10, rgb(226, 180, 80));
    c.fillPolygon({{8, 0}, {10, 3}, {8, 5}, {6, 3}}, rgb(120, 220, 250));
    c.set(7, 2, rgb(240, 255, 255));
    c.glow(8, 3, 6, rgb(150, 240, 255, 130), 0.7);
    c.outline(rgb(70, 60, 50));
    return c;
}

Canvas brazierSprite() {
    Canvas c = tile();
    // The light lies under the whole brazier, since the legs, the bowl and the flames are painted
    // after it.
    c.glow(8, 4, 8, rgb(255, 170, 80, 170), 0.8);
    c.line(4, 15, 6, 9, rgb(90, 70, 50));
    c.line(12, 15, 10, 9, rgb(90, 70, 50));
    c.vline(8, 10, 15, rgb(90, 70, 50));
    c.fillEllipse(8, 8, 5, 2.5, brassDark);
    c.fillEllipse(8, 7.5, 4.5, 1.6, brass);
    c.fillPolygon({{5, 7}, {7, 1}, {8, 4}, {10, 0}, {11, 7}}, rgb(250, 130, 50));
    // The inner flame is smaller and stands on the same row as the outer one, so an orange edge
    // remains around the yellow.
    c.fillPolygon({{6.5, 7}, {8, 3}, {9.5, 7}}, rgb(255, 230, 120));
    c.outline(ink);
    return c;
}

Canvas crystalSprite() {
    Canvas c(16, 32);
    c.glow(8, 18, 12, rgb(190, 120, 255, 150), 0.7);
    c.fillEllipse(8, 30, 7, 1.5, withAlpha(rgb(0, 0, 0), 140));
    // x is the middle column, base and top are rows, and hw is half the width. The shoulders sit
    // 1.5 * hw below the tip: for hw = 3 and top = 2 that is 6.5. The left half is painted again
    // in a lighter tone and a bright line marks the ridge.
    auto shard = [&](double x, double base, double top, double hw, Color body) {
        c.fillPolygon({{x - hw, base}, {x - hw, top + hw * 1.5}, {x, top}, {x + hw, top + hw * 1.5}, {x + hw, base}}, body);
        c.fillPolygon({{x - hw, base}, {x - hw, top + hw * 1.5}, {x, top}, {x, base}}, shade(body, 1.35));
        c.line(static_cast<int>(x), static_cast<int>(top) + 1, static_cast<int>(x), static_cast<int>(base) - 1,
               rgb(250, 230, 255));
    };
    shard(8, 30, 2, 3, rgb(150, 80, 220));
    // The smaller shards come after the large one and stand in front of it.
    shard(4, 30, 14, 2, rgb(120, 60, 200));
    shard(12, 30, 10, 2.5, rgb(170, 100, 240));
    shard(10, 31, 20, 1.5, rgb(200, 140, 255));
    c.outline(rgb(40, 14, 70));
    return c;
}

// The bridge over the void of the rift: dark brass plates laid across, a rail
// of rune posts along the outer side whose light spills on the plates.
Canvas riftBridgeTile(bool westHalf) {
    // Built like bridgeTile, with the same rail columns for each half, so either bridge needs the
    // same placing on the map.
    Canvas c = tile();
    const Color plate = rgb(92, 72, 64), plateLight = rgb(132, 104, 84), plateDark = rgb(52, 38, 44);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int r = y % 4;
            Color col = r == 3 ? plateDark : r == 0 ? plateLight : plate;
            if (r != 3 && tileHash(x, y, 191) > 0.86) col = shade(col, 0.88);
            c.set(x, y, col);
        }
    // rivets at the plates' ends
    for (int y = 1; y < 16; y += 4) c.set(westHalf ? 14 : 1, y, brassLight);
    int rx = westHalf ? 0 : 12;
    c.fillRect(rx, 0, 4, 16, rgb(40, 24, 56));
    c.fillRect(rx + 1, 0, 2, 16, rgb(110, 70, 160));
    for (int y : {2, 10}) {
        c.fillRect(rx, y, 4, 4, rgb(30, 16, 44));
        c.fillRect(rx + 1, y + 1, 2, 2, rgb(200, 150, 255));
        c.set(rx + 1, y + 1, rgb(250, 230, 255));
    }
    // the rune light on the plates beside the rail
    int sx = westHalf ? 4 : 11;
    // Blended rather than set, so the plates stay visible through the light. Rows 0 to 4 and 8 to
    // 12 get alpha 110 and the rest 50, a pattern that repeats every 8 rows like the posts.
    for (int y = 0; y < 16; ++y) c.blend(sx, y, rgb(190, 130, 255, y % 8 < 5 ? 110 : 50));
    return c;
}

// The gate at the end of the bridge: two pillars of dark stone with runes and
// a heavy lintel carved with a closed eye (the gate keeper), 4 x 2 tiles.
// Pillar bases stand in the ground grid; pillar tops and the lintel are upper
// chips, so the party walks under the lintel.
Canvas riftGate() {
    Canvas c(64, 32);
    const Color stone = rgb(104, 84, 140), stoneLight = rgb(162, 140, 200), stoneDark = rgb(58, 42, 84);
    const Color rune = rgb(230, 190, 255), glowCol = rgb(190, 130, 255, 150);
    // the pillars (x 2-13 and 50-61), from the lintel down to the floor
    for (int px : {2, 50}) {
        // The two values of px put the pillars at equal distances from the edges of the 64 pixel
        // picture. The shading is not mirrored: both are light on the left and dark on the right.
        c.fillRect(px, 4, 12, 28, stone);
        c.fillRect(px, 4, 3, 28, stoneLight);
        c.fillRect(px + 9, 4, 3, 28, stoneDark);
        c.fillRect(px - 1, 28, 14, 4, stoneDark);  // plinth
        c.hline(px - 1, px + 12, 28, stoneLight);
        // Four rune groups, at rows 10, 15, 20 and 25, each with a small glow blended over the
        // stone.
        for (int y = 10; y < 26; y += 5) {
            c.set(px + 5, y, rune);
            c.set(px + 6, y + 1, rune);
            c.set(px + 5, y + 2, rune);
            c.glow(px + 6, y + 1, 3, glowCol, 0.5);
        }
        // capital with a gem
        c.fillRect(px - 2, 2, 16, 4, stoneLight);
        c.hline(px - 2, px + 13, 5, stoneDark);
        c.fillCircle(px + 6, 8, 1.5, rgb(150, 240, 255));
    }
    // the lintel across the top
    c.fillRect(0, 0, 64, 8, stone);
    // The lintel is painted across rows 0 to 7 after the pillars and covers their upper ends.
    c.hline(0, 63, 0, stoneLight);
    c.hline(0, 63, 7, stoneDark);
    for (int x = 4; x < 60; x += 6) c.set(x, 3, stoneDark);
    // the carved eye in the middle, closed, with a thin violet slit
    c.fillEllipse(32, 7, 13, 5, stoneDark);
    // A smaller ellipse on the dark one leaves a dark rim as the edge of the eye.
    c.fillEllipse(32, 7, 11, 4, stoneLight);
    c.hline(22, 42, 7, rgb(30, 14, 44));
    c.hline(25, 39, 8, rune);
    c.fillEllipse(32, 8, 3, 1.2, rgb(255, 240, 255));
    c.glow(32, 8, 14, glowCol, 0.9);
    // The lower ends are spread by 6 per step and the upper ends by 5, so the lashes fan out: the
    // outermost on the right runs from column 42 to 44.
    for (int k = -2; k <= 2; ++k) c.line(32 + k * 5, 12, 32 + k * 6, 14, stoneDark);  // lashes
    c.outline(rgb(20, 10, 30));
    return c;
}

// ---- doors ---------------------------------------------------------------------------------------------

// A double door under a stone arch, 32 x 48; frame 0 closed, 1 opening, 2 open.
Canvas doorFrame(int frame) {
    Canvas c(32, 48);
    const Color arch = rgb(176, 168, 156), archLight = rgb(214, 208, 196), archDark = rgb(110, 104, 98);
    const Color door = rgb(132, 84, 48), doorLight = rgb(170, 114, 66), doorDark = rgb(84, 52, 30);
    const Color inside = rgb(60, 36, 24), warm = rgb(250, 200, 110);
    // the arch: jambs and a round top
    auto inArch = [](int x, int y, double r) {
        double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
        // A half circle above row 16 and straight sides below it. Radius 15 gives the outside of
        // the arch and 11 the opening, columns 5 to 26, which leaves jambs 4 pixels wide.
        return y >= 16 ? std::abs(dx) < r : dx * dx + dy * dy < r * r;
    };
    for (int y = 2; y < 48; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!inArch(x, y, 15)) continue;
            Color col = arch;
            bool joint = (y % 6 == 0) || ((x + (y / 6) * 3) % 7 == 0 && y >= 16);
            if (joint) col = archDark;
            else if (x < 8) col = archLight;
            c.set(x, y, col);
        }
    // the opening
    for (int y = 6; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            if (inArch(x, y, 11)) c.set(x, y, inside);
    // light falls out on the floor of the opening when the door is open
    if (frame > 0) {
        // The warm light grows towards the threshold: at row 47 with the door fully open it is 27
        // / 28 * 0.9, about 0.87 of the way to the warm colour.
        for (int y = 20; y < 48; ++y)
            for (int x = 5; x < 27; ++x)
                if (inArch(x, y, 11)) c.set(x, y, mix(inside, warm, (y - 20) / 28.0 * (frame == 2 ? 0.9 : 0.5)));
    }
    // the two leaves: closed they meet in the middle; opening they swing inwards
    auto leaf = [&](bool left, double openness) {
        // The visible width of a leaf shrinks as it opens: 11 pixels closed, 6.875 halfway, 2.75
        // fully open. It never reaches zero, so an open leaf remains as a strip at the jamb.
        double w = 11 * (1 - openness * 0.75);
        for (int y = 6; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!inArch(x, y, 11)) continue;
                // The distance from the hinge, counted from the jamb inwards on either side, so
                // one formula serves both leaves and mirrors them.
                double lx = left ? x + 0.5 - 5 : 27 - (x + 0.5);
                if (lx < 0 || lx >= w) continue;
                // Three planks to a leaf. The lower limit of 1 matters for the open leaf, where a
                // third of the width is under one pixel.
                int plank = static_cast<int>(lx / std::max(1.0, w / 3));
                Color col = plank % 2 ? door : doorLight;
                if (openness > 0) col = shade(col, 0.8);
                c.set(x, y, col);
            }
        // iron bands and a brass ring
        for (int y : {14, 38})
            for (int x = 0; x < 32; ++x) {
                double lx = left ? x + 0.5 - 5 : 27 - (x + 0.5);
                // The bands follow the current width of the leaf, and the arch test keeps them
                // within the opening.
                if (lx >= 0 && lx < w && inArch(x, y, 11)) {
                    c.set(x, y, rgb(60, 56, 58));
                    c.set(x, y + 1, rgb(40, 36, 38));
                }
            }
        // The ring sits near the free edge. Closed, the columns are 13 and 18, equally far from
        // the middle of the door.
        int ringX = left ? static_cast<int>(5 + w - 3) : static_cast<int>(27 - w + 2);
        c.fillCircle(ringX + 0.5, 27, 1.8, brass);
        c.set(ringX, 26, brassLight);
        // the edge where the leaves meet
        int edge = left ? static_cast<int>(5 + w - 1) : static_cast<int>(27 - w);
        // Closed, the dark edges fall on columns 15 and 16 and form the line between the leaves.
        c.vline(edge, 8, 47, doorDark);
    };
    double openness = frame == 0 ? 0 : frame == 1 ? 0.5 : 1.0;
    leaf(true, openness);
    leaf(false, openness);
    // keystone and a lantern above
    c.fillRect(14, 1, 4, 6, archLight);
    c.rect(14, 1, 4, 6, archDark);
    c.fillRect(15, 3, 2, 2, brass);
    // a step in front
    c.fillRect(3, 45, 26, 3, archLight);
    // The step is drawn after the leaves and covers their last three rows in each frame, so the
    // foot of the door does not change during the animation.
    c.hline(3, 28, 47, archDark);
    c.outline(ink);
    return c;
}

// ---- the sheet -----------------------------------------------------------------------------------

class ChipSheet {
public:
    // 30 columns by 16 rows of chips. Numbers that are never put stay transparent.
    ChipSheet() : c_(480, 256) {}
    void put(int n, const Canvas& t) {
        // Without this check a wrong number or size would go unnoticed, because drawing outside
        // the sheet is clipped silently.
        if (n < 0 || n >= 480 || t.width() != 16 || t.height() != 16)
            throw std::runtime_error("bad chip " + std::to_string(n));
        // Chips are numbered row by row: 95 is column 5, row 3, so its corner is at (80, 48).
        // Drawing blends, so putting a second picture on the same number would layer the two.
        c_.draw(t, (n % 30) * 16, (n / 30) * 16);
    }
    // a picture several chips wide and high, starting at chip n
    void putBlock(int n, const Canvas& t) {
        // One chip down is 30 numbers further: a 2 by 3 block at 392 fills 392, 393, 422, 423, 452
        // and 453. The block must not cross the right edge of the sheet, and sizes should be
        // multiples of 16.
        for (int j = 0; j < t.height() / 16; ++j)
            for (int i = 0; i < t.width() / 16; ++i) put(n + i + 30 * j, t.crop(i * 16, j * 16, 16, 16));
    }
    const Canvas& canvas() const { return c_; }

private:
    Canvas c_;
};

}  // namespace

Canvas drawChipSheet() {
    ChipSheet s;
    // grounds
    Canvas grass = grassTile(11), forestFloor = forestFloorTile(), sand = sandTile(91), cobbles = cobblesTile(),
           lab = labTile(), temple = templeTile(), voidFloor = voidTile(false);
    // The grounds kept in variables are used again under the objects below, so an object's chip
    // matches the plain ground next to it.
    s.put(1, grass);
    s.put(2, tuftsTile());
    s.put(3, flowersTile());
    s.put(4, dirtTile());
    s.put(5, cobbles);
    s.put(6, woodFloorTile());
    s.put(7, flagstoneTile(rgb(150, 148, 150), rgb(182, 180, 180), rgb(114, 112, 116), rgb(80, 78, 84), 61));
    s.put(8, lab);
    s.put(9, rugTile());
    s.put(10, temple);
    s.put(11, templeCarpetTile());
    s.put(12, forestFloor);
    s.put(13, sand);
    s.put(14, duneTile());
    s.put(15, voidFloor);
    s.put(16, voidTile(true));
    s.put(17, bridgeTile(true));
    s.put(18, bridgeTile(false));
    s.put(19, stairsTile(wood, woodDark, woodLight));
    s.put(20, stairsTile(stone, stoneDark, stoneLight));
    // walls
    s.put(30, wallTopTile());
    s.put(31, brickTile());
    s.put(32, brickWindowTile());
    s.put(33, stoneWallTile());
    s.put(34, woodWallTile());
    s.put(35, templeWallTile());
    s.put(36, templeReliefTile());
    s.put(37, cliffTile());
    s.put(38, sandstoneCliffTile());
    s.put(39, houseWallTile());
    s.put(40, houseWindowTile());
    s.put(41, innSignTile());
    s.put(42, shopSignTile());
    // roofs: ridge row 60-62, eaves row 63-65
    for (int k = 0; k < 3; ++k) {
        // The first block has the left hip and the last the right one; the middle block can be
        // repeated for longer roofs.
        Canvas r = roofBlock(k == 0, k == 2);
        s.put(60 + k, r.crop(0, 0, 16, 16));
        // The eaves do not lie below their ridge on the sheet: they follow it in the same row, so
        // the block is cut by hand instead of using putBlock.
        s.put(63 + k, r.crop(0, 16, 16, 16));
    }
    // canal
    s.put(90, waterTile());
    // The flags are north, south, west and east: four straight banks first, then the four corners.
    s.put(91, canalTile(true, false, false, false));
    s.put(92, canalTile(false, true, false, false));
    s.put(93, canalTile(false, false, true, false));
    s.put(94, canalTile(false, false, false, true));
    s.put(95, canalTile(true, false, true, false));
    s.put(96, canalTile(true, false, false, true));
    s.put(97, canalTile(false, true, true, false));
    s.put(98, canalTile(false, true, false, true));
    // trees and plants
    Canvas willow = willowSprite();
    // The three rows of the tree are stored side by side. The upper two stay transparent, and the
    // trunk row is laid on grass first.
    s.putBlock(120, willow.crop(0, 0, 32, 16));   // 120, 121
    s.putBlock(122, willow.crop(0, 16, 32, 16));  // 122, 123
    Canvas trunkRow(32, 16);
    trunkRow.draw(grass, 0, 0);
    trunkRow.draw(grass, 16, 0);
    trunkRow.draw(willow.crop(0, 32, 32, 16), 0, 0);
    s.putBlock(124, trunkRow);  // 124, 125
    Canvas fir = firSprite();
    s.put(126, fir.crop(0, 0, 16, 16));
    s.put(127, on(forestFloor, fir.crop(0, 16, 16, 16)));
    s.put(128, canopyTile());
    s.put(129, on(grass, bushSprite()));
    s.put(130, on(forestFloor, boulderSprite(rgb(140, 136, 128))));
    s.put(131, on(grass, fenceEastWest()));
    s.put(132, on(grass, fenceNorthSouth()));
    s.put(133, on(sand, cactusSprite()));
    s.put(134, on(sand, boulderSprite(rgb(196, 144, 96))));
    // furniture and things
    s.put(150, on(cobbles, barrelSprite()));
    s.put(151, on(cobbles, crateSprite()));
    s.put(152, on(cobbles, lampSprite()));
    s.put(153, on(grass, wellSprite()));
    s.putBlock(154, bookshelf().crop(0, 0, 16, 16));
    // The lower half of the shelf stands on the laboratory floor, while the upper half keeps no
    // ground of its own.
    s.put(155, on(lab, bookshelf().crop(0, 16, 16, 16)));
    Canvas desk(32, 16);
    // The desk is two chips wide, so the floor is laid twice before the desk is drawn over both.
    desk.draw(lab, 0, 0);
    desk.draw(lab, 16, 0);
    desk.draw(alchemyDesk(), 0, 0);
    s.putBlock(156, desk);  // 156, 157
    Canvas machine = brassMachine();
    s.put(158, on(lab, machine.crop(0, 0, 16, 16)));
    s.put(159, on(lab, machine.crop(0, 16, 16, 16)));
    s.put(160, on(lab, tableSprite()));
    s.put(161, on(lab, bedSprite()));
    // temple, dunes and the rift
    Canvas pillar = pillarSprite(), statue = statueSprite(), crystal = crystalSprite();
    // Tall objects are split at row 16: the top stays transparent to overlap what is behind it,
    // and the foot is joined to its ground.
    s.put(180, pillar.crop(0, 0, 16, 16));
    s.put(181, on(temple, pillar.crop(0, 16, 16, 16)));
    s.put(182, statue.crop(0, 0, 16, 16));
    s.put(183, on(temple, statue.crop(0, 16, 16, 16)));
    s.put(184, on(temple, altarSprite()));
    s.put(185, on(temple, brazierSprite()));
    s.put(186, crystal.crop(0, 0, 16, 16));
    s.put(187, on(voidFloor, crystal.crop(0, 16, 16, 16)));
    // the rift's bridge and gate
    s.put(188, riftBridgeTile(true));
    s.put(189, riftBridgeTile(false));
    Canvas gate = riftGate();
    Canvas runes = voidTile(true);
    // Only four of the gate's eight chips are stored. The left pillar's top and base also serve on
    // the right.
    s.put(190, gate.crop(16, 0, 16, 16));      // lintel, left half of the eye
    s.put(191, gate.crop(32, 0, 16, 16));      // lintel, right half of the eye
    s.put(192, gate.crop(0, 0, 16, 16));       // pillar top (the left one; the right is its twin)
    s.put(193, on(runes, gate.crop(0, 16, 16, 16)));  // pillar base
    // doors: frame f at columns 2f, 2f + 1 of rows 13-15
    for (int f = 0; f < 3; ++f) s.putBlock(390 + 2 * f, doorFrame(f));
    return s.canvas();
}

// dataDir is used as given, without a trailing slash. savePng creates the folders where needed and
// throws if the picture cannot be written.
void paintChips(const std::string& dataDir) { drawChipSheet().savePng(dataDir + "/paint/06mapobject/chips.png"); }

}  // namespace bw::paint
