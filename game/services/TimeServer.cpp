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
#include "services/TrackingManager.h"

KORVANE_COMPONENT(TimeServer);

namespace {
constexpr int64_t kFileTimeToUnixTicks = 116444736000000000LL;  // 1601-01-01 to 1970-01-01 in 100 ns
}

std::vector<TimerServerFormat> TimeServer::LoadSettings() {
    std::vector<TimerServerFormat> out;
    auto j = eng::Resources::LoadJson("Settings/TimeServer");
    if (!j || !j->is_object() || !(*j)["servers"].is_array()) {
        eng::log::Warning("time server settings missing: the device clock is used");
        return out;
    }
    std::string key;
    if ((*j)["keyEnvironment"].is_string())
        if (const char* k = std::getenv((*j)["keyEnvironment"].get<std::string>().c_str())) key = k;
    for (auto& s : (*j)["servers"]) {
        if (!s.is_object()) continue;
        TimerServerFormat f;
        f.ServerURL = s.value("ServerURL", "");
        f.TimeField = s.value("TimeField", "");
        f.SecondTypeFormat = static_cast<TimeTypeFormat>(s.value("SecondTypeFormat", 0));
        if (auto p = f.ServerURL.find("{key}"); p != std::string::npos) f.ServerURL.replace(p, 5, key);
        out.push_back(f);
    }
    return out;
}

void TimeServer::OnCreate() {
    ManualSingletonMono<TimeServer>::OnCreate();
    mBeginDefaultTime = eng::DateTime::FromUnixSeconds(0);
    _CurrentDateTime = mBeginDefaultTime;
    if (mServerInfo.empty()) mServerInfo = LoadSettings();
}

void TimeServer::Start() { StartCoroutine(Poll()); }

double TimeServer::RealTime() { return eng::Time::realtimeSinceStartup(); }

eng::DateTime TimeServer::CurrentDateTime() const { return mBeginDefaultTime.AddSeconds(mOffsetTime + RealTime()); }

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
    int64_t n = v.get<int64_t>();
    eng::DateTime epoch = eng::DateTime::FromUnixSeconds(0);
    switch (f.SecondTypeFormat) {
        case TimeTypeFormat::Second: out = epoch.AddSeconds(static_cast<double>(n)); break;
        case TimeTypeFormat::Tick: out = {epoch.ticks + n}; break;
        case TimeTypeFormat::FileTime: out = {epoch.ticks + (n - kFileTimeToUnixTicks)}; break;
    }
    return true;
}

eng::Routine TimeServer::Poll() {
    for (;;) {
        if (!eng::device::HasNetwork()) {
            co_await eng::WaitForSeconds(30);
            continue;
        }
        if (mServerInfo.empty() || mCurrentServerIndex < 0 ||
            mCurrentServerIndex >= static_cast<int>(mServerInfo.size()))
            co_return;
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
            mOffsetTime = _CurrentDateTime.SecondsSince(mBeginDefaultTime) - RealTime();
            co_await eng::WaitForSeconds(300);
            continue;
        }
        eng::log::Info("time service ", mCurrentServerIndex, " gave no time",
                       req->networkError() ? " (" + req->error() + ")" : std::string());
        if (badMember)
            TrackingManager::I()->TrackEvent("TIMESERVER_FAIL", "server", std::to_string(mCurrentServerIndex));
        mIsTimeUpdated = false;
        mCurrentServerIndex = (mCurrentServerIndex + 1) % static_cast<int>(mServerInfo.size());
        co_await eng::WaitForSeconds(mCurrentServerIndex == 0 ? 30.f : 5.f);
    }
}
