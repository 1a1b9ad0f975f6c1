// Remote-configuration client: start, fetch throttle and completion.
#include "services/FirebaseRemoteConfig.h"

#include "engine/sdk/StandIns.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/framework/Utility.h"
#include "services/FirebaseInstance.h"
#include "services/TrackingManager.h"

namespace {
// Fetches remote configuration at start-up and on resume, limits how often that happens, and hands
// the fetched values to the game on the main thread. Start registers with FirebaseInstance, whose
// callback leads to Init and the first fetch; FetchComplete then records the time that governs the
// next one. Work arriving from other threads reaches the object through the shared Link, which
// OnDestroy cuts. mIsLoading and mLastLoadTime carry the throttle between fetches.
double UtcSeconds() {
    return Utility::GetCurrentTimeSecond();
}
}  // namespace

FirebaseRemoteConfig::FirebaseRemoteConfig() : mLink(std::make_shared<Link>()), mClock(&UtcSeconds) {
    mLink->owner = this;
}

// Holds the link's mutex while f runs, and OnDestroy takes the same mutex, so the owner cannot be
// detached halfway through f. Calls that come after that do nothing.
template <class F>
void FirebaseRemoteConfig::WithOwner(const std::weak_ptr<Link>& link, F&& f) {
    auto l = link.lock();
    if (!l) return;
    std::lock_guard lock(l->mutex);
    if (l->owner) f(*l->owner);
}

void FirebaseRemoteConfig::Start() {
    // Taken here, on the main thread, for the workers to use.
    mRemote = eng::sdk::Current()->remote;
    mTracking = TrackingManager::I()->Channel();
    std::weak_ptr<Link> link = mLink;
    FirebaseInstance::ChecAndTryInit([link] { WithOwner(link, [](FirebaseRemoteConfig& c) { c.Init(); }); });
}

void FirebaseRemoteConfig::OnApplicationPause(bool paused) {
    if (!paused) FetchDataAsync();
}

void FirebaseRemoteConfig::OnDestroy() {
    std::lock_guard lock(mLink->mutex);
    mLink->owner = nullptr;
}

void FirebaseRemoteConfig::SetupDefaultConfig() {
    mRemote->SetDefaults({});
}

void FirebaseRemoteConfig::Init() {
    SetupDefaultConfig();
    // Set after the defaults are in place, so a resume cannot start a fetch before them.
    mInited.store(true);
    FetchDataAsync();
}

std::optional<eng::sdk::Task<eng::sdk::Done>> FirebaseRemoteConfig::FetchDataAsync() {
    if (!mInited.load() || !mRemote) return std::nullopt;
    // Claim the fetch first, then look at the time: a completion that lands in between has
    // already moved the load time, so two fetches never overlap and none starts too early.
    bool idle = false;
    if (!mIsLoading.compare_exchange_strong(idle, true)) return std::nullopt;
    // With a last load time of 1000, a fetch is allowed from 1000 + kFetchInterval on. The claim
    // is given back on refusal, or no later fetch could start.
    if (mLastLoadTime.load() + kFetchInterval > Now()) {
        mIsLoading.store(false);
        return std::nullopt;
    }
    auto task = mRemote->FetchAsync();
    std::weak_ptr<Link> link = mLink;
    task.ContinueWith([link](const eng::sdk::Done&) {
        WithOwner(link, [](FirebaseRemoteConfig& c) { c.FetchComplete(); });
    });
    return task;
}

void FirebaseRemoteConfig::FetchComplete() {
    using eng::sdk::FetchFailureReason;
    using eng::sdk::LastFetchStatus;
    eng::sdk::ConfigInfo info = mRemote->Info();
    double now = Now();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            mRemote->Activate();
            std::weak_ptr<Link> link = mLink;
            // The game's parameters are updated from the main thread's queue. The link is checked
            // again there, since the owner may be destroyed while the call waits.
            MainThreadDispatcher::Enqueue(std::function<void()>(
                [link] { WithOwner(link, [](FirebaseRemoteConfig& c) { c.UpdateGameParams(); }); }));
            mLastLoadTime.store(now);
            break;
        }
        case LastFetchStatus::Failure:
            if (mTracking)
                mTracking->TrackEvent("REMOTE_CONFIG_FAIL",
                                      {{"reason", eng::sdk::ToString(info.lastFetchFailureReason)}});
            // The stored time is a base to which kFetchInterval is still added: after throttling
            // the next fetch may start at throttledEndTime + kFetchInterval, after an error at now
            // + kRetryOffset + kFetchInterval. Other reasons leave the time unchanged.
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                mLastLoadTime.store(info.throttledEndTime);
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                mLastLoadTime.store(now + kRetryOffset);
            break;
        case LastFetchStatus::Pending:
            mLastLoadTime.store(now + kRetryOffset);
            break;
    }
    // Released last, so whoever claims the next fetch already sees the load time stored above.
    mIsLoading.store(false);
}
