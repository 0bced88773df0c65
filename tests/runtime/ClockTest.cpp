// The clock: the replay's fixed local time read from its text.
#include "runtime/Clock.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(ClockTest, ParsesTheReplayClockAndRejectsNonsense) {
    LocalTime t;
    ASSERT_TRUE(parseLocalTime("2026-01-01 00:30:00", t));
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-01-32 00:00:00", "2026-01-01 24:00:00",
                            "2026-01-01", "2026-01-01 00:00:00x"})
        EXPECT_FALSE(parseLocalTime(bad, t)) << bad;
}

} // namespace
} // namespace six
