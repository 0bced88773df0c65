// The present pacer: presents a display refresh apart, begun early by as long as drawing and
// handing over take lately (at most half a refresh), earlier still by how late passes begin (at
// most a quarter refresh), never sooner than a refresh after the last began; with vsync, at once
// when the present is seen to wait for the display.
#include "runtime/PresentPacer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace six {
namespace {

constexpr double kRefresh = 1.0 / 60;

// Presents alike, `count` of them: each pass begins `late` after the present was due, draws
// for `draw` seconds and hands the picture over for `hand`.
struct Presents {
    int count;
    double late, draw, hand;
};

struct PresentCase {
    const char* name;
    bool vsync;
    std::vector<Presents> presents;
    double gap; // from the last present's beginning until the next may begin
};

void PrintTo(const PresentCase& c, std::ostream* os) {
    *os << c.name;
}

class PresentPacerCases : public testing::TestWithParam<PresentCase> {};

TEST_P(PresentPacerCases, AimsTheNextPresent) {
    const PresentCase& c = GetParam();
    PresentPacer pacer(kRefresh, c.vsync);
    double began = 0;
    for (const Presents& p : c.presents)
        for (int i = 0; i < p.count; ++i) {
            began = began + pacer.untilDue(began) + p.late;
            pacer.presented(began, began + p.draw, began + p.draw + p.hand);
        }
    // (The smoothed timings have settled to within a few microseconds.)
    EXPECT_NEAR(pacer.untilDue(began), c.gap, 1e-4);
    EXPECT_FALSE(pacer.due(began + c.gap - 2e-4));
    EXPECT_TRUE(pacer.due(began + c.gap + 2e-4));
}

INSTANTIATE_TEST_SUITE_P(
    PresentPacer, PresentPacerCases,
    testing::Values(
        PresentCase{"QuickPresentsARefreshApart", false, {{60, 0, 0.001, 0.0005}}, kRefresh},
        // Begun early by the 8 ms they take, so done a refresh apart.
        PresentCase{"SteadyDrawsDoneARefreshApart", false, {{60, 0, 0.006, 0.002}}, kRefresh},
        // One slower than lately: the next is aimed a refresh after it is done, less the usual.
        PresentCase{"ASlowPresentPushesTheNextBack",
                    false,
                    {{60, 0, 0.005, 0.001}, {1, 0, 0.012, 0.001}},
                    0.013 + kRefresh - (0.9 * 0.006 + 0.1 * 0.013)},
        // Longer than half a refresh: begun early by half a refresh only.
        PresentCase{"LongDrawsBegunHalfARefreshEarly",
                    false,
                    {{60, 0, 0.012, 0.002}},
                    0.014 + kRefresh / 2},
        // One quick after slow ones: no sooner than a refresh after the last began.
        PresentCase{"AQuickPresentAfterSlowOnesWaitsARefresh",
                    false,
                    {{60, 0, 0.006, 0.002}, {1, 0, 0, 0}},
                    kRefresh},
        PresentCase{"LatePassesAimedEarlierByTheirLateness",
                    false,
                    {{60, 0.002, 0.001, 0.001}},
                    kRefresh - 0.002},
        PresentCase{"VeryLatePassesCountAQuarterRefresh",
                    false,
                    {{60, 0.01, 0.001, 0.001}},
                    kRefresh - kRefresh / 4},
        // The display's wait is seen in the handing over: the next may begin once it is done.
        PresentCase{"VsyncWaitSeenBeginsTheNextAtOnce", true, {{60, 0, 0.002, 0.012}}, 0.014},
        // Seen only in one slow first present (vsync in name only): the presents that follow
        // and return at once still keep most of a refresh apart.
        PresentCase{"VsyncInNameOnlyKeepsMostOfARefreshApart",
                    true,
                    {{1, 0, 0.001, 0.2}, {5, 0, 0.001, 0.0001}},
                    kRefresh * 0.75 - PresentPacer::kVsyncLeadSeconds},
        // Not seen: a refresh apart, aimed a millisecond early to stay in step.
        PresentCase{"VsyncUnseenAimsAMillisecondEarly",
                    true,
                    {{60, 0, 0.001, 0.001}},
                    kRefresh - PresentPacer::kVsyncLeadSeconds}),
    [](const testing::TestParamInfo<PresentCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace six
