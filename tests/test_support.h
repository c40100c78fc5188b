// Helpers shared by the tests: a scratch working directory and file writers.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/csv.h"
#include "json_reader.h"
#include "app/start_check.h"

namespace bw {

// A little-endian 32-bit number as the settings and slot files hold it.
inline std::string le32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// How a run of the replay driver ended: its exit status (-1 when it did not
// exit), its standard output (the log) and standard error.
// What a program of the build did: its exit status (-1 when it did not
// exit normally) and what it wrote to its standard output and error.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
using ReplayRun = ProgramRun;

// Runs a program of the build in the working directory with its arguments,
// each passed as one word; its output goes through the files named.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& outFile = "out.txt", const std::string& errFile = "err.txt") {
    auto quoted = [](const std::string& word) {
        std::string q = "'";
        for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string command = quoted(program);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(outFile) + " 2>" + quoted(errFile);
    const int status = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    return run;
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
    // Runs the replay driver on a script file in the working directory
    // (out.txt and err.txt keep what it wrote).
    static ReplayRun replayFile(const std::string& scriptPath) {
        return runProgram(BRASSWILLOW_REPLAY_EXE, {scriptPath});
    }
    // Writes the script as script.txt and runs it.
    static ReplayRun replay(const std::string& script) {
        writeFile("script.txt", script);
        return replayFile("script.txt");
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
