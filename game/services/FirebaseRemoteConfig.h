// The remote-configuration client: once the service start-up is ready it registers the game's
// defaults (SetupDefaultConfig), allows fetches and fetches; a fetch runs at most once every 12
// hours, one at a time, and again on every resume when that much time has passed. A successful
// fetch is activated on its worker and UpdateGameParams runs on the main thread at the
// dispatcher's next drain; a failed one reports "REMOTE_CONFIG_FAIL" {"reason"} from the worker.
// Init and FetchDataAsync may run on a worker (the start-up's completion): the flags are atomic,
// a fetch is claimed with a compare-exchange, and workers reach this component only through a
// link that its destruction cuts, never through a bare pointer.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/sdk/RemoteValues.h"
#include "engine/sdk/TaskSystem.h"

class TrackingChannel;

class FirebaseRemoteConfig : public eng::Behaviour {
public:
    static constexpr double kFetchInterval = 43200;
    static constexpr double kRetryOffset = 300;
    static constexpr double kFirstLoadTime = -999999999.0;

    FirebaseRemoteConfig();
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Registers the defaults, allows fetches and fetches. Any thread.
    void Init();
    // The running fetch, or none: before Init, while a fetch runs, or within the interval of
    // the last load time. Any thread.
    std::optional<eng::sdk::Task<eng::sdk::Done>> FetchDataAsync();
    // The fetch's completion, by the service's last status. Worker thread.
    void FetchComplete();

    bool Inited() const { return mInited.load(); }
    bool IsLoading() const { return mIsLoading.load(); }
    double LastLoadTime() const { return mLastLoadTime.load(); }

    // Seconds on the 0001-01-01 clock; tests install a fake before the first frame.
    void SetClock(double (*clock)()) { mClock.store(clock); }

protected:
    // Registers nothing in the base.
    virtual void SetupDefaultConfig();
    // Main thread, after a successful fetch. Nothing in the base.
    virtual void UpdateGameParams() {}
    eng::sdk::RemoteValues& Remote() const { return *mRemote; }
    double Now() const { return mClock.load()(); }

private:
    // What a worker holds: this component while it lives.
    struct Link {
        std::mutex mutex;
        FirebaseRemoteConfig* owner = nullptr;
    };
    template <class F>
    static void WithOwner(const std::weak_ptr<Link>& link, F&& f);

    std::shared_ptr<Link> mLink;
    std::shared_ptr<eng::sdk::RemoteValues> mRemote;
    std::shared_ptr<TrackingChannel> mTracking;
    std::atomic<bool> mInited{false};
    std::atomic<bool> mIsLoading{false};
    std::atomic<double> mLastLoadTime{kFirstLoadTime};
    std::atomic<double (*)()> mClock;
};
