/*
 * Gathers the findings of a check into one list without repeats and gives them back sorted,
 * counted or as printable text. Each finding enters through add; gameReport first splits a message
 * of the game's own readers into file, line and text. Text stays in code page 932 until
 * formatFinding converts it.
 */
#include "tools/check/findings.h"

#include <algorithm>
#include <cctype>

#include "core/csv.h"
#include "platform/platform.h"

namespace bw::check {

void Findings::error(const std::string& file, int line, const std::string& message) {
    add({file, line, message, Severity::Error});
}

void Findings::warning(const std::string& file, int line, const std::string& message) {
    add({file, line, message, Severity::Warning});
}

void Findings::note(const std::string& file, int line, const std::string& message) {
    add({file, line, message, Severity::Note});
}

void Findings::add(Finding finding) {
    // Severity is not part of the key: the same message at the same place keeps the severity it
    // was first reported with.
    if (!seen_.emplace(finding.file, finding.line, finding.message).second) return;
    list_.push_back(std::move(finding));
}

void Findings::gameReport(const std::string& messageCp932, const std::string& fallbackFile) {
    const std::string prefix = csv::kDataDir;
    const size_t colon = messageCp932.find(": ");
    if (messageCp932.compare(0, prefix.size(), prefix) != 0 || colon == std::string::npos) {
        error(fallbackFile, 0, messageCp932);
        return;
    }
    std::string where = messageCp932.substr(prefix.size(), colon - prefix.size());
    const std::string text = messageCp932.substr(colon + 2);
    // "FILE line N" as DataFile::where() writes it.
    int line = 0;
    const size_t mark = where.rfind(" line ");
    if (mark != std::string::npos) {
        const std::string number = where.substr(mark + 6);
        if (!number.empty() && std::all_of(number.begin(), number.end(),
                                           [](unsigned char c) { return std::isdigit(c) != 0; })) {
            line = csv::toInt(number);
            where.erase(mark);
        }
    }
    error(where, line, text);
}

std::vector<Finding> Findings::sorted() const {
    std::vector<Finding> out = list_;
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

int Findings::errorCount() const {
    return static_cast<int>(std::count_if(list_.begin(), list_.end(),
                                          [](const Finding& f) { return f.severity == Severity::Error; }));
}

std::string formatFinding(const Finding& finding, const std::string& shownDir) {
    std::string dir = shownDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string kind = finding.severity == Severity::Warning ? "warning: "
                             : finding.severity == Severity::Note  ? "note: "
                                                                   : "";
    // A finding on the file as a whole has no line to jump to.
    const std::string where = finding.line > 0 ? ":" + std::to_string(finding.line) : "";
    return pf::cp932ToUtf8(dir + finding.file + where + ": " + kind + finding.message);
}

}  // namespace bw::check
