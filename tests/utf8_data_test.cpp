// Data files saved in UTF-8: how a file's encoding is decided, how its lines
// become code page 932, what is reported, and that the demo reads the same
// from a UTF-8 copy of its files as from the code page 932 ones.
//
// Plain string literals here are code page 932 (the build converts them);
// UTF-8 bytes are written as u8 literals and passed through utf8().
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "core/text_encoding.h"
#include "platform/platform.h"
#include "rules/catalog.h"
#include "scenes/town/shop_deal.h"
#include "test_support.h"
#include "tools/check/checker.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

// UTF-8 bytes of a u8 literal, as a file saved in UTF-8 holds them.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

const std::string kBom(csv::kUtf8Bom);

// ---- the decision ------------------------------------------------------------

struct DecisionCase {
    const char* name;
    std::string bytes;
    csv::Encoding expected;
};

TEST(Utf8DataDecision, FollowsTheThreeRules) {
    const DecisionCase cases[] = {
        {"empty file", "", csv::Encoding::Cp932},
        {"plain ASCII", "12,NULL,abc\r\n3,4\n", csv::Encoding::Cp932},
        {"byte-order mark before ASCII", kBom + "12,abc\n", csv::Encoding::Utf8},
        {"byte-order mark alone", kBom, csv::Encoding::Utf8},
        // The mark decides even when what follows is not UTF-8.
        {"byte-order mark before code page 932", kBom + "はい,10\n", csv::Encoding::Utf8},
        {"UTF-8 Japanese", utf8(u8"はい,10\n薬草,20\n"), csv::Encoding::Utf8},
        {"code page 932 Japanese", "はい,10\n薬草,20\n", csv::Encoding::Cp932},
        // Half-width katakana 0xC3 0xBD is also UTF-8 for U+00FD: the rule
        // reads such a file as UTF-8.
        {"code page 932 that is valid UTF-8", "ﾃｽ,1\n", csv::Encoding::Utf8},
        // One more katakana leaves a lead byte without its trail: not UTF-8.
        {"code page 932 that is almost UTF-8", "ﾃｽﾄ,1\n", csv::Encoding::Cp932},
        {"UTF-8 with a character outside code page 932", utf8(u8"😀,1\n"), csv::Encoding::Utf8},
        {"UTF-8 with one stray byte", utf8(u8"はい\n") + "\xFF\n", csv::Encoding::Cp932},
        {"UTF-8 cut inside its last character", utf8(u8"はい").substr(0, 5), csv::Encoding::Cp932},
        {"overlong slash", "a\xC0\xAF", csv::Encoding::Cp932},
        {"surrogate", "\xED\xA0\x80", csv::Encoding::Cp932},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", csv::Encoding::Cp932},
        {"byte-order mark not at the start", "a" + kBom, csv::Encoding::Utf8},
    };
    for (const DecisionCase& c : cases) {
        EXPECT_EQ(csv::decideEncoding(c.bytes), c.expected) << c.name;
        // From the lines the game reads, the answer is the same.
        std::vector<std::string> lines;
        size_t start = 0;
        while (start <= c.bytes.size()) {
            const size_t end = std::min(c.bytes.find_first_of("\r\n", start), c.bytes.size());
            lines.push_back(c.bytes.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_EQ(csv::decideEncoding(lines), c.expected) << c.name << " (lines)";
    }
}

// ---- one line to code page 932 --------------------------------------------------

struct LineCase {
    const char* name;
    std::string utf8Line;
    std::string cp932;
    std::string problem;  // "" when everything converts
};

TEST(Utf8DataLine, ConvertsAndNamesWhatCodePage932CannotHold) {
    const LineCase cases[] = {
        {"ASCII", "1,NULL,abc", "1,NULL,abc", ""},
        {"Japanese", utf8(u8"薬草,HPを50回復する"), "薬草,HPを50回復する", ""},
        // The byte-order mark is dropped from the first line only (below):
        // elsewhere U+FEFF is a character code page 932 cannot hold.
        {"byte-order mark past the first line", kBom + utf8(u8"はい"), "？はい",
         "not in code page 932, read as \"？\": U+FEFF"},
        {"half-width katakana", utf8(u8"ﾃｽﾄ"), "ﾃｽﾄ", ""},
        {"full-width question mark itself", utf8(u8"？"), "？", ""},
        {"one character outside", utf8(u8"a😀b"), "a？b", "not in code page 932, read as \"？\": U+1F600"},
        {"each once, in order", utf8(u8"é😀é"), "？？？", "not in code page 932, read as \"？\": U+00E9, U+1F600"},
        // Code page 932 read as UTF-8 by the rule: U+00FD has no code there.
        {"katakana that were UTF-8", "ﾃｽ", "？", "not in code page 932, read as \"？\": U+00FD"},
        {"bytes that are not UTF-8", "\xFF" "a", "？a",
         "not in code page 932, read as \"？\": bytes that are not UTF-8"},
        {"cut character at the end", utf8(u8"あい").substr(0, 4), "あ？",
         "not in code page 932, read as \"？\": bytes that are not UTF-8"},
    };
    for (const LineCase& c : cases) {
        std::string problem = "left over";
        EXPECT_EQ(csv::utf8LineToCp932(c.utf8Line, problem), c.cp932) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
    }
    EXPECT_EQ(csv::withoutBom(kBom + "a" + kBom), "a" + kBom);
    EXPECT_EQ(csv::withoutBom("a"), "a");
}

// ---- files read by the game ------------------------------------------------------

class Utf8DataFileTest : public ScratchDirTest {
protected:
    static std::vector<std::string> readAll(const std::string& relativePath, int lineBytes) {
        csv::DataFile file = csv::DataFile::inDataDir(relativePath, lineBytes);
        std::vector<std::string> lines;
        std::string line;
        while (file.readLine(line)) lines.push_back(line);
        return lines;
    }
};

TEST_F(Utf8DataFileTest, LimitsCountCodePage932Bytes) {
    // Eight bytes of buffer keep seven: "あいう" and the first byte of "え"
    // in code page 932, so "え" is dropped whole. Counted in UTF-8 bytes the
    // line would have kept only "あい".
    writeFile("Brasswillow/a.csv", kBom + utf8(u8"あいうえ\r\nabcdefghij\nｱｲｳｴｵｶｷｸ"));
    const std::vector<std::string> expected = {"あいう", "abcdefg", "ｱｲｳｴｵｶｷ"};
    EXPECT_EQ(readAll("a.csv", 8), expected);
    // The same text in code page 932 reads the same.
    writeFile("Brasswillow/b.csv", "あいうえ\r\nabcdefghij\nｱｲｳｴｵｶｷｸ");
    EXPECT_EQ(readAll("b.csv", 8), expected);

    csv::DataFile utf8File = csv::DataFile::inDataDir("a.csv");
    csv::DataFile cp932File = csv::DataFile::inDataDir("b.csv");
    EXPECT_TRUE(utf8File.isUtf8());
    EXPECT_FALSE(cp932File.isUtf8());
}

TEST_F(Utf8DataFileTest, ACharacterOutsideIsReportedWithFileAndLineAndReadAsAQuestionMark) {
    writeFile("Brasswillow/data/talk.csv", kBom + utf8(u8"いらっしゃい\n雪だるま☃です,3\n🍙と🍙\n") + kBom + "end\n");
    DataReports reports;
    csv::DataFile file = csv::DataFile::inDataDir("data/talk.csv");
    std::vector<std::string> fields;
    ASSERT_TRUE(file.readRecord(fields));
    EXPECT_EQ(fields, std::vector<std::string>{"いらっしゃい"});
    EXPECT_TRUE(reports.lines.empty());
    ASSERT_TRUE(file.readRecord(fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"雪だるま？です", "3"}));
    ASSERT_TRUE(file.readRecord(fields));
    EXPECT_EQ(fields, std::vector<std::string>{"？と？"});
    // A byte-order mark past the first line is a character like the others.
    ASSERT_TRUE(file.readRecord(fields));
    EXPECT_EQ(fields, std::vector<std::string>{"？end"});
    EXPECT_FALSE(file.readRecord(fields));
    const std::vector<std::string> expected = {
        "Brasswillow/data/talk.csv line 2: not in code page 932, read as \"？\": U+2603",
        "Brasswillow/data/talk.csv line 3: not in code page 932, read as \"？\": U+1F359",
        "Brasswillow/data/talk.csv line 4: not in code page 932, read as \"？\": U+FEFF",
    };
    EXPECT_EQ(reports.lines, expected);
}

TEST_F(Utf8DataFileTest, APlainAsciiOrCodePage932FileIsReadAsItIs) {
    // Bytes the conversion would change: a code page 932 file keeps them.
    const std::string cp932 = "ﾃｽﾄ,薬草\n\x81\x7F,\xFF\n";
    writeFile("Brasswillow/c.csv", cp932);
    DataReports reports;
    EXPECT_EQ(readAll("c.csv", 256), (std::vector<std::string>{"ﾃｽﾄ,薬草", "\x81\x7F,\xFF"}));
    EXPECT_TRUE(reports.lines.empty());
}

// ---- the demo from UTF-8 copies -----------------------------------------------------

class DemoUtf8Data : public OverlayDataDirTest {
protected:
    // Replaces the demo file with its text in UTF-8, with or without the
    // byte-order mark.
    void saveAsUtf8(const std::string& relativePath, bool bom) {
        const fs::path path = fs::path("Brasswillow") / relativePath;
        overlay(path.parent_path().lexically_relative("Brasswillow").string());
        const std::string cp932 = readFile(path.string());
        const std::string text = pf::cp932ToUtf8(cp932);
        ASSERT_EQ(pf::utf8ToCp932(text), cp932) << relativePath << " does not round-trip";
        fs::remove(path);
        writeFile(path.string(), (bom ? kBom : "") + text);
    }
    static std::vector<std::string> allLines(const std::string& relativePath) {
        csv::DataFile file = csv::DataFile::inDataDir(relativePath, csv::kLongLineBytes);
        std::vector<std::string> lines;
        std::string line;
        while (file.readLine(line)) lines.push_back(line);
        return lines;
    }
};

TEST_F(DemoUtf8Data, ReadsTheSameValuesAsFromCodePage932) {
    const std::vector<std::string> files = {"data/Item/item_all.csv", "data/skill/skill_all.csv",
                                            "data/ShopTalk.csv", "story/movie01.csv"};
    std::vector<std::vector<std::string>> before;
    for (const std::string& f : files) before.push_back(allLines(f));
    ItemCatalog itemsBefore;
    itemsBefore.load("data/Item/item_all.csv");
    const std::vector<std::string> talkBefore = readShopTalk();

    DataReports reports;
    for (size_t k = 0; k < files.size(); ++k) saveAsUtf8(files[k], k % 2 == 0);
    for (size_t k = 0; k < files.size(); ++k) {
        // Demo files hold Japanese: each copy is decided UTF-8.
        EXPECT_TRUE(csv::DataFile::inDataDir(files[k]).isUtf8()) << files[k];
        EXPECT_EQ(allLines(files[k]), before[k]) << files[k];
    }
    ItemCatalog items;
    items.load("data/Item/item_all.csv");
    ASSERT_EQ(items.count(), itemsBefore.count());
    ASSERT_GT(items.count(), 0);
    for (int row = 0; row < items.count(); ++row) {
        EXPECT_EQ(items.nameOf(row), itemsBefore.nameOf(row)) << row;
        EXPECT_EQ(items.descriptionOf(row), itemsBefore.descriptionOf(row)) << row;
        EXPECT_EQ(items.entries[static_cast<size_t>(row)].price, itemsBefore.entries[static_cast<size_t>(row)].price);
    }
    EXPECT_EQ(readShopTalk(), talkBefore);
    EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
}

// The data checker reads the copies as the game does, reports a character
// outside code page 932 at its line and lists the UTF-8 files as notes.
TEST_F(DemoUtf8Data, TheCheckerListsUtf8FilesAndFindsCharactersOutside) {
    if (!pf::isHeadless()) {
        pf::Options options;
        options.backend = pf::Backend::Headless;
        ASSERT_EQ(pf::init(options), 0);
    }
    saveAsUtf8("data/ShopTalk.csv", true);
    saveAsUtf8("data/Item/item_all.csv", false);
    // A snowman in the third line of the shop talk.
    std::string talk = readFile("Brasswillow/data/ShopTalk.csv");
    size_t third = 0;
    for (int k = 0; k < 2; ++k) third = talk.find('\n', third) + 1;
    talk.insert(third, utf8(u8"☃"));
    writeFile("Brasswillow/data/ShopTalk.csv", talk);

    std::vector<std::string> errors;
    std::vector<std::string> notes;
    for (const check::Finding& f : check::checkDataDirectory()) {
        if (f.severity == check::Severity::Error) errors.push_back(check::formatFinding(f, ""));
        if (f.severity == check::Severity::Note) notes.push_back(check::formatFinding(f, ""));
    }
    EXPECT_EQ(errors, std::vector<std::string>{
                          pf::cp932ToUtf8("data/ShopTalk.csv:3: not in code page 932, read as \"？\": U+2603")});
    EXPECT_EQ(notes, (std::vector<std::string>{"data/Item/item_all.csv: note: saved in UTF-8: read as code page 932",
                                               "data/ShopTalk.csv: note: saved in UTF-8: read as code page 932"}));
}

}  // namespace

}  // namespace bw
