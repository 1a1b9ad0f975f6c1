// Date-time text without the platform's locale or time-zone machinery.
#include "foundation/progress/DateTimeText.h"

#include <cstdio>

// Formats and parses UTC times in one fixed 20-character form by calendar arithmetic alone. UtcNow
// drops the fraction of a second that the text cannot hold, and ParseDateTime checks the shape of
// the text before it reads digits, then the calendar before it builds a time.
DateTime UtcNow() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

std::string FormatDateTime(DateTime t) {
    using namespace std::chrono;
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss hms{t - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
    return buf;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
    using namespace std::chrono;
    if (text.size() != 20) return std::nullopt;
    static const char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
    for (size_t i = 0; i < 20; ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape wants a digit, and any other character must match itself, so num
        // below only ever meets digits.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = 0; i < n; ++i) v = v * 10 + (text[at + i] - '0');
        return v;
    };
    int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // The shape alone would let "2023-02-29" through; ok() refuses it, as 2023 has no such day.
    if (y < 1900 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}
