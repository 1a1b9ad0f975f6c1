// What a desktop player sees of the offline ad network, on a canvas of its own above every
// screen layer and outside the screen stack: the banner strip ("Sample ad (offline)"), the
// full-screen interstitial ("Advertisement", a countdown, then a close button) and the rewarded
// video (a progress bar to its reward, a close button from the start; closing early earns
// nothing). While a full-screen ad shows, the overlay takes every input: its dim panel is the
// topmost raycast target, pointers already pressed are dropped, and it holds the keys, where the
// back key closes the ad once it may be closed. Its animations run on unscaled time, so an ad
// shown at time scale 0 still plays. Made and kept in step by the ad hook (AdService); never part
// of a scene's content.
#pragma once
#include <memory>

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ModalOverlay.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace eng::sdk {

class AdOverlay : public ModalOverlay {
public:
    static constexpr int kSortingOrder = 32000;  // in front of every screen canvas
    static constexpr float kBannerHeight = 70;   // canvas units
    static constexpr float kClickFlashSeconds = 1.2f;

    // Brings the overlay in line with the network; once a frame, after the network's Tick.
    void Sync(const std::shared_ptr<AdNetwork>& network, float unscaledDt);
    // A full-screen ad is on screen and the overlay holds the input.
    bool capturing() const { return capturing_; }

    // Parts (Part) by name, for tests and tools: "Banner", "FullScreen", "FullScreen/Card/Close",
    // "FullScreen/Card/Countdown", "FullScreen/Card/Footer/Progress/Fill", ...

private:
    void Build() override;
    void SyncBanner(const AdNetwork& network, float dt);
    void SyncFullScreen(AdNetwork& network, float dt);
    void Animate(const AdShowing& s);

    std::weak_ptr<AdNetwork> network_;
    float clock_ = 0;        // unscaled seconds since the overlay was made
    float bannerFlash_ = 0;  // "Ad clicked" time left
    float cardFlash_ = 0;
    uint64_t shownSerial_ = 0;  // the show the full-screen layout was made for (0: none)
};

}  // namespace eng::sdk
