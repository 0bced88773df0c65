// The real clock reads the steady clock and the local calendar; the fixed one only counts frames.
#include "runtime/Clock.h"

#include <ctime>
#include <string_view>

namespace six {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::micros() const {
    const auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
           1000.0;
}

LocalTime RealClock::local() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::uint64_t RealClock::entropy() const {
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

bool parseLocalTime(const char* text, LocalTime& out) {
    // Every field at its full width of digits, and a day that the month has in that year.
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    const std::string_view s(text);
    if (s.size() != kForm.size())
        return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (kForm[i] == 'd' ? s[i] < '0' || s[i] > '9' : s[i] != kForm[i])
            return false;
    auto field = [&](size_t at, size_t width) {
        int v = 0;
        for (size_t i = at; i < at + width; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    LocalTime t{field(8, 2), field(5, 2), field(0, 4), field(11, 2), field(14, 2), field(17, 2)};
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    const int kDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1000 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    out = t;
    return true;
}

} // namespace six
