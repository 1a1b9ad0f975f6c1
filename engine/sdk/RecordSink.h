// What the analytics stand-ins write down: one record per call the game made of them (an event,
// an activation, the start-up, the user id being set, the collection switch). In the game the
// records go to JSON-lines files in the data folder; tests keep them in memory.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/Params.h"

namespace eng::sdk {

struct SdkRecord {
    std::string type;  // "event", "activate", "init", "user_id", "collection", "purchase" (the store's ledger)
    std::string name;  // the event name; "" for the other types
    EventParams params;
    std::optional<double> valueToSum;
    std::optional<bool> enabled;  // the collection switch
    bool mainThread = true;

    // A record of `type` made on the calling thread.
    static SdkRecord Of(std::string type, std::string name = {});
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Any thread.
    virtual void Write(SdkRecord record) = 0;
};

// One JSON object per line:
//   {"seq":3,"time":"2024-05-01T10:00:00Z","thread":"worker","type":"event","name":"X",
//    "params":[{"k":"count","s":"3"},{"k":"num","i64":1}]}
// appended to `path` (created 0600 with its folder); when a line would take the file past
// `maxBytes` the file becomes path + ".1" (replacing the older one) and a new one starts. A file
// that can't be written drops its records with one warning until it can again.
class JsonLinesFile final : public RecordSink {
public:
    static constexpr size_t kRotateBytes = 1u << 20;
    explicit JsonLinesFile(std::string path, size_t maxBytes = kRotateBytes);
    ~JsonLinesFile() override;
    void Write(SdkRecord record) override;
    const std::string& path() const { return path_; }

    static std::string Line(const SdkRecord& r, uint64_t seq, const std::string& timeIso);

private:
    bool Open();
    void Close();
    std::mutex mutex_;
    std::string path_;
    size_t maxBytes_;
    int fd_ = -1;
    size_t bytes_ = 0;
    uint64_t seq_ = 0;
    bool failing_ = false;
};

// Keeps the records in memory, in the order written (tests).
class RecordingSink final : public RecordSink {
public:
    void Write(SdkRecord record) override;
    std::vector<SdkRecord> Records() const;
    // Only the "event" records.
    std::vector<SdkRecord> Events() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<SdkRecord> records_;
};

}  // namespace eng::sdk
