// Shading helpers for the battle pictures: lit spheres and tubes quantised
// into a few tones with ordered dithering, hue arithmetic, and loading a
// picture back from the data directory for the preview.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace bw::paint {

using Ramp = std::vector<Color>;  // darkest tone first

// A tone of the ramp for a light value 0..1, dithered at the band edges.
Color rampTone(const Ramp& ramp, double light, int x, int y);

// Light on a unit normal (nx, ny, nz) from the upper left, 0..1.
double lightOn(double nx, double ny, double nz);

// Mask for the shaded shapes: pixels where it returns false stay untouched.
using Mask = std::function<bool(int, int)>;

// A lit ellipsoid. rim > 0 draws that many edge pixels in ramp[0].
void shadedEllipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, double bias = 0,
                   int rim = 1, const Mask& mask = nullptr);

// A lit tube along a polyline whose radius goes from r0 at the start to r1
// at the end.
void shadedTube(Canvas& c, const std::vector<Point>& path, double r0, double r1, const Ramp& ramp, double bias = 0,
                int rim = 1);

// A polygon lit by a plane normal (nx, ny, nz), in the ramp's tones.
void shadedPolygon(Canvas& c, const std::vector<Point>& pts, const Ramp& ramp, double nx, double ny, double nz,
                   double bias = 0);

// A wavy path from (x0, y0) along a direction, with a sideways sway.
std::vector<Point> swayPath(double x0, double y0, double angle, double length, double sway, double waves,
                            double phase, int steps = 24);

// HSV colour, h in degrees, s and v 0..1.
Color hsv(double h, double s, double v, int a = 255);

// Thick line with round caps.
void thickLine(Canvas& c, double x0, double y0, double x1, double y1, double r, Color col);

// Replaces every pixel with alpha below the threshold by nothing, and the
// rest by full alpha (crisp sprite edges before outlining).
void hardenAlpha(Canvas& c, int threshold = 128);

// A four-pointed sparkle of radius r.
void sparkle(Canvas& c, double x, double y, double r, Color edge, Color core);

// A ring of the given width round a centre; squash < 1 flattens it.
void ring(Canvas& c, double cx, double cy, double r, double width, Color col, double squash = 1.0);

// Reads a PNG or JPEG into a canvas (for the preview); throws when missing.
Canvas loadPicture(const std::string& path);

}  // namespace bw::paint
