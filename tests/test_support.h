// Helpers shared by the tests: a scratch working directory and file writers.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "app/start_check.h"

namespace bw {

// The first whole number written as "KEY": N in a state dump (or any JSON
// text), skipping places where KEY holds something else; none if there is no
// such number.
inline std::optional<long long> firstNumber(const std::string& json, const std::string& key) {
    const std::string label = "\"" + key + "\": ";
    for (size_t at = json.find(label); at != std::string::npos; at = json.find(label, at + 1)) {
        size_t digits = at + label.size();
        if (digits < json.size() && json[digits] == '-') ++digits;
        if (digits < json.size() && std::isdigit(static_cast<unsigned char>(json[digits])))
            return std::stoll(json.substr(at + label.size(), 24));
    }
    return std::nullopt;
}

// While it lives, the game's reports of bad or missing data come here
// instead of going to standard error and the log.
class DataReports {
public:
    DataReports() : before_(csv::setProblemSink([this](const std::string& m) { lines.push_back(m); })) {}
    ~DataReports() { csv::setProblemSink(std::move(before_)); }
    DataReports(const DataReports&) = delete;
    DataReports& operator=(const DataReports&) = delete;
    // The reports that contain the text.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    csv::ProblemSink before_;
};

// Runs each test in a fresh, empty working directory (removed afterwards).
class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes bytes to a path relative to the scratch directory, creating folders.
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
    // Empty stand-ins for the fixed files the game looks for at start that
    // a test's own data directory leaves out.
    static void writeMissingFixedFiles() {
        for (const FixedFile& fixed : fixedFiles()) {
            const std::string path = std::string("Brasswillow/") + fixed.path;
            if (!std::filesystem::exists(path)) writeFile(path, "");
        }
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// A scratch working directory whose "Brasswillow/" is the built demo data.
class GameDirTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::filesystem::create_directory_symlink(std::filesystem::path(BRASSWILLOW_GAME_DIR) / "Brasswillow",
                                                  "Brasswillow");
    }
};

// A scratch working directory whose "Brasswillow/" looks like the built demo
// data, but whose folders can be made writable one by one to put files of
// the test's own beside (or over) the demo's.
class OverlayDataDirTest : public ScratchDirTest {
protected:
    void SetUp() override {
        ScratchDirTest::SetUp();
        std::filesystem::create_directory("Brasswillow");
        linkChildren(std::filesystem::path(BRASSWILLOW_GAME_DIR) / "Brasswillow", "Brasswillow");
    }
    // Makes "Brasswillow/<relativeDir>" a real folder whose entries link to
    // the demo's, so that files written into it replace or add to them.
    static void overlay(const std::string& relativeDir) {
        namespace fs = std::filesystem;
        const fs::path here = fs::path("Brasswillow") / relativeDir;
        const fs::path demo = fs::path(BRASSWILLOW_GAME_DIR) / "Brasswillow" / relativeDir;
        if (here.has_parent_path() && here.parent_path() != "Brasswillow") overlay(fs::path(relativeDir).parent_path().string());
        if (fs::is_symlink(here)) fs::remove(here);
        fs::create_directories(here);
        linkChildren(demo, here);
    }

private:
    static void linkChildren(const std::filesystem::path& from, const std::filesystem::path& to) {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path target = to / entry.path().filename();
            if (!fs::exists(fs::symlink_status(target))) fs::create_symlink(entry.path(), target);
        }
    }
};

}  // namespace bw
