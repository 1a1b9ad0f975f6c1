// Link opening through xdg-open, started with posix_spawnp (no shell) and reaped off the main
// thread so it never leaves a zombie.
#include "engine/device/Url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

// Checks an address and passes it either to an installed handler or to a newly started xdg-open
// process. The handler is shared between threads under a mutex, while the check and the encoder
// keep no state. The child process gets this program's environment through environ, which POSIX
// leaves to the program to declare.
extern char** environ;

namespace eng::device {

namespace {
std::mutex gMutex;
std::function<bool(const std::string&)> gHandler;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool SpawnOpener(const std::string& url) {
    // The argv parameter takes pointers to non-const char, hence writable buffers in place of
    // literals.
    std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
    std::vector<char> arg(url.begin(), url.end());
    arg.push_back('\0');
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ) != 0) return false;
    // waitpid blocks until the opener exits, so it gets its own thread. The true returned below
    // means the process was started, not that a page was shown.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
}  // namespace

bool IsOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // The prefix is 7 characters long, so a bare "mailto:" is refused.
    if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
    for (const char* scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme)) {
            size_t host = std::char_traits<char>::length(scheme);
            return url.size() > host && url[host] != '/';
        }
    return false;
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Warning("open url: refused an address that is not http, https or mailto");
        return false;
    }
    // Copied under the lock but called outside it, so a handler may itself call SetUrlHandler
    // without a deadlock.
    std::function<bool(const std::string&)> handler;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        handler = gHandler;
    }
    bool ok = handler ? handler(url) : SpawnOpener(url);
    if (!ok) log::Warning("open url: no opener could be started");
    return ok;
}

void SetUrlHandler(std::function<bool(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(gMutex);
    gHandler = std::move(handler);
}

std::string PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first, then the low four: byte 0xC3 gives 12 and 3, written
            // "%C3".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace eng::device
