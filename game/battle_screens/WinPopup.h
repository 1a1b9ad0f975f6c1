// "Popup/WinPopup": the end of a battle won outside story mode (and of a survival run with a
// beaten team). It grants the win reward of the mode and difficulty (in survival a formula
// over the beaten teams), offers to double gold or diamonds for a rewarded video, and then
// leaves for "ChooseFighter" through the win variant of the leave routine. A tournament win is
// reported and goes back to the tournament at once. A reward is claimed once per showing:
// later taps on its buttons do nothing. After a shown reward it asks for a rating or runs the
// trial-fighter promo.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class WinPopup : public BaseUIMenu {
public:
    static constexpr float kFollowUpDelay = 0.0001f;
    static constexpr const char* kTrialCooldownText =
        "Come back tomorrow for more trial fighters!\nCooldown time {0}s";

    std::vector<eng::Ref<eng::ui::Image>>
        AdsRewardImage;  // by RewardType; their parent is the ad reward group
    std::vector<eng::Ref<eng::ui::Image>> RewardIcon;
    eng::Ref<eng::ui::Button> ButtonNormal;
    eng::Ref<eng::ui::Button> ButtonAds;
    eng::Ref<eng::ui::Button> ButtonSkip;
    eng::Ref<eng::ui::Button> ButtonRequireAds;
    eng::Ref<eng::ui::Text> NormalRewardText;
    eng::Ref<eng::ui::Text> AdsRewardText;
    eng::Ref<eng::ui::Text> ContentText;

    static inline bool sIsUnloadScene = false;

    int mRewardAmount = 0;
    RewardType mRewardType = RewardType::GOLD;
    bool mViewAdsReward = false;

    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void ClaimNormal();
    void ShowAds();
    void ToMainMenu();
    // The reward of this showing has been granted, or its video is on screen.
    bool Claimed() const { return mClaimed; }

    // Survival's gold for the beaten teams: with R the reward, d the teams beaten and k the
    // enemies on stage now dead, R(2d - 2) from three teams, b + ceil(k b / 2) with b = 2R for
    // two and b = R / 2 for one, ceil(k (R / 2) / 2) for none; 0 when the reward is not gold.
    static int GetGoldReward_Survival();
    static int SurvivalGold(int reward, int defeats, int deadOnStage);
    // The rate prompt on the third, sixth and ninth win while no rating was given, else the promo.
    static void RateOrPromo();
    // Offers to unlock a locked fighter the player just used on a free trial: the durable pack
    // holding it, else the fighter itself when sold for gold, diamonds or videos; a declined
    // offer (or none) tells when trials come back once today's are used up.
    static void CheckFreeTryPromo();
    // RateOrPromo, a moment later, on the long-lived host.
    static void StartFollowUp();

    void Awake() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Claim(int amount);
    bool mClaimed = false;
    int mShowing = 0;
};
