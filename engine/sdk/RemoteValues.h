// Stand-in for the remote-configuration service. Defaults are registered by the game; a fetch
// runs on a worker after a delay and reads the "server", a local JSON file: a flat object of key
// to text, bool or number (an object or array value counts as its JSON text). A missing file is a
// successful fetch with no values; an unreadable one, or one that is not an object, is a failed
// fetch (reason Error) with a log line. Fetched values take effect only once activated. A script
// of outcomes (tests, services.json) replaces the next fetches' results. Thread-safe.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/sdk/TaskSystem.h"

namespace eng::sdk {

using ConfigDefault = std::variant<std::string, bool, int64_t>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToString(LastFetchStatus s);
const char* ToString(FetchFailureReason r);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // Pending until a fetch ends
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    // When a throttled fetch may be tried again, in seconds on the options' clock.
    double throttledEndTime = 0;
};

// One value as the game reads it: the active fetched value when there is one that reads as the
// asked type, else the registered default, else "", false or 0.
class ConfigValue {
public:
    // Either may be null.
    ConfigValue(const Json* fetched, const ConfigDefault* fallback);
    std::string AsString() const;
    // JSON true/false, 1/0, or the texts "true"/"false"/"1"/"0" in any case.
    bool AsBool() const;
    // An integer, a number with no fraction, or a decimal integer text.
    int64_t AsInt64() const;
    bool FromServer() const { return fetched_.has_value(); }

private:
    std::optional<Json> fetched_;
    std::optional<ConfigDefault> default_;
};

struct FetchOutcome {
    LastFetchStatus status = LastFetchStatus::Success;
    FetchFailureReason reason = FetchFailureReason::Error;
    double throttleSeconds = 0;  // Throttled: the throttle ends this long after the fetch
};

struct RemoteValuesOptions {
    double delaySeconds = 0.3;
    std::vector<FetchOutcome> resultScript;
    // Where the "server" is; its values are replaced by `values` when those are set (tests).
    std::string serverFile;
    std::optional<Json> values;
    // Seconds since 0001-01-01 UTC by default.
    double (*clock)() = nullptr;
};

class RemoteValues : public std::enable_shared_from_this<RemoteValues> {
public:
    RemoteValues(std::shared_ptr<Executor> workers, RemoteValuesOptions options);
    void SetDefaults(const std::map<std::string, ConfigDefault>& defaults);
    Task<Done> FetchAsync();
    ConfigInfo Info() const;
    // Makes the last fetched values the active ones; false when no fetch brought new values.
    bool Activate();
    ConfigValue GetValue(const std::string& key) const;
    int FetchesStarted() const { return fetches_.load(); }

private:
    void RunFetch(std::optional<FetchOutcome> scripted);
    double Now() const;

    std::shared_ptr<Executor> workers_;
    RemoteValuesOptions options_;
    mutable std::mutex mutex_;
    std::map<std::string, ConfigDefault> defaults_;
    std::optional<Json> fetched_;
    Json active_ = Json::object();
    ConfigInfo info_;
    size_t nextScripted_ = 0;
    std::atomic<int> fetches_{0};
};

}  // namespace eng::sdk
