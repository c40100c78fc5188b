// The demo's data directory as game_data lays it out: every text is valid
// code page 932, every file a data file names exists, and the numbers the
// game relies on (fixed skill rows, counts, ranges) hold.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content_manifest.h"
#include "core/csv.h"
#include "platform/platform.h"
#include "tools/check/checker.h"

namespace bw {

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

// Walks the data directory and checks its tables, pictures and sounds against each other, against
// the content manifest and against limits written into the tests. The helpers at the top turn
// files into lines, fields and picture sizes straight from the bytes. Tests that compare ids with
// the item and skill tables load a fresh Catalogs. The DemoFieldPictures tests instead cut
// pictures through the platform, draw them on the headless canvas and count pixels, so they need
// the platform initialised first and delete their tiles when done.
const fs::path kData = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow";

// Binary mode keeps byte offsets and sizes as they are on disk. A file that cannot be opened gives
// an empty string and no error.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing file gives no lines rather than a failure, so callers check the size or use at(),
// which throws. The \r is taken off here because binary mode leaves it in. A final newline adds no
// extra line: "a\r\nb\r\n" gives two, but an empty line after that would count as a third.
std::vector<std::string> linesOf(const std::string& relative) {
    std::vector<std::string> out;
    std::ifstream in(kData / relative, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

Fields fieldsOf(const std::string& line) { return csv::splitFields(line); }

// Decodes the whole buffer as CP932; false at the first invalid sequence.
bool isValidCp932(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // A system whose iconv does not know CP932 also ends here, and then every text is reported as
    // invalid.
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // iconv wants a pointer to writable characters, so it works on a copy.
    std::string in = bytes;
    char* src = in.data();
    size_t srcLeft = in.size();
    // Three bytes for each input byte is the worst case: a half-width katakana is one byte in
    // CP932 and three in UTF-8. A shorter buffer would make iconv return -1 for lack of room,
    // which would look like an invalid text.
    std::string out(in.size() * 3 + 4, '\0');
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // iconv also returns -1 for a two-byte character cut off at the end of the buffer, so a
    // truncated text fails as well.
    return rc != static_cast<size_t>(-1) && srcLeft == 0;
}

// Width and height from a PNG header or a JPEG start-of-frame marker.
std::pair<int, int> pictureSize(const fs::path& p) {
    std::string b = slurp(p);
    // The step through unsigned char keeps bytes from 0x80 up from turning negative and spoiling
    // the shifts.
    auto u8 = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
    // A PNG holds its width in bytes 16 to 19 and its height in bytes 20 to 23, high byte first. A
    // width of 96 is 0, 0, 0, 96.
    if (b.size() > 24 && b.compare(1, 3, "PNG") == 0)
        return {static_cast<int>(u8(16) << 24 | u8(17) << 16 | u8(18) << 8 | u8(19)),
                static_cast<int>(u8(20) << 24 | u8(21) << 16 | u8(22) << 8 | u8(23))};
    // Anything else is walked as JPEG segments, starting after the two bytes of the start marker.
    // The bound keeps the furthest read, i + 8, inside the buffer. Running out of segments gives 0
    // x 0, which callers treat as a wrong size.
    for (size_t i = 2; i + 9 < b.size();) {
        if (u8(i) != 0xFF) return {0, 0};
        unsigned marker = u8(i + 1);
        unsigned len = u8(i + 2) << 8 | u8(i + 3);
        // In a frame header the precision byte follows the length, then come the height at i + 5
        // and the width at i + 7. The height is stored first, so the two are swapped for the
        // returned pair.
        if (marker >= 0xC0 && marker <= 0xC3)
            return {static_cast<int>(u8(i + 7) << 8 | u8(i + 8)), static_cast<int>(u8(i + 5) << 8 | u8(i + 6))};
        // The length counts its own two bytes but not the 0xFF and the marker, hence the extra 2.
        // A length of 16 moves i on by 18.
        i += 2 + len;
    }
    return {0, 0};
}

// The count is the first field of the first line. at() throws on a missing or empty file, so that
// fails the test instead of passing as a count of zero.
int countOf(const std::string& relative) { return csv::toInt(fieldsOf(linesOf(relative).at(0)).at(0)); }

TEST(DemoContent, EveryTextIsCp932WithinLineLimitsAndWithoutPercent) {
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".csv") continue;
        ++texts;
        std::string bytes = slurp(entry.path());
        EXPECT_TRUE(isValidCp932(bytes)) << entry.path();
        // A search over raw bytes is exact here: the second byte of a CP932 character is 0x40 or
        // higher, so 0x25 is always a real percent sign.
        EXPECT_EQ(bytes.find('%'), std::string::npos) << entry.path();
        // The two catalogs may have lines of up to 510 bytes, other tables up to 254. These are
        // bytes without the line ending, so a two-byte character counts twice.
        const bool catalog = entry.path().filename() == "item_all.csv" || entry.path().filename() == "skill_all.csv";
        std::string rel = fs::relative(entry.path(), kData).string();
        for (const std::string& line : linesOf(rel))
            EXPECT_LT(line.size(), catalog ? 511u : 255u) << rel << ": " << line.substr(0, 40);
    }
    // Without a minimum, a directory with no tables in it would pass, since the loop would have
    // nothing to check.
    EXPECT_GE(texts, 30);
}

TEST(DemoContent, SoundListsNameExistingFiles) {
    for (const char* list : {"data/BGM.csv", "data/SE.csv"}) {
        std::vector<std::string> lines = linesOf(list);
        int n = countOf(list);
        ASSERT_EQ(static_cast<int>(lines.size()), n + 1) << list;
        for (int k = 1; k <= n; ++k) {
            std::string path = csv::firstField(lines[static_cast<size_t>(k)]);
            // A null entry is allowed: it keeps its place, so the numbers after it do not shift.
            if (csv::isNull(path)) continue;
            EXPECT_TRUE(fs::is_regular_file(kData / path)) << list << " entry " << k << ": " << path;
            EXPECT_GT(fs::file_size(kData / path), 44u) << path;  // more than a WAV header
        }
    }
    // the entries the scenes and the outline play by number
    std::vector<std::string> bgm = linesOf("data/BGM.csv");
    for (int fixed : {5, 6, 7, 21, 24}) EXPECT_FALSE(csv::isNull(bgm.at(static_cast<size_t>(fixed)))) << "BGM " << fixed;
    EXPECT_FALSE(csv::isNull(linesOf("data/SE.csv").at(4)));
}

struct Catalogs {
    std::vector<Fields> items, skills;
    int seCount = 0;
    Catalogs() {
        std::vector<std::string> il = linesOf("data/Item/item_all.csv");
        for (size_t i = 1; i < il.size(); ++i) items.push_back(fieldsOf(il[i]));
        std::vector<std::string> sl = linesOf("data/skill/skill_all.csv");
        for (size_t i = 1; i < sl.size(); ++i) skills.push_back(fieldsOf(sl[i]));
        seCount = countOf("data/SE.csv");
    }
};

TEST(DemoContent, ItemCatalogRowsAreComplete) {
    Catalogs c;
    // The stated count must match the rows really present, since both are used as limits in these
    // tests.
    EXPECT_EQ(countOf("data/Item/item_all.csv"), static_cast<int>(c.items.size()));
    for (size_t r = 0; r < c.items.size(); ++r) {
        const Fields& f = c.items[r];
        ASSERT_EQ(f.size(), 12u) << "item row " << r;
        int se = csv::toInt(f[7]);
        // Sound entries are numbered from 1, so seCount itself is valid, and 0 is let through
        // although it names no entry.
        EXPECT_TRUE(se >= 0 && se <= c.seCount) << "item row " << r;
        EXPECT_GT(csv::toInt(f[10]), 0) << "item row " << r << " has no price";
    }
    for (const char* list : {"data/Item/itemdata_ini.csv", "data/Item/shop_item.csv"})
        for (const std::string& line : linesOf(list)) {
            Fields f = fieldsOf(line);
            ASSERT_EQ(f.size(), 2u) << list;
            // Ids start at 0, so the catalog size is already out of range: with 40 items the
            // highest id is 39.
            EXPECT_LT(csv::toInt(f[0]), static_cast<int>(c.items.size())) << list;
            EXPECT_GT(csv::toInt(f[1]), 0) << list;
        }
    EXPECT_LE(linesOf("data/Item/shop_item.csv").size(), 7u);  // the buy list does not scroll
}

TEST(DemoContent, SkillCatalogHoldsTheFixedStepsAndEveryKind) {
    Catalogs c;
    const auto& s = c.skills;
    // This has to stop the test, because rows 70, 71 and 84 are read by index at the end.
    ASSERT_GT(s.size(), 84u);
    EXPECT_EQ(countOf("data/skill/skill_all.csv"), static_cast<int>(s.size()));
    std::set<int> kinds;
    for (size_t r = 0; r < s.size(); ++r) {
        ASSERT_EQ(s[r].size(), 12u) << "skill row " << r;
        int kind = csv::toInt(s[r][4]);
        kinds.insert(kind);
        int attribute = csv::toInt(s[r][5]);
        EXPECT_TRUE(attribute >= 0 && attribute <= 7) << "skill row " << r;
        int se = csv::toInt(s[r][8]);
        EXPECT_TRUE(se >= 0 && se <= c.seCount) << "skill row " << r;
        int effect = csv::toIntOrNull(s[r][1]);
        // Effects are numbered from 0, unlike sounds, so the count itself is not valid: with 34
        // effects the last is 33. The lower limit lets -1 through for a skill without an effect.
        EXPECT_TRUE(effect >= -1 && effect < countOf("data/skill/EffectGraphic.csv")) << "skill row " << r;
        // The kinds 11 to 13, 16, 20 to 24 and 30 to 32 count as passive. They must carry 6 in
        // field 3, and some of them also have a limited range in field 6.
        const bool passive = kind == 11 || kind == 12 || kind == 13 || kind == 16 || (kind >= 20 && kind <= 24) ||
                             (kind >= 30 && kind <= 32);
        if (passive) {
            EXPECT_EQ(csv::toInt(s[r][3]), 6) << "passive skill row " << r << " must not be usable in battle";
            int p = csv::toInt(s[r][6]);
            // Kind 24 takes 0 to 3, or 99 as a special value. The branch after it reaches just 11,
            // 12, 13 and 16, because the other kinds up to 16 are not passive; 20 to 23 and 30 to
            // 32 have no range check here.
            if (kind == 24) {
                EXPECT_TRUE((p >= 0 && p <= 3) || p == 99) << "skill row " << r;
            } else if (kind <= 16) {
                EXPECT_TRUE(p >= 0 && p <= 7) << "skill row " << r;
            }
        }
    }
    // The list includes all the kinds treated as passive above, so each of those branches has met
    // at least one row. Kinds 3, 4 and 17 to 19 are not asked for.
    for (int k : {0, 1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 25, 26, 27, 11, 12, 13, 16, 20, 21, 22, 23, 24, 30, 31, 32})
        EXPECT_TRUE(kinds.count(k)) << "no skill of kind " << k;
    // These rows are found by position, so a skill inserted anywhere before row 84 shifts them and
    // fails here. Row 84 also has to hold its own number in field 11.
    EXPECT_EQ(csv::toInt(s[70][4]), 6);   // regeneration
    EXPECT_EQ(csv::toInt(s[71][4]), 6);   // poison
    EXPECT_EQ(csv::toInt(s[71][11]), 100);
    EXPECT_EQ(csv::toInt(s[84][4]), 26);  // attribute shift
    EXPECT_EQ(csv::toInt(s[84][11]), 84);
}

TEST(DemoContent, MonadFilesTeachRealSkills) {
    Catalogs c;
    std::vector<std::string> all = linesOf("data/monad/monad_all.csv");
    std::set<int> ids;
    size_t row = 0;
    for (size_t i = 1; i < all.size() && csv::firstField(all[i]) != "end"; ++i, ++row) {
        Fields f = fieldsOf(all[i]);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(csv::toInt(f[0]), static_cast<int>(row) + 1) << "monad_all row " << row;
        // An id without a file is allowed, but its row still counts, so the ids after it stay in
        // step.
        if (csv::isNull(f[1])) continue;
        ASSERT_TRUE(fs::is_regular_file(kData / f[1])) << f[1];
        std::vector<std::string> m = linesOf(f[1]);
        // Three lines come before the taught skills, so four means at least one skill. It also
        // keeps the unsigned m.size() - 3 below from wrapping round.
        ASSERT_GE(m.size(), 4u) << f[1];
        Fields head = fieldsOf(m[1]);
        ASSERT_EQ(head.size(), 3u) << f[1];
        // The id appears in both the list and the file, and the two must agree. The file that the
        // list's row 0 names must say 1.
        EXPECT_EQ(csv::toInt(head[2]), static_cast<int>(row) + 1) << f[1] << " is listed under another id";
        ids.insert(csv::toInt(head[2]));
        // At most eight skills can be taught, so a file has 4 to 11 lines.
        EXPECT_LE(m.size() - 3, 8u) << f[1];
        int lastLevel = 0;
        for (size_t t = 3; t < m.size(); ++t) {
            Fields teach = fieldsOf(m[t]);
            ASSERT_EQ(teach.size(), 2u) << f[1];
            EXPECT_LT(csv::toInt(teach[0]), static_cast<int>(c.skills.size())) << f[1];
            // Equal levels are fine: 1, 3, 3, 5 passes, while 1, 3, 2 fails at the 2. The
            // comparison starts again from 0 for each file.
            EXPECT_GE(csv::toInt(teach[1]), lastLevel) << f[1] << ": levels go up";
            lastLevel = csv::toInt(teach[1]);
        }
    }
    EXPECT_LE(row, 50u);
    // ids collects rows that name a file, so id 26 must have one and not just a null row.
    EXPECT_TRUE(ids.count(26));
    std::vector<std::string> ini = linesOf("data/monad/monad_ini.csv");
    int n = countOf("data/monad/monad_ini.csv");
    // A count line and then n paths. The exact size keeps the indexes up to n valid.
    ASSERT_EQ(static_cast<int>(ini.size()), n + 1);
    for (int k = 1; k <= n; ++k)
        EXPECT_TRUE(fs::is_regular_file(kData / csv::firstField(ini[static_cast<size_t>(k)]))) << ini[static_cast<size_t>(k)];
}

// The character line's columns the game reads, checked for every member.
void checkCharacterLine(const std::string& line, const Catalogs& c, std::set<int>& numbers) {
    // An ASSERT that fails in this function leaves only the function, so the calling test goes on
    // with its next character.
    Fields f = fieldsOf(line);
    ASSERT_EQ(f.size(), 21u) << line.substr(0, 30);
    EXPECT_EQ(csv::toInt(f[0]), 0);
    // The limit is in bytes: 31 two-byte characters fit, 32 do not.
    EXPECT_LT(f[1].size(), 64u);
    int number = csv::toInt(f[3]);
    // The set belongs to the caller and gathers the numbers of every line checked, so the test can
    // see at the end which of them turned up.
    numbers.insert(number);
    EXPECT_TRUE(number >= 0 && number <= 4);
    EXPECT_GT(csv::toInt(f[5]), 0);  // nobody starts fallen
    // Field 17 is the path of a list with one skill id on each line, relative to the data
    // directory.
    std::vector<std::string> skills = linesOf(f[17]);
    ASSERT_FALSE(skills.empty()) << f[17];
    EXPECT_EQ(csv::toInt(skills[0]), 0) << f[17] << ": the first node is the plain attack";
    // The first line is set apart, so up to eight more may follow, nine lines in all.
    EXPECT_LE(skills.size() - 1, 8u) << f[17];
    for (const std::string& s : skills) EXPECT_LT(csv::toInt(s), static_cast<int>(c.skills.size())) << f[17];
    // The file name has two digits: a field of 7 gives monad07.csv and 12 gives monad12.csv. The
    // field's own text is put into the name.
    std::string monad = "data/monad/monad" + std::string(csv::toInt(f[18]) < 10 ? "0" : "") + f[18] + ".csv";
    EXPECT_TRUE(fs::is_regular_file(kData / monad)) << monad;
    // the growth table of this member: rising targets
    std::vector<std::string> g = linesOf("data/growtable/growtable0" + std::to_string(number) + ".csv");
    ASSERT_EQ(g.size(), 12u);
    for (size_t r = 3; r < g.size(); ++r) {
        Fields now = fieldsOf(g[r]), before = fieldsOf(g[r - 1]);
        ASSERT_EQ(now.size(), 5u);
        // Each of the five columns is checked on its own, and a value equal to the one above
        // passes.
        for (size_t k = 0; k < 5; ++k) EXPECT_GE(csv::toInt(now[k]), csv::toInt(before[k])) << "growtable " << number;
    }
}

TEST(DemoContent, PartyFilesAreComplete) {
    Catalogs c;
    std::set<int> numbers;
    std::vector<std::string> start = linesOf("data/chara_data.csv");
    int n = countOf("data/chara_data.csv");
    ASSERT_EQ(static_cast<int>(start.size()), 5 + n);
    for (int k = 0; k < n; ++k) checkCharacterLine(start[static_cast<size_t>(5 + k)], c, numbers);
    // A joiner's file is one header line and one character line, checked by the same rules as the
    // starting members.
    for (int joiner = 2; joiner <= 4; ++joiner) {
        std::vector<std::string> file = linesOf("data/chara/chara0" + std::to_string(joiner) + ".csv");
        ASSERT_EQ(file.size(), 2u) << joiner;
        checkCharacterLine(file[1], c, numbers);
    }
    // The starting members and the three joiners together must supply the numbers 0 to 4 in full.
    // The same set is passed to each call above, which is why it can be compared only now.
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(DemoContent, StoryScriptsMatchTheirHeaders) {
    const int bgmCount = countOf("data/BGM.csv");
    for (const char* story : {"story/movie01.csv", "story/movie02.csv"}) {
        std::vector<std::string> lines = linesOf(story);
        ASSERT_GE(lines.size(), 4u) << story;
        Fields head = fieldsOf(lines[0]);
        ASSERT_EQ(head.size(), 2u);
        // The first three lines are not script, so a file of 13 lines must state 10.
        EXPECT_EQ(csv::toInt(head[0]), static_cast<int>(lines.size()) - 3) << story;
        int bgm = csv::toInt(lines[2]);
        // Music is numbered from 1, and the entry must also not be null. A number outside the list
        // makes the at() below throw.
        EXPECT_TRUE(bgm >= 1 && bgm <= bgmCount) << story;
        EXPECT_FALSE(csv::isNull(linesOf("data/BGM.csv").at(static_cast<size_t>(bgm)))) << story;
        for (size_t i = 3; i < lines.size(); ++i) {
            Fields f = fieldsOf(lines[i]);
            ASSERT_EQ(f.size(), 3u) << story << " line " << i + 1;
            // Two semicolons split the text into at most three parts. Counting bytes is exact,
            // since 0x3B cannot be the second byte of a CP932 character.
            EXPECT_LE(std::count(f[0].begin(), f[0].end(), ';'), 2) << story << " line " << i + 1;
            if (!csv::isNull(f[1])) {
                int picture = csv::toInt(f[1]);
                EXPECT_TRUE(picture >= 0 && picture <= 14) << story << " line " << i + 1;
            }
            EXPECT_TRUE(csv::isNull(f[2]) || f[2] == "1") << story << " line " << i + 1;
        }
    }
    EXPECT_EQ(linesOf("story/movie01.csv")[1], "1");  // the opening
    EXPECT_EQ(linesOf("story/movie02.csv")[1], "0");  // the ending
}

// The generated folders of the data directory as the manifest lists them:
// every file there with its size, and nothing else.
TEST(DemoContent, GeneratedFilesAreTheManifestsWithItsSizes) {
    const Manifest manifest = readContentManifest();
    // A line the reader rejects is missing from entries, so without this check its file would
    // escape the size comparison.
    EXPECT_EQ(manifest.errors, std::vector<std::string>{});
    ASSERT_FALSE(manifest.entries.empty());
    for (const ManifestEntry& e : manifest.entries) {
        SCOPED_TRACE("manifest.txt line " + std::to_string(e.line) + ": " + e.path);
        ASSERT_TRUE(fs::is_regular_file(kData / e.path));
        if (e.sound) {
            const std::string wav = slurp(kData / e.path);
            EXPECT_GT(wav.size(), 44u) << "more than a WAV header";
            // A WAV file starts with "RIFF", a four-byte size and then "WAVE", so the second tag
            // is at offset 8.
            EXPECT_TRUE(wav.compare(0, 4, "RIFF") == 0 && wav.compare(8, 4, "WAVE") == 0);
        } else if (e.file) {
            // The generator of a copy is "copy" and the source path. The source is read as the
            // manifest gives it, so it must still be there when the test runs, and the two files
            // are compared byte for byte.
            ASSERT_EQ(e.generator.size(), 2u);
            EXPECT_EQ(e.generator[0], "copy");
            EXPECT_EQ(slurp(kData / e.path), slurp(e.generator[1])) << "a copy of " << e.generator[1];
        } else {
            // A picture that cannot be parsed comes back as 0 x 0. That cannot match, because the
            // reader refuses sizes with a zero in them.
            EXPECT_EQ(pictureSize(kData / e.path), std::make_pair(e.width, e.height));
        }
    }
    // The other direction: a file left in these folders after its manifest entry was removed is
    // reported here.
    for (const char* folder : {"paint", "sound", "font"})
        for (const auto& entry : fs::recursive_directory_iterator(kData / folder)) {
            if (entry.is_directory()) continue;
            // The generic form uses forward slashes on every platform, as the manifest does, so
            // find can compare plain text.
            const std::string rel = fs::relative(entry.path(), kData).generic_string();
            EXPECT_NE(manifest.find(rel), nullptr) << rel << " is made by the build but not in the manifest";
        }
}

// The pictures the program names itself and the sounds the sound lists name
// are all made by a generator, each picture big enough for how it is cut.
TEST(DemoContent, ManifestMakesEveryFileTheGameNames) {
    const Manifest manifest = readContentManifest();
    for (const check::FixedPicture& p : check::fixedPictures()) {
        const ManifestEntry* e = manifest.find(p.path);
        ASSERT_NE(e, nullptr) << p.path << " is named by the game but made by no generator";
        EXPECT_FALSE(e->sound) << p.path;
        // These are minimum sizes, so a larger picture passes. The exact size is compared with the
        // file in the test above.
        EXPECT_TRUE(e->width >= p.width && e->height >= p.height)
            << p.path << " is " << e->width << " x " << e->height << "; " << p.layout << " need " << p.width << " x "
            << p.height;
    }
    for (const char* list : {"data/BGM.csv", "data/SE.csv"}) {
        const std::vector<std::string> lines = linesOf(list);
        // All the lines after the count are looked at, without using the count itself.
        for (size_t k = 1; k < lines.size(); ++k) {
            const std::string path = csv::firstField(lines[k]);
            if (csv::isNull(path)) continue;
            const ManifestEntry* e = manifest.find(path);
            ASSERT_NE(e, nullptr) << list << " entry " << k << ": " << path << " is made by no generator";
            EXPECT_TRUE(e->sound) << path;
        }
    }
}

// The manifest's entries under a folder, e.g. "paint/02Field/".
std::vector<ManifestEntry> manifestUnder(const std::string& folder) {
    std::vector<ManifestEntry> out;
    // The manifest is a temporary that lives until the loop ends, so the matching entries are
    // copied out. The test is a plain text prefix: it may end inside a file name, as
    // "paint/02Field/fc_" does, and a folder needs its final slash to keep out names that merely
    // begin the same way.
    for (const ManifestEntry& e : readContentManifest().entries)
        if (e.path.starts_with(folder)) out.push_back(e);
    return out;
}

TEST(DemoContent, FieldPicturesHaveTheirSizes) {
    // the mark is drawn at half size over the map: square and small
    auto mark = pictureSize(kData / "paint/01menu/markpoint.png");
    // A missing picture is 0 x 0 and would pass as square; the lower limit on the next line
    // catches it.
    EXPECT_EQ(mark.first, mark.second);
    EXPECT_GE(mark.first, 16);
    EXPECT_LE(mark.first, 64);
    // the walking sheets, 3 x 4 frames of 32 x 48
    const std::vector<ManifestEntry> sheets = manifestUnder("paint/02Field/fc_");
    // The loop below checks only what the manifest lists, so a minimum is needed to notice sheets
    // dropped from it.
    EXPECT_GE(sheets.size(), 11u);
    for (const ManifestEntry& sheet : sheets) {
        ASSERT_TRUE(fs::is_regular_file(kData / sheet.path)) << sheet.path;
        EXPECT_EQ(pictureSize(kData / sheet.path), std::make_pair(96, 192)) << sheet.path;
    }
}

// Pictures as the field sees them: cut into tiles by the platform and drawn
// on the headless canvas over a colour no picture uses.
class DemoFieldPictures : public ::testing::Test {
protected:
    // This must be the same colour as the box drawn in pixels(). A picture pixel of exactly this
    // magenta would be counted as transparent.
    static constexpr unsigned kBackdrop = 0xFF00FF;

    // Runs once before the first test of the suite, and skips init if the platform is already
    // headless.
    static void SetUpTestSuite() {
        if (!pf::isHeadless()) {
            pf::Options options;
            options.backend = pf::Backend::Headless;
            ASSERT_EQ(pf::init(options), 0);
        }
    }
    // The blend mode is platform state that outlasts a test, so it is set back before each one; a
    // mode left over from elsewhere could change the colours read back.
    void SetUp() override { pf::setBlendMode(pf::Blend::None); }

    // One tile drawn at 1:1 over the backdrop: its w x h pixels as 0xRRGGBB.
    static std::vector<unsigned> pixels(int image, int w, int h) {
        // The order matters: the box has to be laid down before the tile, so that what still shows
        // its colour is what the tile left open. Pixels are returned row by row, so (x, y) is at y
        // * w + x.
        pf::clearScreen();
        pf::drawBox(0, 0, w, h, pf::makeColor(255, 0, 255), true);
        pf::drawImage(0, 0, image, true);
        std::vector<unsigned> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(pf::headless::pixel(x, y));
        return out;
    }
    static int opaque(const std::vector<unsigned>& px) {
        // Counts whatever is not backdrop: a 16 x 16 tile with 200 backdrop pixels gives 56.
        return static_cast<int>(px.size() - std::count(px.begin(), px.end(), kBackdrop));
    }
    // Counts the positions where two tiles differ. Both must have the same size, since a's length
    // is used for both.
    static int differing(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
};

struct LegendLine {
    char symbol;
    int chip;
    std::string cls;
    int line;
};

// content/maps/chips.txt: SYMBOL CHIP walk|block|upper NAME, "#" comments.
std::vector<LegendLine> readChipLegend() {
    std::vector<LegendLine> out;
    std::ifstream in(fs::path(BRASSWILLOW_SOURCE_DIR) / "content/maps/chips.txt");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // The first character decides, so '#' can never be used as a symbol.
        if (line.empty() || line[0] == '#') continue;
        // The symbol is cut off before parsing. Otherwise a digit used as a symbol could be read
        // as the chip number.
        std::istringstream fields(line.substr(1));
        LegendLine l{line[0], -1, "", n};
        std::string name;
        // A chip that is not a number stops the extraction, so the class and the name stay empty
        // and the next check reports the line.
        fields >> l.chip >> l.cls >> name;
        EXPECT_FALSE(name.empty()) << "chips.txt line " << n << " has no name";
        EXPECT_TRUE(line.size() > 1 && line[1] == ' ') << "chips.txt line " << n << ": one character, then a space";
        out.push_back(l);
    }
    return out;
}

// The chip picture is 30 tiles wide and 390 is 13 * 30, so these are the first six columns from
// row 13 down: 390 to 395, 420 to 425 and 450 to 455. Chip 396 is not one.
bool isDoorChip(int chip) { return chip >= 390 && chip % 30 < 6; }

TEST_F(DemoFieldPictures, ChipLegendAndChipPictureAgree) {
    std::vector<LegendLine> legend = readChipLegend();
    ASSERT_GT(legend.size(), 60u);
    std::set<char> symbols;
    std::set<int> chips;
    for (const LegendLine& l : legend) {
        SCOPED_TRACE("chips.txt line " + std::to_string(l.line));
        // insert() reports false for a value already in the set, which is how a repeated symbol or
        // chip is found.
        EXPECT_TRUE(symbols.insert(l.symbol).second) << "symbol '" << l.symbol << "' used twice";
        EXPECT_TRUE(chips.insert(l.chip).second) << "chip " << l.chip << " listed twice";
        EXPECT_TRUE(l.symbol > ' ' && l.symbol < 127 && l.symbol != '#' && l.symbol != ',') << l.symbol;
        EXPECT_TRUE(l.cls == "walk" || l.cls == "block" || l.cls == "upper") << l.cls;
        // 480 is the 30 x 16 tiles of the chip picture. Door chips may not have a symbol in the
        // legend; they are checked separately below.
        EXPECT_TRUE(l.chip >= 0 && l.chip < 480 && !isDoorChip(l.chip)) << l.chip;
    }
    // the maps need these kinds of ground at least
    int walkable = 0;
    for (const LegendLine& l : legend) walkable += l.cls == "walk";
    EXPECT_GE(walkable, 15);
    EXPECT_TRUE(symbols.count('.')) << "'.' is the empty chip";

    int tiles[480];
    // Each handle's index is its chip number, counted along the rows: chip 452 is column 2 of row
    // 15.
    ASSERT_EQ(pf::loadImageTiles((kData / "paint/06mapobject/chips.png").string(), 480, 30, 16, 16, 16, tiles), 0);
    for (const LegendLine& l : legend) {
        SCOPED_TRACE("chip " + std::to_string(l.chip) + " ('" + std::string(1, l.symbol) + "')");
        int covered = opaque(pixels(tiles[l.chip], 16, 16));
        // Chip 0 is tested first, whatever its class. A tile has 256 pixels: an upper chip needs
        // more than 16 of them covered, and a walk or block chip needs all of them, or the
        // backdrop would show through the ground.
        if (l.chip == 0) EXPECT_EQ(covered, 0) << "the empty chip must draw nothing";
        else if (l.cls == "upper") EXPECT_GT(covered, 16) << "an upper chip with nearly nothing in it";
        else EXPECT_EQ(covered, 256) << "a ground chip must cover its whole tile";
    }
    // each door frame is drawn over a wall: it must show something in every row of chips
    for (int f = 0; f < 3; ++f)
        for (int r = 0; r < 3; ++r) {
            // A door frame is two chips wide and three high. Frame 1 in row 2 is 390 + 2 + 60 =
            // 452 with 453 beside it, and the pair must cover more than 200 of its 512 pixels.
            int covered = opaque(pixels(tiles[390 + 2 * f + 30 * r], 16, 16)) +
                          opaque(pixels(tiles[391 + 2 * f + 30 * r], 16, 16));
            EXPECT_GT(covered, 200) << "door frame " << f << " row " << r;
        }
    // The handles are plain numbers that nothing releases at the end of the scope.
    for (int t : tiles) pf::deleteImage(t);
}

// Every frame shows a figure standing on the bottom of its frame (the field
// draws a frame centred 8 pixels above the walker's footing), and walking
// changes the picture.
TEST_F(DemoFieldPictures, WalkingSheetsShowAFigureInEveryFrame) {
    const std::vector<ManifestEntry> sheets = manifestUnder("paint/02Field/fc_");
    ASSERT_FALSE(sheets.empty());
    for (const ManifestEntry& sheet : sheets) {
        SCOPED_TRACE(sheet.path);
        int frames[12];
        // The frames are numbered along the rows, so row * 3 + column finds one: row 1 is frames
        // 3, 4 and 5.
        ASSERT_EQ(pf::loadImageTiles((kData / sheet.path).string(), 12, 3, 4, 32, 48, frames), 0);
        std::vector<std::vector<unsigned>> shown;
        for (int f = 0; f < 12; ++f) {
            shown.push_back(pixels(frames[f], 32, 48));
            // The start values lie outside the frame on the wrong sides, so an empty frame keeps
            // -1 and 48 and fails both checks below.
            int lowest = -1, highest = 48;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 32; ++x)
                    if (shown.back()[static_cast<size_t>(y) * 32 + x] != kBackdrop) {
                        // y grows downwards, so the lowest pixel of the figure is the one with the
                        // largest y. Reaching from row 16 or above to row 42 or below means a
                        // figure at least 27 rows tall.
                        lowest = std::max(lowest, y);
                        highest = std::min(highest, y);
                    }
            EXPECT_GE(lowest, 42) << "frame " << f << ": the feet must reach the bottom of the frame";
            EXPECT_LE(highest, 16) << "frame " << f << ": the figure is too small";
        }
        // a step must be seen: more than a couple of doubled pixels change
        for (int row = 0; row < 4; ++row) {
            // The middle column is compared with the steps on either side of it, and then the two
            // steps with each other, so a sheet that repeats one step is caught too.
            EXPECT_GE(differing(shown[row * 3], shown[row * 3 + 1]), 16) << "row " << row << ", first step";
            EXPECT_GE(differing(shown[row * 3 + 2], shown[row * 3 + 1]), 16) << "row " << row << ", second step";
            EXPECT_GE(differing(shown[row * 3], shown[row * 3 + 2]), 16) << "row " << row << ", the two steps";
        }
        // facing left and facing right are different pictures
        EXPECT_GE(differing(shown[4], shown[7]), 16);
        // Released for each sheet, so that handles do not pile up over the loop.
        for (int f : frames) pf::deleteImage(f);
    }
}

// PNG with an alpha channel (colour type 6), read from the header.
bool hasAlpha(const fs::path& p) {
    std::string b = slurp(p);
    // The colour type is byte 25, after the width, the height and the bit depth at 24. A palette
    // picture with transparent entries has another type and is refused, as is a JPEG.
    return b.size() > 25 && b.compare(1, 3, "PNG") == 0 && static_cast<unsigned char>(b[25]) == 6;
}

// Every picture the battle, the after-battle scene and the party menu load
// by name, with the layout they cut it into.
TEST(DemoContent, BattlePicturesFitHowTheyAreCut) {
    struct Cut {
        std::string path;
        int tileW, tileH, across, down;  // 0 across: a single picture of at most tileW x tileH
    };
    const std::vector<Cut> cuts = {
        {"paint/11battle/focus.png", 120, 120, 5, 1},
        {"paint/11battle/number0.png", 20, 30, 10, 1},
        {"paint/11battle/number1.png", 20, 30, 10, 1},
        {"paint/05skill/attribute.png", 50, 50, 8, 1},
        {"paint/10title/GAMEOVER.png", 640, 480, 1, 1},
        // drawn at twice their size on a battler: keep them within an effect frame
        {"paint/11battle/terget.png", 120, 120, 0, 0},
        {"paint/11battle/miss.png", 120, 60, 0, 0},
        {"paint/11battle/attri_reflect.png", 60, 60, 0, 0},
        {"paint/11battle/attri_void.png", 60, 60, 0, 0},
        {"paint/11battle/attri_half.png", 60, 60, 0, 0},
        {"paint/11battle/attri_weak.png", 60, 60, 0, 0},
        {"paint/11battle/dead.png", 60, 60, 0, 0},
        {"paint/11battle/poison.png", 60, 60, 0, 0},
        {"paint/11battle/paralysis.png", 60, 60, 0, 0},
        {"paint/11battle/confuse.png", 60, 60, 0, 0},
        // command icons stand between the cursor (x 30-46) and the text at x 80, rows 40 apart
        {"paint/05skill/skill_01/skill_sword_000.png", 30, 40, 0, 0},
        {"paint/05skill/skill_02/skill_special_008.png", 30, 40, 0, 0},
        {"paint/05skill/skill_02/skill_special_015.png", 30, 40, 0, 0},
        {"paint/05skill/skill_01/skill_guard_000.png", 30, 40, 0, 0},
        {"paint/05skill/skill_02/skill_special_017.png", 30, 40, 0, 0},
    };
    for (const Cut& c : cuts) {
        ASSERT_TRUE(fs::is_regular_file(kData / c.path)) << c.path;
        auto [w, h] = pictureSize(kData / c.path);
        // Sheets must match exactly: five tiles of 120 x 120 across make 600 x 120. Single
        // pictures may be smaller than their limit, but not 0 x 0, which is what an unreadable
        // file gives.
        if (c.across > 0) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.tileW * c.across, c.tileH * c.down)) << c.path;
        } else {
            EXPECT_TRUE(w > 0 && h > 0 && w <= c.tileW && h <= c.tileH) << c.path << " is " << w << " x " << h;
        }
        EXPECT_TRUE(hasAlpha(kData / c.path)) << c.path << " has no transparency";
    }
}

// Every enemy picture the manifest lists and every picture an enemy group names:
// transparent, standing on the line y = 300, at most 300 pixels tall.
TEST(DemoContent, EnemyPicturesStandOnTheBattleLine) {
    // A set, so that a picture both listed in the manifest and named by several groups is checked
    // once.
    std::set<std::string> pictures;
    for (const ManifestEntry& e : manifestUnder("paint/07enemy/")) pictures.insert(e.path);
    EXPECT_GE(pictures.size(), 12u);
    // The folder of enemy groups may be absent; the manifest's pictures are then checked alone.
    if (fs::is_directory(kData / "data/enemy"))
        for (const auto& entry : fs::directory_iterator(kData / "data/enemy")) {
            if (entry.path().extension() != ".csv") continue;
            std::string rel = fs::relative(entry.path(), kData).string();
            std::vector<std::string> lines = linesOf(rel);
            for (size_t i = 5; i < lines.size(); ++i) {
                Fields f = fieldsOf(lines[i]);
                if (f.size() > 3) pictures.insert(f[3]);
            }
        }
    for (const std::string& p : pictures) {
        ASSERT_TRUE(fs::is_regular_file(kData / p)) << p;
        auto [w, h] = pictureSize(kData / p);
        EXPECT_TRUE(w > 0 && w <= 400 && h > 0 && h <= 300) << p << " is " << w << " x " << h;
        EXPECT_TRUE(hasAlpha(kData / p)) << p << " has no transparency";
    }
}

// The effect animation table: every row names a sheet that holds its frames
// in the layout of its size code, and the rows the battle relies on exist.
TEST(DemoContent, EffectTableRowsNameSheetsThatHoldTheirFrames) {
    const std::string table = "data/skill/EffectGraphic.csv";
    std::vector<std::string> lines = linesOf(table);
    ASSERT_GE(lines.size(), 3u);
    const int n = countOf(table);
    // Rows up to 33 are read by index at the end, so there must be at least 34.
    ASSERT_GE(n, 34);
    ASSERT_EQ(static_cast<int>(lines.size()), n + 2) << "one line per animation after the two header lines";
    struct Frame {
        int w, h;
        bool column;  // frames one under the other
    };
    // S frames stand side by side and the others one under the other. Five S frames need 600 x
    // 120, while five L frames need 320 x 600.
    const std::map<std::string, Frame> codes = {
        {"S", {120, 120, false}}, {"L", {320, 120, true}}, {"LL", {320, 240, true}}, {"3L", {640, 480, true}}};
    std::string path;
    std::vector<int> frameWidth, frames;
    for (int k = 0; k < n; ++k) {
        Fields f = fieldsOf(lines[static_cast<size_t>(k) + 2]);
        ASSERT_EQ(f.size(), 3u) << table << " row " << k;
        // A null path means the sheet of the row above, so path is carried from one turn to the
        // next and the order of the rows matters.
        if (!csv::isNull(f[0])) path = f[0];
        ASSERT_FALSE(path.empty()) << "row " << k << " reuses a path before any was given";
        auto code = codes.find(f[1]);
        ASSERT_NE(code, codes.end()) << "row " << k << ": size code " << f[1];
        int count = csv::toInt(f[2]);
        EXPECT_TRUE(count >= 1 && count <= 10) << "row " << k << ": " << count << " frames";
        ASSERT_TRUE(fs::is_regular_file(kData / path)) << "row " << k << ": " << path;
        EXPECT_TRUE(hasAlpha(kData / path)) << path;
        auto [w, h] = pictureSize(kData / path);
        const Frame& fr = code->second;
        int needW = fr.column ? fr.w : fr.w * count, needH = fr.column ? fr.h * count : fr.h;
        EXPECT_TRUE(w >= needW && h >= needH) << "row " << k << ": " << path << " is " << w << " x " << h
                                              << ", " << count << " " << f[1] << " frames need " << needW << " x " << needH;
        // A sheet may hold more frames than the row uses, but its sides must be whole multiples of
        // the frame size.
        EXPECT_TRUE(w % fr.w == 0 && h % fr.h == 0) << "row " << k << ": " << path << " is not cut evenly";
        // Each turn adds one value to both vectors or leaves the test, so after the loop effect k
        // is at index k.
        frameWidth.push_back(fr.w);
        frames.push_back(count);
    }
    // the screen-wide wave and the attribute shift are 320 wide, so the battle
    // draws them once across the side; the defeat burst uses frames 330-337
    EXPECT_EQ(frameWidth[7], 320);
    EXPECT_EQ(frameWidth[30], 320);
    // Frame numbers are the effect times ten plus the frame, so 330 to 337 are the first eight
    // frames of effect 33.
    EXPECT_GE(frames[33], 8);
    for (int k = 0; k <= 10; ++k) EXPECT_GE(frames[static_cast<size_t>(k)], 4) << "effect " << k;
    // every effect number the catalogs name is a row of the table
    Catalogs c;
    // Both catalogs hold their effect in field 1, so one loop serves for the two. Only the upper
    // limit is checked, which lets an entry without an effect pass.
    for (const auto* rows : {&c.items, &c.skills})
        for (const Fields& f : *rows) EXPECT_LT(csv::toIntOrNull(f.at(1)), n) << f.at(0);
}

}  // namespace

}  // namespace bw
