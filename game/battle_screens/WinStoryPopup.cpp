// Story win screen.
#include "battle_screens/WinStoryPopup.h"

#include <algorithm>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleEndRouting.h"
#include "battle_screens/BattleLeave.h"
#include "battle_screens/HudDisplay.h"
#include "battle_screens/ResultHelpers.h"
#include "battle_screens/WinPopup.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/startup/GameManager.h"
#include "foundation/ui/RewardPopup.h"
#include "menus/AdsMessagePopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

// Shows the result of a won story mission, offers its reward and routes the player onward. Init
// computes the stars first, because ShowOffer decides from them whether a reward is due, and keeps
// a due one in mReward. Each button stores its destination in mNextAction before the reward step,
// which runs it once the reward is granted or declined. The ways out save the progress and set
// mLeaving, so only the first one takes effect. mWaitingForVideo holds the buttons back while a
// video plays.
KORVANE_COMPONENT(WinStoryPopup);

namespace {
template <class T>
T* At(const std::vector<eng::Ref<T>>& v, size_t i) {
    // An index past the end reads as null, so a layout with fewer widgets than expected is simply
    // drawn in part.
    return i < v.size() ? v[i].get() : nullptr;
}
void ShowObj(eng::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
bool IsCurrency(RewardType t) {
    return t == RewardType::GOLD || t == RewardType::DIAMOND;
}
const StoryModeMission* Mission() {
    return StoryModeMenu::CurrentMission();
}
}  // namespace

void WinStoryPopup::Awake() {
    if (auto* b = ExitButton.get()) b->onClick.Add([this] { OnExitButton(); }, this);
    if (auto* b = AdsButton.get()) b->onClick.Add([this] { OnAdsButton(); }, this);
    if (auto* b = ReplayButton.get()) b->onClick.Add([this] { OnRebornClicked(); }, this);
    if (auto* b = NextButton.get()) b->onClick.Add([this] { OnNextClicked(); }, this);
}

void WinStoryPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Outdates the callbacks made by Later and by the video in an earlier showing of the same
    // popup.
    ++mShowing;
    mMissionStar = 0;
    mReward.reset();
    mViewAdsReward = false;
    mLeaving = false;
    mWaitingForVideo = false;
    mNextAction = nullptr;
    const StoryModeMission* mission = Mission();
    // Mission ids count from 0, so id 0 reads "MISSION 1 CLEARED".
    if (eng::ui::Text* t = MissionText.get())
        t->SetText(mission ? "MISSION " + std::to_string(mission->MissionID + 1) + " CLEARED"
                           : "MISSION CLEARED");
    ShowPortraits();
    ShowStars();
    ShowOffer();
    // Tracked only when the play count stands at 1, so replays do not report a first result.
    if (mission && GameData::I()->GetStoryMissionPlayTime(mission->MissionID) == 1)
        GameTracking::TrackStoryModeLevelFirstPlayResult(mission->MissionID, "win");
    WinPopup::StartFollowUp();
}

void WinStoryPopup::ShowPortraits() {
    // The first half of the slots belongs to the player and the second half to the enemy: with 4
    // slots, slot 3 is the enemy's fighter 1. All the portrait lists share this numbering.
    size_t slots = CharacterAvatarObj.size(), half = slots / 2;
    if (slots < 2) return;
    BattleManager* battle = result::Battle();
    auto& table = ConfigDataManager::configFighter;
    for (size_t s = 0; s < slots; ++s) {
        bool player = s < half;
        size_t i = player ? s : s - half;
        BattleInformation* side =
            battle ? (player ? battle->PlayerInfo.get() : battle->NPCInfo.get()) : nullptr;
        // A side with fewer fighters leaves its slot empty.
        BaseCharacter* f =
            side && i < 2 && i < side->CharacterList.size() ? side->CharacterList[i].get() : nullptr;
        ConfigFighterRecord* rec = f && table ? table->GetRecord(f->CharacterId) : nullptr;
        ShowObj(CharacterAvatarObj[s].get(), rec != nullptr);
        if (!rec) continue;
        // The defeated stay visible but are greyed on both background and portrait, with the dead
        // icon on top.
        bool dead = f->isDead();
        if (eng::ui::Image* back = At(HeroBackground, s)) {
            back->color = rec->BackgroundColor();
            back->grey = dead;
        }
        if (eng::ui::Image* hero = At(HeroImage, s)) {
            PlacePortrait(hero, *rec, player ? kPlayerHeroScale : kEnemyHeroScale);
            hero->grey = dead;
        }
        ShowObj(At(DeadIcon, s), dead);
    }
}

void WinStoryPopup::ShowStars() {
    std::vector<StoryMissions::FighterState> team;
    // Without a battle the team stays empty, and Stars is asked about an empty team.
    if (BattleManager* battle = result::Battle(); battle && battle->PlayerInfo)
        for (auto& f : battle->PlayerInfo->CharacterList)
            if (f) team.push_back({f->HP(), f->maxHP, f->isDead()});
    mMissionStar = StoryMissions::Stars(team);
    // With 2 stars, images 0 and 1 keep their colour and image 2 turns grey.
    for (size_t i = 0; i < StoryRankImage.size(); ++i)
        if (eng::ui::Image* star = StoryRankImage[i].get()) star->grey = static_cast<int>(i) >= mMissionStar;
}

void WinStoryPopup::ShowOffer() {
    for (auto& o : RewardTypeObject) ShowObj(o.get(), false);
    const StoryModeMission* mission = Mission();
    int rank = mission ? GameData::I()->GetStoryMissionRank(mission->MissionID) : 0;
    mOffer = Offer::None;
    // A reward is due only while the mission's saved rank is 0 and this win earned a star. The
    // rank is written on the way out, so a mission that already has one offers nothing on a
    // replay.
    if (mission && rank == 0 && mMissionStar >= 1) {
        RewardType t = mission->Reward._Type;
        if (IsCurrency(t))
            mOffer = Offer::Currency;
        else
            mOffer = mission->MissionID < kFighterRewardFromMission ? Offer::Fighter : Offer::FighterByVideo;
    }
    // Area 0 shows what the exit button grants and area 1 what the video grants. Currency fills
    // both, a fighter only one.
    bool areas[2] = {mOffer == Offer::Currency || mOffer == Offer::Fighter,
                     mOffer == Offer::Currency || mOffer == Offer::FighterByVideo};
    for (int a = 0; a < 2; ++a) ShowObj(At(RewardArea, static_cast<size_t>(a)), areas[a]);
    // The label says EXIT when that button grants nothing, which includes a fighter that needs a
    // video.
    const char* exitLabel = mOffer == Offer::None || mOffer == Offer::FighterByVideo ? "EXIT" : "CLAIM";
    if (eng::ui::Text* t = TextExitButton.get()) t->SetText(exitLabel);
    result::Show(ExitButton.get(), true);
    result::Show(AdsButton.get(), mOffer == Offer::Currency || mOffer == Offer::FighterByVideo);
    if (eng::ui::Text* t = TextAdsButton.get()) t->SetText(mOffer == Offer::Currency ? "DOUBLE" : "CLAIM");
    if (mOffer == Offer::None) return;

    // The mission is not null here, as any offer other than None required one.
    mReward = mission->Reward;
    RewardData doubled = mission->Reward.DuplicateData();
    // This doubled record is only for drawing; the grant doubles the amount from mReward on its
    // own.
    if (IsCurrency(doubled._Type)) doubled.SetOriginAmount(2 * doubled.OriginAmount());
    const RewardData records[2] = {mission->Reward.DuplicateData(), doubled};
    for (int a = 0; a < 2; ++a)
        if (areas[a]) DrawReward(records[a], a);
}

void WinStoryPopup::DrawReward(const RewardData& record, int area) {
    if (record._Type == RewardType::CUSTOM) {
        // Never authored for a mission; the player keeps the buttons and gets it with the claim.
        eng::log::Error("Not support reward");
        return;
    }
    // The widget lists hold three entries for each area, ordered by type: type 1 is entry 1 in
    // area 0 and entry 4 in area 1.
    size_t j = static_cast<size_t>(record._Type) + 3 * static_cast<size_t>(area);
    int amount = record.CurrentAmount();
    eng::ui::Image* img = At(RewardImage, j);
    auto band = [&](const std::vector<eng::SpritePtr>& sprites, int index) {
        // With no sprite for this index the image keeps the one it has, while the amount is still
        // written.
        if (img && static_cast<size_t>(index) < sprites.size() && sprites[static_cast<size_t>(index)])
            img->sprite = sprites[static_cast<size_t>(index)];
        if (eng::ui::Text* t = At(RewardAmount, j)) t->SetText(std::to_string(amount));
    };
    switch (record._Type) {
        case RewardType::GOLD:
            band(GoldSprites, RewardPopup::GoldIconIndex(amount));
            break;
        case RewardType::DIAMOND:
            band(DiamondSprites, RewardPopup::DiamondIconIndex(amount));
            break;
        case RewardType::CHARACTER:
            if (auto& table = ConfigDataManager::configFighter; img && table)
                if (ConfigFighterRecord* rec = table->GetRecord(amount))
                    PlacePortrait(img, *rec, kPlayerHeroScale);
            if (eng::ui::Text* t = At(RewardAmount, j)) {
                auto& table = ConfigDataManager::configFighter;
                ConfigFighterRecord* rec = table ? table->GetRecord(amount) : nullptr;
                t->SetText(rec ? rec->name : "");
            }
            break;
        case RewardType::CUSTOM:
            break;
    }
    ShowObj(At(RewardTypeObject, j), true);
}

// --- the reward step ---

std::function<void()> WinStoryPopup::Later(void (WinStoryPopup::*action)()) {
    // Wraps a method so that it runs only if the popup still exists and is in the same showing.
    // Actions kept in mNextAction or handed to another popup may be called late, when either can
    // have changed.
    eng::Ref<WinStoryPopup> self = this;
    int showing = mShowing;
    return [self, showing, action] {
        WinStoryPopup* p = self.get();
        if (p && p->mShowing == showing) (p->*action)();
    };
}

void WinStoryPopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    if (auto* b = ExitButton.get(); b && b->gameObject()->activeInHierarchy()) b->Click();
}

void WinStoryPopup::OnExitButton() {
    if (mLeaving || mWaitingForVideo) return;
    // Set before the reward step, since ChooseNormalReward ends by running it.
    mNextAction = Later(&WinStoryPopup::ToStoryMenu);
    // A fighter offered for a video only: the exit leaves it.
    if (mOffer == Offer::FighterByVideo)
        mNextAction();
    else
        ChooseNormalReward();
}

void WinStoryPopup::OnAdsButton() {
    if (mLeaving || mWaitingForVideo) return;
    mNextAction = Later(&WinStoryPopup::ToStoryMenu);
    ChooseDoubleReward();
}

void WinStoryPopup::ChooseNormalReward() {
    if (mLeaving || mWaitingForVideo) return;
    if (mReward) {
        // Copied out first because the reset destroys the stored reward, and reset before the
        // grant so that a repeated call finds nothing to claim.
        RewardData reward = *mReward;
        mReward.reset();  // granted once
        GameData::I()->ClaimReward(reward._Type, reward.CurrentAmount(), UIIdentifier, false, nullptr);
    }
    // The claim gets no callback, so moving on is done here, also when there was no reward.
    if (mNextAction) mNextAction();
}

void WinStoryPopup::ChooseDoubleReward() {
    if (mLeaving || mWaitingForVideo) return;
    AdsManager* ads = result::Ads();
    // With no video ready the reward stays in mReward and no flag is set, so the player can still
    // take the normal claim.
    if (!ads || !ads->IsRewardAvailable(UIIdentifier)) {
        result::ShowNoRewardAds();
        return;
    }
    if (!mReward) {
        if (mNextAction) mNextAction();
        return;
    }
    RewardType type = mReward->_Type;
    int amount = mReward->CurrentAmount();
    eng::Ref<WinStoryPopup> self = this;
    int showing = mShowing;
    // Blocks the other buttons until the callback clears it, so the reward cannot be claimed
    // normally while the video runs.
    mWaitingForVideo = true;
    ads->ShowRewardVideo(
        [self, showing, type, amount](bool watched) {
            WinStoryPopup* p = self.get();
            if (!p || p->mShowing != showing) return;
            p->mWaitingForVideo = false;
            // An unfinished video keeps the reward and stays on the screen, leaving every choice
            // open again.
            if (!watched || !p->mReward) return;
            p->mViewAdsReward = true;
            p->mReward.reset();
            // For a fighter the amount is an id and must not be doubled.
            GameData::I()->ClaimReward(type, IsCurrency(type) ? 2 * amount : amount, p->UIIdentifier, false,
                                       nullptr);
            if (p->mNextAction) p->mNextAction();
        },
        UIIdentifier);
}

bool WinStoryPopup::TryClaimReward() {
    // False tells the caller to run mNextAction itself. True means the reward step has taken over
    // and will run it, perhaps only after the player answers the popup.
    if (!mReward) return false;
    RewardType type = mReward->_Type;
    const StoryModeMission* mission = Mission();
    std::function<void()> no;
    std::string text;
    if (type == RewardType::CHARACTER) {
        // A fighter that needs no video is granted straight away, without asking.
        if (GameData::I()->CurrentGameMode() != GameMode::STORY || !mission ||
            mission->MissionID < kFighterRewardFromMission) {
            ChooseNormalReward();
            return true;
        }
        text = "You have to watch an Ads to unlock this character!";
        // Declining the video for a fighter moves on without granting it, whereas declining to
        // double a currency still grants the plain amount.
        no = mNextAction;
    } else {
        text = "Watch Ads Video to x2 reward!";
        // Both answers go through Later, so one given after the popup was shown again does
        // nothing.
        no = Later(&WinStoryPopup::ChooseNormalReward);
    }
    BaseUIMenu* popup =
        CanvasManager::Push(GlobalInfo::UIPopupAdsMessage,
                            {std::string("ADS"), text, no, Later(&WinStoryPopup::ChooseDoubleReward)});
    if (auto* ask = dynamic_cast<AdsMessagePopup*>(popup)) ask->SetReward(type, mReward->CurrentAmount());
    return true;
}

void WinStoryPopup::RunAfterReward(std::function<void()> action) {
    if (mLeaving || mWaitingForVideo) return;
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // Stored before TryClaimReward, which may run it at once or pass it on as the "no" answer.
    mNextAction = std::move(action);
    if (!TryClaimReward()) mNextAction();
}

void WinStoryPopup::OnRebornClicked() {
    RunAfterReward(Later(&WinStoryPopup::Replay));
}
void WinStoryPopup::OnExitClicked() {
    RunAfterReward(Later(&WinStoryPopup::ToStoryMenu));
}
void WinStoryPopup::OnNextClicked() {
    RunAfterReward(Later(&WinStoryPopup::NextMission));
}

// --- ways out ---

void WinStoryPopup::SaveStoryMode() {
    const StoryModeMission* mission = Mission();
    if (!mission) return;
    GameData* game = GameData::I();
    int id = mission->MissionID;
    // Progress is one past the highest mission won: at progress 4, winning mission 4 raises it to
    // 5, while replaying mission 2 leaves it and reports no first win.
    if (id >= game->GetStoryModeProgress()) {
        GameTracking::TrackStoryModeFirstWinAtLevel(id);
        game->SetStoryModeProgress(id + 1);
        GameTracking::TrackStoryModeProgress(id + 1);
    }
    // Saved on every way out, and a rank above 0 is what stops ShowOffer from offering the reward
    // again.
    game->SetStoryMissionRank(id, static_cast<uint8_t>(mMissionStar));
}

void WinStoryPopup::ToStoryMenu() {
    if (mLeaving) return;
    // Set before saving and leaving, so a second call cannot save or leave twice.
    mLeaving = true;
    SaveStoryMode();
    GameData* game = GameData::I();
    LeavePlan plan = PlanLeave(LeaveTrigger::StoryWinExit, game->CurrentGameMode(), game->GetMatchCount(), 0);
    BattleLeave::I().Leave(LeaveVariant::StoryWin, *this, plan.menu, mViewAdsReward);
}

void WinStoryPopup::Replay() {
    if (mLeaving) return;
    mLeaving = true;
    SaveStoryMode();
    // Goes to battle without choosing a mission or changing the enemy ids, so the same fight is
    // set up.
    BattleLeave::I().StraightToBattle(*this);
}

void WinStoryPopup::NextMission() {
    if (mLeaving) return;
    const StoryModeMission* mission = Mission();
    const StoryModeMission* next = mission ? StoryMissions::NextMission(mission->MissionID) : nullptr;
    if (!next) {
        // Called while mLeaving is still false; had it been set before, ToStoryMenu would return
        // at once and the player would be stuck here.
        ToStoryMenu();  // the last mission: back to the map
        return;
    }
    mLeaving = true;
    // Must come before SetNextMission, because the save reads the current mission and has to
    // record the one just won.
    SaveStoryMode();
    StoryModeMission chosen = *next;
    StoryModeMenu::SetNextMission(chosen);
    for (size_t i = 0; i < GameManager::P2FighterID.size(); ++i)
        GameManager::P2FighterID[i] = i < chosen.CharacterIds.size() ? chosen.CharacterIds[i] : -1;
    BattleLeave::I().StraightToBattle(*this);
}

void WinStoryPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("StoryRankImage", StoryRankImage)("ExitButton", ExitButton)("AdsButton", AdsButton);
    ar("TextExitButton", TextExitButton)("TextAdsButton", TextAdsButton);
    ar("CharacterAvatarObj", CharacterAvatarObj)("HeroBackground", HeroBackground)("HeroImage", HeroImage);
    ar("DeadIcon", DeadIcon)("RewardArea", RewardArea)("RewardTypeObject", RewardTypeObject);
    ar("RewardImage", RewardImage)("RewardAmount", RewardAmount);
    ar("GoldSprites", GoldSprites)("DiamondSprites", DiamondSprites);
    ar("ReplayButton", ReplayButton)("NextButton", NextButton)("MissionText", MissionText);
}
