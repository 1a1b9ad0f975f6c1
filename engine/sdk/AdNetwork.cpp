// The offline ad network's state machines and clock.
#include "engine/sdk/AdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng::sdk {

// Simulates an ad network in memory: units live in one map per kind, and at most one full-screen
// ad sits in showing_. Calls from the game change state and queue their callbacks through Post,
// without running a listener. Tick moves the clocks (start-up, then loads, then the ad on screen)
// and runs the queue last, so listeners meet settled state and may call back in. A unit must be
// loaded after start-up has finished and reach Ready before it can be shown. Chances are taken
// from scripts first, then from the seeded generator.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

AdUnitOptions& AdNetworkOptions::For(AdKind kind) {
    return kind == AdKind::Banner ? banner : kind == AdKind::Interstitial ? interstitial : rewarded;
}
const AdUnitOptions& AdNetworkOptions::For(AdKind kind) const {
    // The other overload only picks a member and writes nothing, so casting const away here
    // changes no data.
    return const_cast<AdNetworkOptions*>(this)->For(kind);
}

AdNetwork::AdNetwork(AdNetworkOptions options) : options_(std::move(options)), rng_(options_.seed) {}

AdNetwork::Units& AdNetwork::UnitsOf(AdKind kind) {
    return kind == AdKind::Banner ? banners_ : kind == AdKind::Interstitial ? interstitials_ : rewarded_;
}
const AdNetwork::Units& AdNetwork::UnitsOf(AdKind kind) const {
    return const_cast<AdNetwork*>(this)->UnitsOf(kind);
}

void AdNetwork::Initialize() {
    // A caller that starts a network already running hears so in the next Tick.
    if (initialized_) return Post([this] { OnSdkInitialized(); });
    // A second call during the countdown must not restart it.
    if (initStarted_) return;
    initStarted_ = true;
    initLeft_ = options_.initDelay;
}

// Takes the next scripted answer and removes it; the rate counts only once the script is empty.
// Rates of 1 or more and 0 or less return without touching rng_, so certain outcomes do not shift
// the random sequence.
bool AdNetwork::Draw(std::vector<bool>& script, double rate) {
    if (!script.empty()) {
        bool v = script.front();
        script.erase(script.begin());
        return v;
    }
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(rng_) < rate;
}

void AdNetwork::StartLoad(AdKind kind, const std::string& unit, Unit& u) {
    if (!initialized_) {
        // A network that has not started answers at once with a failure (in the next Tick).
        u.state = LoadState::Failed;
        // The lambda holds its own copy of the id, since the caller's string may be gone by the
        // time Tick runs it.
        Post([this, kind, unit] {
            if (kind == AdKind::Banner)
                OnBannerLoadFailed(unit, kAdErrorNotInitialized);
            else if (kind == AdKind::Interstitial)
                OnInterstitialLoadFailed(unit, kAdErrorNotInitialized);
            else
                OnRewardedLoadFailed(unit, kAdErrorNotInitialized);
        });
        return;
    }
    u.state = LoadState::Loading;
    u.loadLeft = options_.For(kind).loadSeconds;
}

void AdNetwork::CreateBanner(const std::string& unit, AdBannerPosition position) {
    Unit& u = banners_[unit];
    // Resetting the whole unit also clears visible and shownOrder, so a replaced banner is hidden
    // again until the next ShowBanner.
    u = Unit{};
    u.position = position;
    StartLoad(AdKind::Banner, unit, u);
}

void AdNetwork::ShowBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    // A request made too early is not remembered: the caller has to show the banner again once it
    // has loaded.
    if (it == banners_.end() || it->second.state != LoadState::Ready) return;
    it->second.visible = true;
    // Showing a banner again renews its order, which makes it the one VisibleBanner picks.
    it->second.shownOrder = ++shownCounter_;
}

void AdNetwork::HideBanner(const std::string& unit) {
    auto it = banners_.find(unit);
    if (it != banners_.end()) it->second.visible = false;
}

void AdNetwork::DestroyBanner(const std::string& unit) {
    banners_.erase(unit);
}

void AdNetwork::Load(AdKind kind, const std::string& unit) {
    Unit& u = UnitsOf(kind)[unit];
    // None and Failed fall through, so a failed unit can be loaded again.
    if (u.state == LoadState::Loading || u.state == LoadState::Ready) return;
    StartLoad(kind, unit, u);
}

bool AdNetwork::IsReady(AdKind kind, const std::string& unit) const {
    const Units& units = UnitsOf(kind);
    auto it = units.find(unit);
    return it != units.end() && it->second.state == LoadState::Ready;
}

void AdNetwork::Show(AdKind kind, const std::string& unit) {
    auto fail = [this, kind, unit](int code) {
        Post([this, kind, unit, code] {
            if (kind == AdKind::Interstitial)
                OnInterstitialDisplayFailed(unit, code);
            else
                OnRewardedDisplayFailed(unit, code);
        });
    };
    // An unknown id gets a fresh entry in state None, which then fails as not ready.
    Unit& u = UnitsOf(kind)[unit];
    if (u.state != LoadState::Ready) return fail(kAdErrorNotReady);
    // Tested before the ad is used up: a unit refused because another ad is on screen stays Ready.
    if (showing_) return fail(kAdErrorBusy);
    u.state = LoadState::None;  // the ad is used up whether or not it displays
    if (Draw(options_.For(kind).displayFailScript, 0)) return fail(kAdErrorDisplay);

    AdShowing s;
    s.serial = ++shownCounter_;
    s.kind = kind;
    s.unit = unit;
    if (kind == AdKind::Interstitial) {
        s.closableAt = options_.interstitialCloseAfter;
    } else {
        s.rewardAt = options_.videoSeconds;
        s.closableAt = 0;
    }
    if (options_.autoCloseAfter >= 0) {
        // With a 10 s video and autoCloseAfter 2, autoComplete closes at 12 s, after the reward;
        // without it the close comes at 2 s and no reward is earned. An interstitial closable at 3
        // s closes at 5 s.
        double from = kind == AdKind::Rewarded && options_.autoComplete ? s.rewardAt : s.closableAt;
        s.autoCloseAt = from + options_.autoCloseAfter;
    }
    showing_ = s;
    if (kind == AdKind::Rewarded) Post([this, unit] { OnRewardedDisplayed(unit); });
}

void AdNetwork::FinishLoad(AdKind kind, const std::string& unit, Unit& u) {
    // The fill is decided when the load ends, not when it starts, so units of one kind use up
    // their shared script in finishing order.
    bool filled = Draw(options_.For(kind).fillScript, options_.For(kind).fillRate);
    u.state = filled ? LoadState::Ready : LoadState::Failed;
    Post([this, kind, unit, filled] {
        switch (kind) {
            case AdKind::Banner:
                filled ? OnBannerLoaded(unit) : OnBannerLoadFailed(unit, kAdErrorNoFill);
                break;
            case AdKind::Interstitial:
                filled ? OnInterstitialLoaded(unit) : OnInterstitialLoadFailed(unit, kAdErrorNoFill);
                break;
            case AdKind::Rewarded:
                filled ? OnRewardedLoaded(unit) : OnRewardedLoadFailed(unit, kAdErrorNoFill);
                break;
        }
    });
}

void AdNetwork::AdvanceShowing(double dt) {
    if (!showing_) return;
    AdShowing& s = *showing_;
    s.elapsed += dt;
    // Runs before the automatic close, so when one long Tick passes both times the reward is
    // queued ahead of the hidden callback.
    if (s.kind == AdKind::Rewarded && !s.rewarded && s.Reached(s.rewardAt)) {
        s.rewarded = true;
        Post([this, unit = s.unit] { OnRewardedRewardReceived(unit); });
    }
    if (s.autoCloseAt >= 0 && s.Reached(s.autoCloseAt)) Close();
}

void AdNetwork::Tick(double unscaledSeconds) {
    // A negative step counts as zero, so no clock runs backwards.
    double dt = std::max(0.0, unscaledSeconds);
    if (initStarted_ && !initialized_ && !options_.initNever) {
        initLeft_ -= dt;
        if (initLeft_ <= 1e-6) {
            initialized_ = true;
            Post([this] { OnSdkInitialized(); });
        }
    }
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        // FinishLoad only queues, so no listener can add or erase units while this loop walks the
        // map.
        for (auto& [unit, u] : UnitsOf(kind)) {
            if (u.state != LoadState::Loading) continue;
            u.loadLeft -= dt;
            if (u.loadLeft <= 1e-6) FinishLoad(kind, unit, u);
        }
    }
    AdvanceShowing(dt);

    std::vector<std::function<void()>> due;
    // Swapping leaves pending_ empty, so a callback that posts another adds to the next Tick's
    // queue and not to the vector being walked.
    due.swap(pending_);
    for (auto& callback : due) callback();
}

void AdNetwork::Close() {
    if (!showing_) return;
    // The copy keeps the kind and unit id after reset destroys the original. References into
    // showing_ held by a caller end here too.
    AdShowing s = *showing_;
    showing_.reset();
    if (s.kind == AdKind::Interstitial)
        Post([this, unit = s.unit] { OnInterstitialHidden(unit); });
    else
        Post([this, unit = s.unit] { OnRewardedHidden(unit); });
}

bool AdNetwork::UserClose() {
    if (!showing_ || !showing_->CanClose()) return false;
    Close();
    return true;
}

void AdNetwork::UserClick(AdKind kind) {
    if (kind == AdKind::Banner) {
        if (auto b = VisibleBanner()) Post([this, unit = b->unit] { OnBannerClicked(unit); });
        return;
    }
    // The kind must match the ad on screen, and an interstitial stops here because it has no click
    // callback.
    if (!showing_ || showing_->kind != kind || kind != AdKind::Rewarded) return;
    Post([this, unit = showing_->unit] { OnRewardedClicked(unit); });
}

std::optional<AdNetwork::BannerView> AdNetwork::VisibleBanner() const {
    const Unit* best = nullptr;
    const std::string* name = nullptr;
    for (auto& [unit, u] : banners_) {
        if (!u.visible || u.state != LoadState::Ready) continue;
        // Each show takes a new counter value, so the highest shownOrder is the latest banner and
        // ties cannot occur.
        if (!best || u.shownOrder > best->shownOrder) best = &u, name = &unit;
    }
    if (!best) return std::nullopt;
    return BannerView{*name, best->position};
}

bool AdNetwork::BannerVisible(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it != banners_.end() && it->second.visible && it->second.state == LoadState::Ready;
}

std::optional<AdBannerPosition> AdNetwork::BannerPosition(const std::string& unit) const {
    auto it = banners_.find(unit);
    if (it == banners_.end()) return std::nullopt;
    return it->second.position;
}

}  // namespace eng::sdk
