// A mock battle screen laid out from a built data directory, the way the
// battle places its pictures: enemies on the line y = 300, the party's panels
// at the bottom, the command window, an effect frame at twice its size, a
// damage number, a reaction icon, the target mark and the acting mark. Also a
// contact sheet that shows one picture enlarged over a dark checkerboard.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "battle_art.h"
#include "sprite_kit.h"

namespace bw::paint {

namespace {

// Draws src centred at (cx, cy) at an integer scale, as the battle does.
void drawCentred(Canvas& dst, const Canvas& src, int cx, int cy, int scale, int opacity = 255) {
    // The size is scaled before it is halved: a 38 x 20 picture at scale 2 covers 76 x 40 and
    // starts 38 left of and 20 above the centre. Dividing x and y by scale below repeats each
    // source pixel as a square block.
    int w = src.width() * scale, h = src.height() * scale;
    int x0 = cx - w / 2, y0 = cy - h / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color p = src.get(x / scale, y / scale);
            p.a = static_cast<uint8_t>(p.a * opacity / 255);
            dst.blend(x0 + x, y0 + y, p);
        }
}

// Nearest-pixel resize into the box from (x0, y0) up to but not including (x1, y1). With 64 source
// columns over 160 pixels, the last offset 159 reads column 159 * 64 / 160 = 63, so the source is
// not overrun. An empty box skips the loops and so the division by zero.
void stretch(Canvas& dst, const Canvas& src, int x0, int y0, int x1, int y1, int opacity = 255) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color p = src.get((x - x0) * src.width() / (x1 - x0), (y - y0) * src.height() / (y1 - y0));
            p.a = static_cast<uint8_t>(p.a * opacity / 255);
            dst.blend(x, y, p);
        }
}

// The window painter: background entry 64 stretched, then the frame tiles.
void window(Canvas& dst, const Canvas& skin, int x, int y, int cols, int rows, int opacity = 255) {
    // Opacity reaches the background alone; the frame tiles below are drawn without it, so a
    // see-through window keeps a solid border.
    stretch(dst, skin.crop(0, 0, 64, 64), x, y, x + 16 * cols, y + 16 * rows, opacity);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Tile numbers count 16-pixel cells, eight to a row of the skin: 28 is column 4, row
            // 3, cut at (64, 48). Inner cells keep -1 and show only the background.
            int tile = -1;
            bool first = r == 0, last = r == rows - 1;
            if (c == 0) tile = first ? 4 : last ? 28 : 12;
            else if (c == cols - 1) tile = first ? 7 : last ? 31 : 15;
            else if (first) tile = 5;
            else if (last) tile = 29;
            if (tile >= 0) dst.draw(skin.crop(tile % 8 * 16, tile / 8 * 16, 16, 16), x + 16 * c, y + 16 * r);
        }
}

// Plain split with no quoting. An empty line gives no fields, and an empty field after a last
// comma is not returned.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ',')) {
        // Lines that end in CR LF may keep the CR after getline, which would spoil a comparison or
        // a path.
        if (!f.empty() && f.back() == '\r') f.pop_back();
        out.push_back(f);
    }
    return out;
}

struct Animation {
    std::string path, code;
    int frames = 0;
};

// The position in the returned list is the effect number that paintBattlePreview looks up, so the
// order of the rows matters.
std::vector<Animation> readEffectTable(const std::string& dataDir) {
    std::ifstream in(dataDir + "/data/skill/EffectGraphic.csv");
    if (!in) throw std::runtime_error("no data/skill/EffectGraphic.csv in " + dataDir);
    std::string line;
    // Two heading lines are read and dropped, so effect 0 is the third line of the file.
    std::getline(in, line);
    std::getline(in, line);
    std::vector<Animation> out;
    std::string previous;
    while (std::getline(in, line)) {
        auto f = splitCsv(line);
        // A short row is skipped without taking a number, so the rows after it move up by one.
        if (f.size() < 3) continue;
        Animation a;
        // NULL means the same sheet as the row before. Since previous is then set to the resolved
        // path, several NULL rows in a run share one sheet.
        a.path = f[0] == "NULL" ? previous : f[0];
        previous = a.path;
        a.code = f[1];
        a.frames = std::stoi(f[2]);
        out.push_back(a);
    }
    return out;
}

// The code gives the frame size and direction: S frames of 120 x 120 run left to right, the others
// run downwards. Frame 3 of an L sheet starts at y = 360.
Canvas effectFrame(const std::string& dataDir, const Animation& a, int frame) {
    Canvas sheet = loadPicture(dataDir + "/" + a.path);
    if (a.code == "S") return sheet.crop(120 * frame, 0, 120, 120);
    if (a.code == "L") return sheet.crop(0, 120 * frame, 320, 120);
    if (a.code == "LL") return sheet.crop(0, 240 * frame, 320, 240);
    return sheet.crop(0, 480 * frame, 640, 480);
}

}  // namespace

void paintBattlePreview(const std::string& dataDir, const std::string& out, int background,
                        const std::vector<std::string>& enemies, int effect, int frame) {
    // Indexed by background number. Entries 0 and 1 have no picture, and the range test before the
    // load keeps them from being used; other numbers leave the screen black.
    static const char* const kBackgrounds[] = {nullptr, nullptr, "laboratory", "tree", "dune", "village2", "temple",
                                               "tree1", "anotherdimention", "anotherdimention2", "WorldMap",
                                               "konigreich", "restroom", "shop", "lastbattle"};
    const std::string paint = dataDir + "/paint/";
    Canvas screen(640, 480, rgb(0, 0, 0));
    if (background >= 2 && background <= 14)
        screen.draw(loadPicture(paint + "08background/" + kBackgrounds[background] + ".jpg"), 0, 0);
    // enemies, placed as the enemy group loader places them
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    const int count = static_cast<int>(enemies.size());
    for (int k = 0; k < count; ++k) {
        Canvas e = loadPicture(paint + "07enemy/" + enemies[static_cast<size_t>(k)] + ".png");
        // The width is shared out in equal columns. Three enemies get 213.33 each, and truncation
        // puts their centres at 106, 319 and 532. With no enemies the loop does not run, so
        // nothing is divided by zero.
        double w = 640.0 / count;
        int x = static_cast<int>(w / 2) + k * static_cast<int>(w);
        int h = e.height();
        // A picture under 300 high stands with its foot on the line: h = 200 gives centre 200 and
        // top 100. A taller one starts at the top of the screen instead, so its head is not cut
        // off.
        int y = h >= 300 ? h / 2 : 300 - h / 2;
        screen.draw(e, x - e.width() / 2, y - h / 2);
        // Centres are kept so that the marks, numbers and effect below land on the same points.
        at.push_back({x, y});
    }
    // the party's panels and the command window
    Canvas skin = loadPicture(paint + "01menu/Window011.png");
    for (int i = 0; i < 4; ++i) {
        // Panels are 155 apart and 144 wide; the first is raised by 25.
        int x0 = 20 + 155 * i, dy = i == 0 ? -25 : 0;
        window(screen, skin, x0 - 10, 310 + dy, 9, 10);
        Canvas face = loadPicture(paint + "04face/f_0" + std::to_string(i) + ".png").crop(0, 0, 96, 96);
        Canvas half(48, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) half.set(x, y, face.get(2 * x, 2 * y));
        screen.draw(half, x0 + 16, 331 + dy);
        screen.fillRect(x0, 390 + dy, 110, 10, rgb(80, 80, 80));
        screen.fillRect(x0, 390 + dy, 100 - 12 * i, 10, rgb(0, 255, 0));
        screen.fillRect(x0, 430 + dy, 110, 10, rgb(80, 80, 80));
        screen.fillRect(x0, 430 + dy, 80 - 10 * i, 10, rgb(255, 128, 64));
    }
    static const char* const kIcons[] = {"skill_01/skill_sword_000", "skill_02/skill_special_008",
                                         "skill_02/skill_special_015", "skill_01/skill_guard_000",
                                         "skill_02/skill_special_017"};
    static const char* const kCommands[] = {"攻撃", "スキル", "アイテム", "防御", "逃げる"};
    // Character counts of the labels, since the strings only know their bytes. Half of a 16-pixel
    // character is 8, so centring at 80 + 8 * count starts each label at x = 80.
    static const int kChars[] = {2, 3, 4, 2, 3};
    window(screen, skin, 10, 10, 10, 15, 128);
    for (int k = 0; k < 5; ++k) {
        int y = 50 + 40 * k;
        // The first command is shown as selected: the skin's cell below the background is
        // stretched to a 144 x 32 bar, before the icon and text go over it.
        if (k == 0) stretch(screen, skin.crop(0, 64, 64, 64), 18, y - 8, 162, y + 24);
        screen.draw(loadPicture(paint + "05skill/" + kIcons[k] + ".png"), 50, y - 5);
        drawFontTextCentred(screen, 80 + 8 * kChars[k], y, kCommands[k], 16, rgb(255, 255, 255), rgb(0, 0, 0, 0));
    }
    screen.draw(loadPicture(paint + "01menu/Cursol.png").crop(0, 0, 16, 16), 30, 50);
    // the party's chosen commands and a status icon
    screen.draw(loadPicture(paint + "05skill/skill_01/skill_sword_000.png"), 20 + 155 + 110, 340);
    // marks on the enemies
    if (!at.empty()) {
        Canvas focus = loadPicture(paint + "11battle/focus.png");
        // The third of the five steps that focusSheet lays side by side; the offset of 60 centres
        // its 120-pixel cell.
        screen.draw(focus.crop(120 * 2, 0, 120, 120), at[0].x - 60, at[0].y - 60);
        Canvas digits = loadPicture(paint + "11battle/number0.png");
        const int value[] = {1, 2, 3, 4};
        // Cells match digitSheet's saved 20 x 30 digits. The first digit is centred on the enemy
        // and the rest run to its right.
        for (int j = 0; j < 4; ++j) drawCentred(screen, digits.crop(20 * value[j], 0, 20, 30), at[0].x + 20 * j, at[0].y, 1);
    }
    if (at.size() > 1) {
        // Badges are saved at their own size and need scale 2, while the word picture below is
        // already doubled when saved and takes scale 1.
        drawCentred(screen, loadPicture(paint + "11battle/attri_weak.png"), at[1].x, at[1].y, 2);
        drawCentred(screen, loadPicture(paint + "11battle/miss.png"), at[1].x, at[1].y + 50, 1);
    }
    if (at.size() > 2) drawCentred(screen, loadPicture(paint + "11battle/terget.png"), at[2].x, at[2].y, 2);
    {
        Canvas heal = loadPicture(paint + "11battle/number1.png");
        for (int j = 0; j < 2; ++j) drawCentred(screen, heal.crop(20 * (j == 0 ? 5 : 0), 0, 20, 30), 82 + 155 * 2 + 20 * j, 390, 1);
        drawCentred(screen, loadPicture(paint + "11battle/poison.png"), 82 + 155 * 3, 390, 2);
    }
    // the effect frame at twice its size on the first enemy (or across the screen)
    if (effect >= 0) {
        std::vector<Animation> table = readEffectTable(dataDir);
        if (effect >= static_cast<int>(table.size())) throw std::runtime_error("no effect " + std::to_string(effect));
        const Animation& a = table[static_cast<size_t>(effect)];
        // A frame past the end shows the last one.
        Canvas f = effectFrame(dataDir, a, std::min(frame, a.frames - 1));
        int x = at.empty() ? 320 : at[0].x, y = at.empty() ? 200 : at[0].y;
        // Half-screen frames, 320 wide, fill the width when doubled, so they ignore the enemy's
        // position. The test for effect 33 comes after and overrides both placements.
        if (f.width() == 320) x = 320, y = 200;
        if (effect == 33) x = 320, y = 180;
        drawCentred(screen, f, x, y, 2);
    }
    screen.savePng(out);
}

void paintContactSheet(const std::string& in, const std::string& out, int scale, int tileW, int tileH) {
    Canvas pic = loadPicture(in);
    const int w = pic.width() * scale, h = pic.height() * scale;
    Canvas sheet(w, h);
    // The checks are 8 output pixels wide whatever the scale. The picture is blended over them, so
    // its transparent parts show the pattern.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet.set(x, y, ((x / 8 + y / 8) % 2) ? rgb(58, 62, 74) : rgb(44, 46, 56));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet.blend(x, y, pic.get(x / scale, y / scale));
    // Lines start at the first inner edge: tileW 20 at scale 4 marks x = 80, 160 and so on. A size
    // of 0 turns that direction off, and also avoids a loop that would not advance.
    if (tileW > 0)
        for (int x = tileW * scale; x < w; x += tileW * scale) sheet.vline(x, 0, h - 1, rgb(255, 0, 255, 160));
    if (tileH > 0)
        for (int y = tileH * scale; y < h; y += tileH * scale) sheet.hline(0, w - 1, y, rgb(255, 0, 255, 160));
    sheet.savePng(out);
}

}  // namespace bw::paint
