// Building blocks of the backgrounds and the title picture, drawn at
// 320 x 240 and doubled to 640 x 480 for a chunky pixel look.
#pragma once

#include "canvas.h"

namespace bw::paint {

void stars(Canvas& c, Dice& d, int count, int maxY, double brightness = 1.0);
void greatMonad(Canvas& c, double cx, double cy, double r, bool cracked, bool glowing = true);
// The roof is added above h, so leave room for it. Style 0 is a spire, 1 a dome, and other values
// a clock top.
void brassTower(Canvas& c, int x, int baseY, int w, int h, Dice& d, double light, int style);
// At size 1 the trunk is 40 pixels tall, with its foot at (x, baseY).
void willow(Canvas& c, int x, int baseY, double size, Color leaf, Dice& d);
void cottage(Canvas& c, int x, int baseY, int w, int h, Color wall, Color roof, Dice& d, bool lit);
// toY is the first row left unpainted; a negative value means down to the bottom of the canvas.
void ridge(Canvas& c, int baseY, double amplitude, double wavelength, Color col, unsigned seed, int toY = -1);
// waterBottom is exclusive. tintAmount applies at the first row and grows by 0.004 with each row
// below.
void reflect(Canvas& c, int waterTop, int waterBottom, Color tint, double tintAmount, Dice& d);
void conifer(Canvas& c, int x, int baseY, int h, Color col);
void roundTree(Canvas& c, int x, int baseY, int h, Color leaf, Color trunk, Dice& d);
void pillar(Canvas& c, int x, int topY, int baseY, int w, Color stone);
void shelfWithBottles(Canvas& c, int x, int y, int w, Dice& d);
void lamp(Canvas& c, int x, int y, Color glowColor);
void woodWall(Canvas& c, int x, int y, int w, int h, Color wood);
void floorBoards(Canvas& c, int y, Color wood);

}  // namespace bw::paint
