// Environment every test process starts with (CTest's ENVIRONMENT list is split by test
// discovery, so it is set here, before main): dummy SDL drivers, a fixed device id, and a data
// folder of the process's own so no test touches the player's saves.
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
const bool kEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KORVANE_DEVICE_ID", "test-device", 0);
    std::string data = "/tmp/korvane-tests-" + std::to_string(getpid());
    setenv("KORVANE_DATA_DIR", data.c_str(), 0);
    return true;
}();
}  // namespace
