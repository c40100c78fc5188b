// What the data checker found: each problem once, with the file (relative to
// the data directory) and the line it is on.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace bw::check {

// A note is no problem: it tells how a file was read (saved in UTF-8).
enum class Severity { Error, Warning, Note };

struct Finding {
    std::string file;     // relative to the data directory
    int line = 0;         // 1 = first line; 0: the file as a whole
    std::string message;  // code page 932, like the data
    Severity severity = Severity::Error;
};

class Findings {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);
    void note(const std::string& file, int line, const std::string& message);
    // A report of one of the game's readers: "Brasswillow/FILE line N: text"
    // or "Brasswillow/FILE: text". A report that names no file of the data
    // directory is put on `fallbackFile`.
    void gameReport(const std::string& messageCp932, const std::string& fallbackFile);

    // In order of file and line; for one line, in the order found.
    std::vector<Finding> sorted() const;
    int errorCount() const;

private:
    void add(Finding finding);
    std::vector<Finding> list_;
    std::set<std::tuple<std::string, int, std::string>> seen_;
};

// "DIR/FILE:LINE: message" in UTF-8, or "DIR/FILE: message" for the file as
// a whole; a warning's message starts with "warning: ", a note's with
// "note: ". `shownDir` is the data directory as the user named it.
std::string formatFinding(const Finding& finding, const std::string& shownDir);

}  // namespace bw::check
