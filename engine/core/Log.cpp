// Log sinks: stderr and an optional mirror file, behind one mutex.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng::log {
namespace {
// Filters, counts and prints log lines to stderr and, when set, to a file. Write passes the debug
// gate first, then bumps the counter of the level, then takes the mutex that guards the file
// handle and console level, so lines from different threads don't mix.
std::mutex gMutex;
FILE* gFile = nullptr;
Level gConsoleLevel = Level::Info;
// Copy of gConsoleLevel that DebugEnabled reads without the mutex; a level change must update
// both.
std::atomic<Level> gAtomicConsoleLevel{Level::Info};
// Indexed by the numeric value of Level, so a new level needs another slot here.
std::atomic<int> gCounts[4];
const char* Tag(Level l) {
    switch (l) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

bool DebugEnabled() {
    return gAtomicConsoleLevel.load() == Level::Debug;
}

void Write(Level level, std::string_view message) {
    if (level == Level::Debug && !DebugEnabled()) return;
    gCounts[static_cast<int>(level)]++;
    std::lock_guard lock(gMutex);
    if (level >= gConsoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
    }
    if (gFile) {
        std::time_t t = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
        std::fprintf(gFile, "%s [%s] %.*s\n", stamp, Tag(level), static_cast<int>(message.size()),
                     message.data());
        // Flushed per line, so a later crash of the process doesn't lose it.
        std::fflush(gFile);
    }
}

void SetFile(const std::string& path) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    // A failed open leaves null, which Write treats as no file.
    gFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetConsoleLevel(Level level) {
    std::lock_guard lock(gMutex);
    gConsoleLevel = level;
    gAtomicConsoleLevel = level;
}

int Count(Level level) { return gCounts[static_cast<int>(level)].load(); }

}  // namespace eng::log
