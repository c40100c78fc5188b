// The world map paint/09WorldMap/WorldMap.jpg: the region round Brasswillow
// as a bird's-eye picture, drawn at 320 x 240 and doubled. The far hills
// and the crack in the sky are at the top; the destination list covers the
// left third, so the places lie to the right of it.
//
// Place centres in screen pixels (the marks of data/WorldMap.csv):
//   the city of Brasswillow (430, 250)   the village of willows (330, 330)
//   the forest (320, 150)                the temple (544, 136)
//   the dunes (540, 370)                 the rift in the sky (456, 48)
#include <algorithm>
#include <cmath>

#include "fieldart.h"
#include "scenery.h"

namespace bw::paint {

namespace {

// Drawing coordinates in the functions below run from 0 to 319 and 0 to 239; only the final
// scaling turns them into screen pixels.
constexpr int W = 320, H = 240;

struct Place {
    double x, y;
};
// Half the screen marks listed above: the city's (430, 250) becomes (215, 125). Moving a place
// means changing both its mark and its value here, or the picture and the marks drift apart.
constexpr Place kCity{215, 125}, kVillage{165, 165}, kForest{160, 75}, kTemple{272, 68}, kDunes{270, 185},
    kRift{228, 24};

const std::vector<Point>& riverPath() {
    // Runs from the source in the hills to a point past the left edge, so the water leaves the
    // picture without a visible end. Neighbouring points must differ, since riverDistance()
    // divides by the squared length between them.
    static const std::vector<Point> p = {{252, 40}, {246, 62}, {236, 84}, {224, 106}, {216, 126}, {198, 144},
                                         {176, 156}, {150, 172}, {120, 188}, {84, 204}, {44, 220}, {-4, 232}};
    return p;
}

// Distance from (x, y) to the river's middle line.
double riverDistance(double x, double y) {
    const auto& p = riverPath();
    double best = 1e9;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        double ax = p[i].first, ay = p[i].second, bx = p[i + 1].first, by = p[i + 1].second;
        // Projects the point onto the segment's line: t is 0 at a, 1 at b. Clamping keeps the
        // nearest point on the segment itself. For (252, 30) and the first segment, t is -220 /
        // 520, about -0.42, which becomes 0 and gives the distance to the source, 10.
        double t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))));
    }
    return best;
}

double desertWeight(double x, double y) {
    // The desert grows towards the right and the bottom, with noise making its edge ragged. Before
    // the noise term the dunes' centre (270, 185) scores 1.22 + 0.5 = 1.72 and the village (165,
    // 165) about -0.85, so clamping leaves them as full sand and full meadow.
    double v = (x - 214) / 46.0 + (y - 150) / 70.0 + (noise2(x / 22.0, y / 22.0, 505) - 0.5) * 0.8;
    return std::clamp(v, 0.0, 1.0);
}

void land(Canvas& c, Dice& d) {
    const Color meadow = rgb(116, 168, 82), meadowDark = rgb(96, 150, 72), meadowLight = rgb(138, 184, 94);
    const Color sand = rgb(228, 196, 132), sandDark = rgb(210, 172, 110), sandLight = rgb(240, 214, 156);
    // Starts above row 40, where the sky's gradient ends; sky() is drawn later and covers the
    // overlap, so no gap opens between them.
    for (int y = 34; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double n = noise2(x / 26.0, y / 20.0, 501) * 0.75 + noise2(x / 7.0, y / 7.0, 502) * 0.25;
            // The small dither offset breaks up the borders between the three tones, which would
            // otherwise be hard contours.
            double t = n + (bayer(x, y) - 0.5) * 0.12;
            Color g = t < 0.4 ? meadowDark : t > 0.62 ? meadowLight : meadow;
            Color s = t < 0.4 ? sandDark : t > 0.64 ? sandLight : sand;
            double dw = desertWeight(x, y);
            // Sand and grass are dithered rather than blended, so the border keeps to the palette.
            // A bayer value of 0.2 turns to sand above a weight of 0.35, one of 0.8 only above
            // 0.65.
            Color col = dw > bayer(x, y) * 0.5 + 0.25 ? s : g;
            // haze towards the horizon
            double haze = std::clamp((70 - y) / 40.0, 0.0, 0.5);
            // The haze share is 0.5 down to row 50, 0.25 at row 60 and nothing from row 70 on.
            c.set(x, y, mix(col, rgb(170, 176, 200), haze));
        }
    // bushes dotted over the meadows
    for (int i = 0; i < 260; ++i) {
        int x = d.range(4, W - 5), y = d.range(56, H - 5);
        // A rejected spot is not tried again, so 260 is an upper limit on the bushes.
        if (desertWeight(x, y) > 0.2 || riverDistance(x, y) < 5) continue;
        c.set(x, y, rgb(70, 120, 60));
        c.set(x + 1, y, rgb(84, 136, 66));
        c.set(x, y - 1, rgb(150, 196, 104));
    }
    // fields round the village: strips of wheat and greens
    const Color crops[3] = {rgb(214, 196, 104), rgb(150, 180, 86), rgb(196, 170, 96)};
    // Left, top, width and height of a field before it is slanted.
    const int fields[4][4] = {{122, 150, 20, 10}, {126, 176, 18, 12}, {180, 178, 22, 9}, {104, 170, 16, 9}};
    for (int k = 0; k < 4; ++k) {
        const auto& f = fields[k];
        for (int y = f[1]; y < f[1] + f[3]; ++y)
            for (int x = f[0]; x < f[0] + f[2]; ++x) {
                if (riverDistance(x, y) < 5) continue;
                Color col = crops[k % 3];
                if ((y - f[1]) % 3 == 2) col = shade(col, 0.85);
                // Slants the field by one pixel to the right for each three rows: the last row of
                // a field ten rows high is moved by 3.
                c.set(x + (y - f[1]) / 3, y, col);
            }
    }
    // dune crests over the whole desert
    for (int i = 0; i < 70; ++i) {
        double x = d.real(200, W), y = d.real(80, H);
        if (desertWeight(x, y) < 0.8) continue;
        double w = d.real(5, 11);
        for (int k = -static_cast<int>(w); k <= static_cast<int>(w); ++k) {
            // A parabola with its top in the middle. For w = 8 the crest spans k from -8 to 8 and
            // its ends hang 64 / 12.8 = 5 pixels lower; the darker pixel beneath gives it a shaded
            // side.
            int yy = static_cast<int>(y + (k * k) / (w * 1.6));
            c.set(static_cast<int>(x) + k, yy, rgb(248, 226, 172));
            c.set(static_cast<int>(x) + k, yy + 1, rgb(196, 154, 96));
        }
    }
}

void sky(Canvas& c, Dice& d) {
    c.gradient(0, 0, W, 40, {rgb(28, 18, 56), rgb(70, 40, 100), rgb(160, 100, 130), rgb(230, 170, 140)});
    stars(c, d, 40, 22, 0.8);
    // the far hills
    ridge(c, 40, 10, 30, rgb(96, 90, 140), 511, 48);
    ridge(c, 46, 8, 22, rgb(80, 100, 120), 512, 52);
    // the crack in the sky over them, violet light pouring out
    c.glow(kRift.x, kRift.y, 48, rgb(190, 110, 255, 170), 0.9);
    // A smaller, paler glow over the wide violet one makes the core of the light brighter than its
    // rim.
    c.glow(kRift.x, kRift.y, 18, rgb(250, 220, 255, 230), 0.9);
    // Offsets are taken from the rift's centre, so the crack moves with kRift. The widths below
    // are chosen by segment index and must be adapted if points are added or removed.
    std::vector<Point> crack = {{kRift.x - 34, kRift.y - 10}, {kRift.x - 22, kRift.y - 3}, {kRift.x - 14, kRift.y - 9},
                                {kRift.x - 4, kRift.y + 2},   {kRift.x + 5, kRift.y - 5},  {kRift.x + 14, kRift.y + 4},
                                {kRift.x + 24, kRift.y - 2},  {kRift.x + 34, kRift.y + 6}};
    for (size_t i = 0; i + 1 < crack.size(); ++i) {
        int x0 = static_cast<int>(crack[i].first), y0 = static_cast<int>(crack[i].second);
        int x1 = static_cast<int>(crack[i + 1].first), y1 = static_cast<int>(crack[i + 1].second);
        // The crack is widest in its two middle segments (3), narrow at both ends (1) and 2 in
        // between; the eight points make seven segments, the last being i = 6.
        int wide = i == 3 || i == 4 ? 3 : i == 0 || i + 2 == crack.size() ? 1 : 2;
        // bright lips round a dark opening onto the other side
        for (int k = -wide - 1; k <= wide + 1; ++k)
            c.line(x0, y0 + k, x1, y1 + k, std::abs(k) > wide ? rgb(190, 120, 255) : rgb(252, 236, 255));
        // Drawn over the bright lines so that only their edges remain. With wide = 3 the dark
        // covers k = -2 to 2, leaving pale lines at 3 and violet ones at 4 on both sides; with
        // wide = 1 a single dark line is left.
        for (int k = -wide + 1; k <= wide - 1; ++k) c.line(x0, y0 + k, x1, y1 + k, rgb(48, 14, 80));
    }
    // forks off the crack
    c.line(static_cast<int>(kRift.x - 14), static_cast<int>(kRift.y - 9), static_cast<int>(kRift.x - 18),
           static_cast<int>(kRift.y - 17), rgb(220, 170, 255));
    // Both forks start at corners of the crack, its third and sixth points, so they must follow
    // any change to those.
    c.line(static_cast<int>(kRift.x + 14), static_cast<int>(kRift.y + 4), static_cast<int>(kRift.x + 17),
           static_cast<int>(kRift.y + 12), rgb(220, 170, 255));
    // shards falling from it onto the hills
    for (int k = 0; k < 9; ++k) {
        double sx = kRift.x + d.real(-30, 30), sy = kRift.y + d.real(6, 22);
        c.fillPolygon({{sx, sy - 2}, {sx + 1, sy}, {sx, sy + 2}, {sx - 1, sy}}, rgb(230, 190, 255));
    }
}

void river(Canvas& c) {
    const Color deep = rgb(56, 110, 170), mid = rgb(80, 140, 196), bank = rgb(70, 96, 60), glint = rgb(200, 230, 250);
    for (int y = 36; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double d = riverDistance(x, y);
            // This is half the river's width, as it is compared with the distance from the middle
            // line: about 2.6 at row 36 and 5.1 at the bottom.
            double w = 2.2 + y * 0.012;  // wider as it comes nearer
            if (d < w) c.set(x, y, d < w * 0.45 ? deep : mid);
            else if (d < w + 0.9) c.set(x, y, bank);
        }
    // Glints mark the bends; the last point is left out, as it lies beyond the left edge.
    for (size_t i = 0; i + 1 < riverPath().size(); ++i) {
        const Point& a = riverPath()[i];
        c.set(static_cast<int>(a.first) + 1, static_cast<int>(a.second) + 1, glint);
        c.set(static_cast<int>(a.first), static_cast<int>(a.second) + 1, glint);
    }
}

void road(Canvas& c, Place a, Place b) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // The dots keep 8 pixels clear of both ends to leave room for the places. Ends 16 pixels apart
    // or less give no dots, which also keeps a zero length from reaching the divisions.
    for (double t = 8; t < len - 8; t += 3.5) {
        double k = t / len;
        // The sideways bend is 0 at the ends and 6 pixels halfway, along the unit normal (nx, ny).
        // From city to temple the normal is (0.71, 0.71), so the middle shifts about 4 pixels
        // right and down. Swapping a and b bends the road the other way.
        double bend = std::sin(k * M_PI) * 6;
        double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        int x = static_cast<int>(a.x + (b.x - a.x) * k + nx * bend);
        int y = static_cast<int>(a.y + (b.y - a.y) * k + ny * bend);
        c.fillRect(x, y, 2, 1, rgb(150, 104, 64));
        c.set(x, y + 1, rgb(110, 74, 44));
    }
}

void forest(Canvas& c, Dice& d) {
    struct Tree {
        int x, y, h, kind;
    };
    std::vector<Tree> trees;
    for (int i = 0; i < 90; ++i) {
        // The square root spreads the trees evenly over the area; a plain random radius would
        // crowd them in the middle. The disc is then flattened to 40 by 20.
        double a = d.real(0, 2 * M_PI), r = std::sqrt(d.real(0, 1));
        int x = static_cast<int>(kForest.x + std::cos(a) * r * 40), y = static_cast<int>(kForest.y + std::sin(a) * r * 20);
        if (riverDistance(x, y) < 6) continue;
        // Braces evaluate their values from left to right, so height is drawn from the dice before
        // kind.
        trees.push_back({x, y + 6, d.range(9, 14), d.range(0, 2)});
    }
    // Trees higher in the picture are drawn first, so the nearer ones overlap them.
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.y < b.y; });
    for (const Tree& t : trees) {
        if (t.kind == 0) roundTree(c, t.x, t.y, t.h, rgb(60, 120, 70), rgb(70, 50, 36), d);
        else conifer(c, t.x, t.y, t.h + 2, t.kind == 1 ? rgb(40, 96, 60) : rgb(54, 110, 64));
    }
}

void city(Canvas& c, Dice& d) {
    // a ring wall of brass round the towers, willows along the river
    c.fillEllipse(kCity.x, kCity.y + 4, 26, 12, rgb(150, 120, 80));
    // The paler floor is smaller and set one pixel higher, so the brass rim shows 2 pixels at the
    // sides, 2.5 in front and only 0.5 behind, as seen from above.
    c.fillEllipse(kCity.x, kCity.y + 3, 24, 10.5, rgb(186, 168, 132));
    // The willows have their own dice, so changing them does not shift the numbers that d gives to
    // what is drawn later.
    Dice wd(5);
    // The first two values are offsets from the city's centre, the last two the size handed to
    // brassTower(). Table order is drawing order, so the two towers standing lowest come last, in
    // front of the others.
    const int towers[7][4] = {{-18, 6, 5, 16}, {-10, 2, 6, 26}, {-2, 0, 7, 34}, {6, 3, 6, 24},
                              {13, 6, 5, 18}, {-6, 10, 6, 14}, {9, 11, 5, 12}};
    int style = 0;
    for (const auto& t : towers) {
        brassTower(c, static_cast<int>(kCity.x) + t[0], static_cast<int>(kCity.y) + t[1] + 4, t[2], t[3], d, 1.0,
                   style % 3);
        ++style;
    }
    c.hline(static_cast<int>(kCity.x) - 24, static_cast<int>(kCity.x) + 24, static_cast<int>(kCity.y) + 14,
            rgb(212, 164, 70));
    c.hline(static_cast<int>(kCity.x) - 22, static_cast<int>(kCity.x) + 22, static_cast<int>(kCity.y) + 15,
            rgb(128, 86, 30));
    // Willows stand 19 pixels apart, from 28 left of the centre to 29 right of it, the second and
    // fourth 3 pixels higher to break the row.
    for (int k = 0; k < 4; ++k)
        willow(c, static_cast<int>(kCity.x) - 28 + k * 19, static_cast<int>(kCity.y) + 20 - (k % 2) * 3, 0.28,
               rgb(130, 180, 90), wd);
    // the great monad, cracked, above the city
    greatMonad(c, kCity.x - 2, kCity.y - 44, 4, true, true);
}

void village(Canvas& c, Dice& d) {
    Dice wd(7);
    willow(c, static_cast<int>(kVillage.x) - 16, static_cast<int>(kVillage.y) + 2, 0.32, rgb(130, 180, 90), wd);
    cottage(c, static_cast<int>(kVillage.x) - 8, static_cast<int>(kVillage.y) + 2, 11, 7, rgb(240, 228, 200),
            rgb(176, 76, 56), d, true);
    cottage(c, static_cast<int>(kVillage.x) + 6, static_cast<int>(kVillage.y) - 2, 10, 7, rgb(240, 228, 200),
            rgb(150, 70, 60), d, true);
    // The lowest cottage follows the two behind it, and the two willows lower still come last, so
    // overlaps read as depth.
    cottage(c, static_cast<int>(kVillage.x) + 2, static_cast<int>(kVillage.y) + 10, 12, 7, rgb(236, 220, 190),
            rgb(176, 76, 56), d, false);
    willow(c, static_cast<int>(kVillage.x) + 20, static_cast<int>(kVillage.y) + 12, 0.3, rgb(140, 190, 96), wd);
    willow(c, static_cast<int>(kVillage.x) - 4, static_cast<int>(kVillage.y) + 16, 0.26, rgb(120, 172, 86), wd);
}

void temple(Canvas& c) {
    // a hill with a white temple of columns on it, steps down towards the city
    c.fillEllipse(kTemple.x, kTemple.y + 8, 30, 12, rgb(110, 150, 80));
    c.fillEllipse(kTemple.x - 4, kTemple.y + 5, 24, 8, rgb(136, 172, 94));
    int x0 = static_cast<int>(kTemple.x) - 14, base = static_cast<int>(kTemple.y) + 6;
    c.fillRect(x0 - 2, base, 32, 3, rgb(220, 214, 200));
    c.hline(x0 - 2, x0 + 29, base + 3, rgb(150, 140, 130));
    for (int k = 0; k < 5; ++k) pillar(c, x0 + k * 6, base - 13, base, 3, rgb(236, 232, 222));
    // The dark gable goes first; the smaller pale one on top leaves it showing as an outline.
    c.fillPolygon({{x0 - 3.0, base - 13.0}, {x0 + 30.0, base - 13.0}, {x0 + 13.5, base - 22.0}}, rgb(40, 36, 50));
    c.fillPolygon({{x0 - 1.0, base - 14.0}, {x0 + 28.0, base - 14.0}, {x0 + 13.5, base - 20.0}}, rgb(236, 232, 222));
    c.fillCircle(x0 + 13.5, base - 16.5, 1.5, rgb(120, 220, 250));
    // Going down, each step is a pixel wider on both sides and a little darker: 12 pixels at the
    // top, 18 at the bottom.
    for (int s = 0; s < 4; ++s) c.hline(x0 + 8 - s, x0 + 19 + s, base + 4 + s, rgb(210 - s * 10, 204 - s * 10, 190 - s * 10));
}

void dunes(Canvas& c, Dice& d) {
    for (int k = 0; k < 7; ++k) {
        double x = kDunes.x + d.real(-40, 40), y = kDunes.y + d.real(-20, 30);
        double w = d.real(10, 18);
        c.fillEllipse(x, y, w, w * 0.35, rgb(212, 166, 102));
        // The lit part is smaller and shifted up and to the left, so the darker sand stays visible
        // as shade on the lower right.
        c.fillEllipse(x - w * 0.2, y - w * 0.08, w * 0.8, w * 0.25, rgb(240, 208, 144));
        c.line(static_cast<int>(x - w * 0.9), static_cast<int>(y), static_cast<int>(x + w * 0.6),
               static_cast<int>(y - w * 0.2), rgb(250, 226, 170));
    }
    // a half-buried brass wreck and a cactus
    c.fillEllipse(kDunes.x + 10, kDunes.y + 4, 7, 3, rgb(180, 132, 56));
    c.fillRect(static_cast<int>(kDunes.x) + 6, static_cast<int>(kDunes.y) - 4, 2, 7, rgb(212, 164, 70));
    c.fillCircle(kDunes.x + 12, kDunes.y + 2, 2, rgb(128, 86, 30));
    c.fillRect(static_cast<int>(kDunes.x) - 14, static_cast<int>(kDunes.y) - 6, 2, 8, rgb(84, 150, 84));
    c.fillRect(static_cast<int>(kDunes.x) - 17, static_cast<int>(kDunes.y) - 4, 2, 3, rgb(84, 150, 84));
    c.hline(static_cast<int>(kDunes.x) - 17, static_cast<int>(kDunes.x) - 14, static_cast<int>(kDunes.y) - 2,
            rgb(84, 150, 84));
}

void frame(Canvas& c) {
    const Color band[4] = {rgb(30, 20, 12), rgb(240, 200, 110), rgb(200, 150, 60), rgb(120, 80, 30)};
    // Four nested one-pixel borders, each inset by k and therefore 2 * k smaller, with the darkest
    // outside.
    for (int k = 0; k < 4; ++k) c.rect(k, k, W - 2 * k, H - 2 * k, band[k]);
    // a compass rose in the lower right corner
    int cx = 300, cy = 218;
    c.fillCircle(cx, cy, 8, withAlpha(rgb(250, 240, 210), 160));
    c.fillPolygon({{cx + 0.5, cy - 12.0}, {cx + 3.0, cy + 0.5}, {cx + 0.5, cy + 12.0}, {cx - 2.0, cy + 0.5}},
                  rgb(120, 60, 40));
    c.fillPolygon({{cx - 12.0, cy + 0.5}, {cx + 0.5, cy - 2.0}, {cx + 12.0, cy + 0.5}, {cx + 0.5, cy + 3.0}},
                  rgb(200, 150, 60));
    // Recolours the right half of the north point, so it must come after both needles.
    c.fillPolygon({{cx + 0.5, cy - 12.0}, {cx + 3.0, cy + 0.5}, {cx + 0.5, cy + 0.5}}, rgb(220, 70, 50));
    drawPixelText(c, cx - 2, cy - 22, "N", 1, rgb(250, 240, 210));
}

}  // namespace

void paintWorldMap(const std::string& dataDir) {
    Canvas c(W, H);
    // One Dice serves land, sky, forest, dunes, village and city in turn. An extra draw in an
    // early step changes the random details of the later ones.
    Dice d(601);
    land(c, d);
    // The sky covers the top of the land, and the river follows because its source lies among the
    // hills that the sky paints.
    sky(c, d);
    river(c);
    // Roads come after the river, as the one leaving the temple reaches the water, and before the
    // places, which are painted over them.
    road(c, kCity, kVillage);
    road(c, kVillage, kForest);
    road(c, kCity, kTemple);
    road(c, kCity, kDunes);
    // The rift hangs in the sky, so this road heads for a spot on the ground beneath it.
    road(c, kTemple, Place{kRift.x + 10, 52});
    forest(c, d);
    temple(c);
    dunes(c, d);
    village(c, d);
    city(c, d);
    // Last of all, so that no scenery covers the border or the compass.
    frame(c);
    c.scaled(2).saveJpeg(dataDir + "/paint/09WorldMap/WorldMap.jpg", 92);
}

}  // namespace bw::paint
