// JSON-lines files with rotation, and the in-memory sink.
#include "engine/sdk/RecordSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/assets/Json.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/device/Files.h"
#include "engine/sdk/MainQueue.h"

namespace eng::sdk {

// Builds records and stores them, either as JSON lines in a file or in a vector.
// JsonLinesFile::Write does its file work under one mutex: it numbers and formats the line, opens
// the file on demand, rotates it if the line won't fit, then writes. Open and Close share the
// descriptor and take no lock themselves, so Write calls them with the mutex held.
SdkRecord SdkRecord::Of(std::string type, std::string name) {
    SdkRecord r;
    r.type = std::move(type);
    r.name = std::move(name);
    r.mainThread = IsMainThread();
    return r;
}

JsonLinesFile::JsonLinesFile(std::string path, size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesFile::~JsonLinesFile() {
    Close();
}

std::string JsonLinesFile::Line(const SdkRecord& r, uint64_t seq, const std::string& timeIso) {
    OrderedJson j = OrderedJson::object();
    j["seq"] = seq;
    j["time"] = timeIso;
    j["thread"] = r.mainThread ? "main" : "worker";
    j["type"] = r.type;
    if (!r.name.empty()) j["name"] = r.name;
    if (r.valueToSum) j["value_to_sum"] = *r.valueToSum;
    if (r.enabled) j["enabled"] = *r.enabled;
    // An event carries a params array even when it is empty; other types get one only if they have
    // parameters.
    if (r.type == "event" || !r.params.empty()) {
        OrderedJson params = OrderedJson::array();
        for (auto& [k, v] : r.params) {
            OrderedJson p = {{"k", k}};
            std::visit(
                [&](const auto& x) {
                    using T = std::decay_t<decltype(x)>;
                    // An absent value has no JSON form of its own, so it is written as null under
                    // the tag "none".
                    if constexpr (std::is_same_v<T, std::monostate>)
                        p[KindName(v)] = nullptr;
                    else
                        p[KindName(v)] = x;
                },
                v);
            params.push_back(std::move(p));
        }
        j["params"] = std::move(params);
    }
    return DumpJson(j);
}

bool JsonLinesFile::Open() {
    if (fd_ >= 0) return true;
    if (path_.empty()) return false;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) file::MakeDirs(p.parent_path().string());
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat st {};
    // Starts from the size on disk, so lines left by earlier runs count towards the rotation
    // limit.
    bytes_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    return true;
}

void JsonLinesFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void JsonLinesFile::Write(SdkRecord record) {
    if (path_.empty()) return;  // no data folder: nowhere to write (already logged)
    std::lock_guard lock(mutex_);
    // The number goes up before the file is tried, so a dropped record leaves a gap in seq.
    std::string line = Line(record, ++seq_, DateTime::UtcNow().ToIso() + "Z") + "\n";
    bool ok = Open();
    // With a limit of 1000, 950 bytes and a 50-byte line still fit, while a 51-byte line rotates
    // first. The bytes_ > 0 test lets a line longer than the limit go into an empty file instead
    // of rotating that file away.
    if (ok && bytes_ > 0 && bytes_ + line.size() > maxBytes_) {
        Close();
        std::error_code ec;
        // The error_code form doesn't throw. If the rename fails, Open finds the same file again
        // and the line is appended there.
        std::filesystem::rename(path_, path_ + ".1", ec);
        ok = Open();
    }
    if (ok) {
        ssize_t n = ::write(fd_, line.data(), line.size());
        // A partial write counts as a failure too.
        ok = n == static_cast<ssize_t>(line.size());
        if (n > 0) bytes_ += static_cast<size_t>(n);
    }
    if (!ok && !failing_)
        log::Warning("stand-in log ", path_, " can't be written (", std::strerror(errno),
                     "): records dropped");
    if (!ok) Close();  // reopened at the next record
    // Cleared by the next record that gets through, so each run of failures warns once.
    failing_ = !ok;
}

void RecordingSink::Write(SdkRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

std::vector<SdkRecord> RecordingSink::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<SdkRecord> RecordingSink::Events() const {
    std::vector<SdkRecord> out;
    // Records returns a copy, so the filtering runs without the lock.
    for (auto& r : Records())
        if (r.type == "event") out.push_back(r);
    return out;
}

void RecordingSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace eng::sdk
