// Parsing of the game's command line.
#include "engine/app/Options.h"

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {
bool ToInt(const std::string& s, long long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}
}  // namespace

std::string OptionsUsage() {
    return "usage: korvane [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--seed N]\n"
           "               [--size WxH] [--software] [--<option> VALUE ...]";
}

bool ParseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--frames") {
            if (!value(v) || !ToInt(v, n) || n < 0) return error = error.empty() ? "--frames needs a count" : error, false;
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, n)) return error = error.empty() ? "--seed needs a number" : error, false;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WxH";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string name = a.substr(2);
            if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.extra[name] = argv[++i];
            else o.extra[name] = "";
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace eng
