// Reading one value back out of a JSON text by a dotted path, as the replay
// driver's checks do: "scene", "field.leader.x", "party.1.name",
// "party.length" (the number of elements of an array).
#pragma once

#include <string>

namespace bw {

struct JsonLookup {
    enum class Kind { Missing, Scalar, Container };
    Kind kind = Kind::Missing;
    // Scalars as a script writes them: numbers and true/false/null as in
    // the text, strings without their quotes and escapes.
    std::string text;
};

// The value at `path` in `json`. Path parts are object keys, array indices
// (0, 1, ...) or "length" on an array. A text that is not JSON, or a path
// that leads nowhere, gives Missing.
JsonLookup lookUpJson(const std::string& json, const std::string& path);

}  // namespace bw
