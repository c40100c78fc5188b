// Every test starts from the same headless run: frame 0, the start clock,
// no keys held, the generator seeded. The battle seeds its dice from the
// millisecond tick, so without this a battle's outcome would depend on how
// many frames the tests before it ran, and a shuffled run would not play
// as a test run alone does.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

class FreshPlatform : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (pf::isHeadless()) pf::headless::restart();
    }
};

const bool gRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
    return true;
}();

}  // namespace
