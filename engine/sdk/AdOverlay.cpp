// The ad overlay's widgets, layout and animation.
#include "engine/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteCache.h"
#include "engine/sdk/OverlayWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::sdk {
namespace {
using namespace widgets;
using ui::Image;
using ui::RectOf;
using ui::RectTransform;
using ui::Text;

// Draws the offline ads and passes the player's clicks on to the network. Build makes the whole
// widget tree with both ad areas hidden, and Sync then copies the network's state into it every
// frame, finding widgets by path. The network decides what is on screen and when it may close; the
// overlay keeps only its click flashes, a clock and the serial of the show it last laid out.
// Button handlers reach the network through a weak pointer, and their effect on the widgets
// appears at a later Sync.
const Color kDim = Hex("#05070df0");
const Color kPanel = Hex("#263049");
const Color kInterstitialHeader = Hex("#ff9f1c");
const Color kRewardedHeader = Hex("#8a5cff");
const Color kDarkInk = Hex("#2a1606");
const Color kLightInk = Hex("#f2f5fb");
const Color kSoftInk = Hex("#aab4cc");
const Color kGreen = Hex("#3ccf6a");
const Color kTrack = Hex("#131a2b");
const Color kBannerBack = Hex("#0b0f1af0");
const Color kBannerCard = Hex("#f4f6fb");
const Color kBadge = Hex("#ffb020");

// Sizes are in canvas units. The art is centred in the card, leaving (1480 - 1360) / 2 = 60 at
// each side.
constexpr float kCardWidth = 1480, kCardHeight = 860, kHeaderHeight = 124;
constexpr float kArtWidth = 1360, kArtHeight = 480;
constexpr float kTrackWidth = 1100, kTrackHeight = 36;
constexpr float kBannerCardWidth = 780, kBannerCardHeight = 60;

// Gives null both when the part is missing and when it lacks the component, so callers test a
// single pointer.
template <class T>
T* Get(const AdOverlay* o, const char* path) {
    GameObject* g = o->Part(path);
    return g ? g->GetComponent<T>() : nullptr;
}

void SetText(const AdOverlay* o, const char* path, const std::string& text) {
    if (auto* t = Get<Text>(o, path)) t->SetText(text);
}
void SetActive(const AdOverlay* o, const char* path, bool on) {
    // Sync asks for the same state frame after frame, so SetActive is called only on a real
    // change.
    if (GameObject* g = o->Part(path)) {
        if (g->activeSelf() != on) g->SetActive(on);
    }
}

// Whole seconds still to wait, counted up ("3", "2", "1").
int SecondsLeft(double left) {
    // A wait of 2.6 s reads 3 and one of exactly 2 s reads 2; the tiny subtraction keeps rounding
    // noise just above 2 from reading 3. The floor of 1 means a running countdown does not show 0.
    return std::max(1, static_cast<int>(std::ceil(left - 1e-9)));
}
}  // namespace

// The part names form the paths that the Sync methods and Animate look up, such as
// "FullScreen/Card/Footer/Status". Renaming or moving a part here needs the same change there,
// because a failed lookup is mostly skipped without a word.
void AdOverlay::Build() {
    GameObject* root = gameObject();
    MakeRootCanvas(kSortingOrder);

    // The banner strip: a light card on a dark band across the screen.
    GameObject* banner = Element("Banner", root, {0, 0}, {1, 0}, {0, 0}, {0, kBannerHeight}, {0.5f, 0});
    Picture(banner, nullptr, kBannerBack);
    auto* bannerButton = banner->AddComponent<ui::Button>();
    bannerButton->pressedColor = Hex("#d0d6e4");
    bannerButton->onClick.Add([this] {
        // The network is locked at click time, as the overlay does not own it and it may be gone.
        // The click callback itself waits for the network's next Tick, while the flash starts at
        // once.
        if (auto n = network_.lock()) n->UserClick(AdKind::Banner);
        bannerFlash_ = kClickFlashSeconds;
    });
    GameObject* card = Centered("Card", banner, {0, 0}, {kBannerCardWidth, kBannerCardHeight});
    // The card and its pictures take no raycasts, which leaves the pointer to the strip behind
    // them, where the button is.
    Picture(card, "Sprites/UI/panel", kBannerCard, true)->raycastTarget = false;
    GameObject* badge = Element("Badge", card, {0, 0.5f}, {0, 0.5f}, {14, 0}, {66, 36}, {0, 0.5f});
    Picture(badge, "Sprites/UI/pill", kBadge, true)->raycastTarget = false;
    FillLabel(badge, "Text", "AD", 22, true, kDarkInk);
    GameObject* icon = Element("Icon", card, {0, 0.5f}, {0, 0.5f}, {96, 0}, {56, 42}, {0, 0.5f});
    Picture(icon, "Sprites/UI/icon_ads", Color::white())->raycastTarget = false;
    GameObject* text = Element("Label", card, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Insets of 170 clear both neighbours: the icon ends at 96 + 56 = 152 from the left, and the
    // open pill reaches 12 + 146 = 158 from the right.
    RectOf(text)->SetOffsetMin({170, 0});
    RectOf(text)->SetOffsetMax({-170, 0});
    Label(text, "Sample ad (offline)", 30, true, Hex("#1b2236"), ui::TextAnchor::MiddleLeft);
    GameObject* open = Element("Open", card, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {146, 42}, {1, 0.5f});
    Picture(open, "Sprites/UI/pill", kGreen, true)->raycastTarget = false;
    FillLabel(open, "Text", "OPEN", 24, true, Color::white());
    banner->SetActive(false);

    // The full-screen ads: a dim that takes every pointer, and the ad card on it.
    GameObject* full = Element("FullScreen", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Picture(full, nullptr, kDim);
    GameObject* panel = Centered("Card", full, {0, 0}, {kCardWidth, kCardHeight});
    Picture(panel, "Sprites/UI/panel", kPanel, true);

    GameObject* header = Element("Header", panel, {0, 1}, {1, 1}, {0, 0}, {0, kHeaderHeight}, {0.5f, 1});
    Picture(header, "Sprites/UI/panel", kInterstitialHeader, true);
    FillLabel(header, "Title", "Advertisement", 58, true, kDarkInk);
    GameObject* tag = Element("Tag", header, {0, 0.5f}, {0, 0.5f}, {40, 0}, {92, 52}, {0, 0.5f});
    Picture(tag, "Sprites/UI/pill", Hex("#00000040"), true);
    FillLabel(tag, "Text", "AD", 30, true, Color::white());
    // Shares the header's right end with the close button below; SyncFullScreen keeps exactly one
    // of the two active.
    GameObject* countdown =
        Element("Countdown", panel, {1, 1}, {1, 1}, {-36, -kHeaderHeight / 2}, {250, 64}, {1, 0.5f});
    Picture(countdown, "Sprites/UI/pill", Hex("#00000055"), true);
    FillLabel(countdown, "Text", "Close in 3", 32, true, Color::white());
    GameObject* close =
        Element("Close", panel, {1, 1}, {1, 1}, {-32, -kHeaderHeight / 2}, {96, 96}, {1, 0.5f});
    Picture(close, "Sprites/UI/icon_close", Color::white());
    auto* closeButton = close->AddComponent<ui::Button>();
    closeButton->pressedScale = 0.92f;
    closeButton->onClick.Add([this] {
        // UserClose checks the countdown itself and refuses an early close, so this handler needs
        // no test of its own.
        if (auto n = network_.lock()) n->UserClose();
    });

    // The ad itself: a lit stage with a mark, a headline and a line of text; tapping it is a click.
    GameObject* art = Element("Art", panel, {0.5f, 1}, {0.5f, 1}, {0, -kHeaderHeight - 28},
                              {kArtWidth, kArtHeight}, {0.5f, 1});
    Picture(art, "Sprites/Ads/stage", Color::white(), true);
    art->AddComponent<ui::RectMask>();  // the turning rays stay inside the ad
    auto* artButton = art->AddComponent<ui::Button>();
    artButton->pressedColor = Hex("#e0e4ee");
    artButton->onClick.Add([this] {
        auto n = network_.lock();
        if (!n || !n->Showing()) return;
        // Passing the kind of the ad on screen satisfies UserClick's match. For an interstitial
        // the network queues nothing, and the flash is the only response.
        n->UserClick(n->Showing()->kind);
        cardFlash_ = kClickFlashSeconds;
    });
    // Taller than the art: the top edge, unturned, lies 20 + 300 = 320 above the centre while the
    // art ends at 240, so the mask cuts the rays.
    GameObject* rays = Centered("Rays", art, {-380, 20}, {600, 600});  // short of the rounded corners
    Picture(rays, "Sprites/UI/rays", Hex("#ffffff90"))->raycastTarget = false;
    // Animate writes this position again each frame around the same base of -380, 20, so moving
    // the mark means changing both places.
    GameObject* mark = Centered("Mark", art, {-380, 20}, {300, 300});
    Picture(mark, "Sprites/Ads/mark", Color::white())->raycastTarget = false;
    GameObject* headline = Element("Headline", art, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 90}, {760, 110});
    Label(headline, "Sample ad", 84, true, Color::white(), ui::TextAnchor::MiddleLeft)->raycastTarget = false;
    GameObject* sub = Element("Line", art, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, -50}, {760, 120});
    Label(sub, "An advertiser's video would play here. This offline ad network downloads nothing.", 34, false,
          Hex("#dfe6f5"), ui::TextAnchor::UpperLeft);
    GameObject* flash = Element("Clicked", art, {0.5f, 0}, {0.5f, 0}, {200, 40}, {420, 64}, {0.5f, 0});
    Picture(flash, "Sprites/UI/pill", Hex("#000000a0"), true)->raycastTarget = false;
    FillLabel(flash, "Text", "Ad clicked", 32, true, kGreen);
    flash->SetActive(false);

    // The footer: "Learn more" on an interstitial, the reward's progress on a rewarded video.
    GameObject* footer = Element("Footer", panel, {0, 0}, {1, 0}, {0, 0},
                                 {0, kCardHeight - kHeaderHeight - 28 - kArtHeight}, {0.5f, 0});
    // Sits in the same place as the progress bar; each new show turns on one or the other by its
    // kind.
    GameObject* learn = Centered("LearnMore", footer, {0, 0}, {440, 104});
    Picture(learn, "Sprites/UI/button", kGreen, true);
    FillLabel(learn, "Text", "LEARN MORE", 40, true, Color::white());
    auto* learnButton = learn->AddComponent<ui::Button>();
    learnButton->pressedScale = 0.95f;
    learnButton->onClick.Add([this] {
        if (auto n = network_.lock(); n && n->Showing()) n->UserClick(n->Showing()->kind);
        cardFlash_ = kClickFlashSeconds;
    });
    GameObject* progress = Centered("Progress", footer, {0, 4}, {kTrackWidth, kTrackHeight});
    Picture(progress, "Sprites/UI/pill", kTrack, true);
    // Anchored and pivoted at its left end, so widening it makes the bar grow to the right only.
    GameObject* fill =
        Element("Fill", progress, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kTrackHeight, kTrackHeight}, {0, 0.5f});
    Picture(fill, "Sprites/UI/pill", kGreen, true);
    GameObject* status = Element("Status", footer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 58}, {kTrackWidth, 56});
    // The texts given here are only starting values; SyncFullScreen rewrites the status and the
    // hint on every frame of a rewarded video.
    Label(status, "Reward in 10 s", 38, true, kLightInk);
    GameObject* hint = Element("Hint", footer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {kTrackWidth, 44});
    Label(hint, "Close now and you get no reward", 28, false, kSoftInk);
    full->SetActive(false);
}

void AdOverlay::Sync(const std::shared_ptr<AdNetwork>& network, float unscaledDt) {
    // Stored on each call, so the button handlers act on the network last synced, or on none after
    // a null.
    network_ = network;
    clock_ += unscaledDt;
    if (!network) {
        // Input is released along with the widgets; otherwise the overlay would go on holding it
        // with no ad to close.
        Capture(false);
        SetActive(this, "Banner", false);
        SetActive(this, "FullScreen", false);
        return;
    }
    SyncFullScreen(*network, unscaledDt);
    SyncBanner(*network, unscaledDt);
}

void AdOverlay::SyncBanner(const AdNetwork& network, float dt) {
    auto view = network.VisibleBanner();
    SetActive(this, "Banner", view.has_value());
    if (!view) {
        // Clears the time left, so a banner that appears later does not open with the old "Ad
        // clicked".
        bannerFlash_ = 0;
        return;
    }
    // Placement is worked out again every frame, so the strip follows when another banner, or the
    // same unit created at another position, becomes the visible one.
    RectTransform* r = RectOf(Part("Banner"));
    float x = 0, y = 0, pivotY = 0;
    bool wide = true;
    switch (view->position) {
        case AdBannerPosition::TopCenter:
            x = 0.5f, y = 1, pivotY = 1;
            break;
        case AdBannerPosition::BottomCenter:
            x = 0.5f, y = 0, pivotY = 0;
            break;
        case AdBannerPosition::TopLeft:
            x = 0, y = 1, pivotY = 1, wide = false;
            break;
        case AdBannerPosition::TopRight:
            x = 1, y = 1, pivotY = 1, wide = false;
            break;
        case AdBannerPosition::BottomLeft:
            x = 0, y = 0, pivotY = 0, wide = false;
            break;
        case AdBannerPosition::BottomRight:
            x = 1, y = 0, pivotY = 0, wide = false;
            break;
    }
    // Centre positions stretch the anchors across the screen, where a width delta of 0 means full
    // width. Corner positions put both anchors on one point and need a real width, 780 + 10 = 790.
    // The pivot matches the anchored edge or corner, so an anchored position of zero sits flush
    // with it.
    if (wide) {
        r->SetAnchors({0, y}, {1, y});
        r->SetPivot({0.5f, pivotY});
        r->SetSizeDelta({0, kBannerHeight});
    } else {
        r->SetAnchors({x, y}, {x, y});
        r->SetPivot({x, pivotY});
        r->SetSizeDelta({kBannerCardWidth + 10, kBannerHeight});
    }
    r->SetAnchoredPosition({0, 0});

    // Counted down before the text is chosen, so the label changes back in the same frame the time
    // runs out.
    bannerFlash_ = std::max(0.f, bannerFlash_ - dt);
    SetText(this, "Banner/Card/Label", bannerFlash_ > 0 ? "Ad clicked" : "Sample ad (offline)");
    if (auto* t = Get<Text>(this, "Banner/Card/Label"))
        t->color = bannerFlash_ > 0 ? Hex("#1f9d4d") : Hex("#1b2236");
    // The badge breathes a little, so the strip reads as a live ad.
    float pulse = 1 + 0.06f * std::sin(clock_ * 3.2f);
    // The scale swings between 0.94 and 1.06, about once every two seconds (2π / 3.2 ≈ 1.96).
    if (GameObject* b = Part("Banner/Card/Badge")) b->transform()->SetLocalScale({pulse, pulse, 1});
}

void AdOverlay::SyncFullScreen(AdNetwork& network, float dt) {
    // Back key: the same as the close button, once the ad may be closed.
    if (network.Showing() && network.Showing()->CanClose() && Input::OwnerKeyDown(this, "escape"))
        network.UserClose();

    // Read after the back key, so an ad closed by it disappears in this same frame. This is a
    // reference into the network: nothing further down may close the ad, or s would refer to a
    // destroyed value.
    const auto& showing = network.Showing();
    SetActive(this, "FullScreen", showing.has_value());
    Capture(showing.has_value());
    if (!showing) {
        // Real serials start at 1, because the network increments its counter before use, so 0
        // matches no show.
        shownSerial_ = 0;
        return;
    }
    const AdShowing& s = *showing;
    // Comparing serials and not unit ids catches a second show of the same unit, even when no
    // frame without an ad came between.
    if (s.serial != shownSerial_) {
        // A new show: lay the card out for its kind.
        shownSerial_ = s.serial;
        cardFlash_ = 0;
        bool rewarded = s.kind == AdKind::Rewarded;
        if (auto* h = Get<Image>(this, "FullScreen/Card/Header"))
            h->color = rewarded ? kRewardedHeader : kInterstitialHeader;
        if (auto* t = Get<Text>(this, "FullScreen/Card/Header/Title")) {
            t->SetText(rewarded ? "Rewarded video" : "Advertisement");
            t->color = rewarded ? Color::white() : kDarkInk;
        }
        SetActive(this, "FullScreen/Card/Footer/LearnMore", !rewarded);
        SetActive(this, "FullScreen/Card/Footer/Progress", rewarded);
        SetActive(this, "FullScreen/Card/Footer/Status", rewarded);
        SetActive(this, "FullScreen/Card/Footer/Hint", rewarded);
        // The card pops in.
        if (GameObject* c = Part("FullScreen/Card")) c->transform()->SetLocalScale({0.9f, 0.9f, 1});
    }

    // Asked of the ad itself, with its microsecond of tolerance, so the button appears exactly
    // when UserClose would accept. A rewarded video has closableAt 0 and skips the countdown.
    bool closable = s.CanClose();
    SetActive(this, "FullScreen/Card/Close", closable);
    SetActive(this, "FullScreen/Card/Countdown", !closable);
    if (!closable)
        SetText(this, "FullScreen/Card/Countdown/Text",
                "Close in " + std::to_string(SecondsLeft(s.closableAt - s.elapsed)));

    if (s.kind == AdKind::Rewarded) {
        // A video length of 0 would otherwise divide by zero.
        double length = std::max(1e-6, s.rewardAt);
        // Once earned, the bar is full whatever the division gives, as the reward may come a hair
        // before the full time.
        float frac = s.rewarded ? 1.f : static_cast<float>(std::clamp(s.elapsed / length, 0.0, 1.0));
        // Four seconds into a 10 s video the bar is 0.4 * 1100 = 440 wide. At 0.2 s it would be
        // 22, so it is held at 36, its own height, to keep the pill from being squeezed.
        if (GameObject* f = Part("FullScreen/Card/Footer/Progress/Fill"))
            RectOf(f)->SetSizeDelta({std::max(kTrackHeight, frac * kTrackWidth), kTrackHeight});
        if (auto* t = Get<Text>(this, "FullScreen/Card/Footer/Status")) {
            t->SetText(s.rewarded
                           ? "Reward earned \u2713"
                           : "Reward in " + std::to_string(SecondsLeft(s.rewardAt - s.elapsed)) + " s");
            t->color = s.rewarded ? kGreen : kLightInk;
        }
        SetText(this, "FullScreen/Card/Footer/Hint",
                s.rewarded ? "Close the video to collect your reward" : "Close now and you get no reward");
    }

    cardFlash_ = std::max(0.f, cardFlash_ - dt);
    // Follows from the time left alone, so another click during a flash simply starts it over at
    // the full 1.2 s.
    SetActive(this, "FullScreen/Card/Art/Clicked", cardFlash_ > 0);
    Animate(s);
}

// Every pose is computed from the ad's elapsed time and set outright, not added to the last one.
// Uneven frame times therefore build up no drift, and a new show starts its motion from the
// beginning.
void AdOverlay::Animate(const AdShowing& s) {
    float t = static_cast<float>(s.elapsed);
    if (GameObject* c = Part("FullScreen/Card")) {
        // Eases out over 0.18 s: fast at first, then settling. Halfway, at 0.09 s, k is 0.5 and
        // the scale is 0.9 + 0.1 * 0.75 = 0.975; from 0.18 s on it stays at 1.
        float k = std::min(1.f, t / 0.18f);
        float scale = 0.9f + 0.1f * (1 - (1 - k) * (1 - k));
        c->transform()->SetLocalScale({scale, scale, 1});
    }
    // At 24 degrees a second a full turn takes 15 s.
    if (GameObject* r = Part("FullScreen/Card/Art/Rays"))
        r->transform()->SetLocalEulerAngles({0, 0, -t * 24});
    if (GameObject* m = Part("FullScreen/Card/Art/Mark")) {
        // Bobs between 6 and 34 above the art's centre, about every 2.6 s. The beat below runs at
        // twice that rate, so the two stay in step, with the scale between 0.96 and 1.04.
        RectOf(m)->SetAnchoredPosition({-380, 20 + 14 * std::sin(t * 2.4f)});
        float beat = 1 + 0.04f * std::sin(t * 4.8f);
        m->transform()->SetLocalScale({beat, beat, 1});
    }
}

}  // namespace eng::sdk
