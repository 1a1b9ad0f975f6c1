// The purchase confirmation's widgets, layout, keys and animation.
#include "engine/sdk/StoreDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteCache.h"
#include "engine/sdk/OverlayWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace eng::sdk {
namespace {
using namespace widgets;
using ui::TextAnchor;

// Lays out a purchase confirmation as a widget tree, then keeps it matched to the store's pending
// purchase. Each Sync reads that purchase, applies held keys, shows or hides the tree, refills it
// when the serial changes and runs the animation. Clicks and keys end in the same two handlers,
// which only speak to the store; what the player sees follows from the stage read back from it.
// Widgets are looked up by path, so the names given in Build must match the paths used in Fill,
// Animate and Sync.
const Color kDim = Hex("#05070db8");
const Color kCard = Hex("#263049");
const Color kHeader = Hex("#ff9f1c");
const Color kDarkInk = Hex("#2b1600");
const Color kLightInk = Hex("#f2f5fb");
const Color kSoftInk = Hex("#aab4cc");
const Color kNoticeBack = Hex("#15442f");
const Color kNoticeInk = Hex("#b9f5cf");
const Color kTile = Hex("#1a2134");
const Color kGold = Hex("#ffd36b");
const Color kBuy = Hex("#3ecf6e");
const Color kCancel = Hex("#5a6482");

constexpr float kCardWidth = 1260, kCardHeight = 780, kHeaderHeight = 120;
// The tile spans -570 to -320 from the card's centre (-630 + 60, then 250 wide), and the text
// column, centred on 150, spans -240 to 540. That leaves a gap of 80 between them; widening either
// one eats into it.
constexpr float kTileSize = 250, kColumnX = 150, kColumnWidth = 780;
constexpr float kButtonWidth = 420, kButtonHeight = 124;

// The x offset is measured from the centre of the parent row, so the two buttons can be placed as
// mirror images.
ui::Button* MakeButton(GameObject* parent, const char* name, float x, Color color, const char* text,
                       std::function<void()> onClick) {
    GameObject* g = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kButtonWidth, kButtonHeight});
    Picture(g, "Sprites/UI/button", color, true);
    auto* b = g->AddComponent<ui::Button>();
    b->pressedScale = 0.95f;
    b->onClick.Add(std::move(onClick));
    ui::Text* label = FillLabel(g, "Label", text, 52, true, Color::white());
    ui::RectOf(label->gameObject())->SetAnchoredPosition({0, -3});
    return b;
}

// Cubic ease-out: fast at first, then settling. The clamp holds the result at 1 once the time is
// over, so callers may keep passing growing values. Halfway in, 1 - 0.5 cubed gives 0.875.
float EaseOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
}  // namespace

void StoreDialog::Build() {
    GameObject* root = gameObject();
    MakeRootCanvas(kSortingOrder);

    // Everything visible hangs under this one child, so Sync can hide the whole dialog while the
    // component's own object stays active.
    GameObject* dialog = Element("Dialog", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The backdrop takes every pointer that misses the card.
    GameObject* dim = Element("Dim", dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Picture(dim, nullptr, kDim);

    GameObject* card = Centered("Card", dialog, {0, 0}, {kCardWidth, kCardHeight});
    Picture(card, "Sprites/UI/panel", kCard, true);

    GameObject* header = Element("Header", card, {0, 1}, {1, 1}, {0, 0}, {0, kHeaderHeight}, {0.5f, 1});
    Picture(header, "Sprites/UI/panel", kHeader, true);
    FillLabel(header, "Title", "Confirm Purchase", 56, true, kDarkInk);

    // The promise that nothing is charged, under the header across the card.
    GameObject* notice = Element("Notice", card, {0.5f, 1}, {0.5f, 1}, {0, -kHeaderHeight - 30},
                                 {kCardWidth - 100, 92}, {0.5f, 1});
    Picture(notice, "Sprites/UI/pill", kNoticeBack, true);
    GameObject* badge = Element("Icon", notice, {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64}, {0, 0.5f});
    Picture(badge, "Sprites/UI/icon_check", Color::white());
    GameObject* noticeText = Element("Text", notice, {0, 0}, {1, 1}, {40, 0}, {-120, 0});
    Label(noticeText, kNotice, 36, true, kNoticeInk);

    // The pack: picture on the left, texts and price on the right.
    GameObject* tile =
        Centered("Tile", card, {-kCardWidth / 2 + 60 + kTileSize / 2, 10}, {kTileSize, kTileSize});
    Picture(tile, "Sprites/UI/panel", kTile, true);
    GameObject* icon = Centered("Icon", tile, {0, 0}, {kTileSize - 50, kTileSize - 50});
    // The icon area is a 200 by 200 square; pictures of another shape keep their proportions
    // inside it.
    Picture(icon, nullptr, Color::white())->preserveAspect = true;

    // The three texts start empty because Fill writes them for each purchase.
    Label(Centered("Title", card, {kColumnX, 95}, {kColumnWidth, 80}), "", 54, true, kLightInk,
          TextAnchor::MiddleLeft);
    Label(Centered("Description", card, {kColumnX, 5}, {kColumnWidth, 100}), "", 36, false, kSoftInk,
          TextAnchor::UpperLeft);
    Label(Centered("Price", card, {kColumnX, -85}, {kColumnWidth, 80}), "", 60, true, kGold,
          TextAnchor::MiddleLeft);

    // This row and the Processing row below share anchor, offset and size, so swapping one for the
    // other moves nothing else. The offset of 60 plus half the height puts the row's bottom edge
    // 60 above the card's.
    GameObject* buttons = Element("Buttons", card, {0.5f, 0}, {0.5f, 0}, {0, 60 + kButtonHeight / 2},
                                  {kCardWidth, kButtonHeight});
    // The centres sit at -240 and 240, so with a width of 420 the buttons are 60 apart. The
    // callbacks hold a plain this, which relies on the buttons living under this component's own
    // object.
    MakeButton(buttons, "Cancel", -(kButtonWidth / 2 + 30), kCancel, "Cancel", [this] { OnCancel(); });
    MakeButton(buttons, "Buy", kButtonWidth / 2 + 30, kBuy, "Buy", [this] { OnBuy(); });

    GameObject* processing = Element("Processing", card, {0.5f, 0}, {0.5f, 0}, {0, 60 + kButtonHeight / 2},
                                     {kCardWidth, kButtonHeight});
    Picture(Centered("Spinner", processing, {-190, 0}, {84, 84}), "Sprites/UI/spinner", kGold);
    GameObject* label = Centered("Label", processing, {40, 0}, {360, kButtonHeight});
    Label(label, "Processing…", 46, true, kLightInk, TextAnchor::MiddleLeft);
    processing->SetActive(false);

    // Stays hidden until a Sync finds a purchase to show.
    dialog->SetActive(false);
}

// Runs only when Sync meets a new serial, so a change to the product under the same serial does
// not reach the widgets. A path that finds no part is skipped.
void StoreDialog::Fill(const PendingPurchase& p) {
    auto text = [this](const char* path, const std::string& s) {
        if (GameObject* g = Part(path))
            if (auto* t = g->GetComponent<ui::Text>()) t->SetText(s);
    };
    // A product without a title is shown by its id, so the line is not blank.
    text("Dialog/Card/Title", p.product.title.empty() ? p.product.id : p.product.title);
    text("Dialog/Card/Description", p.product.description);
    text("Dialog/Card/Price", PriceText(p.product.price) + " " + p.product.currency);
    if (GameObject* g = Part("Dialog/Card/Tile/Icon")) {
        auto* img = g->GetComponent<ui::Image>();
        img->sprite = p.product.icon.empty() ? nullptr : LoadSprite(p.product.icon);
        // Only the picture is switched off when there is no sprite; the tile behind it stays.
        g->SetActive(img->sprite != nullptr);
    }
}

void StoreDialog::OnBuy() {
    // The store is held weakly, so a press after it is gone does nothing.
    if (auto s = store_.lock()) s->Confirm();
}

void StoreDialog::OnCancel() {
    auto s = store_.lock();
    if (!s) return;
    auto p = s->Pending();
    // Once confirmed the purchase is on its way: cancelling is no longer offered.
    if (p && p->stage == PendingPurchase::Stage::Asking) s->Decline(kPurchaseCancelled);
}

void StoreDialog::Animate(bool processing) {
    // With kOpenSeconds at 0.18, a dialog open for 0.09 seconds gets 0.875 here, and so a card
    // scale of 0.92 + 0.07 = 0.99.
    float t = EaseOut((clock_ - openedAt_) / kOpenSeconds);
    if (GameObject* card = Part("Dialog/Card")) {
        float s = 0.92f + 0.08f * t;
        card->transform()->SetLocalScale({s, s, 1});
    }
    // Scaled from the constant, not from the current alpha, which would otherwise shrink further
    // on each frame.
    if (GameObject* dim = Part("Dialog/Dim")) dim->GetComponent<ui::Image>()->color.a = kDim.a * t;
    // One turn a second. At a clock of 1.25 the angle is 450, which fmod brings down to 90 before
    // the sign is flipped.
    if (processing)
        if (GameObject* spinner = Part("Dialog/Card/Processing/Spinner"))
            spinner->transform()->SetLocalEulerAngles({0, 0, -std::fmod(clock_ * 360.f, 360.f)});
}

void StoreDialog::Sync(const std::shared_ptr<Store>& store, float unscaledDt) {
    store_ = store;
    clock_ += unscaledDt;
    // A null store reads as no purchase, which hides the dialog further down.
    std::optional<PendingPurchase> p = store ? store->Pending() : std::nullopt;
    // The keys held since the last frame are the dialog's; answering shows at once.
    if (capturing_ && p && p->stage == PendingPurchase::Stage::Asking) {
        // Escape is tested first, so when it goes down together with a confirming key, cancelling
        // wins.
        if (Input::OwnerKeyDown(this, "escape")) {
            OnCancel();
        } else if (Input::OwnerKeyDown(this, "return") || Input::OwnerKeyDown(this, "keypad enter") ||
                   Input::OwnerKeyDown(this, "space")) {
            OnBuy();
        }
        // Read again because the answer may have changed the stage or ended the purchase; the rest
        // of this frame must work on the new state. The store is not null here, since only a store
        // can have supplied p.
        p = store->Pending();
    }
    bool show = p && p->stage != PendingPurchase::Stage::Held;
    if (GameObject* dialog = Part("Dialog"); dialog && dialog->activeSelf() != show) dialog->SetActive(show);
    Capture(show);
    if (!show) {
        // Forgetting the serial makes the next showing refill the texts and replay the opening,
        // even for the same purchase.
        shownSerial_ = 0;
        return;
    }
    if (p->serial != shownSerial_) {
        Fill(*p);
        shownSerial_ = p->serial;
        // Restarts the opening animation, also when one purchase follows another without the
        // dialog hiding in between.
        openedAt_ = clock_;
    }
    bool processing = p->stage == PendingPurchase::Stage::Processing;
    // The buttons must be active exactly when nothing is processing, so an active state equal to
    // the flag means a switch is due. Comparing first avoids a SetActive call on every frame.
    if (GameObject* g = Part("Dialog/Card/Buttons"); g && g->activeSelf() == processing)
        g->SetActive(!processing);
    if (GameObject* g = Part("Dialog/Card/Processing"); g && g->activeSelf() != processing)
        g->SetActive(processing);
    Animate(processing);
}

}  // namespace eng::sdk
