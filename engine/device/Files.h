// File helpers for the data folder: every operation reports success plus the platform's message
// and never throws. Files we create are private to the user (0600). ReplaceAtomic is the only
// safe way to rewrite a file that must survive a crash mid-write.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng::file {

struct Result {
    bool ok = false;
    std::string message;  // the platform's text for a failure, empty on success
    explicit operator bool() const { return ok; }
};

// A regular file (a directory of that name does not count).
bool Exists(const std::string& path);
// Anything at all at the path: a file, a directory, a link.
bool PathExists(const std::string& path);
// Refuses files larger than maxBytes so a damaged or hostile file cannot exhaust memory.
Result Read(const std::string& path, std::string& out, size_t maxBytes = 64u << 20);
// Creates or truncates in place (not crash-safe), flushed to disk.
Result Write(const std::string& path, std::string_view data);
// Writes a temporary file in the same folder, syncs it, then renames it over `path`: a reader
// sees either the old or the new content, never a partial file.
Result ReplaceAtomic(const std::string& path, std::string_view data);
// The first half of ReplaceAtomic for callers that rename in more steps (the save rotation):
// writes and syncs a temporary file beside `path` and names it in `tmp`. Temporary files of
// `path` left by runs that were killed are removed first.
Result WriteTemp(const std::string& path, std::string_view data, std::string& tmp);
// Makes renames in the folder of `path` durable.
void SyncFolderOf(const std::string& path);
// A missing file counts as deleted.
Result Delete(const std::string& path);
Result Rename(const std::string& from, const std::string& to);
// Creates the folder and its parents (0700 for the ones it makes).
Result MakeDirs(const std::string& path);

// Test seam: the hook runs before each primitive step and makes it fail when it returns true,
// so tests can stage a full disk or a crash between any two steps (a hook may also end the
// process there, as a kill would). Write runs before a file is opened for writing, Sync after
// its bytes are written and before they are synced; Rename gets the source path.
enum class Op { Read, Write, Sync, Rename, Delete };
using FaultHook = std::function<bool(Op, const std::string& path)>;
void SetFaultHook(FaultHook hook);

}  // namespace eng::file
