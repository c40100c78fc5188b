/*
 * Loads the battle effect animations, the status and affinity icons and the attribute icons, and
 * hands out image handles by number. BattleIcons::load() reads the animation table once and cuts
 * each picture into frames; it has to come before the lookups, which answer unknown numbers with
 * -1, 0, false or null. The images stay owned by these classes, so callers only borrow the
 * handles. Tinted frames are made on first request and kept beside the plain ones.
 */
#include "scenes/shared/battle_icons.h"

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

namespace {

const char* const kIconFiles[kBattleIconCount] = {
    nullptr,            "attri_reflect.png", "attri_void.png", "attri_half.png", "attri_weak.png",
    "dead.png",         "poison.png",        "paralysis.png",  "confuse.png",
};

// Tile size and layout of a size code; false for an unknown code.
bool layoutOf(const std::string& code, int& width, int& height, bool& oneRow) {
    oneRow = false;
    if (code == "S") {
        width = 120;
        height = 120;
        // S frames lie side by side in the picture; the other sizes are stacked in one column.
        oneRow = true;
    } else if (code == "L") {
        width = 320;
        height = 120;
    } else if (code == "LL") {
        width = 320;
        height = 240;
    } else if (code == "3L") {
        width = 640;
        height = 480;
    } else {
        return false;
    }
    return true;
}

// Cuts an animation's picture into its frames.
void loadFrames(const EffectAnimation& a, std::array<pf::OwnedImage, kMaxEffectFrames>& frames) {
    int width = 0, height = 0;
    bool oneRow = false;
    // Needs a frameCount of at most kMaxEffectFrames, since handles has just that many slots;
    // load() sets larger counts to 0 before calling.
    if (a.frameCount <= 0 || !layoutOf(a.sizeCode, width, height, oneRow)) return;
    std::array<int, kMaxEffectFrames> handles;
    handles.fill(-1);
    const int across = oneRow ? a.frameCount : 1;
    const int down = oneRow ? 1 : a.frameCount;
    pf::loadImageTiles(csv::dataPath(a.path), a.frameCount, across, down, width, height, handles.data());
    for (size_t f = 0; f < frames.size(); ++f) frames[f].reset(handles[f]);
}

}  // namespace

void BattleIcons::load() {
    if (loaded_) return;
    loaded_ = true;
    csv::DataFile file = csv::DataFile::inDataDir(kEffectTablePath);
    if (!file.isOpen()) fatalFileOpenBox(kEffectTableMissing, file.path());
    std::vector<std::string> fields;
    file.readFields(fields);
    // The first line gives the number of animations; the line after it is a header and is skipped.
    const int declared = csv::toInt(csv::fieldAt(fields, 0));
    std::string header;
    file.readLine(header);
    std::string previousPath;
    while (file.readRecord(fields)) {
        if (static_cast<int>(animations_.size()) >= declared) {
            csv::reportDataProblem(file.where() + ": more animations than the " + std::to_string(declared) +
                                   " of line 1; the rest are ignored");
            break;
        }
        EffectAnimation& a = animations_.emplace_back();
        const std::string& path = csv::fieldAt(fields, 0);
        // A null path takes over the path of the row before, so neighbouring animations can share
        // one picture.
        a.path = csv::isNull(path) ? previousPath : path;
        previousPath = a.path;
        a.sizeCode = csv::fieldAt(fields, 1);
        const std::string& count = csv::fieldAt(fields, 2);
        a.frameCount = csv::isNull(count) ? 0 : csv::toInt(count);
        bool oneRow = false;
        if (!layoutOf(a.sizeCode, a.frameWidth, a.frameHeight, oneRow)) {
            csv::reportDataProblem(file.where() + ": size code '" + a.sizeCode + "' is none of S, L, LL, 3L; no picture");
            // The row stays in the list without frames, since dropping it would shift the numbers
            // of the animations after it.
            a.frameCount = 0;
        }
        if (a.frameCount > kMaxEffectFrames || a.frameCount < 0) {
            csv::reportDataProblem(file.where() + ": " + std::to_string(a.frameCount) +
                                   " frames, an animation has 0 to 10; this one is not drawn");
            a.frameCount = 0;
        }
        loadFrames(a, a.frames);
    }
    // Rows the file lacks have no animation.
    if (declared > static_cast<int>(animations_.size()) && declared <= 1000) animations_.resize(static_cast<size_t>(declared));
    for (int i = 1; i < kBattleIconCount; ++i)
        icons_[static_cast<size_t>(i)].reset(pf::loadImage(csv::dataPath(std::string("paint/11battle/") + kIconFiles[i])));
}

const EffectAnimation* BattleIcons::animation(int number) const {
    if (number < 0 || number >= animationCount()) return nullptr;
    return &animations_[static_cast<size_t>(number)];
}

int BattleIcons::frameCount(int number) const {
    const EffectAnimation* a = animation(number);
    return a ? a->frameCount : 0;
}

bool BattleIcons::isScreenWide(int number) const {
    const EffectAnimation* a = animation(number);
    // True for L and LL, the two sizes 320 px wide; S is 120 and 3L is 640.
    return a && a->frameWidth == 320;
}

// A flat index counts kMaxEffectFrames slots for each animation, used or not. With 10 slots, 23 is
// frame 3 of animation 2, and the answer is -1 if that animation has three frames or fewer.
int BattleIcons::frame(int flatIndex) const {
    if (flatIndex < 0) return -1;
    const EffectAnimation* a = animation(flatIndex / kMaxEffectFrames);
    const int f = flatIndex % kMaxEffectFrames;
    if (!a || f >= a->frameCount) return -1;
    return a->frames[static_cast<size_t>(f)].get();
}

std::array<int, kMaxEffectFrames> BattleIcons::tintedFrames(int number, int hue) {
    std::array<int, kMaxEffectFrames> out;
    out.fill(-1);
    const EffectAnimation* a = animation(number);
    if (!a) return out;
    if (hue == -1) {
        for (size_t f = 0; f < out.size(); ++f) out[f] = a->frames[f].get();
        return out;
    }
    // tintImage() works on the image it is given, so the frames are loaded from the file a second
    // time to leave the plain ones untouched. The cache is keyed by number and hue, and a repeated
    // request neither loads nor tints again.
    auto [it, fresh] = tinted_.try_emplace({number, hue});
    if (fresh) {
        loadFrames(*a, it->second);
        const bool turn = hue == 401 || hue == 402;
        for (auto& frame : it->second) pf::tintImage(frame.get(), turn ? 0 : 1, turn ? 95 : hue);
    }
    for (size_t f = 0; f < out.size(); ++f) out[f] = it->second[f].get();
    return out;
}

int BattleIcons::icon(int number) const {
    if (number <= 0 || number >= kBattleIconCount) return -1;
    return icons_[static_cast<size_t>(number)].get();
}

// Codes below 10 are icon numbers as they stand; from 10 on they are moved down by 5, so 10 shows
// dead.png (5) and 13 shows confuse.png (8).
int BattleIcons::reactionIcon(int reaction) const { return icon(reaction < 10 ? reaction : reaction - 5); }

AttributeIcons::AttributeIcons() {
    std::array<int, kAttributeCount> handles;
    handles.fill(-1);
    // The picture is a single row of kAttributeCount tiles, 50 px square, so a tile's position is
    // its attribute number.
    pf::loadImageTiles(csv::dataPath("paint/05skill/attribute.png"), kAttributeCount, kAttributeCount, 1, 50, 50,
                       handles.data());
    for (size_t i = 0; i < handles.size(); ++i) icons_[i].reset(handles[i]);
}

int AttributeIcons::icon(int attribute) const {
    if (attribute < 0 || attribute >= kAttributeCount) return -1;
    return icons_[static_cast<size_t>(attribute)].get();
}

}  // namespace bw
