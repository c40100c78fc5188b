// Walking sheets paint/02Field/fc_NN.png: 3 columns x 4 rows of 32 x 48
// frames (rows facing down, left, right, up; columns step, stand, step).
// Figures are drawn at 16 x 24 and doubled, the same pixel size as the
// map chips on the field.
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "fieldart.h"
#include "tiles.h"

namespace bw::paint {

namespace {

enum class Facing { Down, Left, Right, Up };
enum class HairStyle { Bob, Spiky, Long, Messy, Braid, Bald, Short, Covered };
enum class Lower { Trousers, Skirt, Robe };

// A figure's colours: skin, hair, eyes, top, bottom, shoes.
struct Clothes {
    Color skin, hair, eye;
    Color top, bottom, shoes;
};

struct Figure : Clothes {
    explicit Figure(const Clothes& clothes) : Clothes(clothes) {}
    HairStyle hairStyle = HairStyle::Short;
    Lower lower = Lower::Trousers;
    int shrink = 0;        // children stand lower in the frame, with shorter bodies
    int girth = 0;         // a stout figure's torso is this much wider on each side
    bool longCoat = false; // coat tails over the trousers
    // extras drawn after the figure (dy is the shrink offset)
    std::function<void(Canvas&, Facing, int step, int dy)> front;
    // extras drawn before the figure (behind it)
    std::function<void(Canvas&, Facing, int step, int dy)> behind;
};

const Color kInk = rgb(36, 24, 26);

Color lighter(Color c) { return shade(c, 1.22); }
Color darker(Color c) { return shade(c, 0.74); }

// The head (skin and hair), facing down, left or up, centred at x 8, rows 3..11 + dy.
void head(Canvas& c, const Figure& g, Facing f, int dy) {
    c.fillEllipse(8, 7.2 + dy, 4.6, 4.4, g.skin);
    const Color hair = g.hair, hairDark = darker(g.hair), hairLight = lighter(g.hair);
    const HairStyle st = g.hairStyle;
    const bool hasHair = st != HairStyle::Bald && st != HairStyle::Covered;
    auto eye = [&](int x) {
        c.set(x, 8 + dy, g.eye);
        c.set(x, 9 + dy, darker(g.eye));
    };
    if (st == HairStyle::Bald) c.fillEllipse(f == Facing::Left ? 9 : 8, 3.8 + dy, 3.2, 1.4, lighter(g.skin));
    if (f == Facing::Down) {
        if (hasHair) {
            c.fillEllipse(8, 5.2 + dy, 5, 3.2, hair);
            c.hline(4, 11, 6 + dy, hair);
            c.set(7, 6 + dy, g.skin);  // a parting
            c.fillRect(3, 5 + dy, 2, 4, hair);
            c.fillRect(11, 5 + dy, 2, 4, hair);
            c.hline(6, 9, 3 + dy, hairLight);
            if (st == HairStyle::Long || st == HairStyle::Braid) {
                c.fillRect(3, 8 + dy, 2, 6, hair);
                c.fillRect(11, 8 + dy, 2, 6, hair);
                c.vline(12, 8 + dy, 13 + dy, hairDark);
            }
            if (st == HairStyle::Bob) {
                c.fillRect(3, 8 + dy, 2, 3, hair);
                c.fillRect(11, 8 + dy, 2, 3, hair);
            }
            if (st == HairStyle::Spiky || st == HairStyle::Messy) {
                c.set(4, 2 + dy, hair);
                c.set(7, 1 + dy, hair);
                c.set(10, 2 + dy, hair);
                c.set(5, 7 + dy, hair);
                c.set(10, 7 + dy, hair);
            }
        }
        eye(6);
        eye(9);
        c.set(5, 10 + dy, shade(g.skin, 0.92));
        c.set(10, 10 + dy, shade(g.skin, 0.92));
    } else if (f == Facing::Left) {
        if (hasHair) {
            c.fillEllipse(8.6, 5 + dy, 4.9, 3, hair);        // the crown
            c.fillRect(9, 5 + dy, 4, 5, hair);               // the back of the head
            c.vline(12, 6 + dy, 9 + dy, hairDark);
            c.hline(4, 7, 5 + dy, hair);                     // the fringe
            c.set(4, 6 + dy, hair);
            c.set(9, 8 + dy, shade(g.skin, 0.85));           // an ear in the hair
            c.set(9, 9 + dy, g.skin);
            c.hline(7, 10, 2 + dy, hairLight);
            if (st == HairStyle::Bob) c.fillRect(9, 10 + dy, 4, 2, hair);
            if (st == HairStyle::Long) c.fillRect(9, 10 + dy, 4, 5, hair);
            if (st == HairStyle::Braid) {
                c.vline(11, 10 + dy, 15 + dy, hair);
                c.vline(12, 10 + dy, 14 + dy, hairDark);
                c.set(11, 16 + dy, rgb(200, 60, 60));
            }
            if (st == HairStyle::Spiky || st == HairStyle::Messy) {
                c.set(13, 5 + dy, hair);
                c.set(13, 7 + dy, hair);
                c.set(10, 1 + dy, hair);
                c.set(7, 1 + dy, hair);
            }
        }
        eye(5);
        c.set(3, 9 + dy, shade(g.skin, 0.9));  // the tip of the nose
    } else {
        if (hasHair) {
            c.fillEllipse(8, 6.4 + dy, 4.7, 4.3, hair);
            c.hline(6, 9, 3 + dy, hairLight);
            c.vline(8, 5 + dy, 10 + dy, hairDark);
            if (st == HairStyle::Long) c.fillRect(4, 9 + dy, 8, 5, hair);
            if (st == HairStyle::Braid) {
                c.fillRect(7, 10 + dy, 2, 6, hair);
                c.hline(7, 8, 16 + dy, rgb(200, 60, 60));
            }
            if (st == HairStyle::Spiky || st == HairStyle::Messy) {
                c.set(4, 3 + dy, hair);
                c.set(11, 3 + dy, hair);
                c.set(8, 1 + dy, hair);
            }
        }
    }
}

// Body, arms and legs facing down, left or up; step -1 and 1 are the strides.
void body(Canvas& c, const Figure& g, Facing f, int step, int dy) {
    const int top = 11 + dy, waist = 17, feet = 22;
    const Color cloth = g.top, clothDark = darker(g.top), clothLight = lighter(g.top);
    const Color low = g.bottom, lowDark = darker(g.bottom);
    const bool side = f == Facing::Left;
    // the near leg is lit, the far one in shade; a stride swaps them
    const Color nearLeg = step > 0 ? lowDark : low, farLeg = step > 0 ? low : lowDark;
    if (g.lower == Lower::Robe) {
        for (int y = waist; y <= feet; ++y) {
            int spread = (y - waist) / 3;
            int x0 = (side ? 6 : 5) - spread, x1 = 10 + spread;
            for (int x = x0; x <= x1; ++x) c.set(x, y, x >= x1 - 1 ? lowDark : low);
        }
        c.hline(side ? 4 : 3, 12, feet, lowDark);
        // feet peeping out in turn
        if (side) {
            if (step != 0) {
                c.fillRect(3, feet + 1, 3, 1, g.shoes);
                c.fillRect(10, feet + 1, 2, 1, darker(g.shoes));
            } else c.fillRect(5, feet + 1, 4, 1, g.shoes);
        } else if (step != 0) c.fillRect(step < 0 ? 5 : 9, feet + 1, 2, 1, g.shoes);
        else {
            c.fillRect(5, feet + 1, 2, 1, g.shoes);
            c.fillRect(9, feet + 1, 2, 1, darker(g.shoes));
        }
    } else {
        const int legTop = g.lower == Lower::Skirt ? 19 : waist;
        if (!side) {
            int lLift = step < 0 ? 2 : 0, rLift = step > 0 ? 2 : 0;
            c.fillRect(5, legTop, 3, feet - legTop - lLift, low);
            c.fillRect(8, legTop, 3, feet - legTop - rLift, lowDark);
            c.fillRect(5, feet - lLift, 3, 2, g.shoes);
            c.fillRect(8, feet - rLift, 3, 2, darker(g.shoes));
            if (g.lower == Lower::Trousers) c.vline(7, legTop, feet - 1, lowDark);
        } else if (step == 0) {
            c.fillRect(7, legTop, 3, feet - legTop, low);
            c.vline(9, legTop, feet - 1, lowDark);
            c.fillRect(6, feet, 4, 2, g.shoes);
            c.set(5, feet + 1, g.shoes);
        } else {
            // a stride: the front leg reaches forward (left), the back leg pushes off
            int n = feet - legTop;
            for (int k = 0; k < n; ++k) {
                int y = legTop + k;
                int back = 8 + (k * 3) / std::max(1, n);
                int front = 7 - (k * 3) / std::max(1, n);
                c.fillRect(back, y, 2, 1, farLeg);
                c.fillRect(front, y, 2, 1, nearLeg);
            }
            c.fillRect(3, feet, 4, 2, g.shoes);
            c.fillRect(10, feet - 1, 2, 2, darker(g.shoes));
        }
        if (g.lower == Lower::Skirt) {
            for (int y = 16; y <= 19; ++y) {
                int spread = (y - 16) / 2;
                int x0 = (side ? 5 : 4) - spread, x1 = (side ? 10 : 11) + spread;
                for (int x = x0; x <= x1; ++x) c.set(x, y, x >= x1 - 1 ? lowDark : low);
            }
            c.hline(side ? 4 : 3, side ? 11 : 12, 20, lowDark);
        }
    }
    // torso; a stout one is wider and, seen from the side, has a belly in front
    const int gw = g.girth;
    for (int y = top; y < waist + (g.lower == Lower::Skirt ? 0 : 1); ++y) {
        const bool belly = y > top + 1;
        int tx0 = side ? 6 : 5 - gw;
        if (side && belly) tx0 -= gw > 0 ? gw + 1 : 0;
        const int tx1 = 10 + (side ? 0 : gw);
        for (int x = tx0; x <= tx1; ++x) c.set(x, y, x == tx0 ? clothLight : x == tx1 ? clothDark : cloth);
    }
    if (g.longCoat) {
        for (int y = waist; y <= 20; ++y) {
            if (!side) {
                c.set(4, y, clothLight);
                c.set(5, y, cloth);
                c.set(10, y, cloth);
                c.set(11, y, clothDark);
            } else {
                c.fillRect(9, y, 3, 1, cloth);
                c.set(11, y, clothDark);
            }
        }
    }
    // arms
    if (!side) {
        int swingL = step > 0 ? -2 : 0, swingR = step < 0 ? -2 : 0;
        c.fillRect(3 - gw, top + 1, 2, 5 + swingL, clothLight);
        c.fillRect(11 + gw, top + 1, 2, 5 + swingR, clothDark);
        c.fillRect(3 - gw, top + 6 + swingL, 2, 1, g.skin);
        c.fillRect(11 + gw, top + 6 + swingR, 2, 1, g.skin);
    } else {
        // the arm swings against the front leg
        int ax = step < 0 ? 9 : step > 0 ? 6 : 8;
        c.fillRect(ax, top + 1, 2, 5, cloth);
        c.vline(ax + 1, top + 1, top + 5, clothDark);
        c.fillRect(ax, top + 6, 2, 1, g.skin);
    }
    if (f == Facing::Up) c.vline(8, top, waist - 1, clothDark);
}

// One frame; a figure facing right is the one facing left, mirrored.
Canvas frame(const Figure& g, Facing f, int step) {
    if (f == Facing::Right) {
        Canvas left = frame(g, Facing::Left, step), right(16, 24);
        right.drawMirrored(left, 0, 0);
        return right;
    }
    Canvas c(16, 24);
    // the body dips a pixel as a foot comes down
    int dy = g.shrink + (step != 0 ? 1 : 0);
    if (g.behind) g.behind(c, f, step, dy);
    c.fillEllipse(8, 23, 5, 1.2, withAlpha(rgb(0, 0, 0), 70));  // a soft shadow under the feet
    Canvas fig(16, 24);
    body(fig, g, f, step, dy);
    head(fig, g, f, dy);
    if (g.front) g.front(fig, f, step, dy);
    fig.outline(kInk);
    c.draw(fig, 0, 0);
    return c;
}

// ---- the cast ------------------------------------------------------------------------------------------

// The cast's colours: skin, hair, eyes; top, bottom, shoes.
constexpr Clothes kMira{rgb(252, 220, 190), rgb(200, 96, 50), rgb(50, 120, 80),
                        rgb(130, 86, 54), rgb(70, 60, 60), rgb(70, 46, 32)};
constexpr Clothes kSera{rgb(252, 228, 210), rgb(196, 196, 228), rgb(130, 90, 190),
                        rgb(246, 244, 238), rgb(236, 234, 228), rgb(180, 160, 120)};
constexpr Clothes kVin{rgb(214, 160, 110), rgb(230, 196, 110), rgb(120, 80, 30),
                       rgb(176, 128, 80), rgb(96, 84, 64), rgb(90, 60, 40)};
constexpr Clothes kVillageMan{rgb(240, 200, 160), rgb(110, 72, 40), rgb(50, 36, 28),
                              rgb(236, 226, 200), rgb(110, 84, 60), rgb(70, 46, 32)};
constexpr Clothes kBoatman{rgb(226, 174, 128), rgb(170, 166, 160), rgb(50, 40, 30),
                           rgb(60, 90, 150), rgb(56, 60, 78), rgb(60, 44, 34)};
constexpr Clothes kRegular{rgb(244, 196, 160), rgb(190, 188, 184), rgb(50, 40, 30),
                           rgb(128, 82, 46), rgb(80, 70, 62), rgb(50, 36, 30)};
constexpr Clothes kDesertWoman{rgb(176, 118, 80), rgb(30, 24, 30), rgb(40, 30, 20),
                               rgb(40, 130, 130), rgb(190, 86, 56), rgb(120, 86, 50)};
constexpr Clothes kVillager{rgb(240, 204, 170), rgb(150, 130, 116), rgb(60, 40, 30),
                            rgb(110, 90, 150), rgb(90, 72, 126), rgb(90, 60, 40)};
constexpr Clothes kChild{rgb(252, 216, 184), rgb(150, 92, 50), rgb(50, 40, 30),
                         rgb(226, 110, 140), rgb(226, 110, 140), rgb(150, 60, 60)};
constexpr Clothes kPriestess{rgb(248, 222, 204), rgb(40, 40, 60), rgb(60, 70, 120),
                             rgb(240, 240, 246), rgb(232, 232, 240), rgb(150, 140, 120)};
constexpr Clothes kNomad{rgb(170, 112, 74), rgb(40, 30, 30), rgb(40, 30, 20),
                         rgb(64, 76, 140), rgb(56, 66, 124), rgb(110, 80, 50)};

Figure mira() {
    Figure g(kMira);
    g.hairStyle = HairStyle::Bob;
    g.longCoat = true;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        // goggles on her head and a green scarf
        if (f == Facing::Down) {
            c.hline(3, 12, 4 + dy, rgb(80, 56, 40));
            c.fillRect(5, 3 + dy, 2, 2, rgb(150, 220, 220));
            c.fillRect(9, 3 + dy, 2, 2, rgb(150, 220, 220));
            c.hline(5, 10, 11 + dy, rgb(80, 150, 100));
            c.set(6, 12 + dy, rgb(240, 236, 220));
            c.set(7, 12 + dy, rgb(240, 236, 220));
            c.set(8, 12 + dy, rgb(240, 236, 220));
        } else if (f == Facing::Up) {
            c.hline(3, 12, 4 + dy, rgb(80, 56, 40));
            c.hline(6, 10, 11 + dy, rgb(80, 150, 100));
            c.fillRect(9, 12 + dy, 2, 3, rgb(70, 136, 90));
        } else {
            c.hline(6, 12, 4 + dy, rgb(80, 56, 40));
            c.fillRect(4, 3 + dy, 2, 2, rgb(150, 220, 220));
            c.hline(6, 10, 11 + dy, rgb(80, 150, 100));
            c.fillRect(10, 12 + dy, 2, 3, rgb(70, 136, 90));
        }
    };
    return g;
}

Figure sera() {
    Figure g(kSera);
    g.hairStyle = HairStyle::Long;
    g.lower = Lower::Robe;
    g.behind = [](Canvas& c, Facing f, int, int) {
        // her staff with a violet orb
        int x = f == Facing::Down ? 13 : 3;
        c.vline(x, 4, 22, rgb(150, 110, 70));
        c.fillCircle(x + 0.5, 3.5, 1.6, rgb(170, 110, 230));
        c.set(x, 3, rgb(240, 220, 255));
    };
    g.front = [](Canvas& c, Facing f, int, int dy) {
        c.hline(4, 11, 4 + dy, rgb(220, 180, 90));  // the circlet
        if (f == Facing::Down) c.set(8, 4 + dy, rgb(150, 100, 220));
        c.hline(4, 11, 22, rgb(220, 180, 90));      // golden hem
        c.hline(6, 9, 16, rgb(180, 200, 230));      // a pale blue sash
    };
    return g;
}

Figure vin() {
    Figure g(kVin);
    g.hairStyle = HairStyle::Messy;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        // an orange bandana, a dark shirt under the vest, a satchel strap
        c.hline(3, 12, 4 + dy, rgb(200, 64, 48));
        c.hline(4, 11, 3 + dy, rgb(230, 96, 70));
        if (f == Facing::Down) {
            c.fillRect(7, 11 + dy, 2, 6 - dy, rgb(60, 70, 80));  // a dark shirt under the open vest
            c.line(5, 11 + dy, 10, 16, rgb(110, 70, 40));
        } else if (f == Facing::Up) {
            c.line(10, 11 + dy, 5, 16, rgb(110, 70, 40));
            c.fillRect(11, 4 + dy, 2, 2, rgb(200, 64, 48));  // the bandana's knot
        } else {
            c.fillRect(10, 14, 3, 3, rgb(140, 90, 50));  // the satchel
            c.fillRect(12, 4 + dy, 2, 2, rgb(200, 64, 48));
        }
    };
    return g;
}

// ハンス and the village's men: short brown hair, a green waistcoat over a
// shirt with rolled sleeves, a satchel of his trade.
Figure villageMan() {
    Figure g(kVillageMan);
    g.hairStyle = HairStyle::Short;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        const Color vest = rgb(70, 120, 70), vestDark = rgb(50, 90, 52);
        if (f == Facing::Down) {
            c.fillRect(5, 12 + dy, 2, 6 - dy, vest);
            c.fillRect(9, 12 + dy, 2, 6 - dy, vestDark);
            c.set(10, 10 + dy, rgb(120, 80, 50));  // stubble of a beard along the jaw
            c.set(5, 10 + dy, rgb(120, 80, 50));
        } else if (f == Facing::Up) {
            c.fillRect(5, 11 + dy, 6, 7 - dy, vest);
            c.vline(8, 11 + dy, 17, vestDark);
        } else {
            c.fillRect(7, 12 + dy, 4, 6 - dy, vest);
            c.fillRect(9, 15, 3, 3, rgb(150, 100, 60));  // the satchel at his hip
        }
        c.hline(5, 10, 17, rgb(90, 60, 40));  // the belt
    };
    return g;
}

// 船頭のオットー: a wide straw hat, a grey beard, a striped shirt and the
// long pole he pushes his boat along the canals with.
Figure boatman() {
    Figure g(kBoatman);
    g.hairStyle = HairStyle::Covered;
    g.behind = [](Canvas& c, Facing f, int, int) {
        // the pole, taller than he is
        const int x = f == Facing::Down ? 13 : f == Facing::Up ? 2 : 4;
        c.vline(x, 0, 22, rgb(150, 110, 64));
        c.vline(x + 1, 0, 22, rgb(110, 78, 44));
    };
    g.front = [](Canvas& c, Facing f, int, int dy) {
        const Color straw = rgb(232, 204, 120), strawDark = rgb(190, 156, 80), band = rgb(170, 50, 40);
        const Color beard = rgb(200, 198, 194);
        // white stripes across the shirt
        for (int y = 12 + dy; y <= 16; y += 2) c.hline(f == Facing::Left ? 6 : 5, 10, y, rgb(232, 236, 244));
        if (f == Facing::Down) {
            c.fillPolygon({{5.0, 9.0 + dy}, {11.0, 9.0 + dy}, {10.0, 12.0 + dy}, {6.0, 12.0 + dy}}, beard);
            c.hline(6, 9, 9 + dy, rgb(160, 158, 154));  // the moustache
        } else if (f == Facing::Left) {
            c.fillRect(3, 9 + dy, 5, 3, beard);
            c.fillRect(9, 6 + dy, 3, 3, beard);  // grey hair at the back
        } else {
            c.fillRect(4, 6 + dy, 8, 3, beard);
        }
        // the straw hat: a wide brim and a low crown with a red band
        c.fillEllipse(8, 4.5 + dy, 7.4, 1.6, strawDark);
        c.hline(1, 14, 4 + dy, straw);
        c.fillRect(4, 1 + dy, 8, 3, straw);
        c.hline(4, 11, 3 + dy, band);
        c.hline(5, 10, 1 + dy, shade(straw, 1.1));
    };
    return g;
}

// 宿屋の常連: an old stout regular of the inn, bald with a grey fringe and a
// bushy moustache, a red nose, a brown waistcoat over his belly and a mug.
Figure regular() {
    Figure g(kRegular);
    g.hairStyle = HairStyle::Bald;
    g.girth = 1;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        const Color grey = rgb(196, 194, 190), greyDark = rgb(150, 148, 144), shirt = rgb(240, 236, 226);
        const Color mug = rgb(200, 200, 210), beer = rgb(240, 190, 60), foam = rgb(252, 252, 246);
        if (f == Facing::Down) {
            c.fillRect(3, 6 + dy, 2, 3, grey);  // the fringe round the back of his head
            c.fillRect(11, 6 + dy, 2, 3, grey);
            c.hline(5, 10, 10 + dy, greyDark);  // the moustache
            c.hline(6, 9, 9 + dy, grey);
            c.set(7, 8 + dy, rgb(220, 110, 100));  // the red nose
            c.set(8, 8 + dy, rgb(220, 110, 100));
            c.fillRect(7, 11 + dy, 2, 6 - dy, shirt);  // the shirt between the waistcoat's sides
            c.hline(4, 11, 17, rgb(70, 44, 30));
            // the mug in his right hand
            c.fillRect(12, 14 + dy, 3, 3, mug);
            c.hline(12, 14, 14 + dy, foam);
            c.set(13, 15 + dy, beer);
        } else if (f == Facing::Up) {
            c.fillRect(3, 6 + dy, 10, 3, grey);
            c.hline(4, 11, 9 + dy, greyDark);
        } else {
            c.fillRect(9, 6 + dy, 4, 4, grey);
            c.hline(2, 5, 10 + dy, greyDark);
            c.set(3, 8 + dy, rgb(220, 110, 100));
            c.fillRect(4, 13 + dy, 2, 4, shirt);
            c.fillRect(2, 14 + dy, 3, 3, mug);
            c.hline(2, 4, 14 + dy, foam);
        }
    };
    return g;
}

// 砂漠の民の娘: a saffron scarf over long black hair, a long terracotta
// skirt, golden bangles and earrings.
Figure desertWoman() {
    Figure g(kDesertWoman);
    g.hairStyle = HairStyle::Long;
    g.lower = Lower::Robe;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        // the scarf covers her crown; her hair falls loose below it
        const Color scarf = rgb(226, 156, 56), scarfDark = rgb(180, 108, 36), gold = rgb(250, 214, 90);
        c.fillEllipse(f == Facing::Left ? 8.8 : 8, 3.6 + dy, 5, 2.0, scarf);
        c.hline(4, 11, 5 + dy, scarfDark);
        if (f == Facing::Down) {
            c.set(4, 9 + dy, gold);  // earrings
            c.set(11, 9 + dy, gold);
            c.hline(3, 4, 16 + dy, gold);  // bangles
            c.hline(11, 12, 16 + dy, gold);
            c.hline(6, 9, 12 + dy, rgb(236, 226, 200));  // the blouse's neckline
        } else if (f == Facing::Up) {
            c.fillRect(4, 5 + dy, 8, 3, scarf);
            c.fillRect(7, 8 + dy, 2, 2, scarfDark);  // the knot at her nape
        } else {
            c.fillRect(9, 5 + dy, 4, 4, scarf);
            c.set(13, 8 + dy, scarfDark);
            c.set(8, 9 + dy, gold);
        }
        c.hline(4, 11, 17, gold);  // a sash of golden thread
    };
    return g;
}

// きのこ採りのおばさん and the village's women: a red kerchief over greying
// hair, an apron, a basket of mushrooms on her arm.
Figure villager() {
    Figure g(kVillager);
    g.hairStyle = HairStyle::Bob;
    g.lower = Lower::Skirt;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        const Color scarf = rgb(186, 58, 50), scarfDark = rgb(140, 38, 34);
        const Color apron = rgb(240, 234, 220);
        c.fillEllipse(f == Facing::Left ? 8.8 : 8, 4.0 + dy, 5, 2.4, scarf);
        c.hline(4, 11, 5 + dy, scarfDark);
        c.hline(6, 9, 2 + dy, shade(scarf, 1.2));
        if (f == Facing::Left) c.fillRect(12, 5 + dy, 2, 2, scarfDark);  // the knot at the back
        if (f == Facing::Up) c.fillRect(7, 5 + dy, 2, 2, scarfDark);
        if (f == Facing::Down) c.fillRect(6, 14 + dy, 4, 6 - dy, apron);
        if (f == Facing::Left) c.fillRect(5, 14 + dy, 2, 6 - dy, apron);
        // the basket, mushrooms peeping out
        const int bx = f == Facing::Left ? 4 : f == Facing::Up ? 2 : 11;
        c.fillRect(bx, 16, 4, 3, rgb(170, 120, 60));
        c.hline(bx, bx + 3, 16, rgb(210, 160, 90));
        if (f != Facing::Up) {
            c.hline(bx, bx + 1, 15, rgb(210, 70, 50));
            c.set(bx + 2, 15, rgb(236, 220, 190));
            c.set(bx + 3, 15, rgb(180, 120, 70));
        }
    };
    return g;
}

// ペトラ and the village's children: a small girl with two pigtails tied
// with ribbons, a pink dress and a paper pinwheel.
Figure child() {
    Figure g(kChild);
    g.hairStyle = HairStyle::Short;
    g.lower = Lower::Skirt;
    g.shrink = 3;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        const Color hair = rgb(150, 92, 50), ribbon = rgb(250, 240, 120);
        // the pigtails stand out on both sides
        if (f == Facing::Down || f == Facing::Up) {
            c.fillRect(1, 7 + dy, 2, 3, hair);
            c.fillRect(13, 7 + dy, 2, 3, hair);
            c.set(2, 6 + dy, ribbon);
            c.set(13, 6 + dy, ribbon);
        } else {
            c.fillRect(12, 7 + dy, 2, 3, hair);
            c.set(12, 6 + dy, ribbon);
        }
        c.hline(5, 10, 16, rgb(250, 236, 240));  // a white sash
        if (f != Facing::Up) {
            // the pinwheel held out before her
            const int px = f == Facing::Left ? 3 : 13, py = f == Facing::Left ? 10 : 13;
            c.vline(px, py + 1, py + 5, rgb(140, 100, 60));
            c.set(px - 1, py, rgb(250, 90, 90));
            c.set(px + 1, py, rgb(90, 160, 250));
            c.set(px, py - 1, rgb(250, 220, 80));
            c.set(px, py + 1, rgb(120, 220, 120));
        }
    };
    return g;
}

Figure priestess() {
    Figure g(kPriestess);
    g.hairStyle = HairStyle::Covered;
    g.lower = Lower::Robe;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        // a white veil with a blue border, a candle held before her
        const Color veil = rgb(250, 250, 252), border = rgb(90, 130, 200);
        c.fillEllipse(f == Facing::Left ? 8.8 : 8, 4.4 + dy, 5.2, 2.9, veil);
        c.hline(4, 11, 5 + dy, border);
        if (f == Facing::Down) {
            c.fillRect(3, 5 + dy, 2, 9, veil);
            c.fillRect(11, 5 + dy, 2, 9, veil);
            c.set(7, 15, rgb(246, 240, 220));
            c.set(7, 14, rgb(246, 240, 220));
            c.set(7, 13, rgb(255, 200, 80));
            c.set(8, 12, rgb(255, 240, 160));
        } else if (f == Facing::Up) {
            c.fillRect(3, 6 + dy, 10, 9, veil);
            c.hline(3, 12, 14 + dy, border);
        } else {
            c.fillRect(9, 5 + dy, 4, 10, veil);
            c.hline(8, 12, 14 + dy, border);
            c.set(5, 12, rgb(255, 200, 80));
            c.set(5, 13, rgb(246, 240, 220));
        }
        c.hline(4, 11, 21, border);
    };
    return g;
}

Figure nomad() {
    Figure g(kNomad);
    g.hairStyle = HairStyle::Covered;
    g.lower = Lower::Robe;
    g.front = [](Canvas& c, Facing f, int, int dy) {
        // a wrapped head cloth with a tail, a red sash, a water skin
        const Color cloth = rgb(236, 222, 190), clothDark = rgb(190, 170, 130);
        c.fillEllipse(f == Facing::Left ? 8.8 : 8, 4.4 + dy, 5.2, 2.9, cloth);
        c.hline(4, 11, 6 + dy, clothDark);
        c.hline(4, 11, 3 + dy, rgb(250, 244, 226));
        c.hline(5, 10, 16, rgb(190, 60, 50));
        if (f == Facing::Down) {
            c.fillRect(5, 10 + dy, 6, 2, cloth);  // the face cloth below the eyes
        } else if (f == Facing::Up) {
            c.fillRect(6, 7 + dy, 4, 8, cloth);
        } else {
            c.fillRect(9, 6 + dy, 4, 7, cloth);
            c.fillRect(3, 10 + dy, 5, 2, cloth);
            c.fillEllipse(10, 17, 1.5, 2, rgb(140, 90, 50));
        }
    };
    return g;
}

// The sheets by file number: fc_00 the leader, fc_04 and fc_05 セラ and
// ヴィン (who also walk on maps), the others the people met on the maps.
Figure figureOf(int number) {
    switch (number) {
    case 0: return mira();
    case 2: return villageMan();
    case 3: return boatman();
    case 4: return sera();
    case 5: return vin();
    case 6: return regular();
    case 11: return desertWoman();
    case 12: return villager();
    case 13: return child();
    case 14: return priestess();
    case 15: return nomad();
    default: throw std::runtime_error("no walking sheet fc_" + std::to_string(number));
    }
}

}  // namespace

const std::vector<int>& walkerSheetNumbers() {
    static const std::vector<int> numbers = {0, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15};
    return numbers;
}

Canvas drawWalkerSheet(int number) {
    Figure g = figureOf(number);
    Canvas sheet(48, 96);
    const Facing rows[4] = {Facing::Down, Facing::Left, Facing::Right, Facing::Up};
    const int steps[3] = {-1, 0, 1};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 3; ++col) sheet.draw(frame(g, rows[r], steps[col]), col * 16, r * 24);
    return sheet.scaled(2);
}

void paintWalker(int number, const std::string& dataDir) {
    char name[16];
    std::snprintf(name, sizeof name, "fc_%02d.png", number);
    drawWalkerSheet(number).savePng(dataDir + "/paint/02Field/" + name);
}

}  // namespace bw::paint
