// POSIX implementation of the file helpers.
#include "engine/device/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace eng::file {
namespace {

// Reads, writes and replaces whole files through POSIX calls and reports failures as a Result with
// a message. ReplaceAtomic writes and syncs a temporary file beside the target, renames it over
// the target and then syncs the folder, so a reader sees the old content or the new. A hook shared
// under gHookMutex can make chosen operations fail.
std::mutex gHookMutex;
FaultHook gHook;

bool Faulted(Op op, const std::string& path) {
    std::lock_guard lock(gHookMutex);
    // The hook runs with the mutex held, so it must not call SetFaultHook or these file operations
    // itself.
    return gHook && gHook(op, path);
}

Result Fail(const std::string& what, const std::string& path, int err) {
    return {false, what + " " + path + ": " + std::strerror(err)};
}
Result Injected(const std::string& what, const std::string& path) {
    return {false, what + " " + path + ": " + std::strerror(EIO)};
}

// Writes all of data to fd; returns errno or 0.
int WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // write may take only part of the data, so the loop moves on by what was accepted; a
        // signal before any byte went out just repeats the call.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

std::string Folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    // "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

constexpr const char* kTempMark = ".tmp";

std::string TempName(const std::string& path) {
    return path + kTempMark + std::to_string(::getpid());
}

// Temp files of `path` whose writer is gone: "<name>.tmp<pid>" with a pid other than ours that
// no process holds. A live writer's temp is left alone.
void RemoveStaleTemps(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + kTempMark;
    std::error_code ec;
    fs::directory_iterator it(Folder(path), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keep the number within an int, so neither stol nor the cast to pid_t
        // can overflow.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        // Signal 0 only probes. ESRCH means no such process, while a permission error means one
        // exists and its file stays. A leftover under our own pid goes too, or the exclusive open
        // in WriteTemp would fail on it.
        if (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            ::unlink(it->path().c_str());
    }
}

Result WriteFd(const std::string& path, std::string_view data, int flags) {
    if (Faulted(Op::Write, path)) return Injected("write", path);
    int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return Fail("open", path, errno);
    if (int err = WriteAll(fd, data)) {
        ::close(fd);
        return Fail("write", path, err);
    }
    if (Faulted(Op::Sync, path)) {
        ::close(fd);
        return Injected("fsync", path);
    }
    if (::fsync(fd) != 0) {
        // Saved first, because close may overwrite errno.
        int err = errno;
        ::close(fd);
        return Fail("fsync", path, err);
    }
    if (::close(fd) != 0) return Fail("close", path, errno);
    return {true, {}};
}

}  // namespace

void SetFaultHook(FaultHook hook) {
    std::lock_guard lock(gHookMutex);
    gHook = std::move(hook);
}

bool Exists(const std::string& path) {
    struct stat st {};
    // Follows symbolic links and is false for a folder. PathExists uses lstat, so it also finds
    // folders and links whose target is gone.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes a rename in the folder durable. It is best effort: the file content is already synced, and
// no error is reported.
void SyncFolderOf(const std::string& path) {
    int dfd = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

Result Read(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    if (Faulted(Op::Read, path)) return Injected("read", path);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return Fail("stat", path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail("read", path, EISDIR);
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Fail("read", path, EFBIG);
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            out.clear();
            return Fail("read", path, err);
        }
        if (n == 0) break;
        // Checked again while reading, since the file may grow after fstat or hold more than its
        // reported size. A failed read leaves out empty, not partly filled.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return Fail("read", path, EFBIG);
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return {true, {}};
}

Result Write(const std::string& path, std::string_view data) {
    // Empties the target on opening, so a failure midway loses the old content; ReplaceAtomic
    // keeps it until the rename.
    return WriteFd(path, data, O_CREAT | O_TRUNC);
}

Result WriteTemp(const std::string& path, std::string_view data, std::string& tmp) {
    RemoveStaleTemps(path);
    // Same folder as the target, so the rename never crosses file systems.
    tmp = TempName(path);
    // O_EXCL refuses a name that already exists. On success the caller owns tmp and must rename or
    // remove it.
    Result r = WriteFd(tmp, data, O_CREAT | O_TRUNC | O_EXCL);
    if (!r.ok) ::unlink(tmp.c_str());
    return r;
}

Result ReplaceAtomic(const std::string& path, std::string_view data) {
    std::string tmp;
    Result r = WriteTemp(path, data, tmp);
    if (!r.ok) return r;
    r = Rename(tmp, path);
    if (!r.ok) {
        ::unlink(tmp.c_str());
        return r;
    }
    SyncFolderOf(path);
    return {true, {}};
}

Result Delete(const std::string& path) {
    if (Faulted(Op::Delete, path)) return Injected("delete", path);
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("delete", path, errno);
    return {true, {}};
}

Result Rename(const std::string& from, const std::string& to) {
    if (Faulted(Op::Rename, from)) return Injected("rename", from);
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail("rename", from, errno);
    return {true, {}};
}

Result MakeDirs(const std::string& path) {
    if (path.empty()) return {false, "mkdir: empty path"};
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a" first, then "/a/b".
        size_t next = path.find('/', pos + 1);
        cur = path.substr(0, next);
        pos = next;
        if (cur.empty() || cur == "/") continue;
        if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return Fail("mkdir", cur, errno);
    }
    struct stat st {};
    // mkdir also reports EEXIST for a plain file, so the final path is checked to be a folder.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Fail("mkdir", path, ENOTDIR);
    return {true, {}};
}

}  // namespace eng::file
