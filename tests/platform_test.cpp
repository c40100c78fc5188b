// The platform layer on the headless backend: canvas drawing, pictures,
// text, text files, sound timing, clocks, keys and the random generator.
#include <climits>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fatal.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/test_support.h"

namespace bw {

namespace {

// Drives the platform layer through its public calls and checks what comes back: pixels read from
// an in-memory canvas, handles, return codes, file contents and captured output. One headless
// instance serves the whole program and its state carries over between tests. The fixture puts
// back just the blend mode and the canvas, so a test that changes the clip area, the drawing
// switch, the held keys or the exit hook has to undo that itself. Time moves with present() at 60
// frames a second, so the clock and sound tests count frames instead of waiting. Small builders
// assemble PNG and WAV bytes by hand, which gives the decoders input whose content is known
// exactly.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kWhite = 0xFFFFFF;

// Brings the headless layer up once for the whole test program.
class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ensureHeadless(); }
    void TearDown() override { pf::shutdown(); }
    // Both the global environment and the fixture call this, and the isHeadless check turns every
    // call after a successful init into a no-op. It must return void because ASSERT_EQ leaves the
    // function with a plain return.
    static void ensureHeadless() {
        if (pf::isHeadless()) return;
        pf::Options options;
        options.backend = pf::Backend::Headless;
        ASSERT_EQ(pf::init(options), 0);
    }
};
// Registration happens during static initialisation, before the tests are run, so no main is
// needed here. GoogleTest takes ownership of the environment and deletes it, so nothing in this
// file may delete the pointer.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

class PlatformTest : public ScratchDirTest {
protected:
    // The base class goes first. The blend mode and the canvas are then reset because both outlive
    // a test: without the clear, litPixels would also count what the previous test drew.
    void SetUp() override {
        ScratchDirTest::SetUp();
        PlatformEnvironment::ensureHeadless();
        pf::setBlendMode(pf::Blend::None);
        pf::clearScreen();
    }
    void TearDown() override {
        // An ASSERT that fails between setting Alpha and setting None returns from the test at
        // once, so the mode is put back here as well.
        pf::setBlendMode(pf::Blend::None);
        ScratchDirTest::TearDown();
    }
    // A picture from 0xAARRGGBB values.
    static int picture(int w, int h, std::vector<uint32_t> argb) {
        // Pixels run row by row from the top left, and argb must hold exactly w * h of them, since
        // createImage answers -1 otherwise.
        return pf::headless::createImage(w, h, argb);
    }
    // Every canvas pixel that differs from black, counted.
    static int litPixels() {
        // This counts results, not paint operations: a pixel painted black or painted twice does
        // not show in the count. Tests that care about double painting draw at half opacity and
        // compare colours instead.
        int n = 0;
        for (int y = 0; y < pf::kScreenHeight; ++y)
            for (int x = 0; x < pf::kScreenWidth; ++x) n += pf::headless::pixel(x, y) != kBlack;
        return n;
    }
};

// ---- boxes, circles, clipping, blending ------------------------------------------

TEST_F(PlatformTest, FilledBoxCoversHalfOpenRectangle) {
    // The second corner is exclusive: x runs 10 to 13 and y runs 20 to 22, which gives 4 * 3 = 12
    // pixels. The four black probes sit one step outside each side.
    pf::drawBox(10, 20, 14, 23, kRed, true);
    EXPECT_EQ(pf::headless::pixel(10, 20), kRed);
    EXPECT_EQ(pf::headless::pixel(13, 22), kRed);
    EXPECT_EQ(pf::headless::pixel(14, 20), kBlack);
    EXPECT_EQ(pf::headless::pixel(10, 23), kBlack);
    EXPECT_EQ(pf::headless::pixel(9, 20), kBlack);
    EXPECT_EQ(pf::headless::pixel(10, 19), kBlack);
    EXPECT_EQ(litPixels(), 4 * 3);

    pf::clearScreen();
    pf::drawBox(14, 20, 10, 23, kRed, true);  // reversed: empty
    pf::drawBox(10, 20, 10, 23, kRed, true);  // zero width: empty
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(PlatformTest, OutlineBoxIsOnePixelFramePaintedOnce) {
    // At half opacity a pixel painted twice would come out brighter.
    pf::setBlendMode(pf::Blend::Alpha, 128);
    // White at 128 of 255 over black gives 0x80. A corner painted by both a row and a column would
    // be blended again to about 0xC0, so the exact comparison with 0x808080 catches it.
    pf::drawBox(10, 10, 20, 15, kWhite, false);
    pf::setBlendMode(pf::Blend::None);
    const unsigned half = 0x808080;
    for (int x = 10; x < 20; ++x) {
        EXPECT_EQ(pf::headless::pixel(x, 10), half) << x;
        EXPECT_EQ(pf::headless::pixel(x, 14), half) << x;
    }
    for (int y = 11; y < 14; ++y) {
        EXPECT_EQ(pf::headless::pixel(10, y), half) << y;
        EXPECT_EQ(pf::headless::pixel(19, y), half) << y;
        EXPECT_EQ(pf::headless::pixel(15, y), kBlack) << y;
    }
    // Two rows of 10 pixels, with the corners counted there, plus two columns of the 3 rows
    // between them: 26 in all.
    EXPECT_EQ(litPixels(), 10 * 2 + 3 * 2);

    // Degenerate frames: one row, one column, one pixel.
    for (auto [w, h] : {std::pair{5, 1}, std::pair{1, 5}, std::pair{1, 1}, std::pair{2, 2}}) {
        pf::clearScreen();
        pf::setBlendMode(pf::Blend::Alpha, 128);
        pf::drawBox(100, 100, 100 + w, 100 + h, kWhite, false);
        pf::setBlendMode(pf::Blend::None);
        // In each of these sizes the frame has no interior, so all w * h pixels belong to it.
        // Where the top and bottom row, or the left and right column, are the same line, it must
        // still be painted once.
        EXPECT_EQ(litPixels(), w * h) << w << "x" << h;
        EXPECT_EQ(pf::headless::pixel(100 + w - 1, 100 + h - 1), half) << w << "x" << h;
    }
}

TEST_F(PlatformTest, DrawingClipsAnyCoordinates) {
    // The distance between these corners does not fit in an int, so the box has to be cut to the
    // canvas before a width or height is computed from it in int.
    pf::drawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBlue, true);
    EXPECT_EQ(litPixels(), pf::kScreenWidth * pf::kScreenHeight);
    pf::clearScreen();
    pf::drawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBlue, false);  // frame entirely outside
    // Of the columns -5 to 2 and rows -5 to 1, the canvas keeps x 0 to 2 and y 0 to 1, which is
    // the 3 * 2 in the sum below.
    pf::drawBox(-5, -5, 3, 2, kRed, true);
    // The visible part of this frame is (638,478) and (639,478) from the top row and (638,479)
    // from the left column. Pixel (639,479) is interior and stays black.
    pf::drawBox(638, 478, 700, 900, kRed, false);
    EXPECT_EQ(litPixels(), 3 * 2 + 3);  // the frame's far sides lie outside
    EXPECT_EQ(pf::headless::pixel(638, 479), kRed);
    EXPECT_EQ(pf::headless::pixel(639, 479), kBlack);

    const int img = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    pf::clearScreen();
    // Each draw leaves one corner of the picture on the canvas: at (-1,-1) the bottom right pixel,
    // white, lands on (0,0); at (639,479) the top left one, red, fits.
    pf::drawImage(-1, -1, img, false);
    pf::drawImage(639, 479, img, false);
    EXPECT_EQ(pf::headless::pixel(0, 0), kWhite);
    EXPECT_EQ(pf::headless::pixel(639, 479), kRed);
    EXPECT_EQ(litPixels(), 2);

    // Nothing below may write outside the canvas (the sanitizer build checks).
    pf::drawCircle(INT_MAX, INT_MIN, 50, kWhite, true);
    pf::drawCircle(-10, -10, INT_MAX, kWhite, false);
    pf::drawCircle(320, 240, -3, kWhite, true);
    for (int x : {INT_MIN, -1, 639, INT_MAX}) {
        pf::drawImage(x, x, img, false);
        // The second corner moves towards zero from large values, so the test's own arithmetic
        // cannot overflow at INT_MIN or INT_MAX. For 639 it lies left of the first corner, which
        // also exercises a flipped picture at the edge.
        pf::drawImageStretched(x, x, x > 0 ? x - 5 : x + 5, INT_MAX, img, true);
        pf::drawImageStretched(INT_MIN, 0, INT_MAX, x, img, true);
        pf::drawImageRotated(x, x, 2.0, 0.0, img, false, true);
        pf::drawImageRotated(x, x, 3.0, 1.0, img, false);
    }
    // At this scale the drawn size is far outside the range of int, where a plain conversion from
    // double is undefined. NaN in the next call makes ordered comparisons false, so a range check
    // written as a rejection would let it through.
    pf::drawImageRotated(0, 0, 1e300, 0.0, img, false);
    pf::drawImageRotated(0, 0, NAN, 0.0, img, false);
    EXPECT_EQ(pf::headless::pixel(-1, 0), kBlack);  // out of range reads 0
    EXPECT_EQ(pf::headless::pixel(0, 480), kBlack);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, TheClipAreaBoundsEveryKindOfDrawing) {
    // Everything drawn over the whole canvas lands only inside the area.
    const int img = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // Each entry reaches past the area on purpose and also lights something within it. In the
    // second one the canvas-wide frame lies wholly outside the area, and the small frame, x 105 to
    // 130 and y 52 to 59, lies wholly inside. The string starts 4 pixels left of and above the
    // area, so its glyphs cross the edge.
    const std::vector<std::function<void()>> draws = {
        [] { pf::drawBox(0, 0, 640, 480, kWhite, true); },
        [] { pf::drawBox(0, 0, 640, 480, kWhite, false); pf::drawBox(105, 52, 131, 60, kWhite, false); },
        [] { pf::drawCircle(120, 55, 300, kWhite, true); },
        [] { pf::drawCircle(120, 55, 12, kWhite, false); },
        [img] { pf::drawImageStretched(0, 0, 640, 480, img, false); },
        [img] { pf::drawImageRotated(120, 55, 300.0, 0.0, img, false); },
        [img] { pf::drawImageRotated(120, 55, 300.0, 0.5, img, false); },
        [img] {
            for (int x = 90; x < 150; x += 2)
                for (int y = 40; y < 70; y += 2) pf::drawImage(x, y, img, false);
        },
        [] { pf::drawString(96, 46, kWhite, "枠の外へ出ない文字"); },
    };
    for (size_t k = 0; k < draws.size(); ++k) {
        pf::clearScreen();
        pf::setClipArea(100, 50, 140, 60);
        EXPECT_EQ(pf::clipArea().x2, 140);
        draws[k]();
        // The area is reset before the scan because the ASSERT below can leave the test early, and
        // the fixture does not restore the clip area for the next one.
        pf::resetClipArea();
        int inside = 0;
        for (int y = 0; y < pf::kScreenHeight; ++y) {
            for (int x = 0; x < pf::kScreenWidth; ++x) {
                const bool lit = pf::headless::pixel(x, y) != kBlack;
                if (x >= 100 && x < 140 && y >= 50 && y < 60) {
                    inside += lit;
                } else {
                    ASSERT_FALSE(lit) << "drawing " << k << " at " << x << "," << y;
                }
            }
        }
        // Without this check a draw that painted nothing at all would pass the clipping test.
        EXPECT_GT(inside, 0) << "drawing " << k;
    }
    // An area is cut to the canvas; an empty one draws nothing; reset is the
    // whole canvas again.
    pf::clearScreen();
    // The area becomes x 0 to 640 and y 470 to 480, so a full-canvas box lights 640 * 10 pixels.
    // clipArea() reports the area after the cut, not the values passed in.
    pf::setClipArea(-20, 470, 5000, 9000);
    EXPECT_EQ(pf::clipArea().x1, 0);
    EXPECT_EQ(pf::clipArea().y2, pf::kScreenHeight);
    pf::drawBox(0, 0, 640, 480, kWhite, true);
    EXPECT_EQ(litPixels(), 640 * 10);
    pf::clearScreen();
    // The second corner lies above and left of the first. Such an area counts as empty; its
    // corners are not swapped.
    pf::setClipArea(300, 200, 100, 100);
    pf::drawBox(0, 0, 640, 480, kWhite, true);
    pf::drawCircle(320, 240, 100, kWhite, true);
    EXPECT_EQ(litPixels(), 0);
    pf::resetClipArea();
    pf::drawBox(0, 0, 640, 480, kWhite, true);
    EXPECT_EQ(litPixels(), 640 * 480);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, CirclesAreSymmetricAndOutlineIsTheRim) {
    // A pixel belongs to the disc when its squared distance from the centre is at most the squared
    // radius. (105,100) gives 25 and is in, (106,100) gives 36 and is out, so radius 5 spans 11
    // pixels across.
    pf::drawCircle(100, 100, 5, kWhite, true);
    EXPECT_EQ(pf::headless::pixel(100, 95), kWhite);
    EXPECT_EQ(pf::headless::pixel(105, 100), kWhite);
    EXPECT_EQ(pf::headless::pixel(95, 100), kWhite);
    EXPECT_EQ(pf::headless::pixel(106, 100), kBlack);
    EXPECT_EQ(pf::headless::pixel(104, 104), kBlack);  // 32 > 25
    const int filled = litPixels();

    pf::clearScreen();
    // Half opacity again exposes double painting, a likely slip where mirrored points of an
    // outline coincide, such as on the axes.
    pf::setBlendMode(pf::Blend::Alpha, 128);
    pf::drawCircle(100, 100, 5, kWhite, false);
    pf::setBlendMode(pf::Blend::None);
    EXPECT_EQ(pf::headless::pixel(100, 100), kBlack);
    EXPECT_EQ(pf::headless::pixel(100, 95), 0x808080u);
    EXPECT_EQ(pf::headless::pixel(105, 100), 0x808080u);
    const int rim = litPixels();
    EXPECT_GT(rim, 20);
    EXPECT_LT(rim, filled);
    for (int y = 90; y <= 110; ++y)
        for (int x = 90; x <= 110; ++x) {
            const unsigned p = pf::headless::pixel(x, y);
            EXPECT_TRUE(p == kBlack || p == 0x808080u) << x << "," << y;  // never painted twice
            // With the centre at 100, the mirror image of x is 200 - x, so 95 pairs with 105. The
            // scan from 90 to 110 holds the whole circle with room to spare.
            EXPECT_EQ(p, pf::headless::pixel(200 - x, y)) << x << "," << y;
            EXPECT_EQ(p, pf::headless::pixel(x, 200 - y)) << x << "," << y;
        }

    pf::clearScreen();
    // Radius 0 still draws its centre pixel, while an empty box draws nothing.
    pf::drawCircle(10, 10, 0, kWhite, false);
    EXPECT_EQ(litPixels(), 1);
}

TEST_F(PlatformTest, BlendModeScalesEverythingDrawn) {
    // Each case gives the result over black. With transparent set, the weight is opacity * alpha /
    // 255, so 128 with 0x80 gives 64, or 0x40. With it off, the picture's alpha is ignored but the
    // opacity still applies, so a source alpha of 0 at opacity 128 yields 0x80.
    struct Case {
        int opacity;
        uint32_t source;  // picture pixel, 0xAARRGGBB
        bool transparent;
        unsigned expected;
    };
    const Case cases[] = {
        {255, 0x80FFFFFF, true, 0x808080},   // picture alpha alone
        {255, 0x80FFFFFF, false, 0xFFFFFF},  // opaque copy ignores alpha
        {128, 0xFFFFFFFF, true, 0x808080},
        {128, 0x80FFFFFF, true, 0x404040},   // both multiply
        {128, 0x00FFFFFF, false, 0x808080},
        {0, 0xFFFFFFFF, false, 0x000000},
    };
    for (const Case& c : cases) {
        pf::clearScreen();
        const int img = picture(1, 1, {c.source});
        pf::setBlendMode(pf::Blend::Alpha, c.opacity);
        // The three draws cover separate places, (5,5), the square from (6,5) to (7,6), and
        // (10,10), so each drawing routine is judged on its own pixel and none is blended over
        // another.
        pf::drawImage(5, 5, img, c.transparent);
        pf::drawImageStretched(6, 5, 8, 7, img, c.transparent);
        pf::drawImageRotated(10, 10, 1.0, 0.0, img, c.transparent);
        pf::setBlendMode(pf::Blend::None);
        EXPECT_EQ(pf::headless::pixel(5, 5), c.expected) << c.opacity << " " << std::hex << c.source;
        EXPECT_EQ(pf::headless::pixel(7, 6), c.expected) << c.opacity << " " << std::hex << c.source;
        EXPECT_EQ(pf::headless::pixel(10, 10), c.expected) << c.opacity << " " << std::hex << c.source;
        pf::deleteImage(img);
    }

    // Boxes and circles blend with what is already there.
    pf::clearScreen();
    pf::drawBox(0, 0, 10, 10, kRed, true);
    // 51 of 255 is one fifth. Blue over red keeps 204 (0xCC) of the red and adds 51 (0x33) of
    // blue, giving 0xCC0033; white over black gives 0x33 in each channel.
    pf::setBlendMode(pf::Blend::Alpha, 51);
    pf::drawBox(0, 0, 10, 10, kBlue, true);
    pf::drawCircle(50, 50, 3, kWhite, true);
    pf::setBlendMode(pf::Blend::None);
    EXPECT_EQ(pf::headless::pixel(0, 0), 0xCC0033u);
    EXPECT_EQ(pf::headless::pixel(50, 50), 0x333333u);
    pf::drawBox(0, 0, 10, 10, kGreen, true);  // blending is off again
    EXPECT_EQ(pf::headless::pixel(0, 0), kGreen);
}

TEST_F(PlatformTest, MakeColorPacksRgb) {
    EXPECT_EQ(pf::makeColor(0x12, 0x34, 0x56), 0x123456u);
    // Channels are clamped to 0 to 255 before packing: 300 becomes 255 and -4 becomes 0. Packed as
    // it is, 300 would spill past the red byte and -4 would set bits across the higher ones.
    EXPECT_EQ(pf::makeColor(300, -4, 255), 0xFF00FFu);
}

// ---- pictures -------------------------------------------------------------------------

TEST_F(PlatformTest, StretchedImageUsesNearestNeighbour) {
    // R G
    // B W
    const int img = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // The target is 6 by 4 pixels, so each source pixel fills a block 3 wide and 2 high. The
    // colour changes between x 12 and 13 and between y 11 and 12, with no mixed colours at the
    // seam.
    pf::drawImageStretched(10, 10, 16, 14, img, false);
    EXPECT_EQ(pf::headless::pixel(10, 10), kRed);
    EXPECT_EQ(pf::headless::pixel(12, 11), kRed);
    EXPECT_EQ(pf::headless::pixel(13, 11), kGreen);
    EXPECT_EQ(pf::headless::pixel(15, 11), kGreen);
    EXPECT_EQ(pf::headless::pixel(12, 12), kBlue);
    EXPECT_EQ(pf::headless::pixel(15, 13), kWhite);
    EXPECT_EQ(litPixels(), 6 * 4);

    // Reversed corners flip the picture.
    pf::clearScreen();
    // With x running from 4 to 0, the covered columns are still 0 to 3 and the picture is mirrored
    // left to right. This differs from drawBox, where reversed corners draw nothing.
    pf::drawImageStretched(4, 0, 0, 2, img, false);
    EXPECT_EQ(pf::headless::pixel(0, 0), kGreen);
    EXPECT_EQ(pf::headless::pixel(3, 0), kRed);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, RotatedImageIsCentredScaledAndMirrored) {
    const int img = picture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    // The given point is the centre. A picture of even size has its centre between pixels, so a 2
    // by 2 one at (10,10) covers 9 and 10, and the named pixel shows its bottom right quarter.
    pf::drawImageRotated(10, 10, 1.0, 0.0, img, false);
    EXPECT_EQ(pf::headless::pixel(9, 9), kRed);
    EXPECT_EQ(pf::headless::pixel(10, 9), kGreen);
    EXPECT_EQ(pf::headless::pixel(9, 10), kBlue);
    EXPECT_EQ(pf::headless::pixel(10, 10), kWhite);
    EXPECT_EQ(litPixels(), 4);

    pf::clearScreen();
    // Doubled, the picture is 4 by 4 and covers 8 to 11 both ways, with each source pixel a 2 by 2
    // block.
    pf::drawImageRotated(10, 10, 2.0, 0.0, img, false);
    EXPECT_EQ(pf::headless::pixel(8, 8), kRed);
    EXPECT_EQ(pf::headless::pixel(9, 9), kRed);
    EXPECT_EQ(pf::headless::pixel(11, 8), kGreen);
    EXPECT_EQ(pf::headless::pixel(11, 11), kWhite);
    EXPECT_EQ(litPixels(), 16);

    pf::clearScreen();
    // Half size leaves a single pixel. It takes the colour of one source pixel, the top left, and
    // not an average of the four.
    pf::drawImageRotated(10, 10, 0.5, 0.0, img, false);
    EXPECT_EQ(pf::headless::pixel(10, 10), kRed);
    EXPECT_EQ(litPixels(), 1);

    pf::clearScreen();
    // The last argument mirrors left and right while the rows stay in place: R G over B W becomes
    // G R over W B.
    pf::drawImageRotated(10, 10, 1.0, 0.0, img, false, true);
    EXPECT_EQ(pf::headless::pixel(9, 9), kGreen);
    EXPECT_EQ(pf::headless::pixel(10, 9), kRed);
    EXPECT_EQ(pf::headless::pixel(9, 10), kWhite);
    EXPECT_EQ(pf::headless::pixel(10, 10), kBlue);

    pf::clearScreen();
    pf::drawImageRotated(10, 10, 1.0, std::numbers::pi, img, false);
    EXPECT_EQ(pf::headless::pixel(9, 9), kWhite);
    EXPECT_EQ(pf::headless::pixel(10, 10), kRed);
    // The sine of the double nearest pi is tiny but not zero, so source positions fall slightly
    // off the grid. The count shows that this neither leaves holes nor lights extra pixels.
    EXPECT_EQ(litPixels(), 4);
    pf::deleteImage(img);

    // A quarter turn clockwise stands a row R G B upright, R on top.
    const int row = picture(3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    pf::clearScreen();
    pf::drawImageRotated(10, 10, 1.0, std::numbers::pi / 2, row, false);
    EXPECT_EQ(pf::headless::pixel(10, 9), kRed);
    EXPECT_EQ(pf::headless::pixel(10, 10), kGreen);
    EXPECT_EQ(pf::headless::pixel(10, 11), kBlue);
    EXPECT_EQ(litPixels(), 3);
    pf::deleteImage(row);
}

TEST_F(PlatformTest, TransparentDrawUsesPictureAlpha) {
    // The first pixel is red with alpha 0. Its colour has to survive in the stored picture,
    // because the opaque draw further down must show it; storing colours already multiplied by
    // alpha would lose it.
    const int img = picture(2, 1, {0x00FF0000, 0xFF00FF00});
    pf::drawImage(0, 0, img, true);
    EXPECT_EQ(pf::headless::pixel(0, 0), kBlack);
    EXPECT_EQ(pf::headless::pixel(1, 0), kGreen);
    pf::drawImage(0, 1, img, false);
    EXPECT_EQ(pf::headless::pixel(0, 1), kRed);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, TintShiftsOrSetsHueKeepingBrightnessAndAlpha) {
    // Mode 0 adds hue degrees to the present hue and mode 1 replaces it. Red has hue 0, so 480
    // wraps to 120, which is green, and -120 wraps to 240, which is blue.
    struct Case {
        uint32_t source;
        int mode;
        int hue;
        unsigned expected;
    };
    const Case cases[] = {
        {0xFFFF0000, 0, 120, kGreen},
        {0xFFFF0000, 0, 240, kBlue},
        {0xFFFF0000, 0, -120, kBlue},   // wraps below 0
        {0xFFFF0000, 0, 480, kGreen},   // wraps above 360
        {0xFFFF0000, 1, 240, kBlue},
        {0xFF00FF00, 1, 0, kRed},
        {0xFF800000, 1, 120, 0x008000},  // brightness stays
        {0xFFFF8080, 1, 240, 0x8080FF},  // saturation stays
        {0xFF808080, 1, 120, 0x808080},  // grey has no hue
        {0xFFFF0000, 7, 120, kRed},      // unknown mode: unchanged
    };
    for (const Case& c : cases) {
        const int img = picture(1, 1, {c.source});
        pf::tintImage(img, c.mode, c.hue);
        pf::drawImage(0, 0, img, false);
        EXPECT_EQ(pf::headless::pixel(0, 0), c.expected)
            << std::hex << c.source << " mode " << c.mode << " hue " << std::dec << c.hue;
        pf::deleteImage(img);
    }

    // Once per call, alpha kept.
    const int img = picture(2, 1, {0xFFFF0000, 0x00FF0000});
    // The tint changes the stored picture, so repeated calls add up: 0 to 60 to 120 turns red into
    // green. The second pixel keeps its alpha of 0 and therefore does not show in the transparent
    // draw.
    pf::tintImage(img, 0, 60);
    pf::tintImage(img, 0, 60);
    pf::drawImage(0, 0, img, true);
    EXPECT_EQ(pf::headless::pixel(0, 0), kGreen);
    EXPECT_EQ(pf::headless::pixel(1, 0), kBlack);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, BadAndDeletedHandlesDoNothing) {
    const int img = picture(1, 1, {0xFFFFFFFF});
    ASSERT_GT(img, 0);
    int w = -1, h = -1;
    EXPECT_TRUE(pf::getImageSize(img, &w, &h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    pf::deleteImage(img);
    // Deleting twice is allowed. The old handle is also the first entry in the list of bad ones
    // below, so a stale handle must behave like one that never existed.
    pf::deleteImage(img);
    for (int bad : {img, -1, 0, INT_MAX, INT_MIN}) {
        pf::drawImage(0, 0, bad, false);
        pf::drawImageStretched(0, 0, 10, 10, bad, false);
        pf::drawImageRotated(5, 5, 1.0, 0.0, bad, false);
        pf::tintImage(bad, 0, 10);
        pf::deleteImage(bad);
        EXPECT_FALSE(pf::getImageSize(bad, &w, &h));
        // A failed query writes 0 to both sizes; it does not leave the 1s read above, so a caller
        // that ignores the result sees an empty picture.
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
    EXPECT_EQ(litPixels(), 0);
    // A later picture never reuses the deleted handle.
    const int next = picture(1, 1, {0xFFFFFFFF});
    EXPECT_NE(next, img);
    pf::deleteImage(next);
    // One pixel for a 2 by 2 picture is refused because the data does not match the size. The next
    // call shows that an empty size is refused even though its data does match.
    EXPECT_EQ(pf::headless::createImage(2, 2, {0xFFFFFFFF}), -1);
    EXPECT_EQ(pf::headless::createImage(0, 0, {}), -1);
}

TEST_F(PlatformTest, DrawingOffLeavesTheCanvasAlone) {
    const int img = picture(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    pf::drawBox(0, 0, 4, 4, pf::makeColor(0, 0, 255), true);
    // The switch stops clearScreen too, which is why the 4 * 4 blue pixels are still there at the
    // count of 16. It has to be turned on again in this test, since the fixture does not do so.
    // The 2 by 2 picture then brings the count to 20.
    pf::headless::setDrawing(false);
    pf::clearScreen();
    pf::drawBox(10, 10, 20, 20, pf::makeColor(255, 0, 0), true);
    pf::drawCircle(50, 50, 5, pf::makeColor(255, 0, 0), true);
    pf::drawImage(30, 30, img, false);
    pf::drawImageStretched(0, 100, 64, 164, img, false);
    pf::drawImageRotated(200, 200, 3.0, 1.0, img, false);
    pf::drawString(0, 300, pf::makeColor(255, 255, 255), "テキスト");
    int w = 0, h = 0;
    EXPECT_TRUE(pf::getImageSize(img, &w, &h)) << "pictures still answer";
    EXPECT_GT(pf::textWidth("テキスト"), 0) << "text is still measured";
    pf::headless::setDrawing(true);
    EXPECT_EQ(litPixels(), 16) << "only the box drawn before";
    pf::drawImage(30, 30, img, false);
    EXPECT_EQ(litPixels(), 20);
    pf::deleteImage(img);
}

TEST_F(PlatformTest, LoadsPngPicturesAndCutsTiles) {
    EXPECT_EQ(pf::loadImage("missing.png"), -1);
    writeFile("junk.png", "not a picture");
    EXPECT_EQ(pf::loadImage("junk.png"), -1);

    // Make a PNG through a screenshot: 16 x 16 tiles coloured by position.
    pf::drawBox(0, 0, 16, 16, kRed, true);
    pf::drawBox(16, 0, 32, 16, kGreen, true);
    pf::drawBox(0, 16, 16, 32, kBlue, true);
    pf::drawBox(16, 16, 32, 32, kWhite, true);
    // This box is tile 39 when the row is cut into 16 pixel tiles, since 39 * 16 = 624. It is the
    // last tile that fits in 640 pixels.
    pf::drawBox(624, 0, 640, 16, 0x123456, true);
    ASSERT_TRUE(pf::headless::saveScreenshot("shot.png"));
    // The check starts at offset 1 because the first byte of a PNG file is the non-text byte 0x89.
    EXPECT_EQ(readFile("shot.png").substr(1, 3), "PNG");
    EXPECT_FALSE(pf::headless::saveScreenshot("no/such/dir/shot.png"));

    const int whole = pf::loadImage("shot.png");
    ASSERT_GT(whole, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(pf::getImageSize(whole, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    pf::deleteImage(whole);

    // Row-major with two tiles across; tile 40 of a 41-across row lies past
    // the right edge.
    int tiles[4];
    ASSERT_EQ(pf::loadImageTiles("shot.png", 4, 2, 2, 16, 16, tiles), 0);
    pf::clearScreen();
    for (int i = 0; i < 4; ++i) pf::drawImage(100 + i * 20, 100, tiles[i], false);
    EXPECT_EQ(pf::headless::pixel(100, 100), kRed);
    EXPECT_EQ(pf::headless::pixel(120, 100), kGreen);
    EXPECT_EQ(pf::headless::pixel(140, 100), kBlue);
    // Tile 3 is drawn at x 160, so (175,115) is its last pixel, and the black one at x 176 shows
    // that the cut is exactly 16 wide.
    EXPECT_EQ(pf::headless::pixel(175, 115), kWhite);
    EXPECT_EQ(pf::headless::pixel(176, 100), kBlack);
    for (int t : tiles) pf::deleteImage(t);

    std::vector<int> wide(41, 0);
    // Tile 40 would start at x 640, just past the picture. Such a tile gets -1 in its own slot
    // while the call as a whole still returns 0, so callers must check single handles.
    ASSERT_EQ(pf::loadImageTiles("shot.png", 41, 41, 1, 16, 16, wide.data()), 0);
    EXPECT_GT(wide[39], 0);
    EXPECT_EQ(wide[40], -1);
    pf::clearScreen();
    pf::drawImage(0, 0, wide[39], false);
    EXPECT_EQ(pf::headless::pixel(0, 0), 0x123456u);
    for (int t : wide) pf::deleteImage(t);

    // The array is filled with 7 beforehand so that a slot the failing call leaves untouched is
    // noticed.
    int failed[3] = {7, 7, 7};
    EXPECT_EQ(pf::loadImageTiles("missing.png", 3, 3, 1, 16, 16, failed), -1);
    EXPECT_EQ(failed[0], -1);
    EXPECT_EQ(failed[2], -1);
}

// A PNG file with one IDAT chunk of stored (uncompressed) deflate blocks.
// Each row is given without its filter byte.
std::string pngFile(int width, int height, int colourType, const std::vector<std::string>& rows,
                    const std::string& palette = "", const std::string& transparency = "") {
    // PNG stores its numbers with the highest byte first, unlike the WAV builder further down.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
            // polynomial is applied without a branch. Starting from all ones and inverting at the
            // end are both part of the CRC that PNG expects.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the CRC covers the type and the data.
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    // The zero byte selects filter type None for the row, so the samples that follow are stored as
    // they are.
    for (const std::string& row : rows) raw += '\0' + row;
    uint32_t a = 1, b = 0;  // Adler-32
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored deflate block has a 16-bit length and this builder writes just one block, so all
    // rows with their filter bytes must stay within 65535 bytes.
    const auto size = static_cast<uint16_t>(raw.size());
    // The stream is two zlib header bytes, a byte marking a final stored block, the length and its
    // complement with the low byte first, the raw rows, and the Adler-32 of those rows with the
    // high byte first.
    std::string zlib = std::string("\x78\x01\x01", 3) + static_cast<char>(size & 0xFF) + static_cast<char>(size >> 8) +
                       static_cast<char>(~size & 0xFF) + static_cast<char>((~size >> 8) & 0xFF) + raw + be32((b << 16) | a);
    std::string header = be32(static_cast<uint32_t>(width)) + be32(static_cast<uint32_t>(height));
    // The leading 8 is the number of bits per sample, and the three zeros choose the standard
    // compression, the standard filtering and no interlacing.
    header += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
    // Chunk order matters to a decoder: the palette comes before its transparency table, and both
    // come before the image data. An empty argument leaves its chunk out.
    if (!palette.empty()) png += chunk("PLTE", palette);
    if (!transparency.empty()) png += chunk("tRNS", transparency);
    return png + chunk("IDAT", zlib) + chunk("IEND", "");
}

// Pictures of every PNG colour type reach the canvas with their colours and
// transparency; a JPEG is opaque throughout.
TEST_F(PlatformTest, DecodesEveryKindOfPngAndJpeg) {
    struct Case {
        const char* what;
        std::string file;
        unsigned left, right;  // as drawn over magenta with transparency
    };
    const unsigned magenta = 0xFF00FF;
    // Rows with a zero byte are built with an explicit length, since a plain literal would end at
    // that byte. In the palette case index 0 is red with alpha 0xFF and index 1 is blue with alpha
    // 0, so the right pixel lets the magenta through.
    const Case cases[] = {
        {"grey", pngFile(2, 1, 0, {"\x40\xC0"}), 0x404040, 0xC0C0C0},
        {"rgb", pngFile(2, 1, 2, {std::string("\x01\x02\x03\xFA\x80\x00", 6)}), 0x010203, 0xFA8000},
        {"palette with transparency", pngFile(2, 1, 3, {std::string("\x00\x01", 2)}, std::string("\xFF\x00\x00\x00\x00\xFF", 6),
                                               std::string("\xFF\x00", 2)),
         0xFF0000, magenta},
        {"grey and alpha", pngFile(2, 1, 4, {std::string("\x80\xFF\x10\x00", 4)}), 0x808080, magenta},
        {"rgba", pngFile(2, 1, 6, {std::string("\x0A\x14\x1E\xFF\x00\x00\x00\x00", 8)}), 0x0A141E, magenta},
    };
    for (const Case& c : cases) {
        writeFile("p.png", c.file);
        const int image = pf::loadImage("p.png");
        ASSERT_GT(image, 0) << c.what;
        // Magenta is painted again for each case so that a transparent pixel shows the background
        // and not the previous picture.
        pf::drawBox(0, 0, 8, 8, magenta, true);
        pf::drawImage(0, 0, image, true);
        EXPECT_EQ(pf::headless::pixel(0, 0), c.left) << c.what;
        EXPECT_EQ(pf::headless::pixel(1, 0), c.right) << c.what;
        pf::deleteImage(image);
    }

    const std::string jpeg = std::string(BRASSWILLOW_GAME_DIR) + "/Brasswillow/paint/00Save/title.jpg";
    const int title = pf::loadImage(jpeg);
    ASSERT_GT(title, 0);
    pf::drawImage(0, 0, title, false);
    // One pixel in 7 each way is sampled, which keeps the comparison quick. The opaque draw is
    // recorded first, then the transparent draw over magenta has to match it, which fails wherever
    // the picture lets the background through. A sample beyond the picture's edge would turn from
    // black to magenta, so the picture has to cover them as well.
    std::vector<unsigned> opaque;
    for (int y = 0; y < pf::kScreenHeight; y += 7)
        for (int x = 0; x < pf::kScreenWidth; x += 7) opaque.push_back(pf::headless::pixel(x, y));
    pf::drawBox(0, 0, pf::kScreenWidth, pf::kScreenHeight, magenta, true);
    pf::drawImage(0, 0, title, true);
    size_t i = 0;
    for (int y = 0; y < pf::kScreenHeight; y += 7)
        for (int x = 0; x < pf::kScreenWidth; x += 7) ASSERT_EQ(pf::headless::pixel(x, y), opaque[i++]) << x << "," << y;
    pf::deleteImage(title);
}

// ---- text --------------------------------------------------------------------------------

TEST_F(PlatformTest, Cp932ConvertsBothWays) {
    const std::string start = "スタート";  // compiled as code page 932
    // This checks how the compiler encoded the literal, and the rest of the test rests on it. The
    // second bytes 0x58, 0x5E, 0x5B and 0x67 are also ASCII characters, so a converter must take
    // lead and trail byte together and not look at single bytes.
    ASSERT_EQ(start, "\x83\x58\x83\x5E\x81\x5B\x83\x67");
    const std::string utf8 = "\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88";
    EXPECT_EQ(pf::cp932ToUtf8(start), utf8);
    EXPECT_EQ(pf::utf8ToCp932(utf8), start);
    EXPECT_EQ(pf::cp932ToUtf8("a\\b"), "a\\b");  // backslash stays a backslash
    EXPECT_EQ(pf::cp932ToUtf8(""), "");

    // Broken input is replaced, never fatal.
    EXPECT_EQ(pf::cp932ToUtf8("A\x83"), "A?");            // lead byte at the end
    // The literal is split because B would otherwise be read as another digit of the hex escape;
    // the same holds for C, D and E below. In each case the byte after the broken part survives.
    EXPECT_EQ(pf::cp932ToUtf8("\xFF" "B"), "?B");
    EXPECT_EQ(pf::cp932ToUtf8("\x83\x0A" "C"), "?\nC");   // lead byte before a control
    EXPECT_EQ(pf::utf8ToCp932("\xC3" "D"), "?D");
    EXPECT_EQ(pf::utf8ToCp932("\xF0\x9F\x98\x80" "E"), "?E");  // not in code page 932
}

TEST_F(PlatformTest, TextDrawsJapaneseSixteenPixelsHigh) {
    const std::string start = "スタート";
    const int width = pf::textWidth(start);
    ASSERT_GT(width, 0) << "no Japanese font (the set-up installs fonts-vlgothic)";
    // Four full-width characters of 16 pixels make 64, and the range allows 8 either way for
    // differences in the font.
    EXPECT_GE(width, 56);
    EXPECT_LE(width, 72);
    EXPECT_EQ(pf::textWidth(""), 0);
    EXPECT_EQ(pf::textWidth("a\tb\r\n"), pf::textWidth("ab"));  // control characters are not drawn

    pf::drawString(100, 200, kWhite, start);
    // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit, bottom
    // - top is -481 and the height check fails.
    int top = 480, bottom = -1, left = 640, right = -1;
    for (int y = 0; y < pf::kScreenHeight; ++y)
        for (int x = 0; x < pf::kScreenWidth; ++x)
            if (pf::headless::pixel(x, y) != kBlack) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(top, 200);
    EXPECT_LE(bottom, 200 + 20);
    EXPECT_GE(bottom - top, 10);
    EXPECT_GE(left, 100);
    EXPECT_LT(right, 100 + width);

    // drawText formats first; the same text gives the same pixels.
    pf::clearScreen();
    pf::drawString(10, 10, 0x00FFFF, "HP 42/100");
    pf::headless::saveScreenshot("a.png");
    pf::clearScreen();
    pf::drawText(10, 10, 0x00FFFF, "HP %d/%s", 42, "100");
    pf::headless::saveScreenshot("b.png");
    // Comparing the two files covers the whole canvas at once. It relies on equal pixels being
    // encoded to equal bytes.
    EXPECT_EQ(readFile("a.png"), readFile("b.png"));

    // Text is scaled by the blend opacity too.
    unsigned full = 0, faded = 0;
    pf::clearScreen();
    pf::drawString(0, 0, kWhite, "M");
    // The brightest pixel is used because glyph edges may be partly covered, while a solid stroke
    // reaches full strength. The text is white, so the blue channel speaks for all three; at
    // opacity 128 it should peak at 128, give or take 1 for rounding.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) full = std::max(full, pf::headless::pixel(x, y) & 0xFF);
    pf::clearScreen();
    pf::setBlendMode(pf::Blend::Alpha, 128);
    pf::drawString(0, 0, kWhite, "M");
    pf::setBlendMode(pf::Blend::None);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) faded = std::max(faded, pf::headless::pixel(x, y) & 0xFF);
    EXPECT_EQ(full, 255u);
    EXPECT_NEAR(static_cast<int>(faded), 128, 1);

    // A format holding a percent sign is only interpreted by drawText.
    pf::clearScreen();
    // If this string reached a printf-style call as the format, the missing arguments would be
    // undefined behaviour and %n would write through one of them.
    pf::drawString(0, 0, kWhite, "%s%s%s%n");
    EXPECT_GT(litPixels(), 0);
}

TEST_F(PlatformTest, ManyDistinctTextsDoNotBreakTheCache) {
    ASSERT_GT(pf::textWidth("A"), 0) << "no Japanese font (the set-up installs fonts-vlgothic)";
    for (int i = 0; i < 1000; ++i) pf::drawText(0, 0, static_cast<unsigned>(i), "%d", i);
    pf::clearScreen();
    // The loop drew "0" in colour 0, which is black. Drawn now in white it must light pixels, so a
    // remembered image may not be reused for the same text in another colour.
    pf::drawText(0, 0, kWhite, "%d", 0);
    EXPECT_GT(litPixels(), 0);
}

// ---- text files --------------------------------------------------------------------------

TEST_F(PlatformTest, TextFileLinesWithoutBreaks) {
    // A line holds at most bufferSize - 1 bytes, as in a C buffer with its terminator: 300
    // characters read with 256 give 255. The rest of that line is dropped, so the following read
    // returns "next" and not the remaining 45.
    struct Case {
        const char* name;
        std::string bytes;
        int bufferSize;
        std::vector<std::string> lines;
    };
    const std::string long300(300, 'x');
    const std::string long600(600, 'y');
    const std::vector<Case> cases = {
        {"lf", "a\nbc\n", 256, {"a", "bc"}},
        {"crlf", "a\r\nbc\r\n", 256, {"a", "bc"}},
        {"no final break", "a\r\nlast", 256, {"a", "last"}},
        {"empty lines", "\n\r\nx\n\n", 256, {"", "", "x", ""}},
        {"empty file", "", 256, {}},
        {"inner cr kept", "a\rb\r\n", 256, {"a\rb"}},
        {"long line", long300 + "\r\nnext\n", 256, {std::string(255, 'x'), "next"}},
        {"long line 512", long600 + "\nnext", 512, {std::string(511, 'y'), "next"}},
        {"exactly fits", std::string(255, 'z') + "\n", 256, {std::string(255, 'z')}},
        {"japanese", "スタート\r\n", 256, {"スタート"}},
    };
    for (const Case& c : cases) {
        writeFile("t.txt", c.bytes);
        const int handle = pf::openTextFile("t.txt");
        ASSERT_GT(handle, 0) << c.name;
        std::string line;
        for (const std::string& expected : c.lines) {
            // The result is the length in bytes, not characters, so the Japanese line counts 8. An
            // empty line gives 0, which keeps it apart from the -1 at the end of the file.
            EXPECT_EQ(pf::readTextLine(line, c.bufferSize, handle), static_cast<int>(expected.size()))
                << c.name;
            EXPECT_EQ(line, expected) << c.name;
        }
        // Reading on past the end keeps giving -1, and a closed handle answers the same way. A
        // final line break does not produce one more empty line.
        EXPECT_EQ(pf::readTextLine(line, c.bufferSize, handle), -1) << c.name;
        EXPECT_EQ(pf::readTextLine(line, c.bufferSize, handle), -1) << c.name;
        pf::closeTextFile(handle);
        EXPECT_EQ(pf::readTextLine(line, c.bufferSize, handle), -1) << c.name;
    }
}

TEST_F(PlatformTest, TextFileOpenFailuresAndJapanesePaths) {
    // A text file that fails to open gives 0, while pictures and sounds give -1. Reading from that
    // 0 yields -1 straight away, so a read loop on it simply ends.
    EXPECT_EQ(pf::openTextFile("missing.txt"), 0);
    EXPECT_EQ(pf::openTextFile(""), 0);
    std::string line = "old";
    EXPECT_EQ(pf::readTextLine(line, 256, 0), -1);
    EXPECT_EQ(pf::readTextLine(line, 256, 12345), -1);
    pf::closeTextFile(12345);

    // The path is code page 932; the file system name is UTF-8.
    writeFile("\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88.txt", "ok\n");
    const int handle = pf::openTextFile("スタート.txt");
    ASSERT_GT(handle, 0);
    EXPECT_EQ(pf::readTextLine(line, 256, handle), 2);
    EXPECT_EQ(line, "ok");
    // Two files open at once keep separate positions.
    writeFile("other.txt", "1\n2\n");
    const int other = pf::openTextFile("other.txt");
    ASSERT_GT(other, 0);
    EXPECT_NE(other, handle);
    EXPECT_EQ(pf::readTextLine(line, 256, other), 1);
    // The first file held a single line and is at its end, while the other one goes on with its
    // second line.
    EXPECT_EQ(pf::readTextLine(line, 256, handle), -1);
    EXPECT_EQ(pf::readTextLine(line, 256, other), 1);
    EXPECT_EQ(line, "2");
    pf::closeTextFile(handle);
    pf::closeTextFile(other);
}

TEST_F(PlatformTest, LogErrorAppendsUtf8Lines) {
    pf::logError("first");
    pf::logError("スタート");
    // The whole file is compared, so the log must be empty or absent when the test starts.
    EXPECT_EQ(readFile("Log.txt"), "first\n\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88\n");
}

TEST_F(PlatformTest, HeadlessMessageBoxOnlyWritesToStandardError) {
    ::testing::internal::CaptureStderr();
    pf::messageBox("エラー", "file.csv");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC: file.csv\n");
}

// A stop of the game ends the process with its code, unless a harness has
// set an exit hook: then the stop reaches the hook (after the game's message
// and log line) and the process goes on.
TEST_F(PlatformTest, GameStopsGoThroughTheExitHook) {
    // EXPECT_EXIT runs its statement in a child process, so the exit ends that child and the test
    // program carries on.
    EXPECT_EXIT(pf::exitProcess(3), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(fatalFileOpenConsole("Brasswillow/data/none.csv"), ::testing::ExitedWithCode(1),
                "missing data file: Brasswillow/data/none.csv");

    struct Stopped {
        int code;
    };
    std::remove("Log.txt");  // the stopped processes wrote to it too
    // Throwing is how the harness gets control back: the exception unwinds out of a function that
    // would otherwise end the process, and carries the exit code with it.
    pf::setExitHook([](int code) { throw Stopped{code}; });
    int code = 0;
    ::testing::internal::CaptureStdout();
    try {
        fatalFileOpenConsole("Brasswillow/data/none.csv");
    } catch (const Stopped& stop) {
        code = stop.code;
    }
    // The hook is global to the platform layer. Left in place, it would throw out of the next
    // exitProcess call, which the last check of this test would notice.
    pf::setExitHook(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "file open error!!\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(readFile("Log.txt"), "missing data file: Brasswillow/data/none.csv\n");
    EXPECT_EXIT(pf::exitProcess(4), ::testing::ExitedWithCode(4), "") << "the hook is gone again";
}

// ---- random, clocks, keys ----------------------------------------------------------------

TEST_F(PlatformTest, RandomIsTheClassicGenerator) {
    pf::seedRandom(1);
    // These are the first values after seed 1 of the well-known sample generator in the C
    // standard. Exact numbers matter here, since a different generator would change what a given
    // seed produces.
    EXPECT_EQ(pf::nextRandom(), 16838);
    EXPECT_EQ(pf::nextRandom(), 5758);
    EXPECT_EQ(pf::nextRandom(), 10113);
    pf::seedRandom(1);
    EXPECT_EQ(pf::nextRandom(), 16838);
    // A seed with all bits set shows that the top bit does not leak into a negative result or one
    // above 15 bits.
    pf::seedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int v = pf::nextRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(PlatformTest, HeadlessClockAdvancesWithPresentedFrames) {
    // Earlier tests have already presented frames, so this one measures from the current count and
    // does not assume 0.
    const int64_t frame0 = pf::headless::frameCount();
    const int tick0 = pf::tickMs();
    // Milliseconds come from the total frame count and are rounded down, so 1 frame gives 16, 3
    // give 50 and 60 give exactly 1000. Adding 16 per frame would fall 40 ms behind in each
    // second.
    EXPECT_EQ(tick0, static_cast<int>(frame0 * 1000 / 60));

    pf::headless::setClock(1767225659);  // ...:00:59
    EXPECT_EQ(pf::wallClockSeconds(), 1767225659);
    EXPECT_EQ(pf::localSecond(), 59);
    // The count towards the next second starts at setClock: 59 frames leave the clock where it
    // was, whatever the frame count before, and the 60th moves it from :59 to :00.
    for (int i = 0; i < 59; ++i) ASSERT_EQ(pf::present(), 0);
    EXPECT_EQ(pf::wallClockSeconds(), 1767225659);
    EXPECT_EQ(pf::present(), 0);
    EXPECT_EQ(pf::wallClockSeconds(), 1767225660);
    EXPECT_EQ(pf::localSecond(), 0);
    EXPECT_EQ(pf::headless::frameCount(), frame0 + 60);
    EXPECT_EQ(pf::tickMs(), static_cast<int>((frame0 + 60) * 1000 / 60));
    EXPECT_EQ(pf::processMessages(), 0);
}

TEST(FrameSchedule, SixtyFramesASecondWithoutDriftRestartingAfterAStall) {
    constexpr int64_t ms = 1'000'000;
    constexpr int64_t t0 = 5'000 * ms;
    // Times are in nanoseconds. Multiplying before dividing keeps the rounding error below one
    // nanosecond instead of adding it up: frame 1 is due at 16,666,666 and frame 60 at exactly
    // 1,000,000,000.
    auto due = [](int64_t base, int n) { return base + n * int64_t{1'000'000'000} / 60; };
    pf::detail::FrameSchedule schedule;
    // Woken on time: each frame due 1/60 s after the first call, on the grid.
    int64_t now = t0;
    for (int n = 1; n <= 60; ++n) {
        const int64_t next = schedule.next(now);
        ASSERT_EQ(next, due(t0, n)) << n;
        // The next due time must come from the grid and not from the late wake-up, or 0.3 ms per
        // frame would add up to 18 ms of drift in a second.
        now = next + 300'000;  // the sleep ends a little late
    }
    EXPECT_EQ(due(t0, 60), t0 + 1000 * ms) << "a second is exactly 60 frames";
    // A frame 50 ms late: the next ones are due at once until the grid is met again.
    now = due(t0, 60) + 50 * ms;
    for (int n = 61; n <= 63; ++n) {
        EXPECT_EQ(schedule.next(now), due(t0, n));
        EXPECT_LE(due(t0, n), now);
    }
    EXPECT_EQ(schedule.next(now), due(t0, 64));
    EXPECT_GT(due(t0, 64), now) << "caught up: a wait again";
    // A stall of over 200 ms: no race to catch up, a new grid from now.
    now = due(t0, 65) + 201 * ms;
    EXPECT_EQ(schedule.next(now), now);
    EXPECT_EQ(schedule.next(now), due(now, 1));
    EXPECT_EQ(schedule.next(due(now, 1)), due(now, 2));
}

TEST_F(PlatformTest, HeadlessKeysReadAsSet) {
    // The last two codes match no key. They must be ignored and not used as an index, which the
    // count of 2 below confirms.
    pf::headless::setKeys({pf::physicalKey("Z"), pf::physicalKey("Up"), 99999, -1});
    pf::KeyStates keys = pf::readKeys();
    int down = 0;
    for (bool k : keys) down += k;
    EXPECT_EQ(down, 2);
    EXPECT_TRUE(keys[static_cast<size_t>(pf::Key::Z)]);
    EXPECT_TRUE(keys[static_cast<size_t>(pf::Key::Up)]);
    keys = pf::readKeys();  // held until changed
    EXPECT_TRUE(keys[static_cast<size_t>(pf::Key::Z)]);
    // Keys stay held across tests, so they are released here as well as checked.
    pf::headless::setKeys({});
    keys = pf::readKeys();
    EXPECT_FALSE(keys[static_cast<size_t>(pf::Key::Z)]);
}

// ---- sound ----------------------------------------------------------------------------------

// A mono 8-bit WAV file of `samples` samples at `rate` Hz.
std::string wavFile(int rate, int samples) {
    // WAV stores its numbers with the lowest byte first.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    std::string data(static_cast<size_t>(samples), '\x80');
    // Unsigned 8-bit samples rest at 0x80, so alternating 0x70 and 0x90 gives a faint tone instead
    // of silence.
    for (int i = 0; i < samples; ++i) data[static_cast<size_t>(i)] = static_cast<char>(i % 2 ? 0x90 : 0x70);
    // The size after RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples. With one byte per sample, the byte rate equals
    // the sample rate.
    return "RIFF" + u32(36 + samples) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate) + u16(1) + u16(8) + "data" + u32(samples) + data;
}

TEST_F(PlatformTest, HeadlessSoundPlaysForItsLength) {
    writeFile("se.wav", wavFile(8000, 4000));  // 500 ms: 30 frames
    const int se = pf::loadSound("se.wav");
    ASSERT_GT(se, 0);
    EXPECT_FALSE(pf::isSoundPlaying(se));

    pf::playSound(se, pf::PlayMode::Once);
    EXPECT_TRUE(pf::isSoundPlaying(se));
    // After 29 frames about 483 ms have passed and the sound still plays; the 30th reaches 500 ms
    // and ends it.
    for (int i = 0; i < 29; ++i) pf::present();
    EXPECT_TRUE(pf::isSoundPlaying(se));
    pf::present();
    EXPECT_FALSE(pf::isSoundPlaying(se));

    // Replaying starts from the beginning; overlapping plays end with the last.
    pf::playSound(se, pf::PlayMode::Once);
    for (int i = 0; i < 20; ++i) pf::present();
    pf::playSound(se, pf::PlayMode::Once);
    pf::playSound(se, pf::PlayMode::Once);
    pf::playSound(se, pf::PlayMode::Once);
    // This is 40 frames after the first play, which would have ended at 30, but only 20 after the
    // last ones, which run to 50. A single stop then silences all the overlapping plays.
    for (int i = 0; i < 20; ++i) pf::present();
    EXPECT_TRUE(pf::isSoundPlaying(se));
    pf::stopSound(se);
    EXPECT_FALSE(pf::isSoundPlaying(se));

    pf::setSoundVolume(100, se);
    pf::playSound(se, pf::PlayMode::Loop);
    // 300 frames are 5 seconds, ten times the length of the sound, so it can only still be playing
    // because it loops.
    for (int i = 0; i < 300; ++i) pf::present();
    EXPECT_TRUE(pf::isSoundPlaying(se));
    pf::stopSound(se);
    EXPECT_FALSE(pf::isSoundPlaying(se));

    const int streamed = pf::loadSound("se.wav", pf::SoundLoad::Stream);
    EXPECT_GT(streamed, se);
    pf::playSound(streamed, pf::PlayMode::Loop);
    pf::releaseAllSounds();
    EXPECT_FALSE(pf::isSoundPlaying(streamed));
    pf::playSound(se, pf::PlayMode::Once);  // released: does nothing
    EXPECT_FALSE(pf::isSoundPlaying(se));
}

TEST_F(PlatformTest, SoundLoadFailuresAndBadHandles) {
    EXPECT_EQ(pf::loadSound("missing.wav"), -1);
    EXPECT_EQ(pf::loadSound(""), -1);
    // The markers of a WAV file are there but no usable chunks follow, so loading has to look
    // further than the header.
    writeFile("bad.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(pf::loadSound("bad.wav"), -1);
    for (int bad : {-1, 0, 9999}) {
        pf::playSound(bad, pf::PlayMode::Once);
        pf::stopSound(bad);
        pf::setSoundVolume(10, bad);
        EXPECT_FALSE(pf::isSoundPlaying(bad));
    }
}

// The signal is raised in the child process of the death test. If it merely set a flag, the child
// would present its frames and exit with 0 or 9, and KilledBySignal accepts neither.
TEST_F(PlatformTest, HeadlessRunsEndOnATerminationSignal) {
    // A run stopped from outside (a time limit, Ctrl+C) ends there and then;
    // it does not go on with every frame reading as a quit request.
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            for (int i = 0; i < 3; ++i) pf::present();
            std::exit(pf::processMessages() == 0 ? 0 : 9);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST_F(PlatformTest, HeadlessRestartGoesBackToHowInitLeftTheRun) {
    // This and the calls that follow move each piece of state away from its starting value, so
    // that a field restart forgets cannot pass by chance.
    for (int i = 0; i < 90; ++i) ASSERT_EQ(pf::present(), 0);
    pf::headless::setClock(1800000000);
    pf::headless::setKeys({pf::physicalKey("Z")});
    pf::headless::setDrawing(false);
    pf::seedRandom(77);
    writeFile("se.wav", wavFile(8000, 4000));
    const int sound = pf::loadSound("se.wav");
    ASSERT_NE(sound, -1);
    pf::playSound(sound, pf::PlayMode::Loop);

    pf::headless::restart();
    EXPECT_EQ(pf::headless::frameCount(), 0);
    EXPECT_EQ(pf::tickMs(), 0);
    // The default options are the right reference because ensureHeadless sets nothing but the
    // backend.
    EXPECT_EQ(pf::wallClockSeconds(), pf::Options{}.headlessStartTime);
    EXPECT_FALSE(pf::readKeys()[static_cast<size_t>(pf::Key::Z)]);
    // This is the first value after seed 1, so restart has seeded the generator again and the 77
    // above has no effect.
    EXPECT_EQ(pf::nextRandom(), 16838);
    EXPECT_FALSE(pf::isSoundPlaying(sound));
    pf::clearScreen();
    pf::drawBox(0, 0, 4, 4, kWhite, true);
    EXPECT_EQ(pf::headless::pixel(1, 1), kWhite) << "drawing is on again";
    pf::deleteSound(sound);
}

}  // namespace

}  // namespace bw
