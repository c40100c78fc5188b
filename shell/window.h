// Framed windows built of 16 px tiles of one window picture, the talk box and
// message text split into lines at ";".
#pragma once

#include <array>
#include <string>

namespace bw {

constexpr int kSkinEntries = 74;
constexpr int kSkinBackground = 64;
constexpr int kSkinHighlight = 66;
constexpr int kSkinCursor = 68;
constexpr int kSkinCursorUp = 69;
constexpr int kSkinNewMark = 72;
constexpr int kSkinDecideMark = 73;

struct WindowSkin {
    std::array<int, kSkinEntries> images{};
    WindowSkin();
    ~WindowSkin();
    WindowSkin(const WindowSkin&) = delete;
    WindowSkin& operator=(const WindowSkin&) = delete;
    int operator[](int entry) const { return images[entry]; }
};

// The shared skin, loaded on first use.
WindowSkin& windowSkin();

constexpr int kMessageLines = 8;

struct MessageWindow {
    WindowSkin* skin = nullptr;
    std::array<std::string, kMessageLines> lines;
    std::string source;
    bool prepared = false;
    int lineCount = -1;

    MessageWindow();
};

void drawWindowFrame(int x, int y, const MessageWindow& window, int columns, int rows);
void drawWindow(int x, int y, const MessageWindow& window, int columns, int rows);
void drawWindowTranslucent(int x, int y, const MessageWindow& window, int columns, int rows);
void drawTalkBox();
// Splits the text into lines at ";" and after every maxChars characters (a
// double-byte character counts as one; maxChars 0 or less never wraps), once
// per text.
void prepareMessage(const std::string& text, MessageWindow& window, int maxChars);
void drawMessageLines(int x, int y, int grey, const MessageWindow& window);
void clearMessage(MessageWindow& window);
void drawDecideMark(const MessageWindow& window);
// Lead byte of a double-byte code page 932 character.
bool isCp932LeadByte(unsigned char byte);

}  // namespace bw
