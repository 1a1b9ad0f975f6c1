// Win screen.
#include "battle_screens/WinPopup.h"

#include <cmath>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleEndRouting.h"
#include "battle_screens/BattleLeave.h"
#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/progress/GameData.h"
#include "modes/tournament/TournamentManager.h"

// Works out what a won battle pays, shows it and lets it be claimed once. Init chooses the
// display; the buttons then lead to ClaimNormal or ShowAds, which both grant through Claim, and
// its callback leaves by ToMainMenu. Rewards that offer no choice, a zero amount or a fighter, are
// claimed by Init itself. mClaimed closes the claim paths, and mShowing lets a late video callback
// see that the popup has been set up again since.
KORVANE_COMPONENT(WinPopup);

namespace {
// The win reward of the current mode and difficulty; none when the content has no entry.
const RewardData* CurrentReward() {
    GameData* game = GameData::I();
    GameMode mode = game->CurrentGameMode();
    auto& rewards = GlobalInfo::I()->GetConfigGameMode(mode).Rewards;
    size_t i = static_cast<size_t>(game->GetDifficulty(mode));
    return i < rewards.size() ? &rewards[i] : nullptr;
}

eng::SpritePtr RewardIconSprite(RewardType type) {
    auto& icons = GlobalInfo::I()->RewardIcon;
    size_t i = static_cast<size_t>(type);
    return i < icons.size() ? eng::LoadSprite(icons[i]) : nullptr;
}

void SetSprite(eng::ui::Image* img, eng::SpritePtr s) {
    // A missing sprite leaves the image as it was instead of blanking it.
    if (img && s) img->sprite = std::move(s);
}

void SetText(eng::ui::Text* t, std::string s) {
    if (t) t->SetText(std::move(s));
}
}  // namespace

void WinPopup::Awake() {
    if (auto* b = ButtonNormal.get()) b->onClick.Add([this] { ClaimNormal(); }, this);
    if (auto* b = ButtonSkip.get())
        b->onClick.Add(
            [this] {
                mClaimed = true;  // leaving without the reward: no claim afterwards
                ToMainMenu();
            },
            this);
    if (auto* b = ButtonAds.get()) b->onClick.Add([this] { ShowAds(); }, this);
    if (auto* b = ButtonRequireAds.get()) b->onClick.Add([this] { ShowAds(); }, this);
}

void WinPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // A video callback holding an older number is ignored from here on.
    ++mShowing;
    mViewAdsReward = false;
    mClaimed = false;
    GameData* game = GameData::I();
    GameMode mode = game->CurrentGameMode();
    LeavePlan shown = PlanLeave(LeaveTrigger::WinShown, mode, game->GetMatchCount(), 0);
    // A menu named already at this point means the win screen is not to stay: the popup closes and
    // leaves without setting up a reward.
    if (!shown.menu.empty()) {
        // A tournament: the win is recorded, no reward here.
        mClaimed = true;
        if (shown.matchResult != 0) TournamentManager::I()->OnMatchResult(shown.matchResult > 0);
        Pop();
        BattleLeave::I().Leave(LeaveVariant::Win, *this, shown.menu);
        return;
    }
    result::ShowParent(ButtonAds.get(), true);
    result::ShowParent(ButtonRequireAds.get(), false);

    const RewardData* reward = CurrentReward();
    mRewardType = reward ? reward->_Type : RewardType::GOLD;
    // Survival ignores the configured amount as such and feeds it through the beaten-teams
    // formula. In other modes a missing reward entry gives 0.
    mRewardAmount = mode == GameMode::SURVIVAL ? GetGoldReward_Survival()
                    : reward                   ? reward->CurrentAmount()
                                               : 0;
    eng::ui::Image* adsImage0 = AdsRewardImage.empty() ? nullptr : AdsRewardImage[0].get();
    result::ShowParent(adsImage0, true);

    bool automatic = false;
    // Zero also covers a mode without a reward entry and a survival run that earned nothing, so
    // the text appears in those cases too.
    if (mRewardAmount == 0) {
        result::ShowParent(adsImage0, false);
        SetText(ContentText.get(), "You have already claimed this reward!");
        if (!RewardIcon.empty()) SetSprite(RewardIcon[0].get(), RewardIconSprite(RewardType::GOLD));
        SetText(NormalRewardText.get(), "x0");
        result::Show(NormalRewardText.get(), true);
        result::Show(ButtonAds.get(), false);
        automatic = true;
    } else if (mRewardType == RewardType::CHARACTER) {
        auto& table = ConfigDataManager::configFighter;
        // For a fighter reward the amount is not a quantity but the fighter's id in the table.
        ConfigFighterRecord* rec = table ? table->GetRecord(mRewardAmount) : nullptr;
        if (!RewardIcon.empty())
            SetSprite(RewardIcon[0].get(),
                      rec ? eng::LoadSprite(rec->avatar) : RewardIconSprite(RewardType::GOLD));
        if (rec && AdsRewardImage.size() > 2)
            SetSprite(AdsRewardImage[2].get(), eng::LoadSprite(rec->avatar_full));
        SetText(NormalRewardText.get(), "");
        result::Show(NormalRewardText.get(), false);
        result::Show(ButtonAds.get(), false);
        SetText(ContentText.get(), "You unlock a character!");
        automatic = true;
    } else {
        for (auto& icon : RewardIcon) SetSprite(icon.get(), RewardIconSprite(mRewardType));
        SetText(NormalRewardText.get(), std::string("x").append(std::to_string(mRewardAmount)));
        SetText(AdsRewardText.get(),
                std::string("x").append(std::to_string(2 * static_cast<long long>(mRewardAmount))));
        result::Show(ButtonAds.get(), true);
        result::Show(NormalRewardText.get(), true);
        result::Show(AdsRewardText.get(), true);
        SetText(ContentText.get(), "You can watch Video Ads to x2 reward!");
    }
    if (mRewardAmount > 0) {
        // Lights the one image whose index equals the reward type and hides the rest.
        for (size_t i = 0; i < AdsRewardImage.size(); ++i)
            result::Show(AdsRewardImage[i].get(), i == static_cast<size_t>(mRewardType));
        StartFollowUp();
    }
    if (automatic) {
        // ClaimNormal sets mClaimed, so a tap on a button after this cannot claim again.
        ClaimNormal();
        Pop();
    }
}

void WinPopup::Claim(int amount) {
    // The callback checks this reference before use, because the popup may be gone by the time the
    // claim reports back.
    eng::Ref<WinPopup> self = this;
    GameData::I()->ClaimReward(mRewardType, amount, UIIdentifier, true, [self] {
        if (WinPopup* p = self.get()) p->ToMainMenu();
    });
}

void WinPopup::ClaimNormal() {
    if (mClaimed) return;
    // Set before the grant, so a second tap or a nested call finds the claim closed.
    mClaimed = true;
    Claim(mRewardAmount);
}

void WinPopup::ShowAds() {
    if (mClaimed) return;
    eng::Ref<WinPopup> self = this;
    int showing = mShowing;
    // Taps while the video is on screen claim nothing; a video without its reward frees the buttons.
    mClaimed = true;
    bool shown = result::OfferRewardVideo(UIIdentifier, [self, showing](bool watched) {
        WinPopup* p = self.get();
        // The popup was destroyed or shown again while the video ran; its result must not pay out
        // the new showing's reward.
        if (!p || p->mShowing != showing) return;
        if (!watched) {
            p->mClaimed = false;
            return;
        }
        p->mViewAdsReward = true;
        // Only currency doubles. A fighter's amount is its id, so doubling 7 would grant fighter
        // 14.
        bool currency = p->mRewardType == RewardType::GOLD || p->mRewardType == RewardType::DIAMOND;
        p->Claim(currency ? 2 * p->mRewardAmount : p->mRewardAmount);
    });
    // No video started, so the lock taken above is released and the normal claim stays possible.
    if (!shown) mClaimed = false;
}

void WinPopup::ToMainMenu() {
    if (sIsUnloadScene) return;
    GameData* game = GameData::I();
    LeavePlan plan = PlanLeave(LeaveTrigger::WinClaimed, game->CurrentGameMode(), game->GetMatchCount(), 0);
    BattleLeave::I().Leave(LeaveVariant::Win, *this, plan.menu, mViewAdsReward);
}

void WinPopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    // Skip is preferred to the normal button when both are active, and it leaves without the
    // reward.
    if (auto* b = ButtonSkip.get(); b && b->gameObject()->activeSelf()) {
        b->Click();
        return;
    }
    if (auto* b = ButtonNormal.get(); b && b->gameObject()->activeSelf()) b->Click();
}

// With reward 100 and one dead enemy on stage: three teams give 100 * 4 = 400, two give 200 + 100
// = 300, one gives 50 + 25 = 75, none gives 25. From three teams on, the dead on stage no longer
// count. Halving is integer division, so a reward of 25 uses 12 as its base.
int WinPopup::SurvivalGold(int reward, int defeats, int deadOnStage) {
    float k = static_cast<float>(deadOnStage);
    auto withDead = [k](int b) { return b + static_cast<int>(std::ceil(k * static_cast<float>(b) * 0.5f)); };
    if (defeats >= 3) return reward * (2 * defeats - 2);
    if (defeats == 2) return withDead(2 * reward);
    if (defeats == 1) return withDead(reward / 2);
    return static_cast<int>(std::ceil(k * static_cast<float>(reward / 2) * 0.5f));
}

int WinPopup::GetGoldReward_Survival() {
    const RewardData* reward = CurrentReward();
    // The formula yields gold, so any other reward type pays 0, which Init then shows as a zero
    // reward.
    if (!reward || reward->_Type != RewardType::GOLD) return 0;
    BattleManager* battle = result::Battle();
    int dead = 0;
    if (battle && battle->NPCInfo)
        for (auto& f : battle->NPCInfo->CharacterList)
            if (f && f->isDead()) ++dead;
    // Without a battle both counts are 0 and so is the result.
    return SurvivalGold(reward->CurrentAmount(), battle ? battle->GetDefeatNumber() : 0, dead);
}

void WinPopup::StartFollowUp() {
    // Not started on the popup itself, since Init may pop it right after this call.
    result::LongLivedHost()->StartCoroutine(Utility::CRDelayFunction(kFollowUpDelay, [] { RateOrPromo(); }));
}

void WinPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("AdsRewardImage", AdsRewardImage)("RewardIcon", RewardIcon);
    ar("ButtonNormal", ButtonNormal)("ButtonAds", ButtonAds)("ButtonSkip", ButtonSkip);
    ar("ButtonRequireAds", ButtonRequireAds);
    ar("NormalRewardText", NormalRewardText)("AdsRewardText", AdsRewardText)("ContentText", ContentText);
}
