// Parsing of the game's command line.
#include "engine/app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace eng {

namespace {

using Kind = OptionSpec::Kind;

// The runner's own options, listed like the game's.
const std::vector<OptionSpec>& RunnerOptions() {
    using S = OptionSpec;
    // Built on the first call and kept until the process ends, so the pointers ParseOptions takes
    // into this table stay valid. Each name listed here has its own branch in ParseOptions; a new
    // entry without one would reach the last branch there and be stored in `extra` like a game
    // option.
    static const std::vector<OptionSpec> specs = {
        S::Flag("headless", "run without a window or sound, with a fixed frame time of 1/45 s"),
        S::Number("frames", "N", "stop after N frames (1 to 2147483647)", 1, INT_MAX),
        S::Text(
            "screenshot", "FILE",
            "write the last frame as a PNG when the run ends; an error when it cannot be written or when the "
            "run ends before --frames N (the last frame is still written)"),
        S::Text("data-dir", "DIR",
                "folder for saves and logs (default: $KORVANE_DATA_DIR, else the per-user data folder)"),
        S::Text(
            "seed", "N",
            "seed of the random generator, 0 to 18446744073709551615, for a run that repeats; without it the "
            "clock seeds it and the log names the seed"),
        S::Text("size", "WxH", "window or frame size in pixels, 64 to 8192 each way (default 1280x720)"),
        S::Flag("software", "draw with the software renderer even where OpenGL is available"),
        S::Flag("help", "print this list and exit"),
    };
    return specs;
}

// strtoull alone would skip leading blanks and accept a sign, turning "-1" into
// 18446744073709551615, so the text must be pure digits first. The largest 64-bit value has 20
// digits; a 20-digit number above it, such as 99999999999999999999, gets past the length test and
// is caught by ERANGE. `out` changes only on success.
bool ParseUnsigned64(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
// which ParseInteger refuses. Both halves must pass before w and h are written, so a bad size
// leaves both as they were.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !ParseInteger(s.substr(0, x), 64, 8192, a) ||
        !ParseInteger(s.substr(x + 1), 64, 8192, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::string Range(const OptionSpec& s) {
    return std::to_string(s.min) + " to " + std::to_string(s.max);
}

// Checks a game option's value; the message says what was expected.
bool CheckValue(const OptionSpec& spec, const std::string& v, std::string& error) {
    long long n = 0;
    switch (spec.kind) {
        case Kind::Flag:
            return true;
        case Kind::Text:
            if (!v.empty()) return true;
            error = "--" + spec.name + " needs a non-empty " + spec.value;
            return false;
        case Kind::Int:
            if (ParseInteger(v, spec.min, spec.max, n)) return true;
            error = "--" + spec.name + " needs a whole number from " + Range(spec) + ", not '" + v + "'";
            return false;
        case Kind::IntPair: {
            // Only the first comma splits, so "3,7,9" fails on its second half "7,9". The parsed
            // numbers are dropped: they only prove the text valid, and ParseOptions stores the
            // text itself.
            auto comma = v.find(',');
            long long a = 0;
            if (comma != std::string::npos && ParseInteger(v.substr(0, comma), spec.min, spec.max, a) &&
                ParseInteger(v.substr(comma + 1), spec.min, spec.max, n))
                return true;
            error = "--" + spec.name + " needs two whole numbers from " + Range(spec) + " as " + spec.value +
                    ", not '" + v + "'";
            return false;
        }
        case Kind::Choice:
            if (std::find(spec.choices.begin(), spec.choices.end(), v) != spec.choices.end()) return true;
            error = "--" + spec.name + " needs one of";
            for (auto& c : spec.choices) error += " " + c;
            error += ", not '" + v + "'";
            return false;
    }
    return false;
}

}  // namespace

bool ParseInteger(const std::string& s, long long min, long long max, long long& out) {
    size_t digits = s.size() - (s.empty() || s[0] != '-' ? 0 : 1);
    // An empty string and a lone "-" both come out as 0 digits. The largest long long has 19
    // digits, so longer text is refused even if it is only padded with zeros.
    if (digits == 0 || digits > 19 ||
        s.find_first_not_of("0123456789", s.size() - digits) != std::string::npos)
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number. On overflow it returns the nearest limit, which could pass the range
    // test when min or max is that limit; hence the errno check as well.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

std::string OptionsUsage(const std::vector<OptionSpec>& gameOptions) {
    std::string out = "usage: korvane [options]\n";
    auto list = [&out](const std::vector<OptionSpec>& specs) {
        for (const auto& s : specs) {
            std::string head = "  --" + s.name + (s.value.empty() ? "" : " " + s.value);
            // Help text starts at column 24. "  --screenshot FILE" has 19 characters and is padded
            // by 5; a head of 24 or more gets a line of its own and the help begins on the next
            // one.
            if (head.size() < 24)
                head.resize(24, ' ');
            else
                head += "\n" + std::string(24, ' ');
            std::string help = s.help;
            if (s.kind == Kind::Choice) {
                help += " (";
                for (size_t i = 0; i < s.choices.size(); ++i) help += (i ? ", " : "") + s.choices[i];
                help += ")";
            }
            if (!s.needsOneOf.empty()) {
                help += "; with";
                for (size_t i = 0; i < s.needsOneOf.size(); ++i)
                    help += (i ? " or --" : " --") + s.needsOneOf[i];
            }
            // Wrapped to 100 columns under the help column.
            std::string line = head;
            size_t pos = 0;
            while (pos < help.size()) {
                size_t room = 100 - line.size();
                // The rest is printed whole if it fits; otherwise the line breaks at the last
                // space at or before pos + room. When that finds no space beyond pos, the next
                // line cuts the word at the full width, which also guarantees that pos moves on
                // and the loop ends.
                size_t end = help.size() - pos <= room ? help.size() : help.rfind(' ', pos + room);
                if (end == std::string::npos || end <= pos) end = std::min(help.size(), pos + room);
                out += line + help.substr(pos, end - pos) + "\n";
                // The space at the break is skipped so that the next line does not start with it;
                // after a cut inside a word there is none to skip.
                pos = end < help.size() && help[end] == ' ' ? end + 1 : end;
                line = std::string(24, ' ');
            }
        }
    };
    out += "Runner:\n";
    list(RunnerOptions());
    if (!gameOptions.empty()) {
        out += "Game:\n";
        list(gameOptions);
    }
    return out;
}

bool ParseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error,
                  const std::vector<OptionSpec>& gameOptions) {
    // Runner options are searched first, so a game option with the same name is never reached. The
    // result points into one of the two tables and is null for an unknown name.
    auto find = [&](const std::string& name) -> const OptionSpec* {
        for (auto* specs : {&RunnerOptions(), &gameOptions})
            for (const auto& s : *specs)
                if (s.name == name) return &s;
        return nullptr;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The whole argument after "--" must equal a name: "--frames=5" looks up "frames=5" and is
        // unknown, since values come only as the next argument.
        const OptionSpec* spec = a.rfind("--", 0) == 0 ? find(a.substr(2)) : nullptr;
        if (!spec) {
            error = a.rfind("-", 0) == 0 ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
            return false;
        }
        std::string v;
        if (spec->kind != Kind::Flag) {
            // A value never looks like an option: "--screenshot --headless" lacks the file.
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                error = a + " needs a value (" + spec->value + ")";
                return false;
            }
            // Advancing i keeps the loop from reading the value as an option. A single leading
            // dash is let through, so a negative number such as "-5" reaches the range check.
            v = argv[++i];
        }
        const std::string& name = spec->name;
        long long n = 0;
        if (name == "headless") {
            o.headless = true;
        } else if (name == "software") {
            o.software = true;
        } else if (name == "help") {
            o.help = true;
        } else if (name == "frames") {
            if (!ParseInteger(v, 1, INT_MAX, n)) {
                error = "--frames needs a whole number from 1 to 2147483647, not '" + v + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (name == "screenshot" || name == "data-dir") {
            if (v.empty()) {
                error = a + " needs a non-empty " + spec->value;
                return false;
            }
            (name == "screenshot" ? o.screenshot : o.dataDir) = v;
        } else if (name == "seed") {
            uint64_t seed = 0;
            if (!ParseUnsigned64(v, seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return false;
            }
            o.seed = seed;
        } else if (name == "size") {
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size needs WxH with each from 64 to 8192, not '" + v + "'";
                return false;
            }
        } else {
            if (!CheckValue(*spec, v, error)) return false;
            // Flags are stored with an empty string, which is enough for Has(). A repeated option
            // overwrites the earlier value.
            o.extra[name] = v;
        }
    }
    // Checked after all arguments are read, so an option may come before the one it belongs with.
    // Has() looks only in `extra`, so needsOneOf has to name game options, not the runner's own.
    for (const auto& s : gameOptions) {
        if (!o.Has(s.name) || s.needsOneOf.empty()) continue;
        if (std::none_of(s.needsOneOf.begin(), s.needsOneOf.end(),
                         [&](const std::string& n) { return o.Has(n); })) {
            error = "--" + s.name + " belongs with --" + s.needsOneOf.front();
            for (size_t i = 1; i < s.needsOneOf.size(); ++i) error += " or --" + s.needsOneOf[i];
            return false;
        }
    }
    return true;
}

}  // namespace eng
