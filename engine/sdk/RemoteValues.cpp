// Remote-configuration stand-in: the fetch job, activation and typed reads.
#include "engine/sdk/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/device/Files.h"
#include "engine/sdk/MainQueue.h"

namespace eng::sdk {
namespace {
// A fetched object passes through three steps: RunFetch parks it in fetched_, Activate moves it
// into active_, and GetValue pairs one of its entries with the registered default in a
// ConfigValue. The typed reads then convert those copies without a lock, through BoolOf and IntOf,
// whose nullopt lets a reader fall through to the default. mutex_ guards the values, the defaults,
// the script position and info_, while the file is read and parsed outside it. A shared_ptr must
// own the object before a fetch starts, because the delayed job reaches it through a weak pointer.
constexpr size_t kMaxServerBytes = 1u << 20;
constexpr int kMaxDepth = 32;

double UtcSeconds() {
    return DateTime::UtcNow().TotalSeconds();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<bool> BoolOf(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        auto n = j.get<int64_t>();
        if (n == 0 || n == 1) return n == 1;
    }
    if (j.is_string()) {
        std::string t = Lower(j.get<std::string>());
        if (t == "true" || t == "1") return true;
        if (t == "false" || t == "0") return false;
    }
    return std::nullopt;
}

std::optional<int64_t> IntOf(const Json& j) {
    // The unsigned test comes first because is_number_integer also holds for unsigned numbers:
    // 9223372036854775808 would otherwise turn negative instead of being refused.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return static_cast<int64_t>(u);
        return std::nullopt;
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        // 3.0 reads as 3 and 3.5 has no reading. The range is checked before the cast, since
        // casting a double outside it is undefined.
        double d = j.get<double>();
        // 2^63 is the first double past the range.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 &&
            d < 9.2233720368547758e18)
            return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (j.is_string()) {
        const std::string& t = j.get_ref<const std::string&>();
        int64_t n = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        // The whole text must be used up: "12" reads as 12, while "12px", " 12" and "+12" are
        // refused.
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return n;
    }
    return std::nullopt;
}

// Wraps a default as JSON so that BoolOf and IntOf treat it like a fetched value: a text default
// of "42" reads as 42.
Json JsonOf(const ConfigDefault& d) {
    return std::visit([](const auto& x) { return Json(x); }, d);
}
}  // namespace

const char* ToString(LastFetchStatus s) {
    static const char* const kNames[] = {"Success", "Failure", "Pending"};
    return kNames[static_cast<int>(s)];
}

const char* ToString(FetchFailureReason r) {
    static const char* const kNames[] = {"Invalid", "Throttled", "Error"};
    return kNames[static_cast<int>(r)];
}

// Copies both, so the value stays usable after GetValue drops its lock and a later Activate
// replaces the active object.
ConfigValue::ConfigValue(const Json* fetched, const ConfigDefault* fallback) {
    if (fetched) fetched_ = *fetched;
    if (fallback) default_ = *fallback;
}

std::string ConfigValue::AsString() const {
    if (fetched_) return fetched_->is_string() ? fetched_->get<std::string>() : DumpJson(*fetched_);
    if (!default_) return "";
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "true" : "false";
            else
                return std::to_string(x);
        },
        *default_);
}

bool ConfigValue::AsBool() const {
    // A fetched value with no bool reading is passed over, not taken as false: fetched "maybe"
    // with a default of true gives true.
    if (fetched_)
        if (auto b = BoolOf(*fetched_)) return *b;
    if (default_)
        if (auto b = BoolOf(JsonOf(*default_))) return *b;
    return false;
}

int64_t ConfigValue::AsInt64() const {
    if (fetched_)
        if (auto n = IntOf(*fetched_)) return *n;
    if (default_) {
        // IntOf refuses JSON booleans, so a bool default becomes 1 or 0 here.
        if (std::holds_alternative<bool>(*default_)) return std::get<bool>(*default_) ? 1 : 0;
        if (auto n = IntOf(JsonOf(*default_))) return *n;
    }
    return 0;
}

RemoteValues::RemoteValues(std::shared_ptr<Executor> workers, RemoteValuesOptions options)
    : workers_(std::move(workers)), options_(std::move(options)) {
    if (!options_.clock) options_.clock = &UtcSeconds;
}

double RemoteValues::Now() const {
    return options_.clock();
}

void RemoteValues::SetDefaults(const std::map<std::string, ConfigDefault>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

Task<Done> RemoteValues::FetchAsync() {
    ++fetches_;
    std::optional<FetchOutcome> scripted;
    {
        std::lock_guard lock(mutex_);
        // The outcome is taken at the call, not when the job runs, so overlapping fetches get the
        // script's entries in call order.
        if (nextScripted_ < options_.resultScript.size()) scripted = options_.resultScript[nextScripted_++];
    }
    TaskSource<Done> source(workers_);
    std::weak_ptr<RemoteValues> self = weak_from_this();
    PostAfter(options_.delaySeconds, workers_, [self, source, scripted]() mutable {
        if (auto s = self.lock()) s->RunFetch(scripted);
        // Set after RunFetch, so whoever waits on the task finds the result already stored, and
        // set even when the object is gone, so the task still ends.
        source.SetResult({});
    });
    return source.task();
}

// A scripted Success still reads the values; a scripted Failure or Pending leaves them empty, so
// what an earlier fetch stored is kept.
void RemoteValues::RunFetch(std::optional<FetchOutcome> scripted) {
    FetchOutcome outcome = scripted.value_or(FetchOutcome{});
    std::optional<Json> values;
    if (outcome.status == LastFetchStatus::Success) {
        if (options_.values) {
            values = options_.values->is_object() ? *options_.values : Json::object();
        } else if (options_.serverFile.empty() || !file::Exists(options_.serverFile)) {
            values = Json::object();
        } else {
            std::string text;
            auto read = file::Read(options_.serverFile, text, kMaxServerBytes);
            bool tooDeep = false;
            Json j;
            if (read) {
                // The last argument turns exceptions off: malformed text gives a discarded value,
                // which fails the is_object test below. Once nesting passes kMaxDepth the callback
                // drops the rest, and tooDeep records why.
                j = Json::parse(
                    text,
                    [&](int depth, Json::parse_event_t, Json&) {
                        if (depth > kMaxDepth) tooDeep = true;
                        return !tooDeep;
                    },
                    false);
            }
            if (read && !tooDeep && j.is_object()) {
                values = std::move(j);
            } else {
                log::Warning("remote values ", options_.serverFile, " unreadable (",
                             !read     ? read.message
                             : tooDeep ? "nested too deep"
                                       : "not a JSON object",
                             "): the values in force stay");
                outcome = {LastFetchStatus::Failure, FetchFailureReason::Error, 0};
            }
        }
    }
    // Read before locking, so a clock supplied through the options does not run under mutex_. At
    // 1000 with a throttle of 600 seconds, the end time becomes 1600.
    double now = Now();
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = outcome.status;
    if (outcome.status == LastFetchStatus::Failure) {
        info_.lastFetchFailureReason = outcome.reason;
        if (outcome.reason == FetchFailureReason::Throttled)
            info_.throttledEndTime = now + outcome.throttleSeconds;
    }
    // An empty object counts as values too: once activated it clears the active ones, and reads
    // return to the defaults.
    if (values) fetched_ = std::move(values);
}

ConfigInfo RemoteValues::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

bool RemoteValues::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    active_ = std::move(*fetched_);
    // Moving the content out leaves the optional engaged; without the reset a second Activate
    // would report success and install a moved-from object.
    fetched_.reset();
    return true;
}

ConfigValue RemoteValues::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto f = active_.find(key);
    auto d = defaults_.find(key);
    // A fetched JSON null counts as absent, so the default applies.
    return ConfigValue(f != active_.end() && !f->is_null() ? &*f : nullptr,
                       d != defaults_.end() ? &d->second : nullptr);
}

}  // namespace eng::sdk
