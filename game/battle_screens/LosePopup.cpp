// Lose screen.
#include "battle_screens/LosePopup.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleEndRouting.h"
#include "battle_screens/BattleLeave.h"
#include "battle_screens/ResultHelpers.h"
#include "battle_screens/ResultPopups.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/tournament/TournamentManager.h"

// A countdown decides between a revive and leaving. Init shows the buttons and starts the
// coroutine, or calls OnMenu at once when no revive can be offered. The coroutine and FastForward
// both lower mRemainTime, and running out also ends in OnMenu. ShowAds stops the coroutine for the
// length of the video; its callback then either revives the team and pops the screen or restarts
// the coroutine with the remaining time kept. OnMenu gets a plan from PlanLeave and either hands
// over to the win screen or records the result and starts the leave routine.
KORVANE_COMPONENT(LosePopup);

namespace {
void SetScale(eng::ui::Button* b, float s) {
    if (b) b->transform()->SetLocalScale({s, s, 1});
}
}  // namespace

void LosePopup::Awake() {
    if (auto* b = ButtonMenu.get()) b->onClick.Add([this] { OnMenu(); }, this);
    if (auto* b = ButtonReborn.get()) b->onClick.Add([this] { ShowAds(); }, this);
    if (auto* b = ButtonButtonFastForward.get()) b->onClick.Add([this] { FastForward(); }, this);
}

void LosePopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // A new number for each showing makes a video answer that belongs to an earlier one fail its
    // comparison in ShowAds.
    ++mShowing;
    mWaitingForVideo = false;
    // OnMenu hides the content and these buttons when it leaves, so a screen shown again has to
    // bring them back.
    if (eng::GameObject* c = Content.get()) c->SetActive(true);
    result::Show(ButtonButtonFastForward.get(), true);
    result::Show(ButtonMenu.get(), true);
    StopCountdown();
    // This has to come before the interactable test below, which would otherwise read the state
    // left by an earlier UpdateAdsStatus call.
    UpdateAdsStatus(true);
    BattleManager* battle = result::Battle();
    eng::ui::Button* reborn = ButtonReborn.get();
    RefreshUI(battle && battle->CanReborn() && reborn && reborn->interactable);
    // RefreshUI has just set this flag, so it carries the answer of the CanReborn test; a template
    // without the button also takes the leaving branch.
    if (reborn && reborn->gameObject()->activeSelf()) {
        StartCountdown(false);
    } else {
        // The revive is used: leave at once.
        SetScale(ButtonMenu.get(), 1);
        OnMenu();
    }
}

void LosePopup::StartCountdown(bool resume) {
    // Two coroutines at once would each subtract the frame time and make the countdown run twice
    // as fast.
    StopCountdown();
    mRebornCheckThread = StartCoroutine(CRRebornCheckThread(resume));
}

void LosePopup::StopCountdown() {
    if (mRebornCheckThread) StopCoroutine(mRebornCheckThread);
    mRebornCheckThread = 0;
}

eng::Routine LosePopup::CRRebornCheckThread(bool resume) {
    // A resumed countdown skips this block and keeps the time, the Menu button's scale and the
    // shake flag: stopped at 1.4 s, it goes on from 1.4 s with Menu visible and no second shake.
    if (!resume) {
        // Menu is hidden by its scale and stays active, which is why HandleSafeChoice looks at the
        // scale as well.
        SetScale(ButtonMenu.get(), 0);
        // A shake cut short would leave the button off its place: finish it (back to rest).
        if (eng::ui::Button* b = ButtonReborn.get()) eng::Tweens::Kill(b->transform(), true);
        mRemainTime = kCountdownTime;
        mShaken = false;
    }
    while (true) {
        // The test stands before the subtraction, so a time that drops to zero or below is drawn
        // for one frame before the screen leaves.
        if (!(mRemainTime > 0)) {
            RefreshUI(false);
            // Cleared first, so that StopCountdown inside OnMenu does not try to stop the
            // coroutine that is calling it.
            mRebornCheckThread = 0;
            OnMenu();
            co_return;
        }
        mRemainTime -= eng::Time::deltaTime();
        if (mRemainTime < kMenuShownBelow) {
            SetScale(ButtonMenu.get(), 1);
            if (!mShaken) {
                mShaken = true;
                if (eng::ui::Button* b = ButtonReborn.get())
                    eng::Tweens::ShakePosition(b->transform(), kShakeTime,
                                               {kShakeStrength, kShakeStrength, 0}, kShakeVibrato,
                                               kShakeRandomness, true)
                        ->SetEase(eng::Ease::Linear);
            }
        }
        ShowRemaining();
        co_await eng::NextFrame();
    }
}

void LosePopup::ShowRemaining() {
    if (eng::ui::Image* img = AdsWaitTimeImage.get())
        img->fillAmount = std::clamp(mRemainTime / kCountdownTime, 0.f, 1.f);
    // Rounded up, so 4.2 s reads 5 and 0.3 s reads 1; 0 appears only when the time is used up. The
    // ring shows the same time as a fraction, 2.5 s filling half of it.
    if (eng::ui::Text* t = CountdownText.get())
        t->SetText(std::to_string(static_cast<int>(std::ceil(std::max(mRemainTime, 0.f)))));
}

// A tap at 0.4 s leaves -0.6, which ShowRemaining draws as 0 and an empty ring.
void LosePopup::FastForward() {
    // No floor: the countdown ends on its next step.
    mRemainTime -= kFastForwardStep;
    ShowRemaining();
}

void LosePopup::ShowAds() {
    if (sIsUnloadScene || mWaitingForVideo) return;
    // The answer can arrive after this screen has closed or been shown again, so the callback
    // holds a reference and the showing number and drops the answer unless both still fit.
    eng::Ref<LosePopup> self = this;
    int showing = mShowing;
    bool shown = result::OfferRewardVideo(UIIdentifier, [self, showing](bool watched) {
        LosePopup* p = self.get();
        if (!p || p->mShowing != showing || !p->mWaitingForVideo) return;
        p->mWaitingForVideo = false;
        // The battle is looked up and asked again here, because its state from before the video
        // may no longer hold.
        BattleManager* battle = result::Battle();
        if (watched && battle && battle->CanReborn() && !sIsUnloadScene) {
            battle->Reborn();
            p->Pop();
            return;
        }
        // No reward: the countdown resumes where it stood, so the way out comes back.
        if (p->gameObject()->activeInHierarchy() && !sIsUnloadScene) p->StartCountdown(true);
    });
    if (!shown) return;  // no video: the notice opens and the countdown goes on
    // The countdown stands still while the video plays.
    mWaitingForVideo = true;
    StopCountdown();
}

void LosePopup::OnMenu() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    StopCountdown();
    result::Show(ButtonButtonFastForward.get(), false);
    result::Show(ButtonReborn.get(), false);
    // The leave starts once: a second Menu action would record a tournament loss twice.
    if (sIsUnloadScene) return;
    GameData* game = GameData::I();
    BattleManager* battle = result::Battle();
    // The plan is made from the mode as it stands now, so the switch to STORY further down cannot
    // change the menu or the match result. Without a battle the defeat number counts as 0.
    LeavePlan plan = PlanLeave(LeaveTrigger::LoseMenu, game->CurrentGameMode(), game->GetMatchCount(),
                               battle ? battle->GetDefeatNumber() : 0);
    // This path returns before any match result is recorded and without starting the leave
    // routine.
    if (plan.handOverToWin) {
        Pop();
        CanvasManager::Push(GlobalInfo::UIPopupWin);
        result::Show(ButtonMenu.get(), false);
        return;
    }
    if (plan.modeToStory) game->SetCurrentGameMode(GameMode::STORY);
    // Zero means there is nothing to record; a positive result is reported as a win and a negative
    // one as a loss.
    if (plan.matchResult != 0) TournamentManager::I()->OnMatchResult(plan.matchResult > 0);
    BattleLeave::I().Leave(LeaveVariant::Lose, *this, plan.menu);
    result::Show(ButtonMenu.get(), false);
    if (eng::GameObject* c = Content.get()) c->SetActive(false);
}

// The back key acts only once Menu has its full scale, so it cannot skip the part of the countdown
// in which Menu is still hidden.
void LosePopup::HandleSafeChoice() {
    if (sIsUnloadScene || mWaitingForVideo) return;
    eng::ui::Button* menu = ButtonMenu.get();
    if (menu && menu->gameObject()->activeInHierarchy() && menu->transform()->localScale().x > 0.9f) OnMenu();
}

void LosePopup::UpdateAdsStatus(bool available) {
    result::SetUsable(ButtonReborn.get(), available);
}

void LosePopup::RefreshUI(bool canReborn) {
    result::Show(ButtonReborn.get(), canReborn);
}

std::vector<ConfigFighterRecord*> LosePopup::SuggestedCharacters() {
    GameData* game = GameData::I();
    std::vector<ConfigFighterRecord*> out;
    // Gives the first locked fighter in the list's own order. Only that one is compared with the
    // balance, so when it costs too much its currency adds nothing.
    auto firstLocked = [game](CurrencyType type) -> ConfigFighterRecord* {
        auto it = ConfigDataManager::fightertypeList.find(type);
        if (it == ConfigDataManager::fightertypeList.end()) return nullptr;
        for (ConfigFighterRecord* r : it->second)
            if (r && !game->IsUnlockedFighter(r->id)) return r;
        return nullptr;
    };
    struct Offer {
        CurrencyType type;
        int balance;
    };
    const Offer offers[] = {{CurrencyType::CASINO, game->CasinoSpinTime()},
                            {CurrencyType::DIAMOND, game->GetHardCurrency()},
                            {CurrencyType::GOLD, game->GetSoftCurrency()}};
    // Each goes to the front, so the list reads gold, diamond, wheel.
    for (const Offer& o : offers)
        if (ConfigFighterRecord* r = firstLocked(o.type); r && r->unlock_price <= o.balance)
            out.insert(out.begin(), r);
    // Ad fighters fill the free places without a price test: with a diamond and a wheel fighter
    // found, one ad fighter is added at the end.
    if (out.size() < 3) {
        auto it = ConfigDataManager::fightertypeList.find(CurrencyType::ADS);
        if (it != ConfigDataManager::fightertypeList.end())
            for (ConfigFighterRecord* r : it->second) {
                if (out.size() > 2) break;
                if (r && !game->IsUnlockedFighter(r->id)) out.push_back(r);
            }
    }
    return out;
}

void LosePopup::ShowSuggestCharacter() {
    std::vector<ConfigFighterRecord*> records = SuggestedCharacters();
    if (!records.empty()) ResultPopups::I().SuggestCharacters(records);
}

void LosePopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonMenu", ButtonMenu)("ButtonReborn", ButtonReborn)("ButtonButtonFastForward",
                                                               ButtonButtonFastForward);
    ar("AdsWaitTimeImage", AdsWaitTimeImage)("CountdownText", CountdownText)("Content", Content);
}
