// The battle's small pictures: the acting mark and the target mark, the
// damage and healing digits, "miss", the reaction and status icons, the
// command icons, the attribute icons (also used by the party menu), and the
// game-over picture. Brass and deep blue, like the window skin.
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include "battle_art.h"
#include "palette.h"
#include "scenery.h"
#include "sprite_kit.h"

namespace bw::paint {

namespace {

constexpr double kPi = std::numbers::pi;
const Color kInk = rgb(26, 16, 8);
const Color kWhite = rgb(255, 255, 255);

// ---- chunky letters: 6 x 10 (M 7 wide), doubled when saved -------------------------------------

const std::map<char, std::vector<const char*>>& chunky() {
    static const std::map<char, std::vector<const char*>> g = {
        {'0', {".####.", "##..##", "##..##", "##.###", "##..##", "##..##", "###.##", "##..##", "##..##", ".####."}},
        {'1', {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"}},
        {'2', {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"}},
        {'3', {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "....##", "##..##", ".####."}},
        {'4', {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##.", "...##."}},
        {'5', {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "....##", "##..##", ".####."}},
        {'6', {".####.", "##..##", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."}},
        {'7', {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##..", "..##.."}},
        {'8', {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##", ".####."}},
        {'9', {".####.", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "##..##", ".####."}},
        {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##"}},
        {'I', {"####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
        {'S', {".####.", "##..##", "##....", "##....", ".####.", "....##", "....##", "....##", "##..##", ".####."}},
    };
    return g;
}

// Three tones from top to bottom, then an outline.
int chunkyText(Canvas& c, int x, int y, const std::string& text, const Color tones[3]) {
    // Rows 0 to 3 take the first tone, 4 to 6 the second and 7 to 9 the third. The outline is left
    // to the callers, which add it once the glyphs are in place.
    for (char ch : text) {
        const auto& rows = chunky().at(ch);
        int w = static_cast<int>(std::string(rows[0]).size());
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < w; ++k)
                if (rows[static_cast<size_t>(r)][k] == '#') c.set(x + k, y + r, tones[r < 4 ? 0 : r < 7 ? 1 : 2]);
        x += w + 1;
    }
    // The result includes the one-pixel gap after the last glyph, so a caller that wants the
    // visible width takes 1 off.
    return x;
}

// Ten cells of 10 x 15 become 20 x 30 when doubled, the size by which the preview cuts a digit out
// at 20 * value.
void digitSheet(const std::string& path, const Color tones[3], Color outline) {
    Canvas sheet(100, 15);
    for (int d = 0; d < 10; ++d) {
        // Each digit gets its own canvas so that its outline cannot run into the next cell. Drawn
        // at (2, 2), the glyph fills columns 2 to 7 and rows 2 to 11, which leaves a clear margin
        // for the outline.
        Canvas tile(10, 15);
        chunkyText(tile, 2, 2, std::string(1, static_cast<char>('0' + d)), tones);
        tile.outline(outline);
        sheet.draw(tile, d * 10, 0);
    }
    sheet.scaled(2).savePng(path);
}

// ---- marks ------------------------------------------------------------------------------------

// The acting enemy's mark: brass corners closing in, five steps.
Canvas focusSheet() {
    Canvas sheet(600, 120);
    for (int t = 0; t < 5; ++t) {
        Canvas f(120, 120);
        // The corners move from 56 to 36 pixels off the centre while their arms grow from 12 to
        // 16.
        double d = 56 - t * 5.0, arm = 12 + t;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                double cx = 60 + sx * d, cy = 60 + sy * d;
                // The wide ink strokes go down before the narrow brass ones, so a dark rim is left
                // on both sides. Subtracting sx * arm and sy * arm points the arms inwards from
                // each corner.
                thickLine(f, cx, cy, cx - sx * arm, cy, 2.4, kInk);
                thickLine(f, cx, cy, cx, cy - sy * arm, 2.4, kInk);
                thickLine(f, cx, cy, cx - sx * arm, cy, 1.3, kBrassLight);
                thickLine(f, cx, cy, cx, cy - sy * arm, 1.3, kBrassLight);
            }
        // a ring turning inside the corners
        double r = d * 0.82;
        for (int i = 0; i < 8; ++i) {
            // Eight dashes, each filling half of its 45-degree share, so gaps and dashes are
            // equal. Each step turns them by 0.2 radians.
            double a0 = i * kPi / 4 + t * 0.2, a1 = a0 + kPi / 8;
            // At the largest radius of 46 a step of 0.01 moves less than half a pixel, so the dash
            // has no holes. The second pixel set beside each point thickens it.
            for (double a = a0; a < a1; a += 0.01) {
                int x = static_cast<int>(60 + std::cos(a) * r), y = static_cast<int>(60 + std::sin(a) * r);
                f.set(x, y, kBrass);
                f.set(x + 1, y, kBrass);
            }
        }
        sheet.draw(f, t * 120, 0);
    }
    return sheet;
}

// The target mark: a brass ring with four pointers, drawn at twice its size.
Canvas targetMark() {
    Canvas c(32, 32);
    const double cx = 16, cy = 16;
    // Ink first and wider, then brass, which leaves a dark edge inside and outside the ring.
    ring(c, cx, cy, 11, 4.2, kInk);
    ring(c, cx, cy, 11, 2, kBrass);
    for (int i = 0; i < 4; ++i) {
        // The start of -90 degrees is straight up, because y grows downwards. (px, py) is the
        // direction turned by a right angle and spreads the base of the pointer.
        double a = i * kPi / 2 - kPi / 2;
        double dx = std::cos(a), dy = std::sin(a), px = -dy, py = dx;
        // The tip is nearer the centre than the base, so the pointers aim inwards. The upper one
        // has its tip at (16, 9) and its base at y = 0.5 from x = 12 to 20.
        Point tip{cx + dx * 7, cy + dy * 7};
        Point b0{cx + dx * 15.5 + px * 4, cy + dy * 15.5 + py * 4}, b1{cx + dx * 15.5 - px * 4, cy + dy * 15.5 - py * 4};
        // The same triangle grown by a pixel at the tip, base and sides, painted first to serve as
        // the outline.
        c.fillPolygon({{tip.first - dx, tip.second - dy}, {b0.first + dx + px, b0.second + dy + py},
                       {b1.first + dx - px, b1.second + dy - py}},
                      kInk);
        c.fillPolygon({tip, b0, b1}, kBrassLight);
        // Half of the pointer, from its middle line to b1, is repainted darker to give it a ridge.
        c.fillPolygon({tip, {(b0.first + b1.first) / 2, (b0.second + b1.second) / 2}, b1}, kBrass);
    }
    return c;
}

// ---- reaction and status icons (drawn at twice their size) ------------------------------------

Canvas badge(const std::string& word, Color fill, Color light, Color textCol) {
    // Builds a plate with a word on it and throws when the font text cannot be drawn, so a plate
    // without its word is not saved.
    const int w = 38, h = 20;
    Canvas c(w, h);
    // Two overlapping bars, one a pixel narrower on each side and one a pixel shorter at top and
    // bottom, leave the four corner pixels clear and so round the plate.
    c.fillRect(1, 0, w - 2, h, kInk);
    c.fillRect(0, 1, w, h - 2, kInk);
    c.fillRect(1, 1, w - 2, h - 2, fill);
    c.hline(2, w - 3, 1, light);
    c.hline(2, w - 3, h - 2, shade(fill, 0.6));
    // The fill has square corners; inking them makes its inner edge follow the rounded outside.
    // This has to come after the fill.
    for (int x : {1, w - 2})
        for (int y : {1, h - 2}) c.set(x, y, kInk);
    // the word with a drop shadow; no outline, so the strokes stay open
    if (!drawFontTextCentred(c, w / 2 + 1, 4, word, 14, shade(fill, 0.4), kClear) ||
        !drawFontTextCentred(c, w / 2, 3, word, 14, textCol, kClear))
        throw std::runtime_error("no Japanese font for " + word);
    return c;
}

// The argument must be 0 to 3: it indexes the colour table before the switch is reached, so the
// default case is no guard against other values. The order is that of the file names in
// paintBattleIcons.
Canvas statusIcon(int which) {
    Canvas c(24, 24);
    const Color ring1[] = {rgb(200, 200, 210), rgb(170, 80, 220), rgb(250, 210, 60), rgb(90, 190, 255)};
    c.fillCircle(12, 12, 11.5, kInk);
    // Each smaller disc covers the middle of the one before, which leaves a 1 px ink edge and a
    // coloured ring 1.5 px wide round the dark field.
    c.fillCircle(12, 12, 10.5, shade(ring1[which], 0.45));
    c.fillCircle(12, 12, 9, rgb(24, 20, 40));
    switch (which) {
    case 0:  // death: a skull
        c.fillEllipse(12, 11, 6.5, 6, rgb(236, 232, 220));
        c.fillRect(8, 14, 8, 5, rgb(236, 232, 220));
        // The sockets and teeth go over the finished skull and jaw, as they would be covered
        // otherwise.
        c.fillEllipse(9.5, 11, 1.8, 2, kInk);
        c.fillEllipse(14.5, 11, 1.8, 2, kInk);
        c.set(12, 14, kInk);
        for (int x = 9; x <= 15; x += 2) c.vline(x, 17, 18, rgb(120, 110, 100));
        break;
    case 1:  // poison: a drop with bubbles
        // The triangle's base lies inside the ellipse below it, so the two join into one drop.
        c.fillPolygon({{12, 4}, {17, 13}, {7, 13}}, rgb(170, 80, 220));
        c.fillEllipse(12, 14.5, 5, 4.5, rgb(170, 80, 220));
        c.fillEllipse(10.5, 13.5, 1.3, 2, rgb(230, 190, 255));
        c.fillCircle(17.5, 6, 1.3, rgb(140, 230, 90));
        c.fillCircle(6.5, 7.5, 1, rgb(140, 230, 90));
        break;
    case 2:  // paralysis: a bolt
        c.fillPolygon({{14, 3}, {7, 13}, {11, 13}, {9, 21}, {17, 10}, {13, 10}, {16, 3}}, rgb(255, 220, 60));
        c.line(14, 4, 10, 11, rgb(255, 255, 210));
        break;
    default:  // confusion: a spiral and a star
        // The radius grows with the angle, from 0.8 to about 7.4 over 1.7 turns, which stays
        // inside the field of radius 9. The step of 0.04 moves at most about 0.3 of a pixel, so
        // the line is unbroken.
        for (double t = 0; t < 3.4 * kPi; t += 0.04) {
            double r = 0.8 + t * 0.62;
            c.set(static_cast<int>(std::lround(12 + r * std::cos(t))), static_cast<int>(std::lround(12 + r * std::sin(t))),
                  rgb(110, 200, 255));
        }
        c.set(17, 6, rgb(255, 240, 120));
        c.set(6, 17, rgb(255, 240, 120));
        break;
    }
    return c;
}

// ---- command icons (24 x 24, drawn as they are) ------------------------------------------------

Canvas swordIcon() {
    Canvas c(24, 24);
    c.fillPolygon({{19.5, 2}, {22, 4.5}, {9, 17.5}, {6.5, 15}}, rgb(222, 230, 240));
    // A white line along the upper left edge and a grey one along the lower right make the flat
    // blade look ground.
    c.line(20, 3, 8, 15, rgb(255, 255, 255));
    c.line(21, 5, 9, 17, rgb(140, 150, 170));
    // Painted after the blade, the crossguard hides its blunt lower end.
    c.fillPolygon({{3.5, 13}, {5, 11.5}, {12.5, 19}, {11, 20.5}}, kBrass);
    c.line(4, 12, 11, 19, kBrassLight);
    c.fillPolygon({{5, 17}, {7, 19}, {4, 22}, {2, 20}}, rgb(110, 60, 40));
    c.fillCircle(2.5, 21.5, 1.6, kBrass);
    // The outline comes last so that it follows the whole shape and not each part.
    c.outline(kInk);
    return c;
}

Canvas shieldIcon() {
    Canvas c(24, 24);
    std::vector<Point> shape = {{3, 3}, {21, 3}, {21, 11}, {17, 18}, {12, 22}, {7, 18}, {3, 11}};
    c.fillPolygon(shape, kBrass);
    // Set in by about two pixels from the outer shape, so the brass under it stays visible as the
    // rim.
    std::vector<Point> inner = {{5, 5}, {19, 5}, {19, 11}, {15.5, 16.5}, {12, 19.5}, {8.5, 16.5}, {5, 11}};
    c.fillPolygon(inner, rgb(40, 62, 150));
    // The left half is repainted lighter; the leaf below is split the other way, with its right
    // half darker, so both seem lit from the left.
    c.fillPolygon({{5, 5}, {12, 5}, {12, 19.5}, {8.5, 16.5}, {5, 11}}, rgb(60, 92, 190));
    // a willow leaf in brass on the field
    c.fillPolygon({{12, 5.5}, {14.5, 9}, {14.5, 13}, {12, 18}, {9.5, 13}, {9.5, 9}}, kBrassLight);
    c.fillPolygon({{12, 5.5}, {14.5, 9}, {14.5, 13}, {12, 18}}, kBrass);
    c.vline(12, 8, 16, kBrassDark);
    c.hline(4, 20, 3, kBrassLight);
    c.outline(kInk);
    return c;
}

Canvas skillIcon() {
    Canvas c(24, 24);
    // a monad crystal with sparks round it
    c.fillPolygon({{12, 2}, {18, 12}, {12, 22}, {6, 12}}, rgb(60, 150, 210));
    // Three facets are laid over the full diamond. The lower right quarter is not repainted and
    // keeps the base colour.
    c.fillPolygon({{12, 2}, {12, 12}, {6, 12}}, rgb(170, 240, 255));
    c.fillPolygon({{12, 2}, {18, 12}, {12, 12}}, rgb(100, 200, 240));
    c.fillPolygon({{6, 12}, {12, 12}, {12, 22}}, rgb(50, 130, 190));
    c.line(12, 3, 12, 21, rgb(220, 250, 255));
    c.outline(kInk);
    // The sparks are added after the outline, so they get no ink edge and read as light.
    sparkle(c, 19.5, 4.5, 3.5, rgb(250, 222, 140), kWhite);
    sparkle(c, 4, 19, 2.5, rgb(250, 222, 140), kWhite);
    return c;
}

Canvas potionIcon() {
    Canvas c(24, 24);
    c.fillCircle(12, 15, 7.5, rgb(220, 230, 240));
    c.fillRect(9, 3, 6, 7, rgb(220, 230, 240));
    // the liquid, a cork and a shine
    c.fillCircle(12, 15.5, 6.2, rgb(220, 60, 90));
    c.fillRect(6, 12, 12, 2, rgb(220, 230, 240));
    c.fillEllipse(12, 13, 6, 1.4, rgb(250, 130, 150));
    // The cork covers the top of the neck and starts at row 1, which leaves row 0 free for the
    // outline.
    c.fillRect(9, 1, 6, 3, rgb(150, 100, 60));
    c.hline(9, 14, 1, rgb(200, 150, 100));
    // The collar reaches one pixel past the neck on each side.
    c.fillRect(8, 4, 8, 2, kBrass);
    c.fillEllipse(9, 17, 1.2, 2, rgb(255, 200, 210));
    c.outline(kInk);
    return c;
}

Canvas escapeIcon() {
    Canvas c(24, 24);
    // a winged boot dashing off to the right, with speed lines
    c.fillPolygon({{9, 4}, {15, 4}, {15, 14}, {21, 16}, {21, 20}, {7, 20}, {8, 14}}, rgb(150, 96, 56));
    c.fillPolygon({{9, 4}, {12, 4}, {11, 14}, {8, 14}}, rgb(190, 130, 80));
    c.fillRect(7, 18, 15, 2, rgb(80, 50, 30));
    c.hline(9, 15, 7, kBrass);
    c.fillPolygon({{9, 7}, {2, 3}, {4, 8}, {1, 9}, {5, 12}, {9, 11}}, rgb(240, 244, 250));
    c.line(3, 5, 8, 9, rgb(170, 180, 200));
    c.outline(kInk);
    // Drawn after the outline so the streaks stay free of ink. They lie at rows 11, 16 and 21, the
    // middle one a pixel shorter.
    for (int y : {8, 13, 18}) c.hline(0, y == 13 ? 2 : 3, y + 3, rgb(250, 222, 140));
    return c;
}

// ---- attribute icons: medallions, 50 x 50 each ------------------------------------------------

Canvas attributeIcon(int a) {
    // The argument must be 0 to 7, since it indexes the disc colours before the switch; 7 is the
    // value that reaches the default case. It is also the cell's place in attribute.png.
    Canvas c(50, 50);
    const Color discs[] = {rgb(120, 126, 140), rgb(196, 56, 36), rgb(48, 112, 200), rgb(226, 180, 40),
                           rgb(244, 230, 170), rgb(70, 30, 100), rgb(96, 130, 60), rgb(110, 110, 120)};
    const double cx = 25, cy = 25;
    // Discs of falling radius are stacked, each leaving a ring of the one below, so their order
    // cannot change. The radius of 18 leaves a margin of 7 in the 50-pixel cell.
    c.fillCircle(cx, cy, 18, kInk);
    c.fillCircle(cx, cy, 17, kBrassDark);
    c.fillCircle(cx, cy, 16, kBrass);
    // Moved up and to the left by 0.6, the light disc shows wider on that side once the next one
    // covers it, which gives the rim a bevel.
    c.fillCircle(cx - 0.6, cy - 0.6, 15, kBrassLight);
    c.fillCircle(cx, cy, 14.2, kBrass);
    c.fillCircle(cx, cy, 13, kInk);
    Color disc = discs[a];
    c.fillCircle(cx, cy, 12, shade(disc, 0.75));
    c.fillCircle(cx - 1, cy - 1, 10.5, disc);
    const Color light = rgb(255, 250, 230);
    switch (a) {
    case 0:  // a blade
        c.fillPolygon({{31, 15}, {34, 16}, {22, 30}, {20, 28}}, rgb(236, 240, 248));
        c.line(32, 15, 21, 28, kWhite);
        c.fillPolygon({{16, 26}, {18, 24}, {26, 32}, {24, 34}}, kBrassLight);
        c.fillRect(16, 31, 3, 3, rgb(110, 60, 40));
        break;
    case 1:  // a flame
        c.fillPolygon({{25, 12}, {32, 24}, {31, 31}, {25, 36}, {19, 31}, {18, 24}, {22, 19}, {23, 24}}, rgb(255, 170, 50));
        c.fillPolygon({{25, 21}, {29, 28}, {25, 33}, {21, 28}}, rgb(255, 240, 150));
        break;
    case 2:  // a snowflake
        // Three lines through the centre, 60 degrees apart, make the six arms.
        for (int i = 0; i < 3; ++i) {
            double ang = i * kPi / 3;
            double dx = std::cos(ang) * 10, dy = std::sin(ang) * 10;
            thickLine(c, cx - dx, cy - dy, cx + dx, cy + dy, 1.0, light);
            // Both ends of the line get a pair of twigs, rooted at 60% of the arm and slanting
            // outwards. For the arm to the right the root is (31, 25) and the twigs end at (33,
            // 28) and (33, 22).
            for (int s : {-1, 1}) {
                double bx = cx + s * dx * 0.6, by = cy + s * dy * 0.6;
                double px = -std::sin(ang) * 3, py = std::cos(ang) * 3;
                c.line(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bx + s * dx * 0.25 + px),
                       static_cast<int>(by + s * dy * 0.25 + py), light);
                c.line(static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bx + s * dx * 0.25 - px),
                       static_cast<int>(by + s * dy * 0.25 - py), light);
            }
        }
        break;
    case 3:  // a bolt
        // A larger bolt in ink lies under the white one and acts as its outline, since this icon
        // has no outline pass.
        c.fillPolygon({{28, 12}, {18, 27}, {24, 27}, {21, 38}, {32, 22}, {26, 22}, {30, 12}}, kInk);
        c.fillPolygon({{28, 14}, {20, 26}, {25, 26}, {23, 34}, {30, 23}, {25, 23}, {29, 14}}, kWhite);
        break;
    case 4:  // a sun
        for (int i = 0; i < 8; ++i) {
            double ang = i * kPi / 4;
            thickLine(c, cx + std::cos(ang) * 6, cy + std::sin(ang) * 6, cx + std::cos(ang) * 10.5, cy + std::sin(ang) * 10.5,
                      1.1, rgb(230, 160, 40));
        }
        c.fillCircle(cx, cy, 5.5, rgb(230, 160, 40));
        c.fillCircle(cx - 0.5, cy - 0.5, 4.3, kWhite);
        break;
    case 5:  // a crescent and an eye of stars
        c.fillCircle(cx - 1, cy, 9, rgb(220, 200, 255));
        // The crescent is what is left after a second circle bites into the first. It must use the
        // disc's own colour to vanish into the field.
        c.fillCircle(cx + 3, cy - 2, 8, disc);
        c.set(31, 30, rgb(220, 200, 255));
        c.set(30, 18, rgb(220, 200, 255));
        break;
    case 6:  // a mushroom with spores
        c.fillEllipse(cx, cy - 1, 9, 6, rgb(220, 110, 110));
        c.fillRect(16, 24, 19, 3, shade(disc, 0.75));
        c.fillEllipse(cx, cy - 1, 9, 6, rgb(220, 110, 110));
        c.fillRect(14, 25, 22, 2, disc);
        c.fillRect(22, 25, 6, 9, rgb(240, 230, 210));
        c.fillCircle(21, 20, 1.5, rgb(255, 230, 220));
        c.fillCircle(28, 21, 1.2, rgb(255, 230, 220));
        c.set(16, 14, rgb(220, 255, 200));
        c.set(34, 16, rgb(220, 255, 200));
        break;
    default:  // none: an empty ring
        ring(c, cx, cy, 6, 2.2, rgb(220, 220, 230));
        break;
    }
    // a shine on the rim
    c.set(14, 12, kWhite);
    c.set(15, 11, kWhite);
    return c;
}

}  // namespace

// The file names and sizes written here are relied on by paintBattlePreview, so a change to either
// has to be made in both places.
void paintBattleIcons(const std::string& dataDir) {
    const std::string dir = dataDir + "/paint/11battle/";
    focusSheet().savePng(dir + "focus.png");
    targetMark().savePng(dir + "terget.png");
    const Color damage[3] = {rgb(255, 255, 255), rgb(255, 238, 170), rgb(255, 196, 84)};
    const Color healing[3] = {rgb(226, 255, 226), rgb(140, 240, 150), rgb(60, 200, 100)};
    digitSheet(dir + "number0.png", damage, rgb(60, 20, 10));
    digitSheet(dir + "number1.png", healing, rgb(10, 50, 24));
    {
        Canvas miss(32, 14);
        const Color grey[3] = {rgb(232, 238, 252), rgb(196, 204, 228), rgb(150, 160, 196)};
        // chunkyText tells the width only after drawing, so the word is first drawn at the left
        // edge and then copied to the middle. MISS is 7 + 4 + 6 + 6 plus three gaps = 26 wide,
        // which puts it at x = (32 - 26) / 2 = 3.
        int w = chunkyText(miss, 0, 0, "MISS", grey) - 1;
        Canvas out(32, 14);
        out.draw(miss, (32 - w) / 2, 2);
        // Outlined before doubling, so the outline becomes two pixels thick like the strokes' own
        // pixels.
        out.outline(rgb(30, 30, 54));
        out.scaled(2).savePng(dir + "miss.png");
    }
    // badge can throw when the font text fails. By then the marks, digits and miss picture are
    // already on disk, while the status icons are not yet written.
    badge("反射", rgb(120, 80, 190), rgb(190, 160, 240), kWhite).savePng(dir + "attri_reflect.png");
    badge("無効", rgb(96, 100, 116), rgb(170, 176, 190), kWhite).savePng(dir + "attri_void.png");
    badge("半減", rgb(44, 90, 190), rgb(130, 170, 240), kWhite).savePng(dir + "attri_half.png");
    badge("弱点", rgb(210, 64, 36), rgb(255, 150, 110), rgb(255, 246, 170)).savePng(dir + "attri_weak.png");
    // Entry i names the picture that statusIcon(i) paints; the two orders must be kept in step.
    const char* status[] = {"dead.png", "poison.png", "paralysis.png", "confuse.png"};
    for (int i = 0; i < 4; ++i) statusIcon(i).savePng(dir + status[i]);
}

// The preview lists these same five paths beside its command labels: attack uses the sword, then
// crystal, flask, shield and boot.
void paintCommandIcons(const std::string& dataDir) {
    const std::string dir = dataDir + "/paint/05skill/";
    swordIcon().savePng(dir + "skill_01/skill_sword_000.png");
    shieldIcon().savePng(dir + "skill_01/skill_guard_000.png");
    skillIcon().savePng(dir + "skill_02/skill_special_008.png");
    potionIcon().savePng(dir + "skill_02/skill_special_015.png");
    escapeIcon().savePng(dir + "skill_02/skill_special_017.png");
    Canvas sheet(400, 50);
    // Attribute a occupies the 50 pixels from x = 50 * a, so the cases of attributeIcon fix the
    // order in the sheet.
    for (int a = 0; a < 8; ++a) sheet.draw(attributeIcon(a), a * 50, 0);
    sheet.savePng(dir + "attribute.png");
}

void paintGameOver(const std::string& dataDir) {
    // The scene is painted at half size and doubled near the end, so its pixels match the blocky
    // letters.
    constexpr int W = 320, H = 240;
    Canvas c(W, H, rgb(0, 0, 0));
    // The random parts below draw from this one source in turn. An extra draw, or a changed order,
    // alters what comes after it as well.
    Dice d(404);
    c.gradient(0, 0, W, H, {rgb(4, 2, 10), rgb(16, 8, 30), rgb(30, 12, 40), rgb(10, 4, 16)});
    stars(c, d, 70, 150, 0.5);
    // the great monad, cracked and dim, shards falling away
    greatMonad(c, 160, 74, 15, true, false);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Darkens the monad most at its centre: alpha is 120 there, 60 at a distance of 22 and
            // 0 at 44, so the patch has no visible edge.
            double dist = std::hypot(x - 160.0, y - 74.0);
            if (dist < 44) c.blend(x, y, rgb(4, 2, 10, static_cast<int>(120 * (1 - dist / 44))));
        }
    // The glow follows the darkening, or it would be dimmed too.
    c.glow(160, 74, 40, rgb(120, 90, 200, 70), 0.6);
    for (int i = 0; i < 9; ++i) {
        // Each shard is a diamond twice r wide and 3.2 times r high, scattered below the monad's
        // centre.
        double x = d.real(110, 210), y = d.real(95, 170), r = d.real(1.2, 2.6);
        c.fillPolygon({{x, y - r * 1.6}, {x + r, y}, {x, y + r * 1.6}, {x - r, y}}, rgb(60, 110, 150));
        c.set(static_cast<int>(x), static_cast<int>(y - r), rgb(140, 200, 230));
    }
    // the city asleep in silhouette: towers, domes and clocks, willows at the water
    const Color night = rgb(10, 6, 16);
    ridge(c, 200, 6, 40, rgb(16, 10, 24), 12);
    // The step is drawn anew for each tower. It is at least 18 while a tower is at most 13 wide,
    // so the walls do not overlap.
    for (int x = 4; x < W; x += d.range(18, 34)) {
        // The top is measured up from y = 200, so towers of different heights share one base line
        // at the water's edge.
        int h = d.range(24, 66), w = d.range(7, 13), top = 200 - h;
        c.fillRect(x, top, w, h, night);
        // Picks a pointed roof, a dome with a rod, or a flat cap with a clock face.
        switch (d.range(0, 2)) {
        case 0: c.fillPolygon({{x - 1.0, top * 1.0}, {x + w + 1.0, top * 1.0}, {x + w / 2.0, top - w * 1.4}}, night); break;
        case 1: c.fillEllipse(x + w / 2.0, top, w * 0.6, w * 0.6, night); c.vline(x + w / 2, top - w, top, night); break;
        default: c.fillRect(x - 1, top - 3, w + 2, 3, night); c.circle(x + w / 2.0, top + 5, w * 0.3, rgb(40, 30, 30)); break;
        }
        // Up to two lit windows, each with a 35% chance; the offsets keep them off the outer
        // columns of the wall.
        for (int k = 0; k < 2; ++k)
            if (d.chance(0.35)) c.set(x + d.range(1, w - 2), top + d.range(6, h - 4), rgb(120, 80, 40));
    }
    for (int wx : {60, 250}) {
        c.fillRect(wx - 1, 180, 3, 20, night);
        c.fillEllipse(wx, 178, 14, 6, night);
        for (int k = -12; k <= 12; ++k) {
            // Strands are longest in the middle and every third one hangs 3 lower, which roughens
            // the hem: 23 at k = 0, 19 at k = 1, 11 at k = 12.
            int len = 20 - std::abs(k) + (k % 3 == 0 ? 3 : 0);
            c.vline(static_cast<int>(wx + k * 1.1), 178, 178 + len, night);
        }
    }
    // Painted after the city and willows, the water cuts off strands that reach past y = 200.
    c.fillRect(0, 200, W, 40, rgb(6, 4, 12));
    for (int y = 204; y < H; y += 5) c.hline(d.range(0, 100), d.range(180, 319), y, rgb(20, 14, 36));
    // the words in brass pixel letters with a shadow
    const std::string words = "GAME OVER";
    const int scale = 4;
    int tw = pixelTextWidth(words, scale);
    int x = (W - tw) / 2, y = 120;
    // The words get a clear canvas of their own, so that the recolouring and outlines below can go
    // by alpha without touching the scene.
    Canvas logo(W, 40);
    drawPixelText(logo, x, 4, words, scale, kWhite);
    // Copied while the letters are still plain; the loop then gives both canvases their own
    // colours.
    Canvas shadow = logo;
    for (int yy = 0; yy < 40; ++yy)
        for (int xx = 0; xx < W; ++xx) {
            if (logo.get(xx, yy).a == 0) continue;
            // Letter rows are 4 pixels high and start at y = 4. Row 3 covers yy 16 to 19 and takes
            // the colour half way from light to dark brass; row 6 takes the dark end. Row 1 is
            // then replaced by a highlight.
            int row = (yy - 4) / scale;
            Color col = mix(rgb(255, 232, 160), rgb(150, 96, 32), row / 6.0);
            if (row == 1) col = rgb(255, 248, 220);
            logo.set(xx, yy, col);
            shadow.set(xx, yy, rgb(0, 0, 0, 220));
        }
    // Outlining has to wait until the loop is done, because the loop recolours whatever is not
    // transparent.
    logo.outline(rgb(40, 20, 16));
    shadow.outline(rgb(0, 0, 0, 200));
    // The shadow goes first, 3 pixels right and down. Taking 4 off y undoes the margin inside the
    // canvas, so the letters start at y = 120.
    c.draw(shadow, 3, y - 4 + 3);
    c.draw(logo, 0, y - 4);
    c.hline(x + 10, x + tw - 11, y + 36, kBrass);
    c.hline(x + 10, x + tw - 11, y + 37, kBrassDark);
    Canvas full = c.scaled(2);
    // The sentence is drawn after the doubling, so its strokes are not enlarged. W is 320, the
    // middle of the doubled picture, and the y from the small scene is doubled to 328.
    drawFontTextCentred(full, W, 2 * (y + 44), "モナドの光は、ここで途絶えた", 20, rgb(210, 200, 230), rgb(20, 10, 30));
    full.savePng(dataDir + "/paint/10title/GAMEOVER.png");
}

}  // namespace bw::paint
