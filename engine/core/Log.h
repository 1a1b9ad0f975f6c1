// Logging: info, warning and error lines to stderr and, once a file is set, to the log file in
// the data folder; debug lines (things that happen every frame or every hit) only once the
// console level is Debug. Thread-safe. Never log secrets (device id, keys).
#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);
// Mirrors every later line into this file (appending); empty path stops mirroring.
void SetFile(const std::string& path);
// Lowest level written to stderr (the file gets everything). Tests quieten info lines.
void SetConsoleLevel(Level level);
// Counts of lines written per level since start; tests use them to check "logged once".
int Count(Level level);

template <class... A>
std::string Concat(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}
// Debug lines cost nothing to build while they are not written.
bool DebugEnabled();
template <class... A>
void Debug(const A&... parts) {
    if (DebugEnabled()) Write(Level::Debug, Concat(parts...));
}
template <class... A>
void Info(const A&... parts) { Write(Level::Info, Concat(parts...)); }
template <class... A>
void Warning(const A&... parts) { Write(Level::Warning, Concat(parts...)); }
template <class... A>
void Error(const A&... parts) { Write(Level::Error, Concat(parts...)); }

}  // namespace eng::log
