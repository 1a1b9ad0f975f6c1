// Command line of the game executable: --headless, --frames N, --screenshot FILE,
// --data-dir DIR, --seed N, --size WxH, --software; other "--name value" pairs are kept for the
// game (development options, the launch extra of a notification).
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // run forever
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

// False with a message for malformed options.
bool ParseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
std::string OptionsUsage();

}  // namespace eng
