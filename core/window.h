// Framed windows built of 16 px tiles of one window picture, the talk box and
// message text split into lines at ";".
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

namespace bw {

// The entries of the window skin, as WindowSkin loads them: the window
// picture cut into 64 tiles of 16 px (0..63, eight of them make the frame)
// and again into four quarters of 64 px (64..67), the four cursors of the
// cursor picture (68..71), then the two marks.
constexpr int kSkinEntries = 74;
constexpr int kSkinTiles = 0;
constexpr int kSkinTileCount = 64;
constexpr int kSkinFrameTopLeft = 4;
constexpr int kSkinFrameTop = 5;
constexpr int kSkinFrameTopRight = 7;
constexpr int kSkinFrameLeft = 12;
constexpr int kSkinFrameRight = 15;
constexpr int kSkinFrameBottomLeft = 28;
constexpr int kSkinFrameBottom = 29;
constexpr int kSkinFrameBottomRight = 31;
constexpr int kSkinQuarters = 64;
constexpr int kSkinBackground = 64;
constexpr int kSkinHighlight = 66;
constexpr int kSkinCursors = 68;
constexpr int kSkinCursor = 68;  // pointing right
constexpr int kSkinCursorUp = 69;
constexpr int kSkinCursorDown = 70;
constexpr int kSkinNewMark = 72;
constexpr int kSkinDecideMark = 73;

// The window picture cut into tiles, the cursor pictures and the two marks.
class WindowSkin {
public:
    WindowSkin();
    // The picture of an entry, -1 for none.
    int operator[](int entry) const {
        return entry >= 0 && entry < kSkinEntries ? images_[static_cast<size_t>(entry)].get() : -1;
    }

private:
    std::array<pf::OwnedImage, kSkinEntries> images_;
};

constexpr int kMessageLines = 8;

// A text split into display lines, kept until a new text is wanted.
struct MessageWindow {
    std::array<std::string, kMessageLines> lines;
    std::string source;
    bool prepared = false;
    int lineCount = -1;
};

// Windows of columns x rows tiles of 16 px, top left at (x, y).
void drawWindowFrame(const WindowSkin& skin, int x, int y, int columns, int rows);
// The background (entry 64, or `background`) stretched over the window, then
// the frame.
void drawWindow(const WindowSkin& skin, int x, int y, int columns, int rows, int background = kSkinBackground);
void drawWindowTranslucent(const WindowSkin& skin, int x, int y, int columns, int rows);
void drawTalkBox();
// Splits the text into lines at ";" and after every maxChars characters (a
// double-byte character counts as one; maxChars 0 or less never wraps), once
// per text.
void prepareMessage(const std::string& text, MessageWindow& window, int maxChars);
void drawMessageLines(int x, int y, int grey, const MessageWindow& window);
void clearMessage(MessageWindow& window);
void drawDecideMark(const WindowSkin& skin);

// The filled part of a bar showing an amount out of a maximum: `width`
// pixels for the maximum, so a full amount fills the whole bar; 0 for a
// maximum of 0, never wider than the bar or negative.
int barWidth(int value, int maximum, int width);

// While it lives, drawing keeps inside the window of columns x rows tiles at
// (x, y), within its 16 px frame; the clip area before it comes back after.
class WindowClip {
public:
    WindowClip(int x, int y, int columns, int rows);
    ~WindowClip();
    WindowClip(const WindowClip&) = delete;
    WindowClip& operator=(const WindowClip&) = delete;

private:
    pf::ClipArea previous_;
};

}  // namespace bw
