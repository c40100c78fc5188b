// The encodings a data file may be saved in. The game keeps its texts in
// code page 932; a data file may also be saved in UTF-8, with or without a
// byte-order mark, and is then converted to code page 932 line by line as it
// is read, so every byte limit of the readers counts code page 932 bytes.
// Slot files and "SystemFile.dat" are not text files and are never decided.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace bw::csv {

enum class Encoding { Cp932, Utf8 };

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The full-width question mark "？" in code page 932: what a character code
// page 932 cannot hold is read as.
inline constexpr std::string_view kUnheldMark = "\x81\x48";

// What a text holds as UTF-8.
struct Utf8Scan {
    bool valid = true;       // shortest forms, no surrogates, nothing beyond U+10FFFF
    bool multiByte = false;  // at least one character beyond ASCII
};
Utf8Scan scanUtf8(std::string_view bytes);

// How a file is read, decided from the whole of it:
//   - a byte-order mark at its start means UTF-8;
//   - else text that is valid UTF-8 and holds at least one multi-byte
//     sequence is UTF-8;
//   - else it is code page 932 (plain ASCII reads the same either way).
// Code page 932 text that happens to be valid UTF-8 (half-width katakana
// pairs can be) is therefore read as UTF-8.
Encoding decideEncoding(std::string_view bytes);
// The same from the file's lines, without their line breaks (a line break
// never lies inside a UTF-8 sequence, so the answer is the same).
Encoding decideEncoding(std::span<const std::string> lines);

// The first line of a file without the byte-order mark it may start with.
// The mark means something only there: further on, U+FEFF is a character
// like any other, which code page 932 cannot hold.
std::string_view withoutBom(std::string_view firstLine);

// One line of a UTF-8 file (without its line break; the first line without
// its byte-order mark) as code page 932. Each character code page 932
// cannot hold, and each byte sequence that is not UTF-8, becomes "？";
// `problem` receives what to report about the line, or "" when all of it
// converted.
std::string utf8LineToCp932(std::string_view line, std::string& problem);

}  // namespace bw::csv
