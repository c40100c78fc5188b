// The demo adventure played from the title through the replay driver
// (tests/flows/playthrough.replay), as far as its story is written, with its
// checks of the state at every story step, in a fresh working directory: no
// settings file, no slot files.
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bw {

namespace {

class Playthrough : public GameDirTest {};

TEST_F(Playthrough, PlaysTheAdventureFromTheTitle) {
    const std::string script = std::string(BRASSWILLOW_SOURCE_DIR) + "/tests/flows/playthrough.replay";
    const ReplayRun r = replayFile(script);
    const std::string& log = r.out;
    ASSERT_EQ(r.exitCode, 0) << r.err << "\nthe log:\n" << log;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Nothing in the data the adventure reads was out of order.
    EXPECT_TRUE(readFile("Log.txt").empty()) << readFile("Log.txt");
    // The last line of the log counts the frames played.
    const size_t last = log.rfind('\n', log.size() - 2);
    RecordProperty("frames", log.substr(last == std::string::npos ? 0 : last + 1));
    // The slot saved on the way is there.
    EXPECT_FALSE(readFile("Slot1.bin").empty());
}

}  // namespace

}  // namespace bw
