// The frame pacer: one logic frame per frame of real time however the display's refreshes cut
// it, and after stalls (a window hidden for minutes) a few catch-up frames without a burst,
// then the normal pace at once.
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

// `pattern` over and over, `times` times.
template <typename T> std::vector<T> repeated(int times, std::vector<T> pattern) {
    std::vector<T> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), pattern.begin(), pattern.end());
    return all;
}

// `first`, then `rest`.
template <typename T> std::vector<T> joined(std::vector<T> first, const std::vector<T>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    FramePacer, FramePacerCases,
    testing::Values(
        PacerCase{"OneFrameEachFrame", {kFrame, kFrame, kFrame}, {1, 1, 1}},
        PacerCase{"HalfFramesAddUp", {kFrame / 2, kFrame / 2 + 1e-9, kFrame / 2}, {0, 1, 0}},
        // Ten seconds of a 60 Hz display: a logic frame every other refresh, none lost.
        PacerCase{"TenSecondsAt60Hz", repeated(600, std::vector{kFrame / 2}),
                  repeated(300, std::vector{0, 1})},
        // Minutes hidden or suspended: a few catch-up frames, then the normal pace at once.
        PacerCase{"MinutesHiddenThenNormal", {kFrame, 300.0, kFrame, kFrame}, {1, 4, 1, 1}},
        // A suspended window comes back: no burst through the missed frames after the catch-up.
        PacerCase{"StallThenASecondOfFrames", joined({30.0}, repeated(30, std::vector{kFrame})),
                  joined({4}, repeated(30, std::vector{1}))},
        PacerCase{"HoursSuspended", {36000.0, kFrame, kFrame}, {4, 1, 1}},
        PacerCase{"SlowMachineSlowsDown", {0.5, 0.5, 0.5}, {4, 4, 4}},
        // A clock that jumps back, or a reading that makes no sense, adds nothing.
        PacerCase{"BackwardsAndNonsense", {-5.0, kNaN, 0.0, kFrame}, {0, 0, 0, 1}},
        PacerCase{"InfiniteReading", {kInf, kFrame, kFrame}, {0, 1, 1}}),
    [](const testing::TestParamInfo<PacerCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace six
