// Stand-in for the analytics service: a user id, a collection switch (events are dropped while it
// is off; on by default, as the service starts), and named events with parameters typed as text,
// double or 64-bit integer. The user id is kept in memory only: the record says that it was set,
// never its value (it is derived from the device id). Thread-safe.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <variant>

#include "engine/sdk/RecordSink.h"

namespace eng::sdk {

struct Parameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

class EventAnalytics {
public:
    // The service's standard names.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterValue = "value";

    explicit EventAnalytics(std::shared_ptr<RecordSink> sink);
    void SetUserId(std::string id);
    std::string UserId() const;
    void SetAnalyticsCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return collection_.load(); }
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, std::span<const Parameter> parameters);

private:
    std::shared_ptr<RecordSink> sink_;
    mutable std::mutex mutex_;
    std::string userId_;
    std::atomic<bool> collection_{true};
};

}  // namespace eng::sdk
