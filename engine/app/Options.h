// Command line of the game executable. The runner's own options (--headless, --frames N,
// --screenshot FILE, --data-dir DIR, --seed N, --size WxH, --software, --help) are built in; the
// game declares the rest in a table, and every option either parses strictly or is an error
// (unknown names, malformed or out-of-range values, missing values, an option without the one it
// belongs to). Parsed game options are kept by name in `extra`.
#pragma once
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    bool headless = false;
    bool help = false;  // --help: print the usage and exit
    int frames = -1;    // run until quit
    std::string screenshot;
    std::string dataDir;
    std::optional<uint64_t> seed;
    int width = 1280, height = 720;
    bool software = false;  // no OpenGL even where it is available
    std::map<std::string, std::string> extra;

    std::string Get(const std::string& name, const std::string& fallback = "") const {
        auto it = extra.find(name);
        return it == extra.end() ? fallback : it->second;
    }
    bool Has(const std::string& name) const { return extra.count(name) != 0; }
};

// One option of the game beyond the runner's.
struct OptionSpec {
    enum class Kind {
        Flag,     // no value
        Text,     // any non-empty text
        Int,      // a whole number in [min, max]
        IntPair,  // "A,B", each in [min, max]
        Choice,   // one of `choices`
    };
    std::string name;  // without "--"
    Kind kind = Kind::Flag;
    std::string value;  // how the usage names the value ("N", "ID,ID")
    std::string help;
    long long min = 0, max = INT_MAX;
    std::vector<std::string> choices;
    std::vector<std::string> needsOneOf;  // the option only makes sense with one of these

    static OptionSpec Flag(std::string name, std::string help, std::vector<std::string> needs = {}) {
        return Make(std::move(name), Kind::Flag, "", std::move(help), std::move(needs));
    }
    static OptionSpec Text(std::string name, std::string value, std::string help) {
        return Make(std::move(name), Kind::Text, std::move(value), std::move(help), {});
    }
    static OptionSpec Number(std::string name, std::string value, std::string help, long long min,
                             long long max, std::vector<std::string> needs = {}) {
        OptionSpec s = Make(std::move(name), Kind::Int, std::move(value), std::move(help), std::move(needs));
        s.min = min;
        s.max = max;
        return s;
    }
    static OptionSpec Pair(std::string name, std::string value, std::string help, long long min,
                           long long max, std::vector<std::string> needs = {}) {
        OptionSpec s = Number(std::move(name), std::move(value), std::move(help), min, max, std::move(needs));
        s.kind = Kind::IntPair;
        return s;
    }
    static OptionSpec OneOf(std::string name, std::string value, std::string help,
                            std::vector<std::string> choices, std::vector<std::string> needs = {}) {
        OptionSpec s =
            Make(std::move(name), Kind::Choice, std::move(value), std::move(help), std::move(needs));
        s.choices = std::move(choices);
        return s;
    }

private:
    static OptionSpec Make(std::string name, Kind kind, std::string value, std::string help,
                           std::vector<std::string> needs) {
        OptionSpec s;
        s.name = std::move(name);
        s.kind = kind;
        s.value = std::move(value);
        s.help = std::move(help);
        s.needsOneOf = std::move(needs);
        return s;
    }
};

// False with a message for a command line that is not exactly right.
bool ParseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error,
                  const std::vector<OptionSpec>& gameOptions = {});
// Every option with its value and meaning, for --help and after an error.
std::string OptionsUsage(const std::vector<OptionSpec>& gameOptions = {});

// Strict whole-number parsing: digits with an optional leading '-', in [min, max].
bool ParseInteger(const std::string& text, long long min, long long max, long long& out);

}  // namespace eng
