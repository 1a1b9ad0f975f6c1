// Civil-date arithmetic (days from 0001-01-01, proleptic Gregorian) and ISO text.
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
// Days from 1970-01-01 to y-m-d (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so January and February count to the year before and the leap day
    // falls at the very end.
    y -= m <= 2;
    // Shifting negative years by 399 makes the division round down: year -1 belongs to era -1, not
    // 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of that March-based year: 1 March gives 0 and 1 January 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 moves day 0 from 1 March of year 0 to
    // 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
// The inverse of DaysFromCivil, with the same shift and eras, so the two must change together.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out first, so that dividing by 365 gives the year within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
const int64_t kUnixEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
}  // namespace

DateTime DateTime::FromUnixSeconds(double s) {
    return {kUnixEpochDays * kTicksPerDay + static_cast<int64_t>(s * kTicksPerSecond)};
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks - kUnixEpochDays * kTicksPerDay) / kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return FromUnixSeconds(std::chrono::duration<double>(now).count());
}

// The ticks are moved by the local UTC offset, so the fields read as local wall time.
// ToUnixSeconds treats ticks as UTC and suits UtcNow values, not these.
DateTime DateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime u = UtcNow();
    return u.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

// Does no range checks of its own; Parse makes them before calling.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    return {days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays, y, m, d);
    return d;
}

std::string DateTime::ToIso() const {
    int y, m, d;
    CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // Three fields are a date alone, six add a time, and a seventh is a character after the
    // seconds, which must be 'Z'. A time cut short, such as "T10:30", is refused.
    if (n < 3 || (n > 3 && n < 6)) return std::nullopt;
    if (n == 7 && tail != 'Z') return std::nullopt;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // 29 February passes in 2000 and 2024 but not in 1900.
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

}  // namespace eng
