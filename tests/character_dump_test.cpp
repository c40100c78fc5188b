// The characters in the state dump: each dump writes its members in the order
// scripts, tests and compared dumps know, each from the right field.
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/character_dump.h"
#include "core/json.h"
#include "json_reader.h"
#include "platform/platform.h"
#include "rules/party.h"
#include "scenes/field/field_characters.h"

namespace bw {

namespace {

// Every field a dump may write holds a number of its own.
PartyMember numberedMember() {
    PartyMember c;
    c.name = "ミラ";
    c.level = 1, c.exp = 2, c.hp = 3, c.maxHp = 4, c.mp = 5, c.maxMp = 6;
    c.strength = 7, c.vitality = 8, c.magic = 9, c.speed = 10, c.luck = 11;
    c.attack = 12, c.magicAttack = 13, c.defence = 14, c.magicDefence = 15, c.accuracy = 16, c.evasion = 17;
    c.characterNumber = 18, c.side = 1, c.enemyIndex = 19, c.battleMp = 20;
    c.attackStep = 21, c.defenceStep = 22, c.speedStep = 23, c.guarding = 24, c.deathGuard = 25, c.magicReflect = 26;
    c.command = 27, c.actionKind = 28, c.chosenEntry = 29, c.targetCode = 30, c.hpChange = 31, c.mpChange = 32;
    c.equippedMonad = 33;
    // The dump writes these as true or false, so they cannot carry numbers of their own. Set and
    // clear ones alternate so that swapped neighbours show, and 7 checks that a value other than 1
    // also counts as set.
    c.dead = 1, c.poisoned = 0, c.paralysed = 7, c.confused = 0;
    // The 4 occurs once, at index 4, so reading it back there proves the order of the list.
    c.attributeAffinity = {0, 1, 2, 3, 4, 0, 1, 2};
    c.statusGuard = {2, 0, 0, 2};
    c.skills = {40, 41};
    // The values are x, y, frame and row. The member owns its pose through a pointer, and the test
    // dereferences it for the two leader views, so it has to be set here.
    c.pose = std::make_unique<MapPose>(MapPose{35, 36, 7, 37});
    return c;
}

// Has the same name and pose values as numberedMember, so that one table of expected numbers
// serves every view.
Walker numberedWalker() {
    Walker w;
    w.name = "ミラ";
    w.walkerId = 34;
    w.pose = MapPose{35, 36, 7, 37};
    return w;
}

// Expected values by the key in the dump, which can differ from the field's name: walkerId is
// written as "id". Names, directions, flags and lists are absent here and are checked one by one
// in the test.
const std::map<std::string, long long> kNumbers = {
    {"level", 1},         {"exp", 2},           {"hp", 3},           {"maxHp", 4},
    {"mp", 5},            {"maxMp", 6},         {"strength", 7},     {"vitality", 8},
    {"magic", 9},         {"speed", 10},        {"luck", 11},        {"attack", 12},
    {"magicAttack", 13},  {"defence", 14},      {"magicDefence", 15}, {"accuracy", 16},
    {"evasion", 17},      {"characterNumber", 18}, {"side", 1},      {"enemyIndex", 19},
    {"battleMp", 20},     {"attackStep", 21},   {"defenceStep", 22}, {"speedStep", 23},
    {"guarding", 24},     {"deathGuard", 25},   {"magicReflect", 26}, {"command", 27},
    {"actionKind", 28},   {"chosenEntry", 29},  {"targetCode", 30},  {"hpChange", 31},
    {"mpChange", 32},     {"equippedMonad", 33}, {"id", 34},         {"x", 35},
    {"y", 36},            {"frame", 7},         {"row", 37},
};

// The keys of the object "c" of the dump, in the order written.
std::vector<std::string> keysInOrder(const std::string& dump) {
    std::vector<std::string> keys;
    std::istringstream lines(dump);
    std::string line;
    // The order is taken from the text itself. Members of "c" are two levels deep and start with
    // four spaces and a quote, while deeper lines have more spaces. For a line with "hp" the key
    // starts at 5 and its closing quote is at 7, which leaves 2 characters. A change to the
    // writer's indentation would break this.
    while (std::getline(lines, line))
        if (line.starts_with("    \"")) keys.push_back(line.substr(5, line.find('"', 5) - 5));
    return keys;
}

TEST(CharacterDump, EachViewWritesItsMembersInOrderFromTheRightFields) {
    const PartyMember c = numberedMember();
    const Walker w = numberedWalker();
    using Dump = std::function<void(JsonWriter&)>;
    // The key list serves twice: as the exact order expected in the text and as the list of values
    // to look up. The dump functions capture the member and the walker by reference, so both must
    // outlive the cases.
    struct Case {
        const char* what;
        Dump dump;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> growth = {"level", "exp", "hp", "maxHp", "mp", "maxMp"};
    const std::vector<std::string> combat = {"attack", "magicAttack", "defence", "magicDefence", "accuracy", "evasion"};
    const std::vector<std::string> conditions = {"dead", "poisoned", "paralysed", "confused"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The battler view leaves out strength, vitality, magic and luck and writes speed after the
    // conditions. Both leader views read the same pose: one turns the frame into a direction, the
    // other writes the row as it is.
    const Case cases[] = {
        {"party member", [&](JsonWriter& j) { dumpPartyMember(j, c, "c"); },
         join({{"name", "characterNumber"}, growth, {"strength", "vitality", "magic", "speed", "luck"}, combat,
               conditions, {"attributeAffinity", "statusGuard", "skills", "equippedMonad"}})},
        {"battler", [&](JsonWriter& j) { dumpBattler(j, c, "c"); },
         join({{"name", "side", "enemyIndex"}, growth, {"battleMp"}, conditions, {"speed"}, combat,
               {"attackStep", "defenceStep", "speedStep", "guarding", "deathGuard", "magicReflect", "attributeAffinity",
                "statusGuard", "command", "actionKind", "chosenEntry", "targetCode", "hpChange", "mpChange"}})},
        {"walker", [&](JsonWriter& j) { dumpWalker(j, w, "c"); }, {"id", "name", "x", "y", "direction", "frame"}},
        {"leader on the field", [&](JsonWriter& j) { dumpLeaderOnField(j, *c.pose, "c"); },
         {"x", "y", "direction", "frame"}},
        {"leader pose", [&](JsonWriter& j) { dumpLeaderPose(j, *c.pose, "c"); }, {"x", "y", "frame", "row"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        JsonWriter writer;
        writer.beginObject();
        k.dump(writer);
        writer.endObject();
        // Comparing whole lists also catches a member that is missing, extra or written twice.
        EXPECT_EQ(keysInOrder(writer.str()), k.keys);
        const Json dump = Json::parse(writer.str());
        const Json& d = dump["c"];
        for (const std::string& key : k.keys) {
            // A key without a number is passed over here; the checks below deal with it.
            if (const auto number = kNumbers.find(key); number != kNumbers.end()) {
                EXPECT_EQ(d[key].integer(), number->second) << key;
            }
        }
        // The views hold different members, so each check runs only where its key is present. That
        // cannot hide a missing member, because the comparison of the key lists has already failed
        // then.
        auto has = [&](const std::string& key) { return d.has(key); };
        if (has("name")) {
            EXPECT_EQ(d["name"].str(), pf::cp932ToUtf8("ミラ"));
        }
        if (has("direction")) {
            EXPECT_EQ(d["direction"].str(), "right") << "frames 6 to 8 face right";
        }
        if (has("dead")) {
            EXPECT_TRUE(d["dead"].flag());
            EXPECT_FALSE(d["poisoned"].flag());
            EXPECT_TRUE(d["paralysed"].flag()) << "any value but 0";
            EXPECT_FALSE(d["confused"].flag());
        }
        // The views that write this list also write statusGuard, so one test covers both.
        if (has("attributeAffinity")) {
            EXPECT_EQ(d["attributeAffinity"].size(), 8u);
            EXPECT_EQ(d["attributeAffinity"][4].integer(), 4);
            EXPECT_EQ(d["statusGuard"].size(), 4u);
            EXPECT_EQ(d["statusGuard"][3].integer(), 2);
        }
        if (has("skills")) {
            EXPECT_EQ(d["skills"].size(), 2u);
            EXPECT_EQ(d["skills"][1].integer(), 41);
        }
    }
}

// In an array a character is the next element.
TEST(CharacterDump, WithoutAKeyItIsTheNextElementOfAnArray) {
    // The same walker is written twice: reading the ID from index 1 shows that the second call
    // starts a new element and does not overwrite or extend the first.
    const Walker w = numberedWalker();
    JsonWriter writer;
    writer.beginObject();
    writer.beginArray("walkers");
    dumpWalker(writer, w);
    dumpWalker(writer, w);
    writer.endArray();
    writer.endObject();
    const Json dump = Json::parse(writer.str());
    ASSERT_EQ(dump["walkers"].size(), 2u);
    EXPECT_EQ(dump["walkers"][1]["id"].integer(), 34);
}

}  // namespace

}  // namespace bw
