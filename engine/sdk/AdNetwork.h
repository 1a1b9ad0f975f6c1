// The offline ad network the game's ad adapter talks to on a desktop. One state machine per unit
// id: banners (loading, loaded or failed; shown or hidden; a position) and full-screen units,
// interstitials and rewarded videos (loading or ready, with at most one full-screen ad on screen
// at a time). Loads fill by a scripted list, then by a fill rate drawn from the network's own
// seeded generator (the game's random sequence never moves). Time moves only in Tick (unscaled
// seconds); every callback is delivered from a Tick, never inside the call that caused it, so a
// caller may still change its own state after the call returns. What a player sees of it is
// drawn by AdOverlay, which closes and clicks through the player-side operations. Main thread
// only. The SDK key is kept, never logged.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng::sdk {

enum class AdKind { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* AdKindName(AdKind kind);

// Where the network places a banner.
enum class AdBannerPosition { TopCenter, BottomCenter, TopLeft, TopRight, BottomLeft, BottomRight };

// Error codes of the failure callbacks.
inline constexpr int kAdErrorNoFill = 204;
inline constexpr int kAdErrorNotInitialized = -1;
inline constexpr int kAdErrorNotReady = -2;  // a show without a loaded ad
inline constexpr int kAdErrorDisplay = -3;   // the display itself failed
inline constexpr int kAdErrorBusy = -4;      // another full-screen ad is on screen

struct AdUnitOptions {
    double loadSeconds = 1.5;
    double fillRate = 1;                  // chance of a fill once the script is used up
    std::vector<bool> fillScript;         // one per load, first to last: true fills, false does not
    std::vector<bool> displayFailScript;  // one per show: true makes that display fail
};

struct AdNetworkOptions {
    double initDelay = 0.5;
    bool initNever = false;  // Initialize never completes
    uint64_t seed = 1;
    AdUnitOptions banner, interstitial, rewarded;
    double videoSeconds = 10;           // a rewarded video earns its reward after this long
    double interstitialCloseAfter = 3;  // an interstitial may be closed after this long
    // Unattended runs (scripted, headless): below 0 off; otherwise a full-screen ad closes by
    // itself this long after it may first be closed (a rewarded video: after its reward when
    // autoComplete is set, else from its start, so it earns nothing if that is sooner).
    double autoCloseAfter = -1;
    bool autoComplete = true;

    AdUnitOptions& For(AdKind kind);
    const AdUnitOptions& For(AdKind kind) const;
};

// The full-screen ad on screen.
struct AdShowing {
    uint64_t serial = 0;  // one per show, so a new show of the same unit reads as new
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    double elapsed = 0;       // unscaled seconds on screen
    double closableAt = 0;    // elapsed time from which the player may close it
    double rewardAt = 0;      // rewarded videos: elapsed time of the reward
    bool rewarded = false;    // the reward has been earned
    double autoCloseAt = -1;  // unattended: elapsed time of the close, or -1
    bool CanClose() const { return Reached(closableAt); }
    // Sums of frame times fall a hair short of round numbers: a microsecond counts as there.
    bool Reached(double at) const { return elapsed + 1e-6 >= at; }
};

class AdNetwork {
public:
    explicit AdNetwork(AdNetworkOptions options = {});

    void SetSdkKey(std::string key) { key_ = std::move(key); }
    // OnSdkInitialized comes once initDelay has passed (again, in the next Tick, for a call on a
    // network already started).
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // A banner starts loading hidden; creating a unit again replaces it.
    void CreateBanner(const std::string& unit, AdBannerPosition position);
    // Shows a loaded banner (one that is still loading or failed stays hidden).
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    // Loading while an ad of the unit is ready or loading does nothing; while one is on screen it
    // loads the next.
    void LoadInterstitial(const std::string& unit) { Load(AdKind::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdKind::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { Show(AdKind::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdKind::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdKind::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) { Show(AdKind::Rewarded, unit); }

    // Callbacks, each with the unit id (failures also with an error code).
    Event<const std::string&> OnBannerLoaded;
    Event<const std::string&, int> OnBannerLoadFailed;
    Event<const std::string&> OnBannerClicked;
    Event<const std::string&> OnInterstitialLoaded;
    Event<const std::string&, int> OnInterstitialLoadFailed;
    Event<const std::string&, int> OnInterstitialDisplayFailed;
    Event<const std::string&> OnInterstitialHidden;
    Event<const std::string&> OnRewardedLoaded;
    Event<const std::string&, int> OnRewardedLoadFailed;
    Event<const std::string&, int> OnRewardedDisplayFailed;
    Event<const std::string&> OnRewardedDisplayed;
    Event<const std::string&> OnRewardedClicked;
    Event<const std::string&> OnRewardedHidden;
    Event<const std::string&> OnRewardedRewardReceived;
    Event<> OnSdkInitialized;

    // Advances the clocks, then delivers the callbacks due (those queued while delivering wait
    // for the next Tick).
    void Tick(double unscaledSeconds);

    // Player side: the full-screen ad on screen, closing it (false while its countdown runs),
    // clicking an ad (an interstitial's click has no callback), the banner a player sees.
    const std::optional<AdShowing>& Showing() const { return showing_; }
    bool UserClose();
    void UserClick(AdKind kind);
    struct BannerView {
        std::string unit;
        AdBannerPosition position = AdBannerPosition::BottomCenter;
    };
    // The banner on screen (the last one shown when several are).
    std::optional<BannerView> VisibleBanner() const;
    bool BannerVisible(const std::string& unit) const;
    std::optional<AdBannerPosition> BannerPosition(const std::string& unit) const;

    const AdNetworkOptions& options() const { return options_; }
    // Pending callbacks (tests).
    size_t PendingCallbacks() const { return pending_.size(); }

private:
    enum class LoadState { None, Loading, Ready, Failed };
    struct Unit {
        LoadState state = LoadState::None;
        double loadLeft = 0;
        // Banners only.
        bool visible = false;
        uint64_t shownOrder = 0;
        AdBannerPosition position = AdBannerPosition::BottomCenter;
    };
    using Units = std::map<std::string, Unit>;

    Units& UnitsOf(AdKind kind);
    const Units& UnitsOf(AdKind kind) const;
    void StartLoad(AdKind kind, const std::string& unit, Unit& u);
    void Load(AdKind kind, const std::string& unit);
    bool IsReady(AdKind kind, const std::string& unit) const;
    void Show(AdKind kind, const std::string& unit);
    bool Draw(std::vector<bool>& script, double rate);
    void FinishLoad(AdKind kind, const std::string& unit, Unit& u);
    void AdvanceShowing(double dt);
    void Close();
    void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }

    AdNetworkOptions options_;
    std::mt19937_64 rng_;
    std::string key_;
    bool initStarted_ = false, initialized_ = false;
    double initLeft_ = 0;
    Units banners_, interstitials_, rewarded_;
    uint64_t shownCounter_ = 0;
    std::optional<AdShowing> showing_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng::sdk
