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

bool Exists(const std::string& path);
// Refuses files larger than maxBytes so a damaged or hostile file cannot exhaust memory.
Result Read(const std::string& path, std::string& out, size_t maxBytes = 64u << 20);
// Creates or truncates in place (not crash-safe), flushed to disk.
Result Write(const std::string& path, std::string_view data);
// Writes a temporary file in the same folder, syncs it, then renames it over `path`: a reader
// sees either the old or the new content, never a partial file.
Result ReplaceAtomic(const std::string& path, std::string_view data);
// A missing file counts as deleted.
Result Delete(const std::string& path);
Result Rename(const std::string& from, const std::string& to);
// Creates the folder and its parents (0700 for the ones it makes).
Result MakeDirs(const std::string& path);

// Test seam: the hook runs before each primitive step and makes it fail when it returns true,
// so tests can stage a full disk or a crash between the temp write and the rename.
enum class Op { Read, Write, Sync, Rename, Delete };
using FaultHook = std::function<bool(Op, const std::string& path)>;
void SetFaultHook(FaultHook hook);

}  // namespace eng::file
