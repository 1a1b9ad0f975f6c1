// Lucky wheel screen.
#include "modes/casino/CasinoMenu.h"

#include <algorithm>
#include <cmath>

#include "battle_screens/HudDisplay.h"
#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/Tweens.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/progress/ProgressScreens.h"
#include "foundation/sound/AudioManager.h"
#include "modes/popups/VideoOffers.h"
#include "services/AdsManager.h"

// Runs the lucky wheel. The free, gold, video and ten-spin handlers settle their cost and then
// call RequestSpin, which asks PlanSpin for the slot and the angle and turns the wheel there. An
// ordinary spin ends in CRRewardStep, which grants the slot's reward; a ten-spin's turn is only a
// show, as BuyTenSpin has already granted its results. mIsSpinning bars new spins, claims and
// leaving during a turn. The stored spin count drives the fighter panel, so the handlers refresh
// it after counting.
KORVANE_COMPONENT(CasinoMenu);

namespace {
// Indexed by a plan's ease number. The array takes its size from EaseCount, so if that grows, the
// new entries become the enum's zero value without an error.
constexpr eng::Ease kSpinEases[CasinoRules::EaseCount] = {eng::Ease::OutSine,  eng::Ease::OutQuad,
                                                          eng::Ease::OutCubic, eng::Ease::OutQuart,
                                                          eng::Ease::OutQuint, eng::Ease::OutCirc};

void Bind(eng::ui::Button* b, std::function<void()> fn, const void* owner) {
    if (b) b->onClick.Add(std::move(fn), owner);
}
void SetText(eng::ui::Text* t, std::string s) {
    if (t) t->SetText(std::move(s));
}
// A button that can be pressed or not, greyed when not.
void SetButton(eng::ui::Button* b, bool interactable) {
    if (!b) return;
    b->interactable = interactable;
    if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = !interactable;
}
void Show(eng::ui::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Gives null both for an index past the end and for an empty reference, so callers need one check
// and a screen may have fewer views than there are entries.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void CasinoMenu::Awake() {
    SetText(SoftCurrencyPrice.get(), std::to_string(CasinoSpinCost));
    SetText(HardCurrencyPrice.get(), std::to_string(CasinoSpin10XCost));
    Bind(
        BackButton.get(), [this] { Pop(); }, this);
    Bind(
        FreeButton.get(), [this] { OnFreeSpin(); }, this);
    Bind(
        SoftCurrencyButton.get(), [this] { OnGoldSpin(); }, this);
    Bind(
        HardCurrencyButton.get(), [this] { OnTenSpin(); }, this);
    Bind(
        AdsButton.get(), [this] { OnVideoSpin(); }, this);
    Bind(
        SpecialRewardClaimButton.get(), [this] { OnClaimSpecialReward(); }, this);
    OnWheelCreated();
    const auto& special = *CasinoSpecialReward;
    // View i of the color, image and index lists belongs to entry i of the special rewards, whose
    // unlock price is a number of spins.
    for (size_t i = 0; i < special.size(); ++i) {
        const ConfigFighterRecord& rec = special[i];
        if (auto* c = At(BonusCharColor, i)) c->color = rec.BackgroundColor();
        if (auto* img = At(BonusCharImage, i))
            if (eng::SpritePtr s = PortraitSprite(rec)) img->sprite = s;
        SetText(At(BonusCharIndex, i), std::to_string(rec.unlock_price));
    }
    // Views the roster has no spin-count fighter for stay out of sight.
    for (size_t i = special.size(); i < BonusCharImage.size(); ++i)
        if (auto* img = At(BonusCharImage, i))
            if (eng::Transform* p = img->transform()->parent()) p->gameObject()->SetActive(false);
    // Applies the wheel's present angle again so that the slot views are turned upright from the
    // start, not just after the first spin.
    SetWheelAngle(WheelAngle());
}

void CasinoMenu::OnEnable() {
    // Registered under this menu as owner so that OnDisable can remove it; otherwise each new
    // showing would add one more listener.
    AdsManager::EventOnRewardAdsChanged.Add([this](bool) { UpdateButtons(); }, this);
}

void CasinoMenu::OnDisable() {
    AdsManager::EventOnRewardAdsChanged.RemoveOwner(this);
}

void CasinoMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateReward();
    UpdateButtons();
    UpdateSpecialRewardProgress();
}

void CasinoMenu::Update() {
    eng::ui::Button* free = FreeButton.get();
    // The free button's visibility serves as the state: while it shows there is nothing to count
    // down.
    if (!free || free->gameObject()->activeSelf()) return;
    eng::DateTime next = GameData::I()->NextCasinoTime(), now = Utility::GetCurrentTime();
    SetText(FreeCountdown.get(), FreeCountdownText(next, now));
    // Once the time has passed, UpdateButtons shows the free button, and the early return above
    // then ends the countdown.
    if (next.SecondsSince(now) < 0) UpdateButtons();
}

std::string CasinoMenu::FreeCountdownText(eng::DateTime next, eng::DateTime now) {
    return "Free on " + Utility::TimeFormat(static_cast<float>(next.SecondsSince(now)));
}

// ---- the slots and the buttons ----

void CasinoMenu::UpdateReward() {
    // The table is refreshed before it is read, so the views show the same slots that CRRewardStep
    // later grants from.
    UpdateRewardTable();
    for (size_t i = 0; i < SlotCount; ++i)
        if (CasinoRewardItem* item = At(RewardItem, i)) {
            const CasinoRewardConfig& slot = (*sCurrentRewards)[i];
            item->SetReward(slot.type, slot.amount());
        }
}

void CasinoMenu::UpdateButtons(bool) {
    SetButton(AdsButton.get(), true);
    // The free and gold buttons take turns: one is shown and the other hidden, and a timer equal
    // to the current time counts as free.
    bool freeReady = GameData::I()->NextCasinoTime() <= Utility::GetCurrentTime();
    SetButton(FreeButton.get(), freeReady);
    Show(FreeButton.get(), freeReady);
    SetButton(SoftCurrencyButton.get(), true);
    Show(SoftCurrencyButton.get(), !freeReady);
}

// ---- spins ----

void CasinoMenu::OnFreeSpin() {
    if (mIsSpinning) return;
    // The cooldown starts before UpdateButtons runs, so that call already finds the free spin used
    // and swaps in the gold button.
    GameData::I()->UseFreeCasino(FreeCooldownTime);
    RequestSpin(SpinType::FreeSpin, -1, false);
    UpdateButtons();
    // Counted before the panel is refreshed, because the panel reads the stored count.
    GameData::I()->AddCasinoSpinTime(1);
    UpdateSpecialRewardProgress();
}

void CasinoMenu::OnGoldSpin() {
    if (mIsSpinning) return;
    if (!GameData::I()->UseSoftCurrency(CasinoSpinCost)) return;  // the gold offer opened
    RequestSpin(SpinType::GoldSpin, -1, false);
    UpdateButtons();
    GameData::I()->AddCasinoSpinTime(1);
    UpdateSpecialRewardProgress();
}

void CasinoMenu::OnVideoSpin() {
    if (mIsSpinning) return;
    // The video's outcome comes later, when the screen may be gone. The reference then gives null,
    // and nothing is spun or counted.
    eng::Ref<CasinoMenu> self = this;
    result::OfferRewardVideo(Location, [self](bool watched) {
        CasinoMenu* wheel = self.get();
        // An unwatched video leaves both the wheel and the spin count untouched.
        if (!watched || !wheel) return;
        wheel->RequestSpin(SpinType::VideoSpin, -1, false);
        GameData::I()->AddCasinoSpinTime(1);
        wheel->UpdateSpecialRewardProgress();
    });
}

void CasinoMenu::OnTenSpin() {
    if (mIsSpinning) return;
    std::optional<TenSpin> spin = BuyTenSpin();  // paid, counted and granted at once
    if (!spin) return;                           // the diamond offer opened
    // The wheel is sent to the slot of the first result. The turn is marked fake because
    // CRRewardStep would grant that reward a second time.
    RequestSpin(SpinType::DiamondSpin, spin->slots[0], true);
    UpdateSpecialRewardProgress();
    // The delayed call outlives this function's locals, so it captures its own copy of the
    // results.
    TenSpin result = *spin;
    Invoke(
        [this, result] {
            // New fighters show their popups first; the results popup lies on top.
            for (int id : result.newFighters)
                ProgressScreens::Push(
                    GlobalInfo::UIPopupReward,
                    {std::any(RewardType::CHARACTER), std::any(id), std::any(std::function<void()>{})});
            // The popup's any_cast accepts only the exact types, so the results are copied into a
            // vector of CasinoRewardConfig and the wheel is passed as a CasinoMenu pointer.
            std::vector<CasinoRewardConfig> rewards(result.rewards.begin(), result.rewards.end());
            CanvasManager::Push(GlobalInfo::UIPopupCasino10XSpin, {static_cast<CasinoMenu*>(this), rewards});
            mIsSpinning = false;
        },
        TenSpinClaimDelay);
}

// The outcome is settled by the plan before the wheel moves; the tween only shows it. Ordinary
// spins pass -1 as forceReward, a ten-spin passes its first result's slot.
void CasinoMenu::RequestSpin(SpinType spinType, int forceReward, bool fakeSpin) {
    SpinPlan plan = PlanSpin(spinType, forceReward, fakeSpin);
    mIsSpinning = true;
    // A ten-spin's delayed call may clear mIsSpinning on its own schedule, so an earlier turn is
    // stopped before a new one begins.
    if (mSpinTween) mSpinTween->Kill();
    mSpinTween = nullptr;
    eng::GameObject* wheel = RotateObject.get();
    if (!wheel) {
        // No wheel to turn: the spin ends at once.
        if (fakeSpin)
            mIsSpinning = false;
        else
            StartCoroutine(CRRewardStep(plan.slot));
        return;
    }
    eng::Tweens::Kill(wheel->transform());
    // The tween's callbacks hold a reference instead of a bare pointer, so they do nothing once
    // the menu is gone.
    eng::Ref<CasinoMenu> self = this;
    int slot = plan.slot;
    mSpinTween = eng::Tweens::To<float>(
        eng::TargetOf(wheel->transform()), [self] { return self ? self->WheelAngle() : 0.f; },
        [self](float a) {
            if (self) self->SetWheelAngle(a);
        },
        plan.targetAngle, SpinDuration);
    // A fake turn only frees the wheel here. A real one keeps mIsSpinning set until CRRewardStep
    // has dealt with the reward.
    mSpinTween->SetEase(kSpinEases[plan.ease]).OnComplete([self, slot, fakeSpin] {
        CasinoMenu* menu = self.get();
        if (!menu) return;
        menu->mSpinTween = nullptr;
        if (fakeSpin)
            menu->mIsSpinning = false;
        else
            menu->StartCoroutine(menu->CRRewardStep(slot));
    });
}

// Fighters and custom rewards are granted at once, without an offer to double. Other rewards get
// that offer when a video is ready, and are granted once otherwise.
eng::Routine CasinoMenu::CRRewardStep(int slot) {
    co_await eng::WaitForSeconds(RewardDelay);
    // The slot as it is now.
    CasinoRewardConfig reward = (*sCurrentRewards)[static_cast<size_t>(std::clamp(slot, 0, SlotCount - 1))];
    if (reward.type == RewardType::CHARACTER || reward.type == RewardType::CUSTOM) {
        ClaimSpinReward(reward, false);
        // The claim may change what the table should hold, so the slots are built again for the
        // next spin.
        UpdateReward();
    } else if (AdsManager::I()->IsRewardAvailable(Location)) {
        // Both callbacks hold the reward by value and do not capture the menu, so the player's
        // answer still pays out if the screen has closed.
        auto once = [reward] { ClaimSpinReward(reward, false); };
        auto twice = [reward] {
            AdsManager* ads = AdsManager::I();
            // No video any more: the spin's reward is still granted, once.
            if (!ads->IsRewardAvailable(Location)) return ClaimSpinReward(reward, false);
            // The video's result is passed on as the second argument: when it was not watched this
            // is false, the same plain claim as `once`.
            ads->ShowRewardVideo([reward](bool watched) { ClaimSpinReward(reward, watched); }, Location);
        };
        video_offers::AskDouble(reward.type, reward.amount(), once, twice);
    } else {
        ClaimSpinReward(reward, false);
    }
    UpdateButtons();
    // The wheel is freed as soon as the offer has been opened; the routine does not wait for the
    // answer.
    mIsSpinning = false;
}

// ---- the wheel ----

float CasinoMenu::WheelAngle() const {
    eng::GameObject* wheel = RotateObject.get();
    if (!wheel) return 0;
    // fmod keeps the sign, so a negative rest is moved up by one turn: 750 gives 30, and -30 gives
    // 330.
    float z = std::fmod(wheel->transform()->localEulerAngles().z, 360.f);
    return z < 0 ? z + 360.f : z;
}

void CasinoMenu::SetWheelAngle(float degrees) {
    eng::GameObject* wheel = RotateObject.get();
    if (!wheel) return;
    wheel->transform()->SetLocalEulerAngles({0, 0, degrees});
    // The slot views turn round the wheel but stay upright, so amounts and portraits read.
    for (auto& item : RewardItem)
        if (CasinoRewardItem* i = item.get()) i->transform()->SetLocalEulerAngles({0, 0, -degrees});
}

// ---- spin-count fighters ----

bool CasinoMenu::PanelShown() const {
    eng::ui::Button* claim = SpecialRewardClaimButton.get();
    eng::Transform* panel = claim ? claim->transform()->parent() : nullptr;
    return panel && panel->gameObject()->activeSelf();
}

// Fills the bar in equal segments, one per fighter, whatever their prices, which must rise along
// the list. With prices 10, 30 and 60, the first fighter owned and 20 spins, the first segment is
// full and the second is (20 - 10) / (30 - 10) = half full, so the bar stands at 1/3 + 1/6 = 0.5.
void CasinoMenu::UpdateSpecialRewardProgress() {
    if (!PanelShown()) return;
    const auto& special = *CasinoSpecialReward;
    GameData* data = GameData::I();
    int spins = data->CasinoSpinTime();
    float seg = special.empty() ? 0.f : 1.f / static_cast<float>(special.size());
    float fill = 0;
    int done = 0, prevPrice = 0;
    bool open = false;
    for (size_t i = 0; i < special.size(); ++i) {
        const ConfigFighterRecord& rec = special[i];
        int price = rec.unlock_price;
        bool owned = data->IsUnlockedFighter(rec.id);
        bool reached = spins >= price;
        if (reached && owned) {
            fill = static_cast<float>(i + 1) * seg;
            done = static_cast<int>(i + 1);
            prevPrice = price;
        } else if (reached) {
            done = static_cast<int>(i + 1);
            // A fighter reached but not yet owned fills its segment and then holds the bar there.
            // In the example above, with the first fighter unclaimed, 20 spins show 1/3 until it
            // is claimed.
            if (!open) fill = static_cast<float>(i + 1) * seg;
            open = true;
        } else {
            if (!open) {
                float span = static_cast<float>(price - prevPrice);
                // A span of zero would divide by zero, so the segment counts as full instead.
                float part = span > 0 ? static_cast<float>(spins - prevPrice) / span : 1.f;
                fill = static_cast<float>(done) * seg + seg * part;
            }
            // From here on, later fighters that are not yet reached add nothing to the bar.
            open = true;
        }
        bool claimed = reached && owned;
        if (auto* g = At(BonusCharClaimed, i)) g->SetActive(claimed);
        if (auto* c = At(BonusCharColor, i)) c->grey = !claimed;
        if (auto* img = At(BonusCharImage, i)) img->grey = !claimed;
    }
    // Keeps rounding in the sum of segments, or an odd price in the table, from leaving the 0 to 1
    // range.
    if (auto* f = BonusProgressFill.get()) f->fillAmount = std::clamp(fill, 0.f, 1.f);
    int condition = NextRewardCondition();
    SetText(SpecialRewardProgressText.get(),
            "SPIN " + std::to_string(std::max(0, condition - spins)) + " TIMES\nTO GET HERO");
    const ConfigFighterRecord* next = CasinoNextSpecialReward();
    eng::ui::Button* claim = SpecialRewardClaimButton.get();
    // The claim button appears once the spin count meets the condition, while the next fighter is
    // still locked.
    if (next && !data->IsUnlockedFighter(next->id)) {
        Show(claim, spins >= condition);
    } else if (claim) {
        // Nothing left to win here: the panel goes for the life of the screen.
        claim->transform()->parent()->gameObject()->SetActive(false);
    }
}

void CasinoMenu::OnClaimSpecialReward() {
    if (mIsSpinning) return;
    const ConfigFighterRecord* next = CasinoNextSpecialReward();
    if (!next) return;
    GameData::I()->ClaimReward(RewardType::CHARACTER, next->id, Location, true, nullptr);
    // Runs after the claim so that the new ownership is read: the fighter is marked as claimed and
    // the bar can move on to the next one.
    UpdateSpecialRewardProgress();
}

// ---- leaving ----

void CasinoMenu::Pop() {
    // Leaving during a spin is refused because the reward step runs on this menu and the spin has
    // already been paid for.
    if (mIsSpinning) return;
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

// Presses the back button so that both ways out share one path; without a button it calls Pop,
// which makes the same spinning check.
void CasinoMenu::HandleSafeChoice() {
    if (auto* b = BackButton.get())
        b->onClick.Invoke();
    else
        Pop();
}

void CasinoMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("RewardItem", RewardItem)("RotateObject", RotateObject)("BackButton", BackButton)(
        "FreeButton", FreeButton)("SoftCurrencyButton", SoftCurrencyButton)(
        "HardCurrencyButton", HardCurrencyButton)("AdsButton", AdsButton)(
        "SoftCurrencyPrice", SoftCurrencyPrice)("HardCurrencyPrice", HardCurrencyPrice)(
        "FreeCountdown", FreeCountdown)("BonusCharColor", BonusCharColor)("BonusCharImage", BonusCharImage)(
        "BonusCharClaimed", BonusCharClaimed)("BonusCharIndex", BonusCharIndex)("SpecialRewardProgressText",
                                                                                SpecialRewardProgressText)(
        "SpecialRewardClaimButton", SpecialRewardClaimButton)("BonusProgressFill", BonusProgressFill);
}
