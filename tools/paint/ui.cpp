// Window skin, cursors, marks and the bad-status icons: deep blue and brass.
#include <cmath>

#include "canvas.h"
#include "painters.h"
#include "palette.h"

namespace bw::paint {

namespace {

// Darker than the kInk in townsfolk.cpp; each lives in an unnamed namespace, so the two do not
// clash.
const Color kInk = rgb(26, 16, 8);

// A smooth background for entry 64/66 (it is stretched, so no dithering).
void windowBackground(Canvas& c, int x0, int y0, Color top, Color bottom) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Dividing by 63 and not 64 makes the last row reach the bottom colour exactly.
            Color col = mix(top, bottom, y / 63.0);
            c.set(x0 + x, y0 + y, col);
        }
}

// The 4-pixel brass band, outermost first.
const Color kBand[4] = {kInk, kBrassLight, kBrass, kBrassDark};

// tx and ty count 16-pixel tiles, and the flags name the sides of this tile that lie on the
// frame's outer edge. k counts inwards from that edge, and the interior is left untouched.
void frameTile(Canvas& c, int tx, int ty, bool top, bool bottom, bool left, bool right) {
    int x0 = tx * 16, y0 = ty * 16;
    for (int k = 0; k < 4; ++k) {
        if (top) c.hline(x0, x0 + 15, y0 + k, kBand[k]);
        if (bottom) c.hline(x0, x0 + 15, y0 + 15 - k, kBand[k]);
        if (left) c.vline(x0 + k, y0, y0 + 15, kBand[k]);
        if (right) c.vline(x0 + 15 - k, y0, y0 + 15, kBand[k]);
    }
    // bands meeting at a corner: redraw so the outer line wins
    for (int k = 3; k >= 0; --k) {
        // k runs from 3 down to 0 so the outer lines are laid last, each starting k pixels in from
        // the corner to form a mitre. At (x0 + 3, y0 + 1) the first loop left the dark brass of
        // column 3; the pass for k = 1 restores light brass.
        if (top && left) {
            c.hline(x0 + k, x0 + 15, y0 + k, kBand[k]);
            c.vline(x0 + k, y0 + k, y0 + 15, kBand[k]);
        }
        if (top && right) {
            c.hline(x0, x0 + 15 - k, y0 + k, kBand[k]);
            c.vline(x0 + 15 - k, y0 + k, y0 + 15, kBand[k]);
        }
        if (bottom && left) {
            c.hline(x0 + k, x0 + 15, y0 + 15 - k, kBand[k]);
            c.vline(x0 + k, y0, y0 + 15 - k, kBand[k]);
        }
        if (bottom && right) {
            c.hline(x0, x0 + 15 - k, y0 + 15 - k, kBand[k]);
            c.vline(x0 + 15 - k, y0, y0 + 15 - k, kBand[k]);
        }
    }
    if ((top || bottom) && (left || right)) {
        // a rivet plate on every corner
        double cx = x0 + (left ? 5.5 : 10.5), cy = y0 + (top ? 5.5 : 10.5);
        // The ink disc is 0.8 pixels wider than the brass one and so leaves a dark ring. Highlight
        // and dark pixel keep their sides on all four corners, so the rivets look lit from the
        // same direction.
        c.fillCircle(cx, cy, 3.6, kInk);
        c.fillCircle(cx, cy, 2.8, kBrass);
        c.fillCircle(cx - 0.7, cy - 0.7, 1.4, kBrassLight);
        c.set(static_cast<int>(cx + 1), static_cast<int>(cy + 1), kBrassDark);
    } else if (top || bottom) {
        // a small notch in the middle of each edge tile
        int y = top ? y0 + 1 : y0 + 14;
        // The notch interrupts the light brass line, k = 1, at the two middle pixels.
        c.set(x0 + 7, y, kBrass);
        c.set(x0 + 8, y, kBrassDark);
    } else {
        // Anything other than left counts as right here, so the caller must not pass a tile with
        // no side set.
        int x = left ? x0 + 1 : x0 + 14;
        c.set(x, y0 + 7, kBrass);
        c.set(x, y0 + 8, kBrassDark);
    }
}

Canvas arrowRight() {
    Canvas c(16, 16);
    c.fillPolygon({{3, 2}, {14, 8}, {3, 14}}, kInk);
    // Each layer lies inside the one before: the ink remains as a border, and the light triangle
    // covers the brass above y 8.
    c.fillPolygon({{4, 4}, {12, 8}, {4, 12}}, kBrass);
    c.fillPolygon({{4, 4}, {12, 8}, {4, 8}}, kBrassLight);
    c.hline(4, 11, 9, kBrassDark);
    c.set(5, 6, rgb(255, 255, 230));
    return c;
}

// Works for 16 x 16 pictures. For each target pixel it looks up the source pixel, so no holes can
// appear. One turn reads (y, 15 - x): the arrow's tip near (14, 8) lands at (7, 14), so it points
// down.
Canvas rotate90(const Canvas& s, int turns) {
    Canvas out(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int sx = x, sy = y;
            for (int t = 0; t < turns; ++t) {
                int nx = sy, ny = 15 - sx;
                sx = nx;
                sy = ny;
            }
            out.set(x, y, s.get(sx, sy));
        }
    return out;
}

}  // namespace

void paintSkin(const std::string& dataDir) {
    const std::string dir = dataDir + "/paint/01menu/";
    // ---- Window011.png -------------------------------------------------------
    Canvas w(128, 128);
    windowBackground(w, 0, 0, rgb(30, 44, 112), rgb(10, 18, 60));     // 64: window background
    windowBackground(w, 0, 64, rgb(64, 104, 190), rgb(30, 58, 140));  // 66: highlighted background
    windowBackground(w, 64, 64, rgb(20, 30, 80), rgb(6, 10, 36));     // 67: spare, darker
    // 65 (top-right) holds a complete 64 x 64 frame; the frame painter uses
    // its tiles 4, 5, 7 / 12, 15 / 28, 29, 31 (interiors stay transparent)
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 4; tx < 8; ++tx) {
            bool top = ty == 0, bottom = ty == 3, left = tx == 4, right = tx == 7;
            // The four inner tiles are skipped; without this test frameTile would give them the
            // notch of a right edge.
            if (top || bottom || left || right) frameTile(w, tx, ty, top, bottom, left, right);
        }
    w.savePng(dir + "Window011.png");

    // ---- Cursol.png: 68 right, 69 up, 70 down, 71 a spark --------------------
    Canvas cur(64, 16);
    // Up and down are turned copies of this arrow, so a change to its shape reaches all three
    // cursors.
    Canvas right = arrowRight();
    cur.draw(right, 0, 0);
    cur.draw(rotate90(right, 3), 16, 0);   // pointing up
    cur.draw(rotate90(right, 1), 32, 0);   // pointing down
    Canvas spark(16, 16);
    spark.fillPolygon({{8, 1}, {10, 6}, {15, 8}, {10, 10}, {8, 15}, {6, 10}, {1, 8}, {6, 6}}, kInk);
    spark.fillPolygon({{8, 3}, {9.5, 6.5}, {13, 8}, {9.5, 9.5}, {8, 13}, {6.5, 9.5}, {3, 8}, {6.5, 6.5}}, kBrassLight);
    spark.set(8, 8, rgb(255, 255, 255));
    cur.draw(spark, 48, 0);
    cur.savePng(dir + "Cursol.png");

    // ---- new.png: a red badge with NEW ----------------------------------------
    Canvas nw(32, 14);
    nw.fillRect(1, 0, 30, 14, kInk);
    // A 30 x 14 and a 32 x 12 rectangle overlap to cut one pixel off each corner. The key cap
    // below uses the same trick.
    nw.fillRect(0, 1, 32, 12, kInk);
    nw.fillRect(1, 1, 30, 12, rgb(200, 40, 40));
    nw.hline(2, 29, 1, rgb(240, 110, 90));
    nw.hline(2, 29, 12, rgb(130, 20, 20));
    drawPixelText(nw, 3, 3, "NEW", 1, rgb(255, 240, 160), 4);
    nw.savePng(dir + "new.png");

    // ---- decision.png: a brass key cap marked Z with a glowing arrow ---------
    Canvas d(32, 24);
    // The glow comes first so that it stays behind the key cap.
    d.glow(16, 12, 16, rgb(255, 210, 110, 160), 0.8);
    d.fillRect(5, 2, 22, 20, kInk);
    d.fillRect(4, 3, 24, 18, kInk);
    d.fillRect(6, 3, 20, 17, kBrassDark);
    // Three rows shorter than the dark brass beneath it, so y 17 to 19 remain dark as the front of
    // the key.
    d.fillRect(6, 3, 20, 14, kBrass);
    d.fillRect(8, 4, 16, 11, kBrassLight);
    drawPixelText(d, 14, 6, "Z", 1, kInk);
    d.fillPolygon({{9, 7}, {12, 10}, {9, 13}}, rgb(200, 60, 30));
    d.savePng(dir + "decision.png");
}

// The icons sit side by side in 24-pixel cells, so icon n starts at x = 24 * n and its number is
// its position in the strip.
void paintStatusIcons(const std::string& dataDir) {
    Canvas c(96, 24);
    // 0 death: a skull
    c.fillEllipse(12, 10, 8, 7.5, kInk);
    c.fillRect(7, 14, 10, 7, kInk);
    // Repeats the skull one pixel smaller, so the ink from before remains as its border.
    c.fillEllipse(12, 10, 7, 6.5, rgb(236, 232, 220));
    c.fillRect(8, 14, 8, 6, rgb(236, 232, 220));
    c.fillEllipse(9, 10, 2, 2.2, kInk);
    c.fillEllipse(15, 10, 2, 2.2, kInk);
    c.set(12, 14, kInk);
    for (int x = 9; x <= 15; x += 2) c.vline(x, 17, 19, rgb(120, 110, 100));
    // 1 poison: a purple drop with bubbles
    c.fillPolygon({{36, 2}, {43, 13}, {40, 20}, {32, 20}, {29, 13}}, kInk);
    // The ellipse rounds off the bottom of the pointed drop; the purple pair below repeats both
    // shapes smaller.
    c.fillEllipse(36, 15, 7, 6, kInk);
    c.fillPolygon({{36, 4}, {41.5, 13}, {30.5, 13}}, rgb(150, 60, 190));
    c.fillEllipse(36, 15, 5.8, 5, rgb(150, 60, 190));
    c.fillEllipse(34, 14, 1.5, 2.2, rgb(220, 170, 255));
    c.fillCircle(42, 5, 1.8, rgb(120, 210, 80));
    c.fillCircle(30, 6, 1.2, rgb(120, 210, 80));
    // 2 paralysis: a yellow lightning bolt
    c.fillPolygon({{62, 1}, {52, 13}, {58, 13}, {54, 23}, {66, 9}, {60, 9}, {65, 1}}, kInk);
    c.fillPolygon({{62, 3}, {55, 12}, {60, 12}, {57, 19}, {64, 10}, {59, 10}, {63, 3}}, rgb(255, 220, 60));
    c.line(61, 4, 57, 10, rgb(255, 255, 200));
    // 3 confusion: a spiral with little stars
    for (double t = 0; t < 4 * 3.14159; t += 0.05) {
        // Two turns take r from 1 to about 9.2, which fits the cell around (84, 12). At that
        // radius a step of 0.05 moves less than half a pixel, so the line has no gaps.
        double r = 1 + t * 0.65;
        int x = static_cast<int>(std::lround(84 + r * std::cos(t)));
        int y = static_cast<int>(std::lround(12 + r * std::sin(t)));
        c.fillRect(x - 1, y - 1, 2, 2, kInk);
    }
    // The blue needs a pass of its own: in a shared loop the next 2 x 2 ink block would cover the
    // blue pixel just set.
    for (double t = 0; t < 4 * 3.14159; t += 0.05) {
        double r = 1 + t * 0.65;
        c.set(static_cast<int>(std::lround(84 + r * std::cos(t))), static_cast<int>(std::lround(12 + r * std::sin(t))),
              rgb(110, 200, 255));
    }
    c.set(76, 3, rgb(255, 240, 120));
    c.set(93, 20, rgb(255, 240, 120));
    c.set(92, 4, rgb(255, 240, 120));
    c.savePng(dataDir + "/paint/11battle/abnormalstatus.png");
}

}  // namespace bw::paint
