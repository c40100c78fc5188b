// Data file reading rules, the item, skill and monad catalogs, and item lists.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/catalog.h"
#include "core/csv.h"
#include "rules/item_count_list.h"
#include "rules/monad_catalog.h"
#include "test_support.h"

namespace bw {

namespace {

using Fields = std::vector<std::string>;

// ---- reading rules -----------------------------------------------------------

TEST(CsvRules, SplitsFields) {
    struct Case {
        std::string line;
        Fields fields;
    };
    // No empty field is ever returned: ",,," gives an empty list and "1,,2" two fields. A column
    // left blank would shift the later ones left, so an absent value has to be written as a word
    // such as NULL.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"1,,2", {"1", "2"}},            // a run of commas is one separator
        {"1,,,,2,", {"1", "2"}},         // also at the end
        {",x,y", {"x", "y"}},            // a leading comma is skipped
        {",,,", {}},
        {"", {}},
        {"only", {"only"}},
        {" a , b", {" a ", " b"}},       // blanks belong to the fields
        {"名前,説明", {"名前", "説明"}},  // double-byte text passes through
    };
    for (const Case& c : cases) EXPECT_EQ(csv::splitFields(c.line), c.fields) << c.line;
}

// Leading blanks and one sign are accepted, then digits up to the first other character. Without a
// digit there the result is 0, as for "--5". Values outside 32 bits stop at the nearest limit
// instead of wrapping, so "2147483648" gives INT32_MAX.
TEST(CsvRules, ReadsIntegersByDecimalPrefix) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"12", 12},           {"12abc", 12},         {"abc", 0},           {"", 0},
        {"-3", -3},           {"+7", 7},             {"  42", 42},         {"3.9", 3},
        {"NULL", 0},          {"-", 0},              {"--5", 0},           {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX}, {"99999999999999999999", INT32_MAX},     {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(csv::toInt(c.text), c.value) << c.text;
    EXPECT_EQ(csv::toIntOrNull("NULL"), -1);
    EXPECT_EQ(csv::toIntOrNull("NULL", 0), 0);
    EXPECT_EQ(csv::toIntOrNull("null"), 0);  // only the exact upper-case word means none
    EXPECT_EQ(csv::toIntOrNull("5"), 5);
}

// Exponents count here: "2.5e1" is 25, and one without digits is ignored. strtod would also take
// "inf", "nan" and "0x10" as numbers; here they must give 0. "1e400" is too large even for a
// double and ends at INT32_MAX.
TEST(CsvRules, ReadsFractionsTruncatedTowardZero) {
    struct Case {
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"3.9", 3},   {"-2.7", -2}, {"-0.5", 0},  {"12", 12},      {".5", 0},    {"7.", 7},
        {"2.5e1", 25}, {"1e", 1},   {"abc", 0},   {"inf", 0},      {"nan", 0},   {"0x10", 0},
        {"1e400", INT32_MAX},       {"-1e400", INT32_MIN},         {"5kg", 5},   {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(csv::toTruncated(c.text), c.value) << c.text;
}

TEST(CsvRules, CapsTextWithoutSplittingDoubleByteCharacters) {
    EXPECT_EQ(csv::capText("abcdef", 4), "abcd");
    EXPECT_EQ(csv::capText("abc", 4), "abc");
    const std::string twoChars = "あい";  // 4 bytes
    // The sizes below hold only when the literals are compiled as code page 932; in UTF-8 this
    // text would have 6 bytes and the later checks would mean nothing.
    ASSERT_EQ(twoChars.size(), 4u);
    EXPECT_EQ(csv::capText(twoChars, 3), "あ");
    // The single byte in front moves the character boundaries to 1, 3 and 5. A cut at 4 falls
    // inside the last character, so the text ends at 3; an even length proves nothing.
    EXPECT_EQ(csv::capText("a" + twoChars, 4), "aあ");
    // The explicit length keeps the zero byte inside the std::string; capText ends the text there,
    // well before the limit of 10.
    EXPECT_EQ(csv::capText(std::string("ab\0cd", 5), 10), "ab");
    EXPECT_EQ(csv::dataPath("data/x.csv"), "Brasswillow/data/x.csv");
    EXPECT_EQ(csv::dataPath(std::string(400, 'p')).size(), 255u);
}

class DataFileTest : public ScratchDirTest {};

TEST_F(DataFileTest, ReadsLinesCountsThemAndSkipsEmptyRecords) {
    writeFile("Brasswillow/data/t.csv", "first,1\r\n\r\n,,\nlast,2\n");
    csv::DataFile file = csv::DataFile::inDataDir("data/t.csv");
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.path(), "Brasswillow/data/t.csv");
    Fields f;
    ASSERT_TRUE(file.readFields(f));
    EXPECT_EQ(f, (Fields{"first", "1"}));
    EXPECT_EQ(file.lineNumber(), 1);
    ASSERT_TRUE(file.readRecord(f));  // the empty line and the line of commas hold nothing
    EXPECT_EQ(f, (Fields{"last", "2"}));
    // Skipped lines are counted too, so the second record is reported at its real line, 4.
    EXPECT_EQ(file.where(), "Brasswillow/data/t.csv line 4");
    EXPECT_FALSE(file.readRecord(f));
}

TEST_F(DataFileTest, KeepsAtMostTheBufferOfALine) {
    writeFile("long.csv", std::string(600, 'x') + "\nnext\n");
    csv::DataFile shortLines("long.csv", csv::kShortLineBytes);
    std::string line;
    ASSERT_TRUE(shortLines.readLine(line));
    EXPECT_EQ(line.size(), 255u);
    // The other 345 bytes of the long line are thrown away. Left in the stream, they would come
    // back here as a line of their own.
    ASSERT_TRUE(shortLines.readLine(line));
    EXPECT_EQ(line, "next");
    csv::DataFile longLines("long.csv", csv::kLongLineBytes);
    ASSERT_TRUE(longLines.readLine(line));
    EXPECT_EQ(line.size(), 511u);
}

TEST_F(DataFileTest, ALongLineLosesNoHalfCharacter) {
    // "あ" is two bytes: 255 bytes of a line of them would end in half of
    // the 128th; the line keeps 127 whole ones. A line that fits, and a
    // cut that falls between two characters, lose nothing.
    std::string a;
    for (int i = 0; i < 200; ++i) a += "あ";
    writeFile("long.csv", a + "\n" + "x" + a + "\n" + a.substr(0, 254) + "\n");
    csv::DataFile file("long.csv", csv::kShortLineBytes);
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, a.substr(0, 254));
    ASSERT_TRUE(file.readLine(line));
    // The x shifts the characters by one byte, so 1 + 254 fills the 255 bytes exactly and no half
    // character is left to drop.
    EXPECT_EQ(line, "x" + a.substr(0, 254));
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, a.substr(0, 254));
    csv::DataFile longLines("long.csv", csv::kLongLineBytes);
    ASSERT_TRUE(longLines.readLine(line));
    EXPECT_EQ(line, a.substr(0, 400)) << "200 characters fit in 511 bytes";
}

TEST_F(DataFileTest, MissingFileIsNotOpen) {
    csv::DataFile file("nowhere.csv");
    EXPECT_FALSE(file.isOpen());
    std::string line;
    EXPECT_FALSE(file.readLine(line));
}

// ---- item and skill catalogs ---------------------------------------------------

const char* const kItemHeader = "2,名前,効果画像,色相,対象,種類,威力,副次,効果音,予備,説明,価格,ID\n";

class ItemCatalogTest : public ScratchDirTest {};

TEST_F(ItemCatalogTest, ReadsRowsInFileOrder) {
    writeFile("Brasswillow/data/Item/item_all.csv",
              std::string(kItemHeader) +
                  "薬草,6,NULL,2,10,50,NULL,7,3,HPを50回復する,20,1\n"
                  "爆弾,NULL,120,1,0,NULL,3,0,NULL,敵を焼く,80,9\n");
    ItemCatalog items;
    items.load("data/Item/item_all.csv");
    ASSERT_EQ(items.count(), 2);
    const CatalogEntry& herb = items.entries[0];
    EXPECT_EQ(herb.name, "薬草");
    EXPECT_EQ(herb.effectGraphic, 6);
    EXPECT_EQ(herb.effectHue, -1);
    EXPECT_EQ(herb.targetType, 2);
    EXPECT_EQ(herb.actionKind, 10);
    EXPECT_EQ(herb.power, 50);
    EXPECT_EQ(herb.secondary, -1);
    EXPECT_EQ(herb.soundEffect, 7);
    EXPECT_EQ(herb.reservedNumber, 3);
    EXPECT_EQ(herb.description, "HPを50回復する");
    EXPECT_EQ(herb.price, 20);
    EXPECT_EQ(herb.id, 1);
    EXPECT_EQ(herb.mpCost, 0);
    const CatalogEntry& bomb = items.entries[1];
    EXPECT_EQ(bomb.effectGraphic, -1);  // "NULL" in columns 2, 3, 6, 7 is -1
    EXPECT_EQ(bomb.effectHue, 120);
    EXPECT_EQ(bomb.power, -1);
    EXPECT_EQ(bomb.secondary, 3);
    EXPECT_EQ(bomb.reservedNumber, 0);  // elsewhere it reads as 0
    EXPECT_EQ(bomb.id, 9);

    EXPECT_EQ(items.nameOf(1), "爆弾");
    // An index equal to the count is the first one out of range. It gets a fixed text, as a
    // negative one does, so callers need not test a position first.
    EXPECT_EQ(items.nameOf(2), "アイテムはない");
    EXPECT_EQ(items.nameOf(-1), "アイテムはない");
    EXPECT_EQ(items.descriptionOf(2), "----");
    EXPECT_EQ(items.targetTypeOf(2), 0);
    EXPECT_EQ(items.actionKindOf(-5), 0);
    EXPECT_EQ(items.targetTypeOf(0), 2);
    // Only the text before the first comma is compared, so a whole record that starts with the
    // name can be passed in. Names must match in full: a prefix finds nothing.
    EXPECT_EQ(items.findByName("爆弾,whatever follows"), &items.entries[1]);
    EXPECT_EQ(items.findByName("爆"), nullptr);

    // Loading again appends: the first copy keeps rows 0 and 1.
    items.load("data/Item/item_all.csv");
    EXPECT_EQ(items.count(), 4);
    EXPECT_EQ(items.nameOf(0), "薬草");
}

TEST_F(ItemCatalogTest, HeaderOfZeroOrAWordGivesNoRows) {
    for (const char* header : {"0,名前\n", "items,2\n", "\n"}) {
        writeFile("Brasswillow/data/Item/item_all.csv",
                  std::string(header) + "薬草,6,NULL,2,10,50,NULL,7,3,HPを50回復する,20,1\n");
        // Each header needs a new catalog because load appends to what is there.
        ItemCatalog items;
        items.load("data/Item/item_all.csv");
        EXPECT_EQ(items.count(), 0) << header;
    }
    writeFile("Brasswillow/data/Item/empty.csv", "");
    ItemCatalog items;
    items.load("data/Item/empty.csv");
    EXPECT_EQ(items.count(), 0);
}

TEST_F(ItemCatalogTest, ShortRowsAndLongTextsStayInBounds) {
    // The first row ends after its third field, and its missing columns read as 0 or empty text.
    // The second is too long both as a line and in its name.
    writeFile("Brasswillow/data/Item/item_all.csv",
              std::string(kItemHeader) + "切れた行,6,NULL\n" + std::string(300, 'n') + ",1,1,1,1,1,1,1,1," +
                  std::string(300, 'd') + ",1,1\n");
    ItemCatalog items;
    items.load("data/Item/item_all.csv");
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.entries[0].name, "切れた行");
    EXPECT_EQ(items.entries[0].targetType, 0);
    EXPECT_EQ(items.entries[0].description, "");
    // The name is cut to 255 only after the line is split: all of its 300 bytes still use up room
    // in the line buffer.
    EXPECT_EQ(items.entries[1].name.size(), 255u);
    // The 512-byte line buffer keeps 511 bytes: 300 + 17 + 194 of the description.
    EXPECT_EQ(items.entries[1].description.size(), 194u);
}

TEST_F(ItemCatalogTest, SkillColumnsAndDefaults) {
    // Skill rows differ from item rows after the kind: an attribute comes before the power, the MP
    // cost stands where items have the reserved number, and there is no price.
    writeFile("Brasswillow/data/skill/skill_all.csv",
              "2,名前,効果画像,色相,対象,種類,属性,威力,副次,効果音,消費MP,説明,ID\n"
              "ファイア,1,30,1,14,1,15,2,14,4,炎で焼く,201\n"
              "構え,NULL,NULL,6,23,NULL,NULL,NULL,NULL,0,守りを固める,300\n");
    SkillCatalog skills;
    skills.load("data/skill/skill_all.csv");
    ASSERT_EQ(skills.count(), 2);
    const CatalogEntry& fire = skills.entries[0];
    EXPECT_EQ(fire.effectGraphic, 1);
    EXPECT_EQ(fire.effectHue, 30);
    EXPECT_EQ(fire.targetType, 1);
    EXPECT_EQ(fire.actionKind, 14);
    EXPECT_EQ(fire.attribute, 1);
    EXPECT_EQ(fire.power, 15);
    EXPECT_EQ(fire.secondary, 2);
    EXPECT_EQ(fire.soundEffect, 14);
    EXPECT_EQ(fire.mpCost, 4);
    EXPECT_EQ(fire.description, "炎で焼く");
    EXPECT_EQ(fire.id, 201);
    const CatalogEntry& stance = skills.entries[1];
    for (int32_t v : {stance.effectGraphic, stance.effectHue, stance.attribute, stance.power, stance.secondary}) {
        EXPECT_EQ(v, -1);
    }
    EXPECT_EQ(stance.soundEffect, 0);  // no sound: the silent entry
    EXPECT_EQ(skills.nameOf(-1), "----");
    EXPECT_EQ(skills.nameOf(2), "----");
    EXPECT_EQ(skills.nameOf(1), "構え");
}

// ---- item lists ------------------------------------------------------------------

TEST(ItemLists, FindAddAndRemoveEmpty) {
    ItemCountList list;
    EXPECT_EQ(findItem(list, 3), -1);
    // Adding a count of 0 still creates an entry, which stays until removeEmptyItems runs.
    addItem(list, 3, 0);
    addItem(list, 5, 0);
    addItem(list, 7, 2);
    addItem(list, 5, 4);  // adds to the existing entry, order unchanged
    EXPECT_EQ(list.items, (std::vector<ItemCount>{{3, 0}, {5, 4}, {7, 2}}));
    addItem(list, 9, 1);  // a new item goes to the end
    EXPECT_EQ(findItem(list, 9), 3);
    // Taking away is adding a negative count. It brings item 5 to 0 but leaves its entry in place;
    // the next call removes it together with item 3.
    addItem(list, 5, -4);
    removeEmptyItems(list);
    EXPECT_EQ(list.items, (std::vector<ItemCount>{{7, 2}, {9, 1}}));
    // The entry already holds 2, so a plain 32-bit sum would wrap; the count stops at the limit
    // instead.
    addItem(list, 7, INT32_MAX);
    EXPECT_EQ(list.items[0].count, INT32_MAX);  // no overflow

    // Two empty entries in a row: a loop that erases one and then steps on would pass over the
    // second and leave item 5.
    ItemCountList example{{{3, 0}, {5, 0}, {7, 2}}, -1};
    removeEmptyItems(example);
    EXPECT_EQ(example.items, (std::vector<ItemCount>{{7, 2}}));
}

class ItemListFile : public ScratchDirTest {};

TEST_F(ItemListFile, AppendsPairsAndKeepsDuplicates) {
    // The empty line is skipped. Item 0 comes twice and stays two entries, where addItem would
    // merge them, and the line without a second field gets a count of 0.
    writeFile("Brasswillow/data/Item/shop_item.csv", "0,5\n\n8,2\n0,1\n4\n");
    ItemCountList list;
    list.items.push_back({1, 1});
    readItemCountList(list, "data/Item/shop_item.csv");
    EXPECT_EQ(list.items, (std::vector<ItemCount>{{1, 1}, {0, 5}, {8, 2}, {0, 1}, {4, 0}}));
}

TEST_F(ItemListFile, NullReadsNothingAndOpensNoFile) {
    ItemCountList list;
    readItemCountList(list, "NULL");  // no file named NULL exists: it would stop the game
    EXPECT_TRUE(list.items.empty());
}

// ---- monads --------------------------------------------------------------------------

class MonadCatalogTest : public ScratchDirTest {
protected:
    // A monad file with teachings {skill, level}.
    static void writeMonad(const std::string& path, const std::string& name, int id,
                           const std::vector<Teaching>& teachings) {
        std::string text = "名前,説明,ID\n" + name + ",説明文," + std::to_string(id) + "\nスキル,習得レベル\n";
        for (const Teaching& t : teachings) text += std::to_string(t.skill) + "," + std::to_string(t.level) + "\n";
        writeFile("Brasswillow/" + path, text);
    }
};

TEST_F(MonadCatalogTest, StartsWithTheHelpEntry) {
    MonadCatalog monads;
    // The entry is there before a file is loaded, so monads from files start at index 1.
    // ownedCount leaves it out.
    ASSERT_EQ(monads.count(), 1);
    EXPECT_EQ(monads.entries[0].name, "「モナドとは？」");
    EXPECT_EQ(monads.entries[0].description, "モナドの説明");
    EXPECT_EQ(monads.entries[0].id, kMonadHelpId);
    EXPECT_EQ(monads.ownedCount(), 0);
    EXPECT_EQ(monads.pendingDrop, "NULL");
    EXPECT_EQ(monads.lastAddedName, "NULL");
    EXPECT_EQ(monads.nameOf(1), "----");
    // nameOf takes a position and nameOfId an ID, and each has its own text for not found. The
    // calls below also take an ID and answer an unknown one with -1, 0 or an empty list.
    EXPECT_EQ(monads.nameOfId(5), "モナドはない");
    EXPECT_EQ(monads.nextSkill(5), -1);
    EXPECT_EQ(monads.progressOf(5), 0);
    EXPECT_EQ(monads.teachingLevel(5, 0), 0);
    EXPECT_TRUE(monads.teachingsOf(5).empty());
}

TEST_F(MonadCatalogTest, ReadsAtMostEightTeachingsAndAddsAMonadOnce) {
    std::vector<Teaching> ten;
    // Skills 10 to 19 at levels 1, 3, 5 and so on: the eighth, at index 7, is skill 17 at level
    // 15, and the last two are dropped.
    for (int i = 0; i < 10; ++i) ten.push_back({10 + i, 2 * i + 1});
    writeMonad("data/monad/m1.csv", "紅玉のモナド", 1, ten);
    MonadCatalog monads;
    monads.load("data/monad/m1.csv,anything after the path");
    ASSERT_EQ(monads.count(), 2);
    EXPECT_EQ(monads.lastAddedName, "紅玉のモナド");
    const CatalogEntry& ruby = monads.entries[1];
    EXPECT_EQ(ruby.teachingCount, 8);
    EXPECT_EQ(ruby.progress, 0);
    EXPECT_EQ(ruby.equipped, 0);
    EXPECT_EQ(ruby.description, "説明文");
    EXPECT_EQ(monads.teachingsOf(1).size(), 8u);
    EXPECT_EQ(monads.teachingsOf(1).back().skill, 17);
    EXPECT_EQ(monads.teachingLevel(1, 7), 15);
    EXPECT_EQ(monads.teachingLevel(1, 8), 0);

    // This monad is already in the catalog, so no entry is added and lastAddedName changes to a
    // word for none.
    monads.load("data/monad/m1.csv");
    EXPECT_EQ(monads.count(), 2);
    EXPECT_EQ(monads.lastAddedName, "なし");
    monads.load("NULL");
    EXPECT_EQ(monads.count(), 2);
    EXPECT_EQ(monads.lastAddedName, "なし");
}

TEST_F(MonadCatalogTest, ByIdOperations) {
    writeMonad("data/monad/m3.csv", "翠のモナド", 3, {{12, 3}, {15, 7}});
    MonadCatalog monads;
    monads.load("data/monad/m3.csv");
    EXPECT_EQ(monads.nameOfId(3), "翠のモナド");
    monads.setEquipped(3, true);
    EXPECT_EQ(monads.findById(3)->equipped, 1);
    monads.setEquipped(3, false);
    EXPECT_EQ(monads.findById(3)->equipped, 0);
    // Progress is an index into the teachings: at 0 the next skill is 12, at 1 it is 15, and at 2
    // the list is used up and nextSkill gives -1.
    EXPECT_EQ(monads.nextSkill(3), 12);
    monads.advance(3);
    EXPECT_EQ(monads.nextSkill(3), 15);
    EXPECT_EQ(monads.teachingLevel(3, monads.progressOf(3)), 7);
    monads.advance(3);
    monads.advance(3);  // stays at the end
    EXPECT_EQ(monads.progressOf(3), 2);
    EXPECT_EQ(monads.nextSkill(3), -1);
}

TEST_F(MonadCatalogTest, SynchronisesWithASkillList) {
    writeMonad("data/monad/m3.csv", "翠のモナド", 3, {{12, 3}, {15, 7}});
    struct Case {
        std::vector<int> skills;
        int progress;
    };
    // Progress counts the teachings found in order right after the first skill. {0, 12, 15, 4}
    // matches 12 and 15, so 2. {0, 15, 12} has 15 where 12 is due, so 0. {12, 12, 4, 15} matches
    // the second 12, then finds 4 where 15 is due, so 1; the later 15 does not count.
    const Case cases[] = {
        {{0, 12, 15, 4}, 2},
        {{0, 15, 12}, 0},
        {{12}, 0},  // the first skill is never compared
        {{12, 12, 4, 15}, 1},
        {{}, 0},
    };
    for (const Case& c : cases) {
        MonadCatalog monads;
        monads.load("data/monad/m3.csv");
        syncMonadWithSkills(monads, 3, c.skills);
        EXPECT_EQ(monads.progressOf(3), c.progress);
    }
    MonadCatalog monads;
    // The -1 entries equal what nextSkill gives for an unknown ID, so comparing skills alone would
    // find matches here. The absence of the monad has to decide first.
    syncMonadWithSkills(monads, 3, {0, -1, -1});  // no such monad: nothing happens
    EXPECT_EQ(monads.count(), 1);
}

TEST_F(MonadCatalogTest, InitialMonadsAndTheFileList) {
    writeMonad("data/monad/m1.csv", "紅玉のモナド", 1, {{1, 1}});
    writeMonad("data/monad/m2.csv", "蒼玉のモナド", 2, {{2, 1}});
    // The 3 counts lines, not monads: NULL uses up one of them, m2.csv is the third, and m9.csv,
    // which this test never writes, lies past the count.
    writeFile("Brasswillow/data/monad/monad_ini.csv", "3\ndata/monad/m1.csv\nNULL\ndata/monad/m2.csv,x\nm9.csv\n");
    MonadCatalog monads;
    readInitialMonads(monads);
    ASSERT_EQ(monads.count(), 3);
    EXPECT_EQ(monads.nameOf(1), "紅玉のモナド");
    EXPECT_EQ(monads.nameOf(2), "蒼玉のモナド");

    // A row without a path is kept as "NULL" so that the later rows stay at the place of their ID.
    // The row "end" closes the list, so ID 4 is not read although a path follows it.
    writeFile("Brasswillow/data/monad/monad_all.csv", "ID,ファイル\n1,data/monad/m1.csv\n2,NULL\n3\nend\n4,m4.csv\n");
    MonadFileList list;
    list.paths = {"stale"};
    readMonadFileList(list);
    EXPECT_EQ(list.paths, (std::vector<std::string>{"data/monad/m1.csv", "NULL", "NULL"}));
    EXPECT_EQ(list.monadFileCount, 4);
    EXPECT_EQ(list.pathOfId(1), "data/monad/m1.csv");
    EXPECT_EQ(list.pathOfId(0), "NULL");
    EXPECT_EQ(list.pathOfId(4), "NULL");
    // ID 1 is the first path, at index 0. For INT32_MIN, subtracting 1 would overflow, so the
    // range has to be tested before that.
    EXPECT_EQ(list.pathOfId(INT32_MIN), "NULL");
}

TEST_F(MonadCatalogTest, FileListKeepsFiftyRows) {
    std::string text = "ID,ファイル\n";
    // No end row is written, so the limit of 50 alone stops the reading: ID 50 is still found, 51
    // is not.
    for (int i = 1; i <= 60; ++i) text += std::to_string(i) + ",f" + std::to_string(i) + ".csv\n";
    writeFile("Brasswillow/data/monad/monad_all.csv", text);
    MonadFileList list;
    readMonadFileList(list);
    EXPECT_EQ(list.paths.size(), 50u);
    EXPECT_EQ(list.pathOfId(50), "f50.csv");
    EXPECT_EQ(list.pathOfId(51), "NULL");
}

}  // namespace

}  // namespace bw
