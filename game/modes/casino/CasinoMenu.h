// The lucky wheel screen ("CasinoMenu"): the eight slots on a wheel that turns many full turns
// and comes to rest on the drawn slot; the free spin every four hours (with its countdown), the
// gold spin, the video spin and the ten-spin; the x2 offer after a currency result; and the
// panel of the fighters won by total spins. While the wheel spins every button and the back
// key are ignored. Its rules and shared tables are CasinoRules, reached through this class as
// its statics (CasinoMenu::UpdatePercentage, CasinoMenu::SpinType).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/casino/CasinoRewardItem.h"
#include "modes/casino/CasinoRules.h"

class CasinoMenu : public BaseUIMenu, public CasinoRules {
public:
    static constexpr float RewardDelay = 0.2f;
    static constexpr float TenSpinClaimDelay = 3.f;

    std::vector<eng::Ref<CasinoRewardItem>> RewardItem;  // the eight slot views on the wheel
    eng::Ref<eng::GameObject> RotateObject;
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> FreeButton;
    eng::Ref<eng::ui::Button> SoftCurrencyButton;  // gold spin
    eng::Ref<eng::ui::Button> HardCurrencyButton;  // ten-spin
    eng::Ref<eng::ui::Button> AdsButton;           // video spin
    eng::Ref<eng::ui::Text> SoftCurrencyPrice;
    eng::Ref<eng::ui::Text> HardCurrencyPrice;
    eng::Ref<eng::ui::Text> FreeCountdown;
    // The spin-count panel: one of each per spin-count fighter, in price order.
    std::vector<eng::Ref<eng::ui::Image>> BonusCharColor;
    std::vector<eng::Ref<eng::ui::Image>> BonusCharImage;
    std::vector<eng::Ref<eng::GameObject>> BonusCharClaimed;
    std::vector<eng::Ref<eng::ui::Text>> BonusCharIndex;
    eng::Ref<eng::ui::Text> SpecialRewardProgressText;
    eng::Ref<eng::ui::Button> SpecialRewardClaimButton;  // its parent is the whole panel
    eng::Ref<eng::ui::Image> BonusProgressFill;

    bool mIsSpinning = false;
    std::shared_ptr<eng::Tween> mSpinTween;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init(const UIParams& initParams) override;
    void Pop() override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    // Starts a spin: a forced slot (>= 0) or a drawn one; a fake spin grants nothing.
    void RequestSpin(SpinType spinType, int forceReward, bool fakeSpin);
    void UpdateReward();
    void UpdateButtons(bool = true);
    void UpdateSpecialRewardProgress();

    void OnFreeSpin();
    void OnGoldSpin();
    void OnVideoSpin();
    void OnTenSpin();
    void OnClaimSpecialReward();

    bool IsSpinning() const { return mIsSpinning; }
    // The wheel's angle, counter-clockwise degrees in [0, 360).
    float WheelAngle() const;
    // "Free on hh:mm:ss" for the time left until `next`.
    static std::string FreeCountdownText(eng::DateTime next, eng::DateTime now);

private:
    eng::Routine CRRewardStep(int slot);
    void SetWheelAngle(float degrees);
    bool PanelShown() const;
};
