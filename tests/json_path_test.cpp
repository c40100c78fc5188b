// Reading values back out of the state dump by dotted paths.
#include <gtest/gtest.h>

#include "core/json.h"
#include "app/json_path.h"

namespace bw {

namespace {

// Checks that a value written by the JSON writer can be found again by a dotted path. The sample
// text built here goes through the lookup once per path in the first test, which compares the kind
// found and, for scalars, the text. The second test hands the lookup damaged texts directly. The
// sample holds nested objects, an empty array and an array of objects, so that keys, indices and
// lengths can all be asked for.
std::string sampleState() {
    JsonWriter json;
    json.beginObject();
    json.value("scene", 1);
    json.beginObject("field");
    json.text("mapPath", "data/map/a.csv");
    json.beginObject("leader");
    json.value("x", -12);
    json.value("y", 240);
    json.endObject();
    json.beginArray("walkers");
    json.endArray();
    json.endObject();
    json.beginArray("party");
    json.beginObject();
    json.text("name", "ミラ");
    json.value("dead", false);
    json.endObject();
    json.beginObject();
    // The quote, the backslash and the line break have to be escaped on writing and restored by
    // the lookup, which must return this same text.
    json.text("name", "say \"hi\"\\\n");
    json.value("dead", true);
    json.endObject();
    json.endArray();
    json.value("rate", 0.5);
    json.endObject();
    return json.str();
}

// Scalars come back as text whatever their type, so numbers and booleans are compared as strings.
// A length is answered for arrays only: on an object it is looked up like an ordinary key, and the
// leader has none.
TEST(JsonPath, FindsValuesByKeysIndicesAndLength) {
    const std::string state = sampleState();
    struct Case {
        const char* path;
        JsonLookup::Kind kind;
        const char* text;
    };
    using K = JsonLookup::Kind;
    const Case cases[] = {
        {"scene", K::Scalar, "1"},
        {"field.mapPath", K::Scalar, "data/map/a.csv"},
        {"field.leader.x", K::Scalar, "-12"},
        {"field.leader", K::Container, ""},
        {"field.walkers.length", K::Scalar, "0"},
        {"party.length", K::Scalar, "2"},
        {"party.0.name", K::Scalar, "ミラ"},
        {"party.1.name", K::Scalar, "say \"hi\"\\\n"},
        {"party.1.dead", K::Scalar, "true"},
        {"rate", K::Scalar, "0.5"},
        // Paths that lead nowhere.
        {"party.2.name", K::Missing, ""},
        {"field.walkers.0", K::Missing, ""},
        {"field.leader.z", K::Missing, ""},
        {"scene.x", K::Missing, ""},
        {"party.first", K::Missing, ""},
        {"field.leader.length", K::Missing, ""},
        {"", K::Missing, ""},
        {"field.", K::Missing, ""},
    };
    for (const Case& c : cases) {
        const JsonLookup found = lookUpJson(state, c.path);
        EXPECT_EQ(found.kind, c.kind) << c.path;
        // Only a scalar's text is compared; for containers and missing values the kind alone
        // counts.
        if (c.kind == K::Scalar) {
            EXPECT_EQ(found.text, c.text) << c.path;
        }
    }
}

// Each text breaks at a different point: before any value, inside an object, after a colon, inside
// an array, and at a missing colon. Both a nested and a single-key path must come back as missing.
TEST(JsonPath, BrokenTextFindsNothing) {
    for (const char* text : {"", "{", "{\"scene\": ", "[1, 2", "{\"scene\" 1}"}) {
        EXPECT_EQ(lookUpJson(text, "a.b").kind, JsonLookup::Kind::Missing) << text;
        EXPECT_EQ(lookUpJson(text, "scene").kind, JsonLookup::Kind::Missing) << text;
    }
    // A key is found before the break further on.
    EXPECT_EQ(lookUpJson("{\"scene\": 3, \"x\": [", "scene").text, "3");
}

}  // namespace

}  // namespace bw
