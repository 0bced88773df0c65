// The frame pacer after stalls: a window hidden for minutes comes back without a burst of
// catch-up frames, and normal frames follow at once.
#include "runtime/FramePacer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace six {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kMaxSteps = 4;

struct PacerCase {
    const char* name;
    std::vector<double> elapsed; // real seconds between calls
    std::vector<int> steps;      // logic frames each call returns
};

void PrintTo(const PacerCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacerCases : public testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerCases, RunsTheExpectedFrames) {
    const PacerCase& c = GetParam();
    FramePacer pacer(kFrame, kMaxSteps);
    std::vector<int> got;
    for (double e : c.elapsed)
        got.push_back(pacer.advance(e));
    EXPECT_EQ(got, c.steps);
    EXPECT_GE(pacer.untilNextFrame(), 0);
    EXPECT_LE(pacer.untilNextFrame(), kFrame);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    FramePacer, FramePacerCases,
    testing::Values(
        PacerCase{"OneFrameEachFrame", {kFrame, kFrame, kFrame}, {1, 1, 1}},
        PacerCase{"HalfFramesAddUp", {kFrame / 2, kFrame / 2 + 1e-9, kFrame / 2}, {0, 1, 0}},
        // Minutes hidden or suspended: a few catch-up frames, then the normal pace at once.
        PacerCase{"MinutesHiddenThenNormal", {kFrame, 300.0, kFrame, kFrame}, {1, 4, 1, 1}},
        PacerCase{"HoursSuspended", {36000.0, kFrame, kFrame}, {4, 1, 1}},
        PacerCase{"SlowMachineSlowsDown", {0.5, 0.5, 0.5}, {4, 4, 4}},
        // A clock that jumps back, or a reading that makes no sense, adds nothing.
        PacerCase{"BackwardsAndNonsense", {-5.0, kNaN, 0.0, kFrame}, {0, 0, 0, 1}},
        PacerCase{"InfiniteReading", {kInf, kFrame, kFrame}, {0, 1, 1}}),
    [](const testing::TestParamInfo<PacerCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace six
