// A picture of a map as the field shows it, for looking at the chips and the
// walkers together without running the game:
//   bw-paint preview content/maps/chips.txt <grid> <out.png>
// The grid file holds, after "#" comments:
//   ground:          rows of chip symbols (content/maps/chips.txt)
//   upper:           rows of chip symbols, "." for none
//   walkers:         lines "NN x y frame" (sheet fc_NN, map pixels, frame 0..11);
//                    "leader x y frame" is fc_00
//   camera x y       optional scroll in pixels (default 0 0)
//   event P x y [F]  an event mark P (0..4; 11 and 12 are doors with marks 0 and 3)
//                    on the tile at map pixels (x, y); F is the door's frame
// The view is 640 x 480: chips at double size, walkers at (x, y - 8) sorted by y
// between the two layers, as the field draws them.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "fieldart.h"

namespace bw::paint {

namespace {

std::map<char, int> readLegend(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::map<char, int> legend;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line.substr(1));
        int chip = -1;
        std::string cls;
        if (!(fields >> chip >> cls) || chip < 0 || chip >= 480)
            throw std::runtime_error(path + " line " + std::to_string(lineNo) + ": expected SYMBOL CHIP CLASS NAME");
        if (!legend.emplace(line[0], chip).second)
            throw std::runtime_error(path + " line " + std::to_string(lineNo) + ": symbol used twice");
    }
    return legend;
}

struct Walker {
    int sheet, x, y, frame;
};

struct Event {
    int picture, x, y, doorFrame;
};

}  // namespace

void paintPreview(const std::string& legendPath, const std::string& gridPath, const std::string& outPng) {
    std::map<char, int> legend = readLegend(legendPath);
    std::ifstream in(gridPath);
    if (!in) throw std::runtime_error("cannot read " + gridPath);
    std::vector<std::string> ground, upper;
    std::vector<Walker> walkers;
    std::vector<Event> events;
    int camX = 0, camY = 0;
    std::string line, section;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line == "ground:" || line == "upper:" || line == "walkers:") {
            section = line;
            continue;
        }
        if (line.rfind("camera ", 0) == 0) {
            std::istringstream(line.substr(7)) >> camX >> camY;
            continue;
        }
        if (line.rfind("event ", 0) == 0) {
            Event e{0, 0, 0, 0};
            std::istringstream(line.substr(6)) >> e.picture >> e.x >> e.y >> e.doorFrame;
            events.push_back(e);
            continue;
        }
        if (section == "ground:") ground.push_back(line);
        else if (section == "upper:") upper.push_back(line);
        else if (section == "walkers:") {
            std::istringstream f(line);
            std::string who;
            Walker w{};
            if (!(f >> who >> w.x >> w.y >> w.frame))
                throw std::runtime_error(gridPath + " line " + std::to_string(lineNo) + ": expected NN x y frame");
            w.sheet = who == "leader" ? 0 : std::stoi(who);
            walkers.push_back(w);
        } else throw std::runtime_error(gridPath + " line " + std::to_string(lineNo) + ": outside a section");
    }

    Canvas chips = drawChipSheet();
    std::map<int, Canvas> sheets;
    for (const Walker& w : walkers)
        if (!sheets.count(w.sheet)) sheets.emplace(w.sheet, drawWalkerSheet(w.sheet));

    Canvas view(640, 480, rgb(0, 0, 0));
    auto drawLayer = [&](const std::vector<std::string>& rows) {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) {
                auto it = legend.find(rows[y][x]);
                if (it == legend.end())
                    throw std::runtime_error(gridPath + ": unknown symbol '" + std::string(1, rows[y][x]) + "'");
                int n = it->second;
                Canvas chip = chips.crop((n % 30) * 16, (n / 30) * 16, 16, 16).scaled(2);
                view.draw(chip, static_cast<int>(x) * 32 - camX, static_cast<int>(y) * 32 - camY);
            }
    };
    drawLayer(ground);
    for (const Event& e : events) {
        int mark = e.picture == 11 ? 0 : e.picture == 12 ? 3 : e.picture;
        view.draw(drawEventMark(mark).scaled(2), e.x - camX, e.y - camY);
        if (e.picture == 11 || e.picture == 12)
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 2; ++col) {
                    int n = 390 + 2 * e.doorFrame + col + 30 * r;
                    view.draw(chips.crop((n % 30) * 16, (n / 30) * 16, 16, 16).scaled(2), e.x + 32 * col - camX,
                              e.y + 32 * r - 96 - camY);
                }
    }
    std::stable_sort(walkers.begin(), walkers.end(), [](const Walker& a, const Walker& b) { return a.y < b.y; });
    for (const Walker& w : walkers) {
        const Canvas& sheet = sheets.at(w.sheet);
        Canvas f = sheet.crop((w.frame % 3) * 32, (w.frame / 3) * 48, 32, 48);
        view.draw(f, w.x - 16 - camX, w.y - 8 - 24 - camY);
    }
    drawLayer(upper);
    view.savePng(outPng);
}

}  // namespace bw::paint
