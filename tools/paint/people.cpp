// The five party members: face sheets (8 expressions), slot icons and
// standing pictures. Faces are drawn 48 x 48 and doubled to 96 x 96.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "canvas.h"
#include "painters.h"

namespace bw::paint {

namespace {

enum Expression { Neutral, Smile, Surprise, Sad, Angry, Thinking, Hurt, Determined };

struct Look {
    Color skin, hair, eye, cloth, trim, under;
    int style;  // 0 Mira, 1 Toth, 2 Luka, 3 Sera, 4 Vin
};

Look lookOf(int n) {
    switch (n) {
    case 0: return {rgb(252, 220, 190), rgb(200, 96, 50), rgb(60, 150, 90), rgb(130, 86, 54), rgb(230, 184, 80), rgb(240, 236, 220), 0};
    case 1: return {rgb(206, 160, 76), rgb(60, 50, 80), rgb(110, 230, 255), rgb(46, 50, 96), rgb(220, 176, 84), rgb(90, 70, 50), 1};
    case 2: return {rgb(246, 206, 170), rgb(40, 60, 110), rgb(70, 110, 190), rgb(50, 80, 150), rgb(226, 180, 80), rgb(200, 200, 210), 2};
    case 3: return {rgb(252, 228, 210), rgb(196, 196, 228), rgb(150, 100, 200), rgb(246, 244, 238), rgb(220, 180, 90), rgb(180, 200, 230), 3};
    case 4: return {rgb(214, 160, 110), rgb(230, 196, 110), rgb(160, 100, 40), rgb(196, 160, 110), rgb(230, 110, 50), rgb(70, 60, 60), 4};
    default: throw std::runtime_error("no character " + std::to_string(n));
    }
}

const Color kInk = rgb(40, 26, 24);

void eye(Canvas& c, int x, int y, Expression e, const Look& L, bool leftSide) {
    bool automaton = L.style == 1;
    if (automaton) {
        // glass lenses that glow
        Color glowC = e == Angry ? rgb(255, 120, 90) : L.eye;
        c.fillCircle(x + 1.5, y + 1.5, 3.4, kInk);
        c.fillCircle(x + 1.5, y + 1.5, 2.6, rgb(20, 30, 40));
        switch (e) {
        case Smile:
            c.hline(x - 1, x + 4, y + 1, glowC);
            c.set(x - 1, y + 2, glowC);
            c.set(x + 4, y + 2, glowC);
            break;
        case Surprise: c.fillCircle(x + 1.5, y + 1.5, 2.4, glowC); c.set(x + 1, y + 1, rgb(255, 255, 255)); break;
        case Sad: c.fillRect(x, y + 2, 4, 2, glowC); break;
        case Angry: c.fillRect(x, y + 1, 4, 2, glowC); break;
        case Thinking:
            if (leftSide) c.fillCircle(x + 1.5, y + 1.5, 1.6, shade(glowC, 0.5));
            else c.fillCircle(x + 1.5, y + 1.5, 1.8, glowC);
            break;
        case Hurt:
            c.fillCircle(x + 1.5, y + 1.5, 1.6, shade(glowC, leftSide ? 0.4 : 1.0));
            if (leftSide) c.line(x - 1, y - 1, x + 4, y + 4, rgb(230, 240, 255));
            break;
        case Determined: c.fillRect(x - 1, y + 1, 6, 2, glowC); c.set(x + 3, y + 1, rgb(255, 255, 255)); break;
        default: c.fillCircle(x + 1.5, y + 1.5, 1.8, glowC); c.set(x + 1, y + 1, rgb(240, 255, 255)); break;
        }
        return;
    }
    Color white = rgb(250, 250, 250);
    auto openEye = [&](int h, int lookX) {
        c.fillRect(x, y, 4, h, white);
        c.fillRect(x + 1 + lookX, y, 2, h, L.eye);
        c.fillRect(x + 1 + lookX, y + h - 2, 2, 1, shade(L.eye, 0.6));
        c.set(x + 1 + lookX, y, rgb(255, 255, 255));
        c.hline(x - 1, x + 4, y - 1, kInk);  // upper lid line
    };
    switch (e) {
    case Smile:
        c.hline(x, x + 3, y + 1, kInk);
        c.set(x - 1, y + 2, kInk);
        c.set(x + 4, y + 2, kInk);
        break;
    case Surprise:
        c.fillRect(x, y - 1, 4, 5, white);
        c.fillRect(x + 1, y, 2, 3, L.eye);
        c.set(x + 1, y, rgb(255, 255, 255));
        c.rect(x - 1, y - 2, 6, 7, withAlpha(kInk, 200));
        break;
    case Sad:
        c.fillRect(x, y + 1, 4, 3, white);
        c.fillRect(x + 1, y + 1, 2, 3, L.eye);
        c.line(leftSide ? x - 1 : x, leftSide ? y + 1 : y, leftSide ? x + 4 : x + 5, leftSide ? y : y + 1, kInk);
        break;
    case Angry:
        c.fillRect(x, y + 1, 4, 3, white);
        c.fillRect(x + 1, y + 1, 2, 3, L.eye);
        c.line(leftSide ? x - 1 : x, leftSide ? y - 1 : y + 1, leftSide ? x + 4 : x + 5, leftSide ? y + 1 : y - 1, kInk);
        break;
    case Thinking: openEye(4, leftSide ? 1 : 1); break;
    case Hurt:
        if (leftSide) {
            c.line(x - 1, y + 1, x + 4, y + 2, kInk);
            c.line(x - 1, y + 3, x + 4, y + 2, kInk);
        } else {
            c.fillRect(x, y + 1, 4, 2, white);
            c.fillRect(x + 1, y + 1, 2, 2, L.eye);
            c.hline(x - 1, x + 4, y, kInk);
        }
        break;
    case Determined:
        openEye(4, 0);
        c.line(leftSide ? x - 1 : x, leftSide ? y - 2 : y - 1, leftSide ? x + 4 : x + 5, leftSide ? y - 1 : y - 2, kInk);
        c.set(x + 2, y + 1, rgb(255, 255, 255));
        break;
    default: openEye(4, 0); break;
    }
}

void brow(Canvas& c, int x, int y, Expression e, const Look& L, bool leftSide) {
    Color col = L.style == 1 ? rgb(130, 90, 40) : shade(L.hair, 0.6);
    int inner = leftSide ? x + 4 : x, outer = leftSide ? x : x + 4;
    int yi = y, yo = y;
    switch (e) {
    case Surprise: yi = yo = y - 2; break;
    case Sad: yi = y - 2; yo = y; break;
    case Angry: yi = y + 1; yo = y - 1; break;
    case Thinking: if (!leftSide) yi = yo = y - 2; break;
    case Hurt: yi = y - 1; yo = y + 1; break;
    case Determined: yi = y + 1; yo = y - 1; break;
    default: break;
    }
    c.line(outer, yo, inner, yi, col);
    if (L.style == 1) c.line(outer, yo - 1, inner, yi - 1, rgb(230, 190, 100));
}

void mouth(Canvas& c, int cx, int y, Expression e, const Look& L) {
    Color m = L.style == 1 ? rgb(60, 40, 20) : rgb(150, 60, 60);
    switch (e) {
    case Smile:
        c.hline(cx - 2, cx + 2, y + 1, m);
        c.set(cx - 3, y, m);
        c.set(cx + 3, y, m);
        if (L.style != 1) c.fillRect(cx - 1, y + 1, 3, 1, rgb(220, 110, 110));
        break;
    case Surprise: c.fillEllipse(cx + 0.5, y + 1, 1.6, 2.2, m); break;
    case Sad:
        c.hline(cx - 2, cx + 2, y, m);
        c.set(cx - 3, y + 1, m);
        c.set(cx + 3, y + 1, m);
        break;
    case Angry:
        c.fillRect(cx - 3, y, 7, 2, m);
        c.hline(cx - 2, cx + 2, y, rgb(250, 250, 250));
        break;
    case Thinking: c.hline(cx, cx + 3, y, m); break;
    case Hurt:
        c.fillRect(cx - 3, y - 1, 7, 3, m);
        c.hline(cx - 2, cx + 2, y, rgb(250, 250, 250));
        break;
    case Determined: c.hline(cx - 2, cx + 2, y, m); c.set(cx + 3, y - 1, m); break;
    default: c.hline(cx - 1, cx + 1, y, m); break;
    }
}

// One 48 x 48 bust.
Canvas face(const Look& L, Expression e) {
    Canvas c(48, 48);
    Color skin = L.skin, skinShade = shade(L.skin, 0.85);
    Color hair = L.hair, hairDark = shade(L.hair, 0.7), hairLight = shade(L.hair, 1.25);
    // back hair (long styles)
    if (L.style == 3) {
        c.fillEllipse(24, 24, 15, 17, hairDark);
        c.fillRect(11, 26, 26, 13, hairDark);
    }
    if (L.style == 0) c.fillEllipse(24, 22, 15, 14, hairDark);
    // shoulders and clothes
    c.fillEllipse(24, 50, 21, 13, L.cloth);
    c.fillEllipse(24, 52, 19, 11, shade(L.cloth, 0.85));
    switch (L.style) {
    case 0:  // coat with a white collar and brass buttons
        c.fillPolygon({{18, 37}, {30, 37}, {24, 45}}, L.under);
        c.fillCircle(24, 45, 1.2, L.trim);
        c.fillRect(10, 40, 6, 3, rgb(80, 150, 100));  // a green scarf end
        break;
    case 1:  // robe with a brass collar
        c.fillRect(16, 36, 16, 4, L.trim);
        c.hline(16, 31, 36, shade(L.trim, 1.2));
        c.fillCircle(24, 43, 2, rgb(110, 230, 255));  // his monad at the chest
        break;
    case 2:  // uniform with a high collar and epaulettes
        c.fillRect(17, 35, 14, 5, shade(L.cloth, 0.7));
        c.hline(17, 30, 39, L.trim);
        c.fillRect(4, 40, 8, 3, L.trim);
        c.fillRect(36, 40, 8, 3, L.trim);
        break;
    case 3:  // robe with a golden clasp and hood folds
        c.fillEllipse(24, 40, 14, 5, shade(L.cloth, 0.9));
        c.fillCircle(24, 42, 2, L.trim);
        break;
    case 4:  // scarf and goggles round the neck
        c.fillEllipse(24, 38, 12, 4, L.trim);
        c.fillEllipse(24, 39, 10, 3, shade(L.trim, 0.8));
        c.fillCircle(19, 42, 2.5, rgb(60, 60, 70));
        c.fillCircle(29, 42, 2.5, rgb(60, 60, 70));
        c.fillCircle(19, 42, 1.5, rgb(120, 200, 220));
        c.fillCircle(29, 42, 1.5, rgb(120, 200, 220));
        break;
    }
    // neck and head
    if (L.style != 1) c.fillRect(21, 30, 7, 7, skinShade);
    else c.fillRect(21, 30, 7, 6, rgb(80, 70, 60));
    c.fillEllipse(24, 20, 11.5, 13, skin);
    c.fillEllipse(27, 23, 8, 9, withAlpha(skinShade, 90));
    if (L.style == 1) {
        // a brass dome with rivets and a grille jaw
        c.fillRect(16, 27, 16, 6, shade(skin, 0.8));
        for (int x = 18; x < 31; x += 2) c.vline(x, 28, 32, shade(skin, 0.6));
        c.set(14, 20, rgb(250, 220, 140));
        c.set(33, 20, rgb(250, 220, 140));
        c.fillEllipse(20, 12, 3, 2, withAlpha(rgb(255, 240, 190), 150));
    }
    // ears
    if (L.style != 1 && L.style != 3) {
        c.fillEllipse(12.5, 21, 2, 3, skin);
        c.fillEllipse(35.5, 21, 2, 3, skin);
    }
    // features
    brow(c, 16, 16, e, L, true);
    brow(c, 28, 16, e, L, false);
    eye(c, 17, 19, e, L, true);
    eye(c, 28, 19, e, L, false);
    mouth(c, 24, 28, e, L);
    if (L.style != 1) {
        c.set(24, 24, skinShade);  // nose
        if (e == Smile || e == Surprise) {
            c.hline(15, 17, 25, rgb(250, 150, 150, 180));
            c.hline(31, 33, 25, rgb(250, 150, 150, 180));
        }
    }
    // front hair and headgear
    switch (L.style) {
    case 0:  // copper bob with goggles on the head
        c.fillEllipse(24, 12, 13, 8, hair);
        c.fillPolygon({{11, 12}, {16, 12}, {14, 27}, {11, 24}}, hair);
        c.fillPolygon({{32, 12}, {37, 12}, {37, 24}, {34, 27}}, hair);
        c.fillPolygon({{16, 10}, {22, 10}, {19, 16}}, hair);
        c.fillPolygon({{22, 10}, {30, 10}, {27, 15}}, hair);
        c.hline(16, 30, 9, hairLight);
        c.fillRect(12, 7, 24, 3, rgb(90, 60, 40));
        c.fillCircle(18, 7, 3, rgb(60, 40, 30));
        c.fillCircle(29, 7, 3, rgb(60, 40, 30));
        c.fillCircle(18, 7, 2, rgb(150, 220, 220));
        c.fillCircle(29, 7, 2, rgb(150, 220, 220));
        c.set(17, 6, rgb(255, 255, 255));
        c.set(28, 6, rgb(255, 255, 255));
        break;
    case 1:  // a scholar's cap and a monocle chain
        c.fillRect(12, 6, 24, 4, hair);
        c.fillPolygon({{8, 6}, {40, 6}, {32, 2}, {16, 2}}, shade(hair, 1.2));
        c.vline(36, 6, 14, L.trim);
        c.fillCircle(36, 15, 1.3, L.trim);
        c.circle(30.5, 20.5, 4.5, L.trim);
        c.line(34, 23, 36, 30, L.trim);
        break;
    case 2:  // short spiky hair
        c.fillEllipse(24, 11, 13, 7, hair);
        for (int k = 0; k < 6; ++k) {
            double x = 12 + k * 4.5;
            c.fillPolygon({{x, 12}, {x + 5, 12}, {x + 2 + (k % 2 ? 2 : -1), 18}}, hair);
            c.fillPolygon({{x, 8}, {x + 4, 8}, {x + 1, 1.0 + k % 2}}, hair);
        }
        c.fillRect(11, 11, 3, 9, hair);
        c.fillRect(34, 11, 3, 9, hair);
        c.hline(17, 28, 7, hairLight);
        break;
    case 3:  // long silver hair parted in the middle, a small circlet
        c.fillEllipse(24, 12, 13, 8, hair);
        c.fillPolygon({{11, 12}, {18, 12}, {13, 34}, {10, 30}}, hair);
        c.fillPolygon({{30, 12}, {37, 12}, {38, 30}, {35, 34}}, hair);
        c.fillPolygon({{18, 10}, {24, 9}, {17, 17}}, hair);
        c.fillPolygon({{24, 9}, {31, 10}, {31, 17}}, hair);
        c.hline(14, 34, 10, L.trim);
        c.fillCircle(24, 10, 1.5, rgb(150, 100, 220));
        c.line(14, 14, 12, 26, hairLight);
        break;
    case 4:  // messy sandy hair and a bandana
        c.fillEllipse(24, 11, 13, 7, hair);
        for (int k = 0; k < 7; ++k) {
            double x = 11 + k * 4;
            c.fillPolygon({{x, 11}, {x + 5, 11}, {x + (k % 3) - 1.0, 19.0 - k % 2}}, hair);
        }
        c.fillRect(11, 6, 26, 4, L.trim);
        c.hline(11, 36, 6, shade(L.trim, 1.2));
        c.fillPolygon({{36, 7}, {42, 4}, {41, 10}}, L.trim);
        c.set(19, 25, shade(L.skin, 0.75));  // freckles
        c.set(30, 25, shade(L.skin, 0.75));
        break;
    }
    // extras per expression
    if (e == Hurt) {
        c.fillPolygon({{36, 14}, {38, 18}, {36, 19}, {35, 17}}, rgb(150, 210, 250));
        if (L.style == 1) {
            c.set(38, 26, rgb(255, 240, 120));
            c.set(39, 25, rgb(255, 200, 80));
        } else {
            c.fillRect(30, 25, 5, 2, rgb(250, 240, 220));  // a plaster on the cheek
            c.set(32, 25, rgb(220, 200, 180));
        }
    }
    if (e == Thinking) {
        // a hand at the chin
        Color hand = L.style == 1 ? rgb(190, 150, 70) : L.skin;
        c.fillEllipse(31, 33, 4, 3, kInk);
        c.fillEllipse(31, 33, 3.2, 2.3, hand);
        c.fillRect(28, 35, 6, 6, hand);
    }
    if (e == Sad && L.style != 1) c.set(17, 25, rgb(150, 210, 250));
    if (e == Angry) {
        c.line(36, 6, 39, 9, rgb(230, 60, 60));
        c.line(39, 6, 36, 9, rgb(230, 60, 60));
    }
    if (e == Determined) c.set(41, 8, rgb(255, 255, 220));
    c.outline(kInk);
    return c;
}

// A standing figure 100 x 200 at full height, from the top of the head to
// the soles.
Canvas standingFigure(const Look& L) {
    Canvas c(100, 200);
    Color cloth = L.cloth, clothDark = shade(cloth, 0.75), clothLight = shade(cloth, 1.15);
    Color boot = rgb(70, 46, 32);
    int cx = 50;
    // legs and feet
    Color legs = L.style == 2 ? rgb(110, 110, 130) : L.style == 4 ? rgb(150, 120, 90) : rgb(70, 60, 60);
    if (L.style != 1) {
        c.fillRect(cx - 12, 112, 10, 74, legs);
        c.fillRect(cx + 2, 112, 10, 74, shade(legs, 0.85));
        c.fillRect(cx - 14, 176, 13, 12, boot);
        c.fillRect(cx + 1, 176, 13, 12, boot);
        c.fillRect(cx - 16, 186, 16, 6, boot);
        c.fillRect(cx + 1, 186, 16, 6, boot);
    }
    // body by style
    switch (L.style) {
    case 0:  // long coat, open at the front, brass buttons
        c.fillPolygon({{cx - 20.0, 38}, {cx + 20.0, 38}, {cx + 28.0, 150}, {cx - 28.0, 150}}, cloth);
        c.fillPolygon({{cx - 6.0, 38}, {cx + 6.0, 38}, {cx + 4.0, 110}, {cx - 4.0, 110}}, L.under);
        c.fillPolygon({{cx + 4.0, 110}, {cx + 28.0, 150}, {cx + 8.0, 150}}, clothDark);
        c.fillRect(cx - 22, 96, 44, 5, rgb(90, 60, 40));
        c.fillRect(cx - 3, 96, 6, 5, L.trim);
        for (int y = 50; y < 95; y += 12) c.fillCircle(cx - 9, y, 1.5, L.trim);
        c.fillRect(cx - 10, 38, 20, 5, rgb(80, 150, 100));  // green scarf
        c.fillRect(cx - 12, 42, 5, 16, rgb(70, 136, 90));
        break;
    case 1:  // a robe to the floor with brass trim
        c.fillPolygon({{cx - 20.0, 38}, {cx + 20.0, 38}, {cx + 30.0, 192}, {cx - 30.0, 192}}, cloth);
        c.fillPolygon({{cx - 3.0, 40}, {cx + 3.0, 40}, {cx + 5.0, 192}, {cx - 5.0, 192}}, L.trim);
        c.hline(cx - 30, cx + 30, 191, L.trim);
        c.fillPolygon({{cx + 8.0, 60}, {cx + 20.0, 38}, {cx + 30.0, 192}, {cx + 14.0, 192}}, clothDark);
        break;
    case 2:  // uniform jacket, belt and a brass sabre
        c.fillPolygon({{cx - 20.0, 38}, {cx + 20.0, 38}, {cx + 18.0, 118}, {cx - 18.0, 118}}, cloth);
        c.fillRect(cx - 1, 40, 2, 76, L.trim);
        c.fillRect(cx - 19, 100, 38, 6, rgb(60, 40, 30));
        c.fillRect(cx - 3, 100, 6, 6, L.trim);
        c.line(cx + 16, 104, cx + 34, 170, rgb(200, 200, 220));
        c.line(cx + 17, 104, cx + 35, 170, rgb(150, 150, 170));
        c.fillRect(cx + 12, 98, 8, 6, L.trim);
        break;
    case 3:  // a white robe with a golden hem, a staff
        c.fillPolygon({{cx - 18.0, 38}, {cx + 18.0, 38}, {cx + 28.0, 186}, {cx - 28.0, 186}}, cloth);
        c.hline(cx - 28, cx + 28, 184, L.trim);
        c.hline(cx - 28, cx + 28, 185, L.trim);
        c.fillPolygon({{cx - 2.0, 40}, {cx + 2.0, 40}, {cx + 3.0, 184}, {cx - 3.0, 184}}, L.under);
        c.fillRect(cx - 18, 92, 36, 4, L.trim);
        c.fillRect(cx - 40, 20, 3, 172, rgb(150, 110, 70));
        c.fillCircle(cx - 38.5, 18, 5, rgb(150, 100, 220));
        c.fillCircle(cx - 40, 16, 2, rgb(230, 210, 255));
        break;
    case 4:  // vest over a dark shirt, a satchel
        c.fillPolygon({{cx - 18.0, 38}, {cx + 18.0, 38}, {cx + 16.0, 114}, {cx - 16.0, 114}}, L.under);
        c.fillPolygon({{cx - 18.0, 38}, {cx - 4.0, 38}, {cx - 6.0, 114}, {cx - 16.0, 114}}, cloth);
        c.fillPolygon({{cx + 4.0, 38}, {cx + 18.0, 38}, {cx + 16.0, 114}, {cx + 6.0, 114}}, cloth);
        c.line(cx - 16, 40, cx + 14, 100, rgb(110, 70, 40));
        c.fillRect(cx + 8, 96, 16, 14, rgb(140, 90, 50));
        c.fillRect(cx - 17, 104, 34, 5, rgb(90, 60, 40));
        break;
    }
    // arms
    Color sleeve = L.style == 4 ? L.under : cloth;
    Color hand = L.style == 1 ? rgb(190, 150, 70) : L.skin;
    c.fillPolygon({{cx - 20.0, 40}, {cx - 14.0, 44}, {cx - 22.0, 104}, {cx - 30.0, 102}}, sleeve);
    c.fillPolygon({{cx + 20.0, 40}, {cx + 14.0, 44}, {cx + 22.0, 104}, {cx + 30.0, 102}}, shade(sleeve, 0.85));
    c.fillCircle(cx - 26, 106, 4, hand);
    c.fillCircle(cx + 26, 106, 4, hand);
    if (L.style == 0) {
        // a glowing flask in her hand
        c.glow(cx + 27, 110, 14, rgb(140, 255, 170, 160), 0.8);
        c.fillCircle(cx + 27, 112, 5, rgb(120, 230, 150));
        c.fillRect(cx + 26, 102, 3, 6, rgb(200, 240, 230));
    }
    if (L.style == 1) {
        // a thick book under the arm
        c.fillRect(cx + 18, 70, 14, 20, rgb(120, 40, 40));
        c.fillRect(cx + 18, 70, 14, 3, L.trim);
    }
    (void)clothLight;
    // the bust on top
    Canvas bust = face(L, Neutral);
    c.draw(bust, cx - 24, 0);
    c.outline(kInk);
    return c;
}

// The standing picture, 100 x 200 (doubled to 200 x 400). The status screen
// centres it at (500, 190) in a window whose frame is 16 px: the figure
// stands 15 px lower than the picture's top (30 px once doubled, clear of
// the frame) and its legs are 8 px shorter, below the knees, so the soles
// still fit.
Canvas standing(const Look& L) {
    constexpr int kDrop = 15;
    constexpr int kCutFrom = 171;  // legs, robes and a staff run straight here
    constexpr int kCut = 8;
    const Canvas figure = standingFigure(L);
    Canvas c(100, 200);
    c.draw(figure.crop(0, 0, 100, kCutFrom), 0, kDrop);
    c.draw(figure.crop(0, kCutFrom + kCut, 100, 200 - kCutFrom - kCut), 0, kDrop + kCutFrom);
    return c;
}

// The save-slot icon, 64 x 64: the smiling head with its hair and headgear
// whole, taken from a 36 x 36 square round the head (one clear row above
// it) and brought to 64 x 64.
Canvas slotIcon(const Look& L) {
    constexpr int kSquare = 36;
    constexpr int kHeadRows = 34;  // down to the chin
    const Canvas bust = face(L, Smile);
    int left = bust.width(), right = -1;
    for (int y = 0; y < kHeadRows; ++y)
        for (int x = 0; x < bust.width(); ++x)
            if (bust.get(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int centre = (left + right + 1) / 2;
    return bust.crop(centre - kSquare / 2, -1, kSquare, kSquare).resized(64, 64);
}

}  // namespace

void paintCharacter(int n, const std::string& dataDir) {
    Look L = lookOf(n);
    const std::string num = "0" + std::to_string(n);
    // face sheet: 4 across, 2 down
    Canvas sheet(192, 96);
    for (int e = 0; e < 8; ++e) sheet.draw(face(L, static_cast<Expression>(e)), (e % 4) * 48, (e / 4) * 48);
    sheet.scaled(2).savePng(dataDir + "/paint/04face/f_" + num + ".png");
    slotIcon(L).savePng(dataDir + "/paint/13loadicon/SD_" + num + ".png");
    // standing picture, 200 x 400
    Canvas figure = standing(L);
    figure.scaled(2).savePng(dataDir + "/paint/03StandPic/f_std" + num + ".png");
    // the same from the thighs up, 200 x 300: a script's standing picture
    // stands with its feet at y 300, so a picture 300 tall shows whole
    figure.crop(0, 0, 100, 150).scaled(2).savePng(dataDir + "/paint/03StandPic/f_bust" + num + ".png");
}

}  // namespace bw::paint
