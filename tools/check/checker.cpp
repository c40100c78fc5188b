// The data checker's walk: reading helpers, the roots of the data, the
// stories, the world map, the story steps and the files nothing reads.
#include "tools/check/checker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "scenes/shared/battle_backgrounds.h"
#include "scenes/shared/battle_icons.h"
#include "core/csv.h"
#include "core/text_encoding.h"
#include "scenes/battle/enemy.h"
#include "scenes/field/world_map.h"
#include "rules/save_store.h"
#include "platform/platform.h"
#include "core/sound_list.h"
#include "core/window.h"
#include "scenes/story/story_scene.h"
#include "tools/check/checker_internal.h"
#include "scenes/town/inn.h"
#include "scenes/town/shop_deal.h"
#include "scenes/shared/standing_picture.h"

namespace bw::check {

namespace fs = std::filesystem;

namespace {

// Thrown instead of ending the process when a reader of the game would
// stop it.
struct GameStopped {
    int code = 0;
};

// The caller does not expect to get control back, so the hook has to leave by an exception.
// runReader catches it.
[[noreturn]] void throwInsteadOfExit(int code) { throw GameStopped{code}; }

// While the checker runs, the game's reports come to it and a stop of the
// game is an exception it catches.
class ReaderHooks {
public:
    // setProblemSink hands back the sink that was in place; it is kept so that the destructor can
    // put it back.
    explicit ReaderHooks(csv::ProblemSink sink) : before_(csv::setProblemSink(std::move(sink))) {
        pf::setExitHook(throwInsteadOfExit);
    }
    // Runs also when an exception leaves the check, so the sink, which captures the checker, does
    // not outlive it. The exit hook is cleared, not set back to an earlier one.
    ~ReaderHooks() {
        pf::setExitHook(nullptr);
        csv::setProblemSink(std::move(before_));
    }
    // A copy would restore the sink and clear the hook a second time, and too early.
    ReaderHooks(const ReaderHooks&) = delete;
    ReaderHooks& operator=(const ReaderHooks&) = delete;

private:
    csv::ProblemSink before_;
};

// "Brasswillow/" + a path: the game keeps built paths within 255 bytes.
constexpr int kBuiltPathBytes = 255;

// The caption band of a story: three lines from x 20 on a 640-pixel screen,
// in the 16-pixel font (a double-byte character is 16 pixels wide, any
// other 8).
constexpr int kCaptionLines = 3;
// The screen's 640 px less the left margin of 20. A line of 38 double-byte characters is 608 px
// and fits; 39 make 624 and do not.
constexpr int kCaptionPixels = 620;

// The effect animation the battle shows for the attribute shift.
constexpr int kAttributeShiftAnimation = 30;
// The defeat burst shows eight frames.
constexpr int kDefeatBurstFrames = 8;

// Measures one line that is already split. Two double-byte characters and three others give 2 * 16
// + 3 * 8 = 56.
int captionPixels(const std::string& text) {
    int pixels = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (pf::isCp932LeadByte(static_cast<unsigned char>(text[i]))) {
            pixels += 16;
            ++i;
        } else {
            pixels += 8;
        }
    }
    return pixels;
}

std::string number(int n) { return std::to_string(n); }

// Width and height are minimums, and the last text goes into the message when a picture is
// smaller. A width of 0 means that the picture only has to be readable, whatever its size.
constexpr FixedPicture kFixedPictures[] = {
    {"paint/00Save/title.jpg", 0, 0, ""},
    {"paint/01menu/Window011.png", 128, 128, "8 x 8 window tiles of 16 px"},
    {"paint/01menu/Cursol.png", 64, 16, "4 cursors of 16 px"},
    {"paint/01menu/new.png", 0, 0, ""},
    {"paint/01menu/decision.png", 0, 0, ""},
    {"paint/01menu/markpoint.png", 0, 0, ""},
    {"paint/02Field/fc_00.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_02.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_03.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_04.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_05.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_06.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_11.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_12.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_13.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_14.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/02Field/fc_15.png", 96, 192, "3 x 4 walking frames of 32 x 48 px"},
    {"paint/03StandPic/f_std00.png", 0, 0, ""},
    {"paint/03StandPic/f_std01.png", 0, 0, ""},
    {"paint/03StandPic/f_std02.png", 0, 0, ""},
    {"paint/03StandPic/f_std03.png", 0, 0, ""},
    {"paint/03StandPic/f_std04.png", 0, 0, ""},
    {"paint/04face/f_00.png", 384, 192, "4 x 2 faces of 96 px"},
    {"paint/04face/f_01.png", 384, 192, "4 x 2 faces of 96 px"},
    {"paint/04face/f_02.png", 384, 192, "4 x 2 faces of 96 px"},
    {"paint/04face/f_03.png", 384, 192, "4 x 2 faces of 96 px"},
    {"paint/04face/f_04.png", 384, 192, "4 x 2 faces of 96 px"},
    {"paint/05skill/attribute.png", 400, 50, "8 attribute icons of 50 px"},
    {"paint/05skill/skill_01/skill_sword_000.png", 0, 0, ""},
    {"paint/05skill/skill_01/skill_guard_000.png", 0, 0, ""},
    {"paint/05skill/skill_02/skill_special_008.png", 0, 0, ""},
    {"paint/05skill/skill_02/skill_special_015.png", 0, 0, ""},
    {"paint/05skill/skill_02/skill_special_017.png", 0, 0, ""},
    {"paint/06mapobject/event.png", 16, 16, "an event mark of 16 px"},
    {"paint/06mapobject/event1.png", 16, 16, "an event mark of 16 px"},
    {"paint/06mapobject/itemevent.png", 16, 16, "an event mark of 16 px"},
    {"paint/06mapobject/shopevent.png", 16, 16, "an event mark of 16 px"},
    {"paint/06mapobject/worldmapevent.png", 16, 16, "an event mark of 16 px"},
    {"paint/08background/laboratory.jpg", 0, 0, ""},
    {"paint/08background/tree.jpg", 0, 0, ""},
    {"paint/08background/dune.jpg", 0, 0, ""},
    {"paint/08background/village2.jpg", 0, 0, ""},
    {"paint/08background/temple.jpg", 0, 0, ""},
    {"paint/08background/tree1.jpg", 0, 0, ""},
    {"paint/08background/anotherdimention.jpg", 0, 0, ""},
    {"paint/08background/anotherdimention2.jpg", 0, 0, ""},
    {"paint/08background/WorldMap.jpg", 0, 0, ""},
    {"paint/08background/konigreich.jpg", 0, 0, ""},
    {"paint/08background/restroom.jpg", 0, 0, ""},
    {"paint/08background/shop.jpg", 0, 0, ""},
    {"paint/08background/lastbattle.jpg", 0, 0, ""},
    {"paint/09WorldMap/WorldMap.jpg", 0, 0, ""},
    {"paint/10title/GAMEOVER.png", 0, 0, ""},
    {"paint/11battle/abnormalstatus.png", 96, 24, "4 status icons of 24 px"},
    {"paint/11battle/focus.png", 600, 120, "5 focus frames of 120 px"},
    {"paint/11battle/terget.png", 0, 0, ""},
    {"paint/11battle/miss.png", 0, 0, ""},
    {"paint/11battle/number0.png", 200, 30, "10 digits of 20 x 30 px"},
    {"paint/11battle/number1.png", 200, 30, "10 digits of 20 x 30 px"},
    {"paint/11battle/attri_reflect.png", 0, 0, ""},
    {"paint/11battle/attri_void.png", 0, 0, ""},
    {"paint/11battle/attri_half.png", 0, 0, ""},
    {"paint/11battle/attri_weak.png", 0, 0, ""},
    {"paint/11battle/dead.png", 0, 0, ""},
    {"paint/11battle/poison.png", 0, 0, ""},
    {"paint/11battle/paralysis.png", 0, 0, ""},
    {"paint/11battle/confuse.png", 0, 0, ""},
};

// Whether a path names a file in the data directory (the path is code page
// 932, the file system's names UTF-8).
bool isDataFile(const std::string& path) {
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return fs::is_regular_file(pf::cp932ToUtf8(csv::kDataDir + path), error);
}

}  // namespace

// The array is static, so the span stays valid for the whole run of the program.
std::span<const FixedPicture> fixedPictures() { return kFixedPictures; }

// The checker writes into findings through a reference and is gone at the end of its statement.
// Sorting comes last because the walk finds problems in the order of references, which jumps
// between files.
std::vector<Finding> checkDataDirectory() {
    Findings findings;
    Checker(findings).run();
    return findings.sorted();
}

// The same walk as checkDataDirectory; the drawing is added at the end of run when a picture
// target is passed.
std::vector<Finding> checkAndDrawMaps(const std::string& outDir, MapPictures& pictures) {
    Findings findings;
    Checker(findings).run(outDir, &pictures);
    return findings.sorted();
}

Checker::Checker(Findings& out) : out_(out) {}

// Starts from the files the game opens by fixed paths and follows what they name. The order
// matters: each stage leaves behind what later ones need, such as the sound counts, the number of
// effect animations, the map queue and the set of visited files.
void Checker::run(const std::string& outDir, MapPictures* pictures) {
    // Stays in force until run returns. reading_ is looked up when a message arrives, so a report
    // is tied to the file runReader is working on at that moment.
    ReaderHooks hooks([this](const std::string& message) { out_.gameReport(message, reading_); });
    // At start-up.
    checkSoundList(kBgmListPath, bgmCount_);
    // Both sound counts have to be known before any script, map or story is checked, because
    // checkMusic and checkSoundEffect compare against them.
    checkSoundList(kSeListPath, seCount_);
    checkFixedPictures();
    checkWorldMap();
    // A new game. The catalogs name effect animations: the table goes first.
    checkEffectTable();
    checkSkillCatalog();
    checkItemCatalog();
    checkMonadList();
    checkInitialMonads();
    checkPartyStart();
    checkInitialItems();
    // The empty location marks this story as a root: no line refers to it, so checkStory treats
    // the file as required and reports at the file itself.
    checkStory({}, kOpeningStoryPath, kStoryKindOpening);
    // The inn and the shop.
    if (required(kInnTerms.standingFile, "missing: the game stops at start"))
        checkStanding({kInnTerms.standingFile, 0}, kInnTerms.standingFile);
    if (required(kShopStandingPath, "missing: the game stops at start"))
        checkStanding({kShopStandingPath, 0}, kShopStandingPath);
    checkShopStock();
    checkShopTalk();
    // The field: the first map, the world map's destinations and every map,
    // script, battle and story they lead to.
    if (required(kFirstMapPath, "missing: the game stops at start"))
        queueMap({kPartyStartPath, 0}, kFirstMapPath);
    // Needs the first map and the world map's destinations in the queue; further maps are added
    // while it runs.
    walkMaps();
    // Arrivals and story steps are collected during the whole walk, so neither can be judged
    // before the queue is empty.
    checkArrivals();
    checkStorySteps();
    // Has to follow all checks that mark files as visited, or files that are in use would be
    // listed as unread.
    reportUnread();
    listUtf8Files();
    // Without a picture target, outDir is not used.
    if (pictures) drawMaps(outDir, *pictures);
}

// ---- reading and referring -------------------------------------------------------

std::vector<Line> Checker::readLines(const std::string& file, int lineBytes) {
    // Binary mode leaves the bytes as they are on any platform, so the carriage return is removed
    // by hand below. A file that cannot be opened gives no lines and no error here; callers make
    // that test beforehand.
    std::ifstream in(pf::cp932ToUtf8(csv::kDataDir + file), std::ios::binary);
    std::vector<std::string> raws;
    std::string raw;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        raws.push_back(std::move(raw));
    }
    // A file saved in UTF-8 is read as the game reads it: each line as code
    // page 932, its limits counted in those bytes.
    const bool utf8 = csv::decideEncoding(raws) == csv::Encoding::Utf8;
    std::vector<Line> lines;
    int lineNumber = 0;
    for (std::string& text : raws) {
        ++lineNumber;
        if (utf8) {
            std::string problem;
            text = csv::utf8LineToCp932(lineNumber == 1 ? csv::withoutBom(text) : std::string_view(text), problem);
            if (!problem.empty()) error({file, lineNumber}, problem);
        }
        // One byte of lineBytes is not available for text: a limit of 256 allows 255 bytes. The
        // length is measured after conversion, because a UTF-8 character often takes more bytes
        // than its code page 932 form.
        if (static_cast<int>(text.size()) > lineBytes - 1) {
            error({file, lineNumber}, "the line is " + std::to_string(text.size()) + " bytes; the game reads " +
                                      number(lineBytes - 1) + " of it");
        }
        Line line;
        line.number = lineNumber;
        // The text is cut before it is split, so the other checks see fields as the game would,
        // including a last field that lost its end.
        line.text = csv::capText(text, lineBytes - 1);
        line.fields = csv::splitFields(line.text);
        lines.push_back(std::move(line));
    }
    return lines;
}

// from is a 0-based index: 1 skips the count line, 2 also the line below it. The copies keep their
// original line numbers, so errors still point to the right place after blank lines are dropped.
std::vector<Line> Checker::records(const std::vector<Line>& lines, size_t from) {
    std::vector<Line> out;
    for (size_t i = from; i < lines.size(); ++i)
        if (!lines[i].fields.empty()) out.push_back(lines[i]);
    return out;
}

// Does two jobs: it answers true just the first time, which keeps a shared file from being checked
// twice, and it marks the file as read for reportUnread.
bool Checker::firstVisit(const std::string& file) { return visited_.insert(file).second; }

// The tests run from the text of the path to opening the file, and the first failure is the one
// reported. True means that the file could be opened just now. It does not mark the file as
// visited; that is left to the caller.
bool Checker::refersTo(const Where& at, const std::string& path, const std::string& what) {
    if (path.empty()) {
        error(at, what + " is not named");
        return false;
    }
    // Comes before any access to the disk, so a path that leads out of the data directory is not
    // even looked up.
    if (!csv::isSafeDataPath(path)) {
        error(at, what + " \"" + path + "\" is not a path inside the data directory");
        return false;
    }
    // The directory's name counts too. With a prefix of 12 bytes, a path of 243 bytes makes 255
    // and passes; one of 244 does not.
    const int built = static_cast<int>(std::string(csv::kDataDir).size() + path.size());
    if (built > kBuiltPathBytes) {
        error(at, what + " \"" + path + "\" is too long: with \"" + csv::kDataDir + "\" it is " + number(built) +
                      " bytes, the game keeps " + number(kBuiltPathBytes));
        return false;
    }
    if (!isDataFile(path)) {
        // isDataFile is false for a directory as well as for a missing name; this second look
        // chooses the right message.
        std::error_code missing;
        const bool there = fs::exists(pf::cp932ToUtf8(csv::kDataDir + path), missing);
        error(at, what + " " + path + (there ? " is not a file" : " does not exist"));
        return false;
    }
    // The name exists, but it may still be impossible to open, for example for lack of permission.
    std::ifstream in(pf::cp932ToUtf8(csv::kDataDir + path), std::ios::binary);
    if (!in) {
        error(at, what + " " + path + " cannot be read");
        return false;
    }
    return true;
}

bool Checker::required(const std::string& file, const std::string& whenMissing) {
    if (isDataFile(file)) return true;
    error({file, 0}, whenMissing);
    return false;
}

// Runs one of the game's readers with its reports assigned to the given file. A stop of the game
// is turned into an error and the check goes on; whatever the reader had filled in by then stays
// as it is. Other exceptions are not caught.
void Checker::runReader(const std::string& file, const std::function<void()>& reader) {
    // Saved and restored so that a reader started inside another one does not take over the outer
    // one's later reports.
    const std::string before = reading_;
    reading_ = file;
    try {
        reader();
    } catch (const GameStopped&) {
        error({file, 0}, "the game stops while reading this file: a file it needs is missing");
    }
    reading_ = before;
}

// Returns the size of a picture, or nothing if it cannot be used; the error has been reported by
// then, so callers need not add their own.
std::optional<std::pair<int, int>> Checker::picture(const Where& at, const std::string& path, const std::string& what) {
    if (!refersTo(at, path, what)) return std::nullopt;
    visited_.insert(path);
    auto known = pictures_.find(path);
    if (known == pictures_.end()) {
        // A failed load is remembered too, as an empty size. The file is then not loaded again,
        // but each reference to it still gets its error below.
        std::optional<std::pair<int, int>> size;
        // The owner releases the image at the end of this block; just the size is kept.
        pf::OwnedImage image(pf::loadImage(csv::dataPath(path)));
        int w = 0, h = 0;
        if (image.get() != -1 && pf::getImageSize(image.get(), &w, &h)) size = std::make_pair(w, h);
        known = pictures_.emplace(path, size).first;
    }
    if (!known->second) error(at, what + " " + path + " cannot be read as a picture");
    return known->second;
}

// Checks that a picture is large enough for the frames or tiles cut from it. Larger is accepted: 8
// icons of 50 px need 400 x 50, and 420 x 60 passes.
void Checker::pictureHolds(const Where& at, const std::string& path, const std::string& what, int width, int height,
                           const std::string& layout) {
    const auto size = picture(at, path, what);
    // An empty size means that picture has reported the problem already.
    if (!size || (size->first >= width && size->second >= height)) return;
    error(at, what + " " + path + " is " + number(size->first) + " x " + number(size->second) + " px; " + layout +
                  " need " + number(width) + " x " + number(height));
}

// maxBytes includes one byte that text cannot use, so a limit of 32 allows 31. The length is in
// bytes, which makes a double-byte character count twice.
void Checker::checkBytes(const Where& at, const std::string& text, int maxBytes, const std::string& what) {
    if (static_cast<int>(text.size()) <= maxBytes - 1) return;
    error(at, what + " is " + number(static_cast<int>(text.size())) + " bytes; the game keeps " +
                  number(maxBytes - 1));
}

void Checker::checkFits(const Where& at, const std::string& text, const TextBox& box, const std::string& what) {
    if (text.empty() || csv::isNull(text)) return;
    MessageWindow window;
    // The game's own line breaking is used, so the count agrees with what the player sees,
    // including breaks that wrapping adds.
    prepareMessage(text, window, box.chars);
    if (window.lineCount <= box.lines) return;
    error(at, what + " takes " + number(window.lineCount) + " lines of " + number(box.chars) + " characters; " +
                  box.name + " shows " + number(box.lines));
}

// With 40 sounds, 0..39 are valid. A negative count means that the list's size is not known; then
// any number is accepted, so one bad list does not produce an error at each line that plays a
// sound.
bool Checker::checkSoundEffect(const Where& at, int n, const std::string& what) {
    if (seCount_ < 0 || (n >= 0 && n < seCount_)) return true;
    error(at, what + " " + number(n) + " is not in " + kSeListPath + " (0.." + number(seCount_ - 1) + ")");
    return false;
}

// Works like checkSoundEffect. 0 is valid here, so a caller that must refuse it, as checkScript
// does, has to test for it first.
bool Checker::checkMusic(const Where& at, int n, const std::string& what) {
    if (bgmCount_ < 0 || (n >= 0 && n < bgmCount_)) return true;
    error(at, what + " " + number(n) + " is not in " + kBgmListPath + " (0.." + number(bgmCount_ - 1) + ")");
    return false;
}

// -1 is accepted as no background. checkStory does not use this function for its pictures, because
// there -1 is refused.
bool Checker::checkBackground(const Where& at, int n, const std::string& what) {
    if (n >= -1 && n < kBackgroundCount) return true;
    error(at, what + " " + number(n) + " is not a background (1 black, 2.." + number(kBackgroundCount - 1) +
                  ", -1 none)");
    return false;
}

// ---- roots -----------------------------------------------------------------------

void Checker::checkSoundList(const std::string& file, int& count) {
    if (!required(file, "missing: the game stops at start (\"file open error!!\")")) return;
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    const int declared = lines.empty() ? 0 : csv::toInt(csv::firstField(lines[0].text));
    if (declared < 0) error({file, 1}, "a negative number of sounds");
    const int present = static_cast<int>(lines.size()) - 1;
    if (present < declared) {
        error({file, 1}, number(declared) + " sounds declared, " + number(std::max(0, present)) + " lines follow");
    }
    // Raw lines are counted, so a sound's number stays tied to its line. A blank line takes up a
    // number and is reported, while NULL is the proper way to leave a number unused.
    for (int k = 1; k <= declared && k < static_cast<int>(lines.size()); ++k) {
        const Line& line = lines[static_cast<size_t>(k)];
        const std::string name = csv::firstField(line.text);
        if (name.empty()) {
            error(line.at(file), "no sound named; an empty entry is written NULL");
        } else if (!csv::isNull(name)) {
            // The name is marked as visited even when the file is missing; the error has been
            // reported by then.
            refersTo(line.at(file), name, "sound");
            visited_.insert(name);
        }
    }
    // With 20 declared, the surplus begins at index 21. A negative count is raised to 0 before it
    // becomes an unsigned index. One report is enough for all surplus lines.
    for (size_t k = static_cast<size_t>(std::max(0, declared)) + 1; k < lines.size(); ++k) {
        if (lines[k].fields.empty()) continue;
        error(lines[k].at(file), "line after the " + number(declared) + " sounds of line 1: never read");
        break;
    }
    // If the game stops inside the constructor, the exception skips the assignment and count keeps
    // the value it had.
    runReader(file, [&] { count = SoundList(file, pf::SoundLoad::Memory).count(); });
}

// Compares two views of the same table: icons, as the game reads it, gives frame counts and sizes,
// and the raw rows give the picture names and line numbers for the messages. Row k belongs to
// animation k, both counted from 0.
void Checker::checkEffectTable() {
    const std::string file = kEffectTablePath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    BattleIcons icons;
    runReader(file, [&] { icons.load(); });
    // Kept for the checks that run later; this is why the table comes before the catalogs.
    effectCount_ = icons.animationCount();
    const std::vector<Line> lines = readLines(file);
    const int declared = lines.empty() ? 0 : csv::toInt(csv::fieldAt(lines[0].fields, 0));
    const std::vector<Line> rows = records(lines, 2);
    if (static_cast<int>(rows.size()) < declared) {
        error({file, 1}, number(declared) + " animations declared, " + number(static_cast<int>(rows.size())) +
                             " rows follow");
    }
    std::string previous;
    for (size_t k = 0; k < rows.size() && static_cast<int>(k) < declared; ++k) {
        const Line& row = rows[k];
        const std::string& named = csv::fieldAt(row.fields, 0);
        // NULL means the same picture as the row above, and this carries on over several NULL
        // rows. In the first row there is nothing to repeat, so the path stays empty and the row
        // is passed over.
        const std::string path = csv::isNull(named) ? previous : named;
        previous = path;
        const EffectAnimation* a = icons.animation(static_cast<int>(k));
        if (path.empty() || !a) continue;
        // Without frames there is no size to demand, so the picture only has to be readable.
        if (a->frameCount <= 0) {
            picture(row.at(file), path, "effect picture");
            continue;
        }
        // Code "S" lays the frames side by side, any other code stacks them. Five frames of 120 x
        // 120 need 600 x 120 with "S" and 120 x 600 without.
        const bool oneRow = a->sizeCode == "S";
        const int across = oneRow ? a->frameCount : 1;
        const int down = oneRow ? 1 : a->frameCount;
        pictureHolds(row.at(file), path, "effect picture", across * a->frameWidth, down * a->frameHeight,
                     number(a->frameCount) + " frames of " + number(a->frameWidth) + " x " +
                         number(a->frameHeight) + " px");
    }
    // Animations count from 0, so number 30 exists only when there are at least 31.
    if (effectCount_ <= kAttributeShiftAnimation) {
        error({file, 1}, "animation " + number(kAttributeShiftAnimation) +
                             " (the attribute shift) is missing: the table needs at least " +
                             number(kAttributeShiftAnimation + 1) + " animations");
    }
    if (icons.frameCount(kDefeatBurstAnimation) < kDefeatBurstFrames) {
        error({file, 1}, "animation " + number(kDefeatBurstAnimation) + " (the defeat burst) needs " +
                             number(kDefeatBurstFrames) + " frames, it has " +
                             number(icons.frameCount(kDefeatBurstAnimation)));
    }
}

void Checker::checkFixedPictures() {
    for (const FixedPicture& p : fixedPictures()) {
        // Marked before the file is looked for, so a missing picture counts as visited as well.
        visited_.insert(p.path);
        // Tested here, ahead of picture, to give a message that says what the player would see.
        if (!isDataFile(p.path)) {
            error({p.path, 0}, "missing: a picture the game shows; nothing is drawn in its place");
            continue;
        }
        if (p.width > 0) {
            pictureHolds({p.path, 0}, p.path, "the picture", p.width, p.height, p.layout);
        } else {
            picture({p.path, 0}, p.path, "the picture");
        }
    }
}

void Checker::checkShopTalk() {
    const std::string file = kShopTalkPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    // The result is not needed; the reader runs so that its reports reach the findings.
    runReader(file, [] { readShopTalk(); });
    const std::vector<Line> lines = readLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Blank lines after the last one the shop reads are ignored, and the first with content
        // ends the loop.
        if (static_cast<int>(i) >= kShopTalkLines) {
            if (line.fields.empty()) continue;
            error(line.at(file), "the shop reads " + number(kShopTalkLines) + " lines; this one is never shown");
            break;
        }
        checkFits(line.at(file), csv::fieldAt(line.fields, 0), kTalkBox, "the shopkeeper's line");
    }
}

// NULL is a valid way to say that nobody is shown. The reference is tested before firstVisit, so a
// wrong name is reported at each place that uses it.
void Checker::checkStanding(const Where& at, const std::string& file) {
    if (csv::isNull(file)) return;
    if (!refersTo(at, file, "standing file") || !firstVisit(file)) return;
    StandingPicture standing;
    runReader(file, [&] { standing.load(file); });
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 6) return;
    const std::string& named = csv::fieldAt(lines[5].fields, 3);
    if (!named.empty() && !csv::isNull(named)) picture(lines[5].at(file), named, "standing picture");
}

// Serves both the opening, which is a root with an empty location, and the stories that scripts
// start. The content, including the kind, is checked on the first visit alone, against the kind
// expected by whoever came first; run makes that the opening.
void Checker::checkStory(const Where& at, const std::string& file, int expectedKind) {
    if (at.file.empty()) {
        if (!required(file, "missing: the game stops at start (\"file open error!!\")")) return;
    } else if (!refersTo(at, file, "story script")) {
        return;
    }
    if (!firstVisit(file)) return;
    const std::vector<Line> lines = readLines(file);
    if (lines.size() < 3) {
        error({file, 0}, "a story starts with three lines: the number of lines and the story number, the kind, "
                         "the music");
        return;
    }
    const int declared = csv::toInt(csv::fieldAt(lines[0].fields, 0));
    const int storyNumber = csv::toInt(csv::fieldAt(lines[0].fields, 1));
    if (storyNumber != 0 && storyNumber != 1)
        error(lines[0].at(file), "story number " + number(storyNumber) + " is neither 0 nor 1");
    const int kind = csv::toInt(lines[1].text);
    if (kind != kStoryKindOpening && kind != kStoryKindEnding) {
        error(lines[1].at(file), "story kind " + number(kind) + " is neither 1 (the opening) nor 0 (the ending)");
    } else if (kind != expectedKind) {
        error(lines[1].at(file), expectedKind == kStoryKindOpening
                                     ? "the title starts this story before a new game: its kind is 1 (the opening)"
                                     : "an event starts this story: its kind is 0 (the ending), or the game "
                                       "starts anew after it");
    }
    checkMusic(lines[2].at(file), csv::toInt(lines[2].text), "music");
    const int present = static_cast<int>(lines.size()) - 3;
    // Blank lines count here, since raw lines are compared. Too few and too many are both errors,
    // but just the second loses captions.
    if (present != declared) {
        error(lines[0].at(file), number(declared) + " lines declared, " + number(present) + " follow" +
                                     (present > declared ? ": the rest are never shown" : ""));
    }
    // Captions start at index 3: with 5 declared, indices 3..7 are checked and the surplus is left
    // alone.
    for (size_t i = 3; i < lines.size() && static_cast<int>(i) - 3 < declared; ++i) {
        const Line& line = lines[i];
        const Where here = line.at(file);
        const std::string caption = csv::fieldAt(line.fields, 0);
        MessageWindow split;
        // A width of 0 is passed in place of a box width; how wide each line is gets measured in
        // pixels below.
        prepareMessage(caption, split, 0);
        if (split.lineCount > kCaptionLines)
            error(here, "the caption has " + number(split.lineCount) + " lines; a story shows " +
                            number(kCaptionLines));
        // Lines beyond the third are not shown, so their width does not matter.
        for (int k = 0; k < std::min(split.lineCount, kCaptionLines); ++k) {
            const int pixels = captionPixels(split.lines[static_cast<size_t>(k)]);
            if (pixels > kCaptionPixels)
                error(here, "caption line " + number(k + 1) + " is " + number(pixels) + " px wide; the screen shows " +
                                number(kCaptionPixels));
        }
        const std::string& pictureField = csv::fieldAt(line.fields, 1);
        if (!pictureField.empty() && !csv::isNull(pictureField)) {
            const int n = csv::toInt(pictureField);
            // The range starts at 0 here; leaving the picture out is written as NULL or an empty
            // field, not as -1.
            if (n < 0 || n >= kBackgroundCount)
                error(here, "picture " + pictureField + " is not a background (0.." + number(kBackgroundCount - 1) + ")");
        }
        const std::string& fade = csv::fieldAt(line.fields, 2);
        if (!fade.empty() && !csv::isNull(fade) && fade != "1") error(here, "fade " + fade + " is neither NULL nor 1");
        // The fields are split at commas, so a comma in a caption moves its second half into the
        // picture field and the rest one place on.
        if (line.fields.size() > 3) error(here, "more than three fields: a caption cannot hold a comma");
    }
}

void Checker::checkWorldMap() {
    const std::string file = kWorldMapPath;
    if (!required(file, "missing: the game stops at start")) return;
    firstVisit(file);
    const std::vector<Line> lines = readLines(file);
    // A negative count becomes 0, which keeps the index into entries below valid.
    const int declared = lines.empty() ? 0 : std::max(0, csv::toTruncated(csv::fieldAt(lines[0].fields, 0)));
    const std::vector<Line> entries = records(lines, 1);
    // entries counts from 0, so entries[declared] is the first one too many: with 5 declared it is
    // the sixth.
    if (static_cast<int>(entries.size()) > declared) {
        // The game stops at start on such a file: its reader is not run.
        error(entries[static_cast<size_t>(declared)].at(file),
              "more destinations than the " + number(declared) + " of line 1: the game stops at start");
    } else {
        runReader(file, [] { readWorldMap(); });
    }
    int previousStep = 0;
    for (size_t i = 0; i < entries.size() && static_cast<int>(i) < declared; ++i) {
        const Line& e = entries[i];
        const Where here = e.at(file);
        checkBytes(here, csv::fieldAt(e.fields, 0), csv::kTextBytes, "the place name");
        const int step = csv::toTruncated(csv::fieldAt(e.fields, 2));
        // Compared with the highest step so far, not with the line before. For steps 3, 8, 5, 6
        // both the 5 and the 6 are reported against 8. The first entry has nothing to be compared
        // with.
        if (i > 0 && step < previousStep)
            error(here, "story step " + number(step) + " after a destination of step " + number(previousStep) +
                            ": the destinations are listed in order, so this one stays hidden as long as that one");
        previousStep = std::max(previousStep, step);
        const int x = csv::toTruncated(csv::fieldAt(e.fields, 3));
        const int y = csv::toTruncated(csv::fieldAt(e.fields, 4));
        if (x < 0 || x >= pf::kScreenWidth || y < 0 || y >= pf::kScreenHeight)
            error(here, "the mark (" + number(x) + ", " + number(y) + ") is off the screen");
        const std::string& map = csv::fieldAt(e.fields, 1);
        // Whether the story can get this far is known only after all scripts and events are read;
        // checkStorySteps decides it.
        destinations_.push_back({here, step});
        queueMap(here, map);
        // The world map's exit puts the party at (0, 0): it arrives at the
        // map's start position.
        arrivals_.push_back({here, map, 0, 0, "the arrival from the world map"});
    }
}

// The story advances one step each time a story script ends, so step s + 1
// is reached only if a story event fires at step s. Every step from 0 to the
// highest one a story event uses needs its event; a gap is reported at the
// first story event beyond it. World-map destinations that need a step
// beyond the story events' reach are warnings (places still being written).
void Checker::checkStorySteps() {
    // A set, because several events may fire at the same step and one is enough to carry the story
    // on.
    std::set<int> steps;
    for (const StoryEvent& e : storyEvents_) steps.insert(e.step);
    // Without story events this is -1: the loop below does not run and the story is taken to stand
    // at step 0.
    const int last = steps.empty() ? -1 : *steps.rbegin();
    for (int s = 0; s <= last; ++s) {
        if (steps.count(s)) continue;
        // Reported at the first story event beyond the gap.
        const StoryEvent* next = nullptr;
        // Finds the event with the lowest step above the gap. There is one, because s is missing
        // from the set and so lies below last, which is in it.
        for (const StoryEvent& e : storyEvents_)
            if (e.step > s && (!next || e.step < next->step)) next = &e;
        error(next->at, "story step " + number(next->step) + " is never reached: no story event fires at step " +
                            number(s) + ", so the story stops there");
        // Jumps over the gap so that it is reported once. For steps 0, 1, 4, 5 the gap is found at
        // 2 and reported at the event of step 4, and the loop goes on with 5.
        s = next->step;
    }
    // After the last story script the story stands one step further.
    const int reached = last + 1;
    // If the highest event step is 5, the story reaches 6: a destination that needs 6 is fine, one
    // that needs 7 is warned about.
    for (const Destination& d : destinations_) {
        if (d.requiredStep > reached)
            warning(d.at, "never listed: it needs story step " + number(d.requiredStep) +
                              " and the story events reach step " + number(reached));
    }
}

void Checker::reportUnread() {
    std::error_code error;
    const fs::path root = csv::kDataDir;
    // The error code keeps the walk from throwing. If the directory cannot be opened or the next
    // entry cannot be reached, the loop ends with what has been listed so far.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Only tables are listed; pictures and sounds that nothing uses are not reported. The
        // comparison is exact, so a file ending in .CSV is passed over.
        if (!it->is_regular_file(error) || it->path().extension() != ".csv") continue;
        // Brought into the form of the keys in visited_: relative to the data directory, with
        // forward slashes, in code page 932. Any difference in spelling would make a file that was
        // read look unread.
        const std::string file = pf::utf8ToCp932(it->path().lexically_relative(root).generic_string());
        if (visited_.count(file)) continue;
        warning({file, 0}, "never read: nothing the game reads leads to this file");
    }
}

// Goes through the directory instead of visited_, so tables that nothing refers to are noted as
// well. These are notes for the reader of the report, not errors.
void Checker::listUtf8Files() {
    std::error_code error;
    const fs::path root = csv::kDataDir;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".csv") continue;
        std::ifstream in(it->path(), std::ios::binary);
        // The whole file is loaded, because the encoding is decided from all its bytes and not
        // from a sample at the start.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (csv::decideEncoding(bytes) != csv::Encoding::Utf8) continue;
        const std::string file = pf::utf8ToCp932(it->path().lexically_relative(root).generic_string());
        out_.note(file, 0, "saved in UTF-8: read as code page 932");
    }
}

}  // namespace bw::check
