// The microsecond timer and the local date and hour; the real one and a fixed one.
#pragma once

#include <chrono>
#include <cstdint>

namespace six {

struct LocalTime {
    int day = 1;     // day of the month, 1 to 31
    int month = 1;   // 1 to 12
    int year = 2000; // four digits
    int hour = 0;    // 0 to 23
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since the clock's epoch (program start for the real clock).
    virtual double micros() const = 0;
    virtual LocalTime local() const = 0;
    // Called once per logic frame; a fixed clock advances by one frame's worth.
    virtual void frameElapsed(double frameMicros) { (void)frameMicros; }
    // A high-resolution reading for reseeding; differs between quick calls on the real clock.
    virtual std::uint64_t entropy() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    double micros() const override;
    LocalTime local() const override;
    std::uint64_t entropy() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock for tests and replays: the local time never moves, the microsecond timer starts at
// its given value and advances only by frames (or by hand).
class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime t = {}, double startMicros = 0)
        : time_(t), micros_(startMicros) {}
    double micros() const override { return micros_; }
    LocalTime local() const override { return time_; }
    void frameElapsed(double frameMicros) override { micros_ += frameMicros; }
    std::uint64_t entropy() const override { return static_cast<std::uint64_t>(micros_); }

    void setMicros(double us) { micros_ = us; }
    void setLocal(LocalTime t) { time_ = t; }

private:
    LocalTime time_;
    double micros_;
};

// Parses "YYYY-MM-DD HH:MM:SS", every field at its full width and a date the calendar has;
// returns false on anything else.
bool parseLocalTime(const char* text, LocalTime& out);

} // namespace six
