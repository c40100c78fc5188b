// A recorded run as a replay script: stretches of frames with the same keys
// become one hold or wait line, and the keys are written by the names the
// replay driver reads.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/play_record.h"
#include "app/replay.h"
#include "platform/platform.h"

namespace bw {

namespace {

TEST(PlayRecord, WritesTheClockThenAStretchOfFramesPerLine) {
    const int z = pf::physicalKey("Z");
    const int down = pf::physicalKey("Down");
    const int shift = pf::physicalKey("Left Shift");
    PlayRecord record(1797590248);
    for (int i = 0; i < 3; ++i) record.add({});
    record.add({z});
    for (int i = 0; i < 4; ++i) record.add({down, shift});
    record.add({});
    EXPECT_EQ(record.frames(), 9);
    const std::string script = record.script();
    const std::string body = script.substr(script.find("clock "));
    EXPECT_EQ(body, "clock 1797590248\nwait 3\nhold 1 Z\nhold 4 Down Left_Shift\nwait 1\n");

    // The replay driver reads it back as the same frames and keys.
    std::istringstream text(script);
    const ReplayScript parsed = parseReplayScript(text);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 5u);
    EXPECT_EQ(parsed.commands[3].keys, (std::vector<int>{down, shift}));
    EXPECT_EQ(parsed.commands[3].count, 4);
}

}  // namespace

}  // namespace bw
