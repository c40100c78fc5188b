/*
 * Loads the window pictures and draws frames, the talk box, message text and bar widths from them
 * or from plain shapes. Message text goes through a small cycle: prepareMessage splits it once and
 * marks the window prepared, drawMessageLines can then draw it on every frame, and clearMessage
 * must come before another text is taken. WindowClip narrows the drawing area for as long as it
 * lives.
 */
#include "core/window.h"

#include <algorithm>

#include "core/csv.h"
#include "platform/platform.h"

namespace bw {

WindowSkin::WindowSkin() {
    const std::string window = csv::dataPath("paint/01menu/Window011.png");
    const std::string cursor = csv::dataPath("paint/01menu/Cursol.png");
    std::array<int, kSkinEntries> handles;
    // Entries that no load fills stay -1, the same value operator[] gives for an index out of
    // range.
    handles.fill(-1);
    pf::loadImageTiles(window, kSkinTileCount, 8, 8, 16, 16, &handles[kSkinTiles]);
    pf::loadImageTiles(window, 4, 2, 2, 64, 64, &handles[kSkinQuarters]);
    pf::loadImageTiles(cursor, 4, 4, 1, 16, 16, &handles[kSkinCursors]);
    handles[kSkinNewMark] = pf::loadImage(csv::dataPath("paint/01menu/new.png"));
    handles[kSkinDecideMark] = pf::loadImage(csv::dataPath("paint/01menu/decision.png"));
    // The raw array exists because the tile loader writes plain ints in a row; from here images_
    // owns the handles.
    for (size_t i = 0; i < handles.size(); ++i) images_[i].reset(handles[i]);
}

void drawWindowFrame(const WindowSkin& skin, int x, int y, int columns, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // First column, then last column, then the middle: a window one
            // tile wide shows the first-column tiles.
            int tile = -1;
            if (c == 0) {
                tile = r == 0 ? kSkinFrameTopLeft : (r == rows - 1 ? kSkinFrameBottomLeft : kSkinFrameLeft);
            } else if (c == columns - 1) {
                tile = r == 0 ? kSkinFrameTopRight : (r == rows - 1 ? kSkinFrameBottomRight : kSkinFrameRight);
            } else if (r == 0) {
                tile = kSkinFrameTop;
            } else if (r == rows - 1) {
                tile = kSkinFrameBottom;
            }
            // Inner cells keep tile -1 and are left to the background. The 8 added to each
            // coordinate gives the centre of a 16 px cell: column 2 at x = 100 is centred on 140.
            if (tile >= 0) pf::drawImageRotated(x + 8 + 16 * c, y + 8 + 16 * r, 1.0, 0.0, skin[tile], true);
        }
    }
}

void drawWindow(const WindowSkin& skin, int x, int y, int columns, int rows, int background) {
    pf::drawImageStretched(x, y, x + 16 * columns, y + 16 * rows, skin[background], true);
    drawWindowFrame(skin, x, y, columns, rows);
}

void drawWindowTranslucent(const WindowSkin& skin, int x, int y, int columns, int rows) {
    pf::setBlendMode(pf::Blend::Alpha, 128);
    pf::drawImageStretched(x, y, x + 16 * columns, y + 16 * rows, skin[kSkinBackground], true);
    // Blending ends before the frame is drawn, so only the background is translucent.
    pf::setBlendMode(pf::Blend::None);
    drawWindowFrame(skin, x, y, columns, rows);
}

void drawTalkBox() {
    const unsigned black = pf::makeColor(0, 0, 0);
    const unsigned white = pf::makeColor(255, 255, 255);
    pf::drawBox(0, 300, 640, 480, black, true);
    // This box and the next form a cross that lacks a 16 px square at each corner; the four
    // circles of radius 16 fill those as rounded corners.
    pf::drawBox(64, 336, 576, 448, white, true);
    pf::drawBox(80, 320, 560, 464, white, true);
    pf::drawCircle(80, 336, 16, white, true);
    pf::drawCircle(80, 447, 16, white, true);
    pf::drawCircle(558, 336, 16, white, true);
    pf::drawCircle(558, 447, 16, white, true);
}

void prepareMessage(const std::string& text, MessageWindow& window, int maxChars) {
    // Until clearMessage runs, a different text or maxChars passed here is ignored.
    if (window.prepared) return;
    window.source = csv::capText(text, 255);
    for (auto& line : window.lines) line.clear();
    int count = 0;
    const std::string& s = window.source;
    if (!s.empty()) {
        std::string current;
        int chars = 0;
        size_t i = 0;
        auto closeLine = [&] {
            // Lines beyond the window's eight are dropped.
            if (count < kMessageLines) window.lines[count] = current;
            ++count;
            current.clear();
            chars = 0;
        };
        // A leading ";" breaks no line; every other one ends the line it
        // follows, so ";;" leaves an empty line between.
        if (s[0] == ';') i = 1;
        while (i < s.size()) {
            if (s[i] == ';') {
                closeLine();
                ++i;
                continue;
            }
            const auto b = static_cast<unsigned char>(s[i]);
            size_t len = 1;
            // Taking both bytes together keeps a wrap from splitting a double-byte character and
            // counts it as one.
            if (pf::isCp932LeadByte(b)) {
                // A lead byte without its trail byte ends the text.
                if (i + 1 >= s.size()) break;
                len = 2;
            }
            current.append(s, i, len);
            i += len;
            ++chars;
            // closeLine resets chars, so this is met once per full line. With maxChars 3, "abcd;e"
            // gives "abc", "d", "e", and "abc;d" gives "abc", "d" with no empty line between.
            if (maxChars > 0 && chars % maxChars == 0) {
                closeLine();
                // A ";" right after a wrap point is that line's break.
                if (i < s.size() && s[i] == ';') ++i;
            }
        }
        // Text that ends in ";" or exactly at a wrap has nothing left here, so no empty last line
        // is added.
        if (!current.empty()) closeLine();
    }
    // count also includes the dropped lines, so it is capped to keep drawMessageLines inside the
    // array.
    window.lineCount = count < kMessageLines ? count : kMessageLines;
    window.prepared = true;
}

void drawMessageLines(int x, int y, int grey, const MessageWindow& window) {
    const unsigned colour = pf::makeColor(grey, grey, grey);
    for (int i = 0; i < window.lineCount; ++i) pf::drawString(x, y + 30 * i, colour, window.lines[i]);
}

void clearMessage(MessageWindow& window) {
    // lineCount and source keep their old values; drawing before the next prepareMessage just
    // draws empty strings.
    for (auto& line : window.lines) line.clear();
    window.prepared = false;
}

void drawDecideMark(const WindowSkin& skin) { pf::drawImageRotated(544, 450, 1.0, 0.0, skin[kSkinDecideMark], true); }

int barWidth(int value, int maximum, int width) {
    if (maximum <= 0 || width <= 0) return 0;
    // Dividing as double keeps the fraction: 50 of 200 in a 130 px bar is 0.25 * 130 = 32.5, cut
    // to 32. The clamp handles negative values and those above the maximum.
    const double ratio = std::clamp(static_cast<double>(value) / maximum, 0.0, 1.0);
    return static_cast<int>(ratio * width);
}

WindowClip::WindowClip(int x, int y, int columns, int rows) : previous_(pf::clipArea()) {
    const int inner = 16;
    // Intersecting with the earlier area means a nested clip can only shrink it. Ten columns at x
    // = 100 allow 116 to 244 at most.
    pf::setClipArea(std::max(previous_.x1, x + inner), std::max(previous_.y1, y + inner),
                    std::min(previous_.x2, x + 16 * columns - inner), std::min(previous_.y2, y + 16 * rows - inner));
}

// Nested clips must end in reverse order of creation, as scoped objects do, or an outer area would
// be replaced by an inner one.
WindowClip::~WindowClip() { pf::setClipArea(previous_.x1, previous_.y1, previous_.x2, previous_.y2); }

}  // namespace bw
