// "Popup/WinStoryPopup": a story mission won. It shows both teams with their fallen fighters,
// rates the win with 0 to 3 stars, offers the mission's reward on its first clear (claim,
// double or unlock by a rewarded video), saves the story progress and the mission's best
// stars, and returns to the story map through the story win variant of the leave routine; its
// replay and next-mission buttons go straight into the next battle instead. The reward is
// granted at most once per showing, and the buttons do nothing once a way out has started.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "foundation/reward/RewardData.h"

class WinStoryPopup : public BaseUIMenu {
public:
    static constexpr float kPlayerHeroScale = 0.8f;
    static constexpr float kEnemyHeroScale = 0.7f;
    static constexpr int kFighterRewardFromMission = 10;  // from here a fighter reward needs a video

    // How the mission's reward is offered on this showing.
    enum class Offer { None, Currency, Fighter, FighterByVideo };

    std::vector<eng::Ref<eng::ui::Image>> StoryRankImage;
    eng::Ref<eng::ui::Button> ExitButton;
    eng::Ref<eng::ui::Button> AdsButton;
    eng::Ref<eng::ui::Text> TextExitButton;
    eng::Ref<eng::ui::Text> TextAdsButton;
    std::vector<eng::Ref<eng::GameObject>> CharacterAvatarObj;  // player's half first, then the enemy's
    std::vector<eng::Ref<eng::ui::Image>> HeroBackground;
    std::vector<eng::Ref<eng::ui::Image>> HeroImage;
    std::vector<eng::Ref<eng::GameObject>> DeadIcon;
    std::vector<eng::Ref<eng::GameObject>> RewardArea;        // 0 without a video, 1 after one
    std::vector<eng::Ref<eng::GameObject>> RewardTypeObject;  // index type + 3 x area
    std::vector<eng::Ref<eng::ui::Image>> RewardImage;
    std::vector<eng::Ref<eng::ui::Text>> RewardAmount;
    std::vector<eng::SpritePtr> GoldSprites;  // by amount band
    std::vector<eng::SpritePtr> DiamondSprites;
    // Our own: the replay and next-mission controls, and the mission's title.
    eng::Ref<eng::ui::Button> ReplayButton;
    eng::Ref<eng::ui::Button> NextButton;
    eng::Ref<eng::ui::Text> MissionText;

    static inline bool sIsUnloadScene = false;

    int mMissionStar = 0;
    std::optional<RewardData> mReward;
    std::function<void()> mNextAction;
    bool mViewAdsReward = false;

    void Init(const UIParams& initParams) override;
    // Back leaves through the exit button, the choice that risks nothing.
    void HandleSafeChoice() override;

    void OnExitButton();
    void OnAdsButton();
    void ChooseNormalReward();
    void ChooseDoubleReward();
    bool TryClaimReward();
    void ToStoryMenu();
    void SaveStoryMode();
    void Replay();
    void NextMission();
    void OnRebornClicked();
    void OnExitClicked();
    void OnNextClicked();

    Offer CurrentOffer() const { return mOffer; }
    // A way out (map, replay, next) has started on this showing.
    bool Leaving() const { return mLeaving; }

    void Awake() override;
    void Serialize(eng::Archive& ar) override;

private:
    void ShowPortraits();
    void ShowStars();
    void ShowOffer();
    void DrawReward(const RewardData& record, int area);
    // The action run by a layout control: the reward step first, when one is on offer.
    void RunAfterReward(std::function<void()> action);
    std::function<void()> Later(void (WinStoryPopup::*action)());

    Offer mOffer = Offer::None;
    bool mLeaving = false;
    bool mWaitingForVideo = false;
    int mShowing = 0;
};
