// Calendar date-times as ticks of 100 ns since 0001-01-01 00:00:00 (UTC unless said otherwise),
// with ISO-8601 text ("2026-12-27T08:30:00") for saving.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Wraps one 64-bit tick count; the inline accessors derive their results from it by integer
// division and remainder. Arithmetic returns a new value and leaves the original alone. Comparison
// works on ticks, so the order is chronological as long as both sides use the same clock: nothing
// in the value records whether it is UTC or local.
struct DateTime {
    int64_t ticks = 0;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;

    static DateTime UtcNow();
    static DateTime Now();  // device local time
    static DateTime FromUnixSeconds(double seconds);
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static constexpr DateTime MinValue() { return {0}; }
    static std::optional<DateTime> Parse(const std::string& text);

    double ToUnixSeconds() const;
    DateTime Date() const { return {ticks - ticks % kTicksPerDay}; }
    // The product is cut toward zero to whole ticks, so 0.00000019 s (1.9 ticks) adds one tick.
    DateTime AddSeconds(double s) const { return {ticks + static_cast<int64_t>(s * kTicksPerSecond)}; }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double SecondsSince(DateTime o) const { return static_cast<double>(ticks - o.ticks) / kTicksPerSecond; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks % kTicksPerDay) / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>((ticks % (3600 * kTicksPerSecond)) / (60 * kTicksPerSecond)); }
    int Second() const { return static_cast<int>((ticks % (60 * kTicksPerSecond)) / kTicksPerSecond); }
    // Day 0 counts as a Monday, hence the + 1: ticks 0 gives (0 + 1) % 7 = 1.
    int DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }  // 0 = Sunday
    std::string ToIso() const;
    auto operator<=>(const DateTime&) const = default;
};

}  // namespace eng
