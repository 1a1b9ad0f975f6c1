// Environment every test process starts with (CTest's ENVIRONMENT list is split by test
// discovery, so it is set here, before main): dummy SDL drivers, a fixed device id, and a folder
// of the process's own holding its data folder and its temporary files, so no test touches the
// player's saves and parallel tests never share a temporary path. The folder goes when the
// process ends (a crashed test leaves it for inspection).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string gRoot;
pid_t gOwner = 0;

void RemoveRoot() {
    // A forked child that exits must not take its parent's folder with it.
    if (getpid() != gOwner || gRoot.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
}

const bool kEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KORVANE_DEVICE_ID", "test-device", 0);
    gOwner = getpid();
    gRoot = "/tmp/korvane-tests-" + std::to_string(gOwner);
    const std::string data = gRoot + "/data";
    const std::string tmp = gRoot + "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(tmp, ec);
    setenv("KORVANE_DATA_DIR", data.c_str(), 0);
    // Both the standard library's and the test framework's temporary folders.
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("TEST_TMPDIR", tmp.c_str(), 1);
    std::atexit(RemoveRoot);
    return true;
}();
}  // namespace
