// Save slots: the file format, refusing garbled files, saving and loading a
// game, setting up a new game and resetting the game data.
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/catalog.h"
#include "rules/item_count_list.h"
#include "rules/growth.h"
#include "rules/party.h"
#include "rules/game_state.h"
#include "core/json.h"
#include "platform/platform.h"
#include "app/game_data_dump.h"
#include "rules/save_store.h"
#include "scenes/shared/game_context.h"
#include "rules/slot_file.h"
#include "test_support.h"

namespace bw {

namespace {

// Checks save slots on two levels: file bytes decoded into a SlotImage and encoded again, then
// whole games saved, loaded and reset through a GameContext. SlotBytes builds a valid file by
// hand, without the encoder, so that a mistake shared by encoder and decoder still shows; a test
// changes one field and asks for the bytes. SaveSlotsTest writes a small data directory, sets the
// headless clock to this start time and then makes the context. Tests compare JSON dumps of the
// game data from before and after a step, and move the clock by hand to get exact play times.
constexpr int64_t kStartTime = 1767225600;

// ---- hand-written file bytes ---------------------------------------------------------

std::string le64(double d) {
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return s;
}

// The text must not be longer than the field: the subtraction would wrap around and the string
// constructor would throw. Text of exactly the field's size gets no terminator, which some tests
// rely on.
std::string padded(const std::string& text, size_t size) { return text + std::string(size - text.size(), '\0'); }

// The values of a party member that the tests vary. The other fields of the record are constants
// in memberBytes.
struct MemberBytes {
    int32_t characterNumber;
    std::string name;
    int32_t level, hp, exp;
    std::vector<int32_t> skills;
    int32_t monad;
    // The default -1000 means no override. It cannot be -1, because a test writes -1 as a bad
    // count.
    int32_t skillCountOverride = -1000;  // writes another S than the list size
};

// Lays out one member record: 172 bytes plus 4 for each skill. ミラ with three skills takes 184
// bytes and トート with one takes 176. The skill list sits before the monad, so its length moves
// everything behind it.
std::string memberBytes(const MemberBytes& m) {
    std::string s = le32(m.characterNumber) + padded(m.name, 64);
    // level, baseMaxHp, hp, baseMaxMp, mp, strength, vitality, magic, speed, luck, exp
    for (int32_t v : {m.level, 100, m.hp, 30, 12, 10, 20, 14, 12, 7, m.exp}) s += le32(v);
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty and the record four bytes short.
    s += std::string("\0\1\0\1", 4);  // dead, poisoned, paralysed, confused
    for (int32_t v : {0, 3, 0, 0, 0, 0, 0, 4}) s += le32(v);  // affinities
    for (int32_t v : {0, 2, 0, 0}) s += le32(v);              // guards
    // An override changes the written count and leaves the list alone, so a reader that believes
    // the count takes the following fields for skills.
    s += le32(m.skillCountOverride != -1000 ? m.skillCountOverride : static_cast<int32_t>(m.skills.size()));
    for (int32_t skill : m.skills) s += le32(skill);
    return s + le32(m.monad);
}

// The fields of a slot file with defaults that decode without error. Counts are stored apart from
// their lists so that a test can make the two disagree.
struct SlotBytes {
    std::vector<int32_t> summary{0, 1, -1, -1};
    // One hour, two minutes and 5.75 seconds. The fraction is exact in binary, so tests may
    // compare the decoded value with ==.
    double playSeconds = 3725.75;
    std::vector<MemberBytes> members{{0, "ミラ", 5, 80, 150, {0, 1, 4}, 1}, {1, "トート", 4, 0, 120, {0}, 2}};
    int32_t memberCountOverride = -1000;
    int32_t money = 777;
    // Written as it stands, whatever the length of the item list: a file may claim 23 kinds and
    // store 20.
    int32_t itemKinds = 3;
    std::vector<std::pair<int32_t, int32_t>> items{{0, 5}, {2, 1}, {1, 9}};
    int32_t monadCount = 3;
    // Id, progress and equipped mark. The ids are out of order, and 3 has no file in the fixture's
    // list, so a load that went by position instead of id would show.
    std::vector<std::tuple<int32_t, int32_t, uint8_t>> monads{{1, 1, 1}, {3, 0, 0}, {2, 1, 1}};
    std::string mapPath = "data/map/02_village/02_village_01_info.csv";
    bool withFlags = true;

    // Joins the fields in file order. Only the member records vary in length; from the money on,
    // each block has a fixed size, and the story flags may be left off at the end.
    std::string bytes() const {
        std::string s;
        for (int32_t id : summary) s += le32(id);
        s += le64(playSeconds);
        s += le32(memberCountOverride != -1000 ? memberCountOverride : static_cast<int32_t>(members.size()));
        for (const MemberBytes& m : members) s += memberBytes(m);
        s += le32(money) + le32(itemKinds);
        // Always 20 pairs of 8 bytes, 160 in all. Unused pairs are zero, and items past the
        // twentieth are not written.
        for (size_t k = 0; k < 20; ++k) {
            s += k < items.size() ? le32(items[k].first) + le32(items[k].second) : std::string(8, '\0');
        }
        s += le32(monadCount);
        // Always 50 entries of 9 bytes, 450 in all: two numbers and one byte, with no padding
        // between entries.
        for (size_t k = 0; k < 50; ++k) {
            if (k < monads.size()) {
                s += le32(std::get<0>(monads[k])) + le32(std::get<1>(monads[k])) +
                     static_cast<char>(std::get<2>(monads[k]));
            } else {
                // The zero is added as a char, which appends one byte. A string literal holding
                // just a zero would append nothing.
                s += le32(-1) + le32(0) + '\0';
            }
        }
        for (int32_t v : {160, 224, 7, 2}) s += le32(v);  // pose
        for (int32_t v : {12, 3, 4}) s += le32(v);        // story progress
        s += padded(mapPath, 256);
        if (withFlags) {
            std::string flags(100, '\0');
            // The first flag, the last and one in between are set, so a block read one byte off
            // gives wrong values.
            flags[0] = 1;
            flags[42] = 1;
            flags[99] = 1;
            s += flags;
        }
        return s;
    }
};

// ---- pure encoding and decoding -------------------------------------------------------

TEST(SlotFile, DecodesAHandWrittenFileAndEncodesItBack) {
    const std::string bytes = SlotBytes{}.bytes();
    // Checks the builder before the decoder is judged by it. The sum is 1394 bytes, of which the
    // last 100 are story flags, so the map path ends at byte 1294.
    ASSERT_EQ(bytes.size(), 16u + 8 + 4 + (172 + 12) + (172 + 4) + 4 + 4 + 160 + 4 + 450 + 16 + 12 + 256 + 100);
    SlotImage image;
    // decodeSlot returns an error text, and an empty one means success.
    ASSERT_EQ(decodeSlot(bytes, image), "");
    EXPECT_EQ(image.summary, (std::array<int32_t, 4>{0, 1, -1, -1}));
    EXPECT_EQ(image.playSeconds, 3725.75);
    ASSERT_EQ(image.members.size(), 2u);
    const SlotMember& mira = image.members[0];
    EXPECT_EQ(mira.name, "ミラ");
    EXPECT_EQ(mira.stats.level, 5);
    EXPECT_EQ(mira.stats.baseMaxHp, 100);
    EXPECT_EQ(mira.stats.hp, 80);
    EXPECT_EQ(mira.stats.luck, 7);
    EXPECT_EQ(mira.stats.exp, 150);
    EXPECT_EQ(mira.stats.dead, 0);
    EXPECT_EQ(mira.stats.poisoned, 1);
    EXPECT_EQ(mira.stats.confused, 1);
    EXPECT_EQ(mira.stats.attributeAffinity[7], 4);
    EXPECT_EQ(mira.stats.statusGuard[1], 2);
    EXPECT_EQ(mira.skills, (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(mira.equippedMonad, 1);
    EXPECT_EQ(image.members[1].name, "トート");
    EXPECT_EQ(image.money, 777);
    EXPECT_EQ(image.itemKinds, 3);
    EXPECT_EQ(image.items[2], (ItemCount{1, 9}));
    EXPECT_EQ(image.monadCount, 3);
    EXPECT_EQ(image.monads[2], (SlotMonad{2, 1, 1}));
    // Unused entries are kept in the image as they were read; the byte-exact encoding below
    // depends on that.
    EXPECT_EQ(image.monads[3], (SlotMonad{-1, 0, 0}));
    EXPECT_EQ(image.leaderPose, (MapPose{160, 224, 7, 2}));
    EXPECT_EQ(image.storyProgress, (std::array<int32_t, 3>{12, 3, 4}));
    EXPECT_EQ(image.mapPath, "data/map/02_village/02_village_01_info.csv");
    EXPECT_TRUE(image.storyFlagsRead);
    EXPECT_EQ(image.storyFlags[42], 1);
    EXPECT_EQ(image.storyFlags[41], 0);

    EXPECT_EQ(encodeSlot(image), bytes);  // byte-exact both ways
}

TEST(SlotFile, TextFieldsEndWithinTheirField) {
    SlotBytes file;
    file.members[0].name = std::string(64, 'n');  // no terminator at all
    file.mapPath = std::string(256, 'p');
    SlotImage image;
    ASSERT_EQ(decodeSlot(file.bytes(), image), "");
    // The last byte of a field counts as the terminator even when it holds text: 64 letters give
    // 63, and a path of 256 gives 255.
    EXPECT_EQ(image.members[0].name, std::string(63, 'n'));
    EXPECT_EQ(image.mapPath, std::string(255, 'p'));
    // Bytes after a terminator carry no meaning.
    file.members[0].name = std::string("ab\0garbage", 10);
    ASSERT_EQ(decodeSlot(file.bytes(), image), "");
    EXPECT_EQ(image.members[0].name, "ab");
}

TEST(SlotFile, TextFieldsWithoutTerminatorKeepWholeCharacters) {
    // 32 double-byte characters fill a name field with no terminator: the
    // name keeps 31 of them, never half of the last one, and saves back as
    // it reads.
    SlotBytes file;
    std::string name;
    // Each pair is one CP932 character whose second byte could also start a character. Where a
    // character begins can therefore be told only by walking from the front, not by looking at the
    // last byte.
    for (int i = 0; i < 32; ++i) name += "\x87\x87";
    file.members[0].name = name;
    file.mapPath = "data/" + std::string(250, '\x88');  // 125 characters after "data/"
    SlotImage image;
    ASSERT_EQ(decodeSlot(file.bytes(), image), "");
    // Of the 64 bytes 63 may be used, and the 63rd would be half a character, so 62 bytes remain.
    EXPECT_EQ(image.members[0].name, name.substr(0, 62));
    // Five single bytes and 125 pairs make 255, which just fits before the terminator, so nothing
    // is cut. The odd start also catches a cut that assumes characters begin at even positions.
    EXPECT_EQ(image.mapPath, file.mapPath.substr(0, 255));
    SlotImage again;
    // The images are compared, not the bytes: the file's name field was full, while the encoded
    // one ends in zeros.
    ASSERT_EQ(decodeSlot(encodeSlot(image), again), "");
    EXPECT_EQ(again, image);
}

TEST(SlotFile, FileCutAfterThePathHasNoStoryFlags) {
    SlotBytes file;
    file.withFlags = false;
    // A flag block shorter than 100 bytes is dropped whole. The extra bytes are ones, so any that
    // were taken for flags would show.
    for (size_t extra : {0u, 1u, 99u}) {
        SlotImage image;
        ASSERT_EQ(decodeSlot(file.bytes() + std::string(extra, '\1'), image), "") << extra;
        EXPECT_FALSE(image.storyFlagsRead);
        EXPECT_EQ(image.storyFlags, (std::array<char, 100>{}));
        EXPECT_EQ(image.mapPath, file.mapPath);
    }
    // Longer files: the bytes after the flags are not looked at.
    SlotImage image;
    EXPECT_EQ(decodeSlot(SlotBytes{}.bytes() + "trailing", image), "");
}

TEST(SlotFile, RefusesImpossibleCountsAndShortFiles) {
    struct Case {
        const char* what;
        SlotBytes file;
    };
    std::vector<Case> cases;
    // Starts each case from the valid default file and changes one thing, so a refusal can only
    // come from that change.
    auto add = [&](const char* what, auto change) {
        SlotBytes file;
        change(file);
        cases.push_back({what, file});
    };
    add("no members", [](SlotBytes& f) { f.members.clear(); });
    // A party has at most four members, as many as the summary has ids.
    add("five members", [](SlotBytes& f) { f.members.resize(5, f.members[1]); });
    add("negative members", [](SlotBytes& f) { f.memberCountOverride = -1; });
    // A decoder that made room for this count before checking it would ask for far too much
    // memory.
    add("a huge member count", [](SlotBytes& f) { f.memberCountOverride = INT32_MAX; });
    add("ten skills", [](SlotBytes& f) { f.members[1].skills.assign(10, 0); });
    add("negative skills", [](SlotBytes& f) { f.members[0].skillCountOverride = -1; });
    // The member has one skill, so a reader taking nine swallows eight more numbers and shifts all
    // later fields by 32 bytes. The monad count would then be read from FF FF FF 00 among the
    // unused monad entries: 16777215, far over 50.
    add("a skill count running into the next fields", [](SlotBytes& f) { f.members[1].skillCountOverride = 9; });
    add("negative item kinds", [](SlotBytes& f) { f.itemKinds = -1; });
    add("51 monads", [](SlotBytes& f) { f.monadCount = 51; });
    add("negative monads", [](SlotBytes& f) { f.monadCount = INT32_MIN; });
    add("negative progress", [](SlotBytes& f) { std::get<1>(f.monads[1]) = -1; });
    // Comparisons with NaN are false, so a plain test for a negative time would let it through.
    add("not a time", [](SlotBytes& f) { f.playSeconds = std::numeric_limits<double>::quiet_NaN(); });
    add("infinite time", [](SlotBytes& f) { f.playSeconds = std::numeric_limits<double>::infinity(); });
    add("negative time", [](SlotBytes& f) { f.playSeconds = -1; });
    for (const Case& c : cases) {
        SlotImage image;
        // A marker value. In the case of 51 monads the money has been passed long before the error
        // is found, so a decoder that filled the image as it went would have left 777 here.
        image.money = 4242;
        EXPECT_NE(decodeSlot(c.file.bytes(), image), "") << c.what;
        EXPECT_EQ(image.money, 4242) << c.what;  // left alone
    }

    // Every cut before the end of the map path is refused.
    const std::string whole = SlotBytes{}.bytes();
    const size_t pathEnd = whole.size() - 100;
    // The flags are optional but the path is not, so all lengths from 0 to 1293 must fail.
    for (size_t length = 0; length < pathEnd; ++length) {
        SlotImage image;
        ASSERT_NE(decodeSlot(whole.substr(0, length), image), "") << length;
    }

    // Unused monad entries may hold anything; a negative progress there is no matter.
    SlotBytes unused;
    unused.monadCount = 1;
    std::get<1>(unused.monads[2]) = -7;
    SlotImage image;
    EXPECT_EQ(decodeSlot(unused.bytes(), image), "");
}

TEST(SlotFile, ItemKindsBeyondTwenty) {
    SlotBytes file;
    // The file has room for 20 pairs whatever the count says. The count is kept as read, so the
    // file encodes back unchanged, and storedItemCount limits it to what is there.
    file.itemKinds = 23;
    file.items.clear();
    for (int k = 0; k < 20; ++k) file.items.push_back({k, k + 1});
    SlotImage image;
    ASSERT_EQ(decodeSlot(file.bytes(), image), "");
    EXPECT_EQ(image.itemKinds, 23);
    EXPECT_EQ(storedItemCount(image), 20);
    EXPECT_EQ(encodeSlot(image), file.bytes());
}

TEST(SlotFile, SummaryNeedsTwentyFourBytes) {
    const std::string bytes = SlotBytes{}.bytes();
    // Four ids of 4 bytes and a time of 8 make 24 bytes; the slot screen's data can be read
    // without the rest of the file.
    const auto summary = decodeSlotSummary(bytes.substr(0, 24));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->members, (std::array<int32_t, 4>{0, 1, -1, -1}));
    EXPECT_EQ(summary->playSeconds, 3725.75);
    EXPECT_FALSE(decodeSlotSummary(bytes.substr(0, 23)));
    EXPECT_FALSE(decodeSlotSummary(""));
}

TEST(SlotFile, SplitsPlayTime) {
    struct Case {
        double seconds;
        int hours, minutes, seconds_;
    };
    // Fractions are cut off, not rounded: 59.99 is 59 seconds. Hours do not turn into days, so a
    // week and 61 seconds is 168:01:01. Negative times and NaN count as zero, and a huge value
    // stops at the largest hour count, since converting it to an int directly would be undefined.
    const Case cases[] = {
        {0, 0, 0, 0},          {59.99, 0, 0, 59},         {3725.75, 1, 2, 5},
        {359999, 99, 59, 59},  {360000, 100, 0, 0},       {7 * 86400.0 + 61, 168, 1, 1},
        {-5, 0, 0, 0},         {std::nan(""), 0, 0, 0},   {1e300, INT32_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        const PlayTime t = splitPlayTime(c.seconds);
        EXPECT_EQ(t.hours, c.hours) << c.seconds;
        EXPECT_EQ(t.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(t.seconds, c.seconds_) << c.seconds;
    }
}

// ---- the game data: new game, save, load, reset -----------------------------------------

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Gives each test its own small set of data files and a fresh context. The expected numbers in the
// tests come from the tables written here, so changing a row means following it through the tests.
class SaveSlotsTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        writeFile("Brasswillow/data/BGM.csv", "0\n");
        writeFile("Brasswillow/data/SE.csv", "0\n");
        // Skills are named by row, counted from 0: 1 raises maximum HP, 2 to 4 are the ones the
        // ruby monad teaches.
        writeFile("Brasswillow/data/skill/skill_all.csv",
                  "5,名前\n"
                  "攻撃,0,NULL,1,0,0,10,NULL,5,0,武器で攻撃する,200\n"
                  "体力強化,NULL,NULL,6,20,NULL,5,NULL,0,0,最大HPが増える,201\n"
                  "ファイア,1,NULL,1,14,1,15,NULL,14,4,炎で焼く,202\n"
                  "アイス,2,NULL,1,14,2,15,NULL,15,4,氷で打つ,203\n"
                  "ヒール,3,NULL,2,1,5,40,NULL,7,3,HPを回復する,204\n");
        writeFile("Brasswillow/data/Item/item_all.csv",
                  "3,名前\n"
                  "薬草,6,NULL,2,10,50,NULL,7,0,HPを50回復する,20,1\n"
                  "霊薬,6,NULL,2,10,200,NULL,7,0,HPを200回復する,120,2\n"
                  "毒消し,6,NULL,2,15,1,NULL,7,0,毒を消す,30,3\n");
        // Id 3 is listed without a file. Loading a save that holds it adds no monad.
        writeFile("Brasswillow/data/monad/monad_all.csv",
                  "ID,ファイル\n1,data/monad/m1.csv\n2,data/monad/m2.csv\n3,NULL\nend\n");
        // This monad teaches skills 2, 3 and 4 in turn. ミラ starts with skill 2, so a new game has
        // progress 1 on it.
        writeFile("Brasswillow/data/monad/m1.csv", "h\n紅玉のモナド,炎の術,1\nh\n2,1\n3,4\n4,6\n");
        writeFile("Brasswillow/data/monad/m2.csv", "h\n蒼玉のモナド,癒しの術,2\nh\n4,1\n");
        writeFile("Brasswillow/data/monad/monad_ini.csv", "2\ndata/monad/m1.csv\ndata/monad/m2.csv\n");
        // The starting skills: rows 0 and 2 for the first member, 0 and 1 for the second.
        writeFile("Brasswillow/data/chara/s0.csv", "0\n2\n");
        writeFile("Brasswillow/data/chara/s1.csv", "0\n1\n");
        writeFile("Brasswillow/data/chara_data.csv",
                  "2\n320\n240\n0\nheader\n"
                  "0,ミラ,1,0,58,58,26,26,0,5,7,13,11,9,0,99,0,data/chara/s0.csv,1,0,0\n"
                  "0,トート,1,1,80,80,20,20,0,8,12,12,5,6,0,99,0,data/chara/s1.csv,2,4030,20\n");
        writeFile("Brasswillow/data/Item/itemdata_ini.csv", "0,5\n2,1\n");
        writeFile("Brasswillow/data/growtable/growtable00.csv", "h\nh\n8,11,22,18,14\n");
        writeFile("Brasswillow/data/growtable/growtable01.csv", "h\nh\n12,20,15,6,8\n");
        // The maps the saves name (a slot is loaded only when its map is there).
        writeFile("Brasswillow/" + SlotBytes{}.mapPath, "");
        writeFile("Brasswillow/data/map/03_forest/03_forest_02_info.csv", "");
        writeMissingFixedFiles();
        // The clock is set before the context is made and before any game starts, so no play time
        // is measured from the real clock.
        pf::headless::setClock(kStartTime);
        ctx = std::make_unique<GameContext>();
    }
    void TearDown() override {
        // The context is released before the base class cleans up, in the reverse order of SetUp.
        ctx.reset();
        ScratchDirTest::TearDown();
    }
    // Renders the game data as text, so one comparison covers all that dumpGameData writes. The
    // clock's start is not among it: the round trip below gets equal dumps with different starts.
    // dumpGameData adds to an object that is already open, so the braces are written here.
    std::string dump() const {
        JsonWriter json;
        json.beginObject();
        dumpGameData(json, *ctx);
        json.endObject();
        return json.str();
    }
    std::unique_ptr<GameContext> ctx;
    // A game in progress: a new game with some play on top.
    void playALittle() {
        setUpNewGame(*ctx);
        PartyRecord& party = ctx->data.party;
        party.money = 1234;
        PartyMember& mira = *party.members[0];
        mira.exp = 2;
        checkLevelUps(party, ctx->data.growth);
        // Set after the level-up, so the low value stands whatever the level-up does to HP.
        mira.hp = 3;
        mira.poisoned = 1;
        mira.skills.push_back(3);  // learned from the ruby monad
        // Goes with the skill added above: progress on the ruby monad moves from 1 to 2.
        party.monads.advance(1);
        *mira.pose = MapPose{100, 200, 4, 1};
        addItem(ctx->data.inventory, 1, 2);
        // The new game holds five of item 0, so this brings it to none, and the next call drops
        // the empty entry.
        addItem(ctx->data.inventory, 0, -5);
        removeEmptyItems(ctx->data.inventory);
        GameState& state = ctx->state;
        state.storyProgress = {9, 2, 5};
        state.storyFlags[3] = 1;
        state.storyFlags[77] = 1;
        // The path must be one of the maps written in SetUp, or loading the save would be refused.
        state.setNextFilePath("data/map/03_forest/03_forest_02_info.csv");
    }
};

TEST_F(SaveSlotsTest, NewGameSetsUpTheData) {
    // Leftovers of an earlier game, set so that the zeros checked further down prove they were
    // cleared.
    ctx->state.fieldEvent.menuRequest = 2;
    ctx->state.storyFlags[5] = 1;
    setUpNewGame(*ctx);
    EXPECT_EQ(ctx->data.skills.count(), 5);
    EXPECT_EQ(ctx->data.items.count(), 3);
    EXPECT_EQ(ctx->data.monadFiles.paths.size(), 3u);
    EXPECT_EQ(ctx->data.playSeconds, 0);
    EXPECT_EQ(ctx->data.clockStart, kStartTime);

    const PartyRecord& party = ctx->data.party;
    ASSERT_EQ(party.count(), 2);
    const PartyMember& mira = *party.members[0];
    EXPECT_EQ(mira.name, "ミラ");
    EXPECT_EQ(mira.maxHp, 58);
    EXPECT_EQ(party.members[1]->maxHp, 120);  // skill row 1 boosts HP by half
    EXPECT_EQ(party.members[1]->hp, 120);
    EXPECT_EQ(*mira.pose, (MapPose{320, 240, 1, 0}));
    // Two monads from the starting list and the help entry, which counts as an entry of the
    // catalog.
    ASSERT_EQ(party.monads.count(), 3);
    EXPECT_EQ(party.monads.findById(1)->equipped, 1);
    EXPECT_EQ(party.monads.progressOf(1), 1);  // skill 2 of the list is its first teaching
    EXPECT_EQ(party.monads.findById(2)->equipped, 1);
    EXPECT_EQ(ctx->data.inventory.items, (std::vector<ItemCount>{{0, 5}, {2, 1}}));
    EXPECT_EQ(ctx->data.growth.tables[1][0], (GrowthRow{12, 20, 15, 6, 8}));

    const GameState& state = ctx->state;
    EXPECT_EQ(state.nextFilePath, kFirstMapPath);
    EXPECT_EQ(state.storyProgress.storyStep, 0);
    EXPECT_EQ(state.fieldEvent.mapChangeRequest, 3);
    EXPECT_EQ(state.fieldEvent.menuRequest, 0);
    EXPECT_EQ(state.fade.phase, 2);
    EXPECT_EQ(state.storyFlags[5], 0);

    // Setting up twice gives the same data, not twice as much.
    const std::string first = dump();
    setUpNewGame(*ctx);
    EXPECT_EQ(dump(), first);
}

TEST_F(SaveSlotsTest, SaveAndLoadRoundTrip) {
    playALittle();
    // The clock moves 3725 seconds past the start, which the slot view must show as 1:02:05.
    pf::headless::setClock(kStartTime + 3725);
    ASSERT_TRUE(saveSlot(*ctx, 1));
    EXPECT_TRUE(std::filesystem::exists("Slot2.bin"));
    // The save is written under this temporary name first, and none of it may be left after
    // success.
    EXPECT_FALSE(std::filesystem::exists("Slot2.bin.tmp"));
    EXPECT_TRUE(std::filesystem::exists("SystemFile.dat"));
    EXPECT_EQ(ctx->data.lastSlot, 1);
    EXPECT_EQ(ctx->data.playSeconds, 3725);
    // Saving adds the time since the last start and begins counting anew from now. If the start
    // stayed where it was, the same seconds would be added again by the next save.
    EXPECT_EQ(ctx->data.clockStart, kStartTime + 3725);
    const SlotView view = readSlotViews()[1];
    EXPECT_EQ(view.members, (std::array<int, 4>{0, 1, -1, -1}));
    EXPECT_EQ(view.time.hours, 1);
    EXPECT_EQ(view.time.minutes, 2);
    EXPECT_EQ(view.time.seconds, 5);

    const std::string bytes = readFile("Slot2.bin");
    // Two members (3 and 2 skills), then the fixed-size rest.
    EXPECT_EQ(bytes.size(), 28u + (172 + 12) + (172 + 8) + 8 + 160 + 4 + 450 + 16 + 12 + 256 + 100);
    SlotImage image;
    ASSERT_EQ(decodeSlot(bytes, image), "");
    // The catalog has three entries, but its help entry is not saved.
    EXPECT_EQ(image.monadCount, 2);
    EXPECT_EQ(image.monads[0], (SlotMonad{1, 2, 1}));
    EXPECT_EQ(image.monads[2], (SlotMonad{-1, 0, 0}));
    EXPECT_EQ(image.mapPath, "data/map/03_forest/03_forest_02_info.csv");

    const std::string before = dump();
    resetGameData(*ctx);
    // Without this check a load that did nothing would pass, as the data would still be there.
    ASSERT_NE(dump(), before);
    // These two are cleared by hand so that the load itself has to bring them back for the dumps
    // to match.
    ctx->data.playSeconds = 0;
    ctx->data.lastSlot = 0;
    pf::headless::setClock(kStartTime + 9000);
    ASSERT_TRUE(loadSlot(*ctx, 1));
    EXPECT_EQ(dump(), before);
    // Counting starts at the moment of loading, so the time between saving and loading is not
    // added to play time.
    EXPECT_EQ(ctx->data.clockStart, kStartTime + 9000);
    EXPECT_EQ(ctx->state.nextFilePath, "data/map/03_forest/03_forest_02_info.csv");
    EXPECT_EQ(ctx->data.party.members[0]->level, 2);

    // Saving again right away adds no time and writes the same bytes.
    ASSERT_TRUE(saveSlot(*ctx, 1));
    EXPECT_EQ(readFile("Slot2.bin"), bytes);
}

TEST_F(SaveSlotsTest, LoadsAHandWrittenFile) {
    SlotBytes file;
    file.itemKinds = 25;  // more kinds than stored: the 20 stored ones count
    file.items.clear();
    // The ids repeat 0, 1, 2 because the catalog has three items, while the counts tell the
    // entries apart. Entries with the same id are not merged: the last stays {1, 20}.
    for (int k = 0; k < 20; ++k) file.items.push_back({k % 3, k + 1});
    writeFile("Slot1.bin", file.bytes());
    ctx->state.fieldEvent.menuRequest = 1;
    ASSERT_TRUE(loadSlot(*ctx, 0));

    const PartyRecord& party = ctx->data.party;
    ASSERT_EQ(party.count(), 2);
    const PartyMember& mira = *party.members[0];
    EXPECT_EQ(mira.name, "ミラ");
    EXPECT_EQ(mira.level, 5);
    EXPECT_EQ(mira.hp, 80);
    EXPECT_EQ(mira.maxHp, 150);  // recomputed: row 1 boosts HP by half
    EXPECT_EQ(mira.poisoned, 1);
    EXPECT_EQ(mira.attributeAffinity[1], 3);
    EXPECT_EQ(mira.skills, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(*mira.pose, (MapPose{160, 224, 7, 2}));
    // The file stores one pose, and it goes to the leader; other members have none.
    EXPECT_FALSE(party.members[1]->pose);
    EXPECT_EQ(party.members[1]->dead, 0);  // as stored, even with 0 HP
    EXPECT_EQ(party.money, 777);
    EXPECT_EQ(ctx->data.inventory.items.size(), 20u);
    EXPECT_EQ(ctx->data.inventory.items[19], (ItemCount{1, 20}));

    // Monads from the file list by id; id 3 has no file and adds nothing.
    ASSERT_EQ(party.monads.count(), 3);
    EXPECT_EQ(party.monads.nameOf(1), "紅玉のモナド");
    EXPECT_EQ(party.monads.progressOf(1), 1);
    EXPECT_EQ(party.monads.findById(1)->equipped, 1);
    EXPECT_EQ(party.monads.nameOf(2), "蒼玉のモナド");
    EXPECT_EQ(party.monads.progressOf(2), 1);

    const GameState& state = ctx->state;
    // The file holds these three numbers in the order line count, step, line: 12, 3, 4.
    EXPECT_EQ(state.storyProgress.scriptLineCount, 12);
    EXPECT_EQ(state.storyProgress.storyStep, 3);
    EXPECT_EQ(state.storyProgress.scriptLine, 4);
    EXPECT_EQ(state.nextFilePath, file.mapPath);
    EXPECT_EQ(state.storyFlags[0], 1);
    EXPECT_EQ(state.storyFlags[99], 1);
    EXPECT_EQ(state.storyFlags[98], 0);
    EXPECT_EQ(state.fieldEvent.menuRequest, 0);
    EXPECT_EQ(ctx->data.playSeconds, 3725.75);
    EXPECT_EQ(ctx->data.growth.tables[0][0], (GrowthRow{8, 11, 22, 18, 14}));
}

TEST_F(SaveSlotsTest, FileCutAfterThePathClearsTheStoryFlags) {
    SlotBytes file;
    file.withFlags = false;
    // Forty bytes are too few for the block of 100, so these ones must not reach the flags.
    writeFile("Slot3.bin", file.bytes() + std::string(40, '\1'));
    // All flags start set, so zeros afterwards can only come from the load.
    ctx->state.storyFlags.fill(1);
    ASSERT_TRUE(loadSlot(*ctx, 2));
    EXPECT_EQ(ctx->state.storyFlags, (std::array<char, 100>{}));
    EXPECT_EQ(ctx->state.nextFilePath, file.mapPath);
}

TEST_F(SaveSlotsTest, GarbledFilesChangeNothing) {
    playALittle();
    const std::string before = dump();
    const double playSeconds = ctx->data.playSeconds;
    const std::string whole = SlotBytes{}.bytes();
    SlotBytes tooMany;
    // Over a thousand million skills of 4 bytes each, 4 GiB if they were read without a check.
    tooMany.members[0].skillCountOverride = 1 << 30;
    SlotBytes noParty;
    noParty.memberCountOverride = 0;
    SlotBytes notANumber;
    notANumber.playSeconds = std::nan("");
    SlotBytes outside;  // a map path that leaves the data directory
    outside.mapPath = "../../../../../dev/zero";
    SlotBytes absolute;
    absolute.mapPath = "/etc/hostname";
    SlotBytes noMap;
    noMap.mapPath = "";
    // The cuts fall one byte before the end of the member count, among the first member's skills,
    // and one byte before the end of the map path. The block of FF bytes reads as NaN for the time
    // and -1 for the member count.
    const std::string garbled[] = {
        whole.substr(0, 27),  whole.substr(0, 200), whole.substr(0, whole.size() - 101),
        tooMany.bytes(),      noParty.bytes(),      std::string(5000, '\xff'),
        notANumber.bytes(),   outside.bytes(),      absolute.bytes(),
        noMap.bytes(),
    };
    for (const std::string& bytes : garbled) {
        // The same context is used for each file, so a change that slipped in would also show in
        // the later rounds.
        writeFile("Slot1.bin", bytes);
        EXPECT_FALSE(loadSlot(*ctx, 0)) << bytes.size();
        EXPECT_EQ(dump(), before) << bytes.size();
        EXPECT_EQ(ctx->data.playSeconds, playSeconds);
    }
    std::filesystem::remove("Slot1.bin");
    pf::headless::setClock(kStartTime + 50);
    EXPECT_FALSE(loadSlot(*ctx, 0));
    EXPECT_EQ(ctx->data.lastSlot, 0);
    EXPECT_EQ(ctx->data.clockStart, kStartTime + 50);  // the common last steps still run
    EXPECT_EQ(dump(), before);
    // An index outside the slots is refused like a file that does not load.
    EXPECT_FALSE(loadSlot(*ctx, 7));
}

// A slot written while the data had a map or a monad that it has no more:
// a slot without its map is refused with the reason (and shown unreadable),
// a monad that is gone is left out and reported; neither stops the game.
TEST_F(SaveSlotsTest, ASaveNamingDataThatIsGoneIsReportedNotPlayed) {
    playALittle();
    const std::string before = dump();
    SlotBytes noMap;
    noMap.mapPath = "data/map/09_gone/09_gone_06_info.csv";
    writeFile("Slot1.bin", noMap.bytes());
    {
        DataReports reports;
        EXPECT_FALSE(loadSlot(*ctx, 0));
        // The line must appear exactly once; a report made twice for one load fails as well.
        EXPECT_EQ(reports.count("Slot1.bin is not loaded: its map data/map/09_gone/09_gone_06_info.csv is not in the "
                                "data directory"),
                  1)
            << ::testing::PrintToString(reports.lines);
    }
    EXPECT_EQ(dump(), before) << "nothing of it applied";
    EXPECT_FALSE(readSlotViews()[0].readable) << "the slot screen shows it as it loads";

    // The list still names this file, unlike monad 3, which has none. That difference is why monad
    // 2 is reported.
    std::filesystem::remove("Brasswillow/data/monad/m2.csv");
    writeFile("Slot1.bin", SlotBytes{}.bytes());  // monads 1, 3 (no file listed) and 2
    EXPECT_TRUE(readSlotViews()[0].readable);
    {
        DataReports reports;
        ASSERT_TRUE(loadSlot(*ctx, 0));
        EXPECT_EQ(reports.count("the saved monad 2 is left out: Brasswillow/data/monad/m2.csv is missing"), 1)
            << ::testing::PrintToString(reports.lines);
    }
    const MonadCatalog& monads = ctx->data.party.monads;
    EXPECT_EQ(monads.count(), 2) << "the help entry and the ruby monad";
    EXPECT_NE(monads.findById(1), nullptr);
    EXPECT_EQ(monads.findById(2), nullptr);
    EXPECT_EQ(ctx->data.party.money, 777) << "the rest of the game is loaded";
}

// Saving into a slot that holds a game replaces it whole: a shorter save
// leaves nothing of the longer one behind, and the slot loads the new game.
TEST_F(SaveSlotsTest, ASecondSaveReplacesTheSlot) {
    playALittle();
    PartyMember& mira = *ctx->data.party.members[0];
    // Eight skills now against one in the second save, which makes the later file 28 bytes
    // shorter. The blocks behind the members have the same size in both.
    mira.skills.insert(mira.skills.end(), {0, 1, 2, 3, 4});
    ASSERT_TRUE(saveSlot(*ctx, 0));
    const std::string first = readFile("Slot1.bin");

    mira.skills.resize(1);
    ctx->data.party.money = 55;
    ctx->state.setNextFilePath(SlotBytes{}.mapPath);
    ASSERT_TRUE(saveSlot(*ctx, 0));
    ASSERT_TRUE(saveSlot(*ctx, 1));  // the same game into an empty slot
    const std::string second = readFile("Slot1.bin");
    // Slot 1 was written over a longer file and slot 2 from nothing, so equal bytes mean that no
    // tail is left. The clock stands still between the saves, so the stored times agree too.
    EXPECT_EQ(second, readFile("Slot2.bin"));
    EXPECT_LT(second.size(), first.size());

    resetGameData(*ctx);
    ASSERT_TRUE(loadSlot(*ctx, 0));
    EXPECT_EQ(ctx->data.party.money, 55);
    EXPECT_EQ(ctx->data.party.members[0]->skills.size(), 1u);
    EXPECT_EQ(ctx->state.nextFilePath, SlotBytes{}.mapPath);
}

TEST_F(SaveSlotsTest, FailedSaveKeepsThePreviousSlot) {
    playALittle();
    ASSERT_TRUE(saveSlot(*ctx, 0));
    const std::string saved = readFile("Slot1.bin");

    // The money differs from the saved game, so even a partial rewrite of the slot would change
    // its bytes.
    ctx->data.party.money = 1;
    // A directory of that name cannot be opened for writing, so the save fails before it touches
    // the slot.
    std::filesystem::create_directory("Slot1.bin.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(saveSlot(*ctx, 0));
    EXPECT_EQ(readFile("Slot1.bin"), saved);
    std::filesystem::remove("Slot1.bin.tmp");

    // No party: nothing a load could use, so nothing is written.
    clearMembers(ctx->data.party);
    EXPECT_FALSE(saveSlot(*ctx, 0));
    EXPECT_EQ(readFile("Slot1.bin"), saved);
    EXPECT_FALSE(saveSlot(*ctx, 3));
}

TEST_F(SaveSlotsTest, SlotViewsShowWhatTheFilesHold) {
    playALittle();
    // 360000 seconds are exactly 100 hours. The view hands on the full number, and limiting it is
    // left to the screen.
    pf::headless::setClock(kStartTime + 360000);
    ASSERT_TRUE(saveSlot(*ctx, 0));
    writeFile("Slot3.bin", std::string(23, '\0'));  // too short to be a summary
    const auto views = readSlotViews();
    EXPECT_TRUE(views[0].present);
    EXPECT_EQ(views[0].members, (std::array<int, 4>{0, 1, -1, -1}));
    EXPECT_EQ(views[0].time.hours, 100);  // the screen shows at most 99:59:59
    EXPECT_FALSE(views[1].present);
    // A missing slot has -1 for each member, the same mark as an empty place in a party. The
    // unreadable slot below gives the same, so only `present` and `readable` tell the two apart.
    EXPECT_EQ(views[1].members, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(views[1].time.hours, 0);
    EXPECT_TRUE(views[2].present) << "a file that would not load is shown as unreadable";
    EXPECT_FALSE(views[2].readable);
    EXPECT_EQ(views[2].members, (std::array<int, 4>{-1, -1, -1, -1}));

    // Reading the slots does not touch the game in play.
    ctx->data.playSeconds = 12;
    readSlotViews();
    EXPECT_EQ(ctx->data.playSeconds, 12);
}

TEST_F(SaveSlotsTest, AClockSetBackCountsAsNoTime) {
    playALittle();
    pf::headless::setClock(kStartTime + 100);
    advancePlayClock(*ctx);
    EXPECT_EQ(ctx->data.playSeconds, 100);
    pf::headless::setClock(kStartTime - 5000);  // the wall clock goes back
    EXPECT_TRUE(saveSlot(*ctx, 0)) << "a save after the clock went back";
    // The difference is -5100 seconds and counts as 0, but the save still moves the clock's start
    // back to the new time.
    EXPECT_EQ(ctx->data.playSeconds, 100);
    pf::headless::setClock(kStartTime - 4990);
    advancePlayClock(*ctx);
    // Ten seconds after the reset start give 100 + 10. Had the start stayed at +100, time would
    // not count again until the clock had caught up.
    EXPECT_EQ(ctx->data.playSeconds, 110) << "the clock runs on from where it was set";
}

TEST_F(SaveSlotsTest, ResetEmptiesTheGameData) {
    playALittle();
    GameState& state = ctx->state;
    // Set to values other than 0 so that the checks below can tell a cleared field from an
    // untouched one.
    state.fade.fieldEntered = 1;
    state.fade.phase = 3;
    state.fieldEvent.battleRequest = 2;
    state.fieldEvent.shopRequest = 1;
    ctx->data.playSeconds = 55;
    resetGameData(*ctx);
    EXPECT_TRUE(ctx->data.party.members.empty());
    EXPECT_EQ(ctx->data.party.count(), 0);
    EXPECT_EQ(ctx->data.skills.count(), 0);
    EXPECT_EQ(ctx->data.items.count(), 0);
    EXPECT_TRUE(ctx->data.inventory.items.empty());
    // The catalog is never quite empty: a reset leaves the help entry.
    ASSERT_EQ(ctx->data.party.monads.count(), 1);
    EXPECT_EQ(ctx->data.party.monads.entries[0].id, kMonadHelpId);
    EXPECT_EQ(state.fade.fieldEntered, 0);
    // The fade's phase survives the reset, as does the play time below, while fieldEntered is
    // cleared. Setting up a new game gives both their own values.
    EXPECT_EQ(state.fade.phase, 3);
    EXPECT_EQ(state.storyProgress.storyStep, 0);
    EXPECT_EQ(state.storyProgress.scriptLineCount, 0);
    EXPECT_EQ(state.fieldEvent.battleRequest, 0);
    EXPECT_EQ(state.fieldEvent.shopRequest, 0);
    EXPECT_EQ(state.storyFlags, (std::array<char, 100>{}));
    EXPECT_EQ(ctx->data.playSeconds, 55);
}

TEST_F(SaveSlotsTest, DumpShowsTheGameData) {
    playALittle();
    ctx->data.lastSlot = 2;
    const std::string json = dump();
    // Each text is one value set in playALittle or above. The poisoned mark is 1 in the member and
    // true in the dump, and play time is 0 because the clock has not moved since SetUp.
    for (const std::string& expected : {
             std::string("\"name\": \"") + utf8(u8"ミラ") + "\"",
             std::string("\"name\": \"") + utf8(u8"紅玉のモナド") + "\"",
             std::string("\"money\": 1234"),
             std::string("\"leaderPose\": {"),
             std::string("\"row\": 1"),
             std::string("\"poisoned\": true"),
             std::string("\"storyStep\": 2"),
             std::string("\"lastSlot\": 2"),
             std::string("\"playSeconds\": 0"),
         }) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    }
    EXPECT_EQ(json.find(utf8(u8"モナドとは")), std::string::npos);  // the help entry is not a monad

    resetGameData(*ctx);
    const std::string empty = dump();
    EXPECT_NE(empty.find("\"party\": []"), std::string::npos) << empty;
    // The pose belongs to the leader, so with an empty party the dump leaves its key out
    // altogether.
    EXPECT_EQ(empty.find("leaderPose"), std::string::npos);
}

}  // namespace

}  // namespace bw
