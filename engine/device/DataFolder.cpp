// Data folder choice and creation.
#include "engine/device/DataFolder.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/device/Files.h"

namespace eng {
namespace {
// Chooses the data folder, creates it and remembers the result in gCached. SetDataFolder clears
// that memory as it stores the override, so the next DataFolder call chooses afresh; both hold
// gMutex throughout.
std::mutex gMutex;
std::string gOverride;
std::string gCached;
}  // namespace

void SetDataFolder(const std::string& dir) {
    std::lock_guard lock(gMutex);
    gOverride = dir;
    gCached.clear();
}

std::string DataFolder() {
    std::lock_guard lock(gMutex);
    if (!gCached.empty()) return gCached;
    std::string dir = gOverride;
    if (dir.empty()) {
        if (const char* env = std::getenv("KORVANE_DATA_DIR"); env && *env) dir = env;
    }
    bool platform = false;
    if (dir.empty()) {
        platform = true;
        if (char* pref = SDL_GetPrefPath("Korvane", "Korvane")) {
            dir = pref;
            SDL_free(pref);
        } else {
            log::Error("data folder: ", SDL_GetError());
            return {};
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (auto r = file::MakeDirs(dir); !r.ok) {
        log::Error("data folder: ", r.message);
        return {};
    }
    // The platform folder is made with the default umask; a folder the user named is theirs.
    if (platform) ::chmod(dir.c_str(), 0700);
    // Stored only once the folder is known to exist; the error returns above leave gCached empty,
    // so a later call tries again. With the override /tmp/a// the result is /tmp/a/.
    gCached = dir + "/";
    return gCached;
}

}  // namespace eng
