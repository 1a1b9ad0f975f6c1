// The polling routine and the decoding of the three answer formats.
#include "services/TimeServer.h"

#include <cstdlib>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Http.h"
#include "engine/device/Network.h"
#include "foundation/data/ContentLoader.h"
#include "services/TrackingManager.h"

// Keeps a clock set from time services on the network. OnCreate loads the list of services, and
// Start launches Poll, which asks one service at a time and passes the answer to Decode. A good
// answer is stored as an offset to the engine's running time, so CurrentDateTime moves on between
// polls without asking again. A failed answer moves Poll to the next service but leaves the offset
// alone.
KORVANE_COMPONENT(TimeServer);

namespace {
constexpr int64_t kFileTimeToUnixTicks = 116444736000000000LL;  // 1601-01-01 to 1970-01-01 in 100 ns
}

namespace {
struct Settings {
    std::vector<TimerServerFormat> servers;
    std::string keyEnvironment;
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("servers", servers);
        ar("keyEnvironment", keyEnvironment);
    }
};
}  // namespace

// Either fills the whole list or returns false with it empty: all entries are checked before the
// first is added. The error names the entry, as in ".servers[1].TimeField: empty".
bool TimeServer::LoadSettings(std::vector<TimerServerFormat>& out, std::string& error) {
    out.clear();
    Settings settings;
    if (!content::LoadRecord(SETTINGS_PATH, nullptr, settings, error)) return false;
    for (size_t i = 0; i < settings.servers.size(); ++i) {
        const TimerServerFormat& f = settings.servers[i];
        const std::string w = std::string(SETTINGS_PATH) + ".servers[" + std::to_string(i) + "]";
        if (f.ServerURL.rfind("https://", 0) != 0 && f.ServerURL.rfind("http://", 0) != 0) {
            error = w + ".ServerURL: needs an http or https address";
            return false;
        }
        if (f.TimeField.empty()) {
            error = w + ".TimeField: empty";
            return false;
        }
    }
    std::string key;
    // An unset variable leaves the key empty, and the placeholder is then replaced with nothing.
    if (!settings.keyEnvironment.empty())
        if (const char* k = std::getenv(settings.keyEnvironment.c_str())) key = k;
    for (TimerServerFormat f : settings.servers) {
        // Only the first placeholder in an address is replaced; 5 is the length of "{key}".
        if (auto p = f.ServerURL.find("{key}"); p != std::string::npos) f.ServerURL.replace(p, 5, key);
        out.push_back(std::move(f));
    }
    return true;
}

void TimeServer::OnCreate() {
    ManualSingletonMono<TimeServer>::OnCreate();
    mBeginDefaultTime = eng::DateTime::FromUnixSeconds(0);
    _CurrentDateTime = mBeginDefaultTime;
    // A list that is already filled is kept and the settings are not read.
    if (mServerInfo.empty()) {
        std::string error;
        if (!LoadSettings(mServerInfo, error))
            eng::log::Error("content error: ", error, "; the device clock is used");
    }
}

void TimeServer::Start() { StartCoroutine(Poll()); }

double TimeServer::RealTime() { return eng::Time::realtimeSinceStartup(); }

// If a service reported 1000 s after 1970 when the running time was 40, the offset is 960; at
// running time 50 this gives 1010 s.
eng::DateTime TimeServer::CurrentDateTime() const { return mBeginDefaultTime.AddSeconds(mOffsetTime + RealTime()); }

// badMember separates a field that is present but unusable from a missing field or a body that is
// not a JSON object. Poll sends its tracking event only for the former.
bool TimeServer::Decode(const std::string& body, const TimerServerFormat& f, eng::DateTime& out, bool& badMember) {
    badMember = false;
    if (body.empty()) return false;
    auto j = eng::ParseJson(body);
    if (!j || !j->is_object() || !j->contains(f.TimeField)) return false;
    const eng::Json& v = (*j)[f.TimeField];
    if (!v.is_number_integer()) {
        badMember = true;
        return false;
    }
    // Range first, so no arithmetic below can overflow.
    const int64_t unixFirst =
        eng::DateTime::FromCivil(kFirstYear, 1, 1).ticks - eng::DateTime::FromUnixSeconds(0).ticks;
    const int64_t unixLast =
        eng::DateTime::FromCivil(kLastYear, 1, 1).ticks - eng::DateTime::FromUnixSeconds(0).ticks;
    // Seconds are scaled up to ticks; the other formats already count ticks, and file time also
    // starts at 1601.
    const int64_t perUnit = f.SecondTypeFormat == TimeTypeFormat::Second ? eng::DateTime::kTicksPerSecond : 1;
    const int64_t offset = f.SecondTypeFormat == TimeTypeFormat::FileTime ? kFileTimeToUnixTicks : 0;
    // An unsigned value too large for int64_t is capped, since converting it would turn it
    // negative.
    const int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? INT64_MAX
                          : v.get<int64_t>();
    // The limits are brought into the unit of the answer, so n is compared before it is
    // multiplied.
    if (n < (unixFirst + offset) / perUnit || n > (unixLast + offset) / perUnit) {
        badMember = true;
        return false;
    }
    // 1700000000 in seconds becomes 17000000000000000 ticks after 1970; a file time of
    // 116444736000000000 becomes exactly 1970-01-01.
    out = {eng::DateTime::FromUnixSeconds(0).ticks + n * perUnit - offset};
    return true;
}

eng::Routine TimeServer::Poll() {
    for (;;) {
        if (!eng::device::HasNetwork()) {
            // Being offline is not held against the service: the index stays and no failure is
            // logged.
            co_await eng::WaitForSeconds(30);
            continue;
        }
        if (mServerInfo.empty() || mCurrentServerIndex < 0 ||
            mCurrentServerIndex >= static_cast<int>(mServerInfo.size()))
            co_return;
        // A copy, so the format used for decoding does not depend on the list staying unchanged
        // during the wait.
        TimerServerFormat server = mServerInfo[static_cast<size_t>(mCurrentServerIndex)];
        eng::http::Options opts;
        opts.timeoutMs = requestTimeoutMs;
        auto req = eng::http::Get(server.ServerURL, opts);
        auto answered = eng::WaitUntil([req] { return req->isDone(); });
        co_await answered;

        eng::DateTime decoded;
        bool badMember = false;
        if (!req->networkError() && Decode(req->body(), server, decoded, badMember)) {
            _CurrentDateTime = decoded;
            mIsTimeUpdated = true;
            mIsServerTime = true;
            // Taken right after decoding, so the offset pairs the answer with the running time of
            // its arrival. The same service is asked again after 300 s.
            mOffsetTime = _CurrentDateTime.SecondsSince(mBeginDefaultTime) - RealTime();
            co_await eng::WaitForSeconds(300);
            continue;
        }
        eng::log::Info("time service ", mCurrentServerIndex, " gave no time",
                       req->networkError() ? " (" + req->error() + ")" : std::string());
        if (badMember)
            TrackingManager::I()->TrackEvent("TIMESERVER_FAIL", "server", std::to_string(mCurrentServerIndex));
        // mIsServerTime stays as it was: time once received remains server time, only no longer
        // fresh.
        mIsTimeUpdated = false;
        mCurrentServerIndex = (mCurrentServerIndex + 1) % static_cast<int>(mServerInfo.size());
        // With three services, failures at 0 and 1 wait 5 s each; the failure at 2 wraps to 0 and
        // waits 30 s. A single service wraps every time.
        co_await eng::WaitForSeconds(mCurrentServerIndex == 0 ? 30.f : 5.f);
    }
}
