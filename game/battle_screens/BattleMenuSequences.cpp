// The HUD's timed sequences: the FIGHT intro, the assist banner and cool-down, the damage
// notice, and the end of the battle (KO, win or lose effect, result screen). Every wait is in
// game time, so a pause holds them.
#include <algorithm>

#include "battle/camera/BattleCamera.h"
#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleEndRouting.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/HudDisplay.h"
#include "battle_screens/UISpriteAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/ObjectTarget.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Display.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"

namespace {
// Runs the HUD's sequences as coroutines and tweens over effect objects that stay hidden between
// showings. PlayEffect shows an effect and returns its clip length, which the calling coroutine
// waits out before hiding the effect again. ActEndFight starts one of two end coroutines; both
// play the KO, turn the camera, and finish in OpenResultScreen with the screen RouteAfterKO picks.
// An assist runs a banner tween and a cool-down side by side, and the side's stored coroutine id
// doubles as its "not ready" flag. Missing scene objects are skipped, so a sequence still reaches
// its end.
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
BattleCamera* Camera(BattleManager* m) {
    return m ? m->Camera() : nullptr;
}
}  // namespace

float BattleMenu::PlayEffect(eng::Animator* fx, const char* state) {
    if (!fx) {
        eng::log::Warning("[BattleMenu] no effect for \"", state, "\"");
        return 0;
    }
    Show(fx, true);
    // On a missing state the object stays shown with length 0; the calling sequence hides it after
    // its wait.
    if (!fx->Play(state)) return 0;  // the animator logged the missing state
    return fx->currentClipLength();
}

// --- FIGHT intro ---

eng::Routine BattleMenu::ReadyFX(std::function<void()> callback) {
    // The wait can outlast the HUD, so members are reached through this reference afterwards and
    // not through `this`.
    eng::Ref<BattleMenu> self = this;
    float length = PlayEffect(VFX_Fight.get(), "VFX Fight 3");
    // Hands over half a second before the clip ends: a 2 s clip gives a 1.5 s wait.
    co_await eng::WaitForSeconds(length - 0.5f);
    if (BattleMenu* hud = self.get()) Show(hud->VFX_Fight.get(), false);
    // The fight starts even if the HUD went away meanwhile.
    if (callback) callback();
}

void BattleMenu::ExcuteReadyFX(std::function<void()> callback) {
    StartCoroutine(ReadyFX(std::move(callback)));
}

// --- assist banner and cool-down ---

void BattleMenu::NotifyAssist(Side s, int id) {
    eng::ui::RectTransform* banner = s.assistObject.get();
    int i = s.left ? 0 : 1;
    if (banner) {
        eng::ui::Canvas* canvas = CanvasManager::UICanvas();
        float scale = canvas ? canvas->scaleFactor() : 1.f;
        float height = static_cast<float>(eng::ui::Display::height());
        // A running showing ends first (it hides the banner), so `home` is its resting place.
        if (mBanner[i]) mBanner[i]->Kill(true);
        mBanner[i].reset();
        banner->gameObject()->SetActive(true);
        ConfigFighterRecord* rec =
            ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(id) : nullptr;
        // The portrait scale follows the canvas height in canvas units, relative to 1080. A 1440
        // pixel display at scale factor 2 is 720 units high, so 1.6 becomes about 1.07. Without a
        // record the banner keeps its former picture.
        if (rec) PlacePortrait(s.assistAvatar.get(), *rec, kAssistPortraitScale * (height / scale / 1080.f));
        banner->SyncChain();  // its world position is current even if it was never laid out
        eng::Transform* t = banner->transform();
        eng::Vector3 home = t->position();
        // The width is in canvas units but positions are in world units, hence the scale. A 300
        // unit banner at scale 2 starts 600 to the left of home for P1, 600 to the right for P2.
        float offset = banner->size().x * scale;
        t->SetPosition(eng::Vector3{home.x + (s.left ? -offset : offset), home.y, home.z});
        eng::Ref<eng::GameObject> obj = banner->gameObject();
        auto seq = eng::Tweens::NewSequence(eng::TargetOf(t));
        seq->Append(eng::Tweens::Move(t, home, kBannerSlideTime));
        // A move to where the banner already stands serves as the hold, so it is hidden 0.4 + 0.3
        // = 0.7 s after it starts.
        seq->Append(eng::Tweens::Move(t, home, kBannerHoldTime));
        seq->AppendCallback([obj] {
            if (eng::GameObject* g = obj.get()) g->SetActive(false);
        });
        mBanner[i] = seq;
    }
    // Side holds references, so this writes the HUD's own member. From here until the routine sets
    // it back to 0, IsAssistReady is false for that side.
    s.cooldown = StartCoroutine(CRStartAssistCooldown(s.left));
}

void BattleMenu::NotifyAssistP1(int id) {
    NotifyAssist(SideOf(true), id);
}
void BattleMenu::NotifyAssistP2(int id) {
    NotifyAssist(SideOf(false), id);
}

eng::Routine BattleMenu::CRStartAssistCooldown(bool left) {
    float remaining = GlobalInfo::AssistCooldownTime;
    // The references in this Side point into the HUD and are used across frames, so the routine
    // may run only while the HUD lives.
    Side s = SideOf(left);
    // Starts at 1 because portrait 0 is the active fighter; just the reserves are greyed.
    for (size_t k = 1; k < s.avatar.size(); ++k)
        if (eng::ui::Image* a = s.avatar[k].get()) a->color = {0.4f, 0.4f, 0.4f, 1};
    while (remaining > 0) {
        remaining -= eng::Time::deltaTime();
        // With a 5 s cool-down and 3 s left the fraction is 0.6. The last step can go slightly
        // below zero, which SetAssistCooldownLook clamps.
        SetAssistCooldownLook(left, remaining / GlobalInfo::AssistCooldownTime);
        co_await eng::NextFrame();
    }
    for (size_t k = 1; k < s.avatar.size(); ++k)
        if (eng::ui::Image* a = s.avatar[k].get()) a->color = eng::Color::white();
    SetAssistCooldownLook(left, 0);
    s.cooldown = 0;  // the first of two overlapping cool-downs to end makes the side ready
}

void BattleMenu::SetAssistCooldownLook(bool left, float fraction) {
    // The player's assist button shows the time left as a shrinking shade.
    eng::ui::Image* shade = left ? mAssistCooldownImage.get() : nullptr;
    if (!shade) return;
    shade->fillAmount = std::clamp(fraction, 0.f, 1.f);
    shade->gameObject()->SetActive(fraction > 0);
}

// --- damage notice ---

void BattleMenu::Startx2DamageNotice() {
    for (auto& t : HPThunder) Show(t.get(), true);
    eng::Animator* notice = x2DamageNotice.get();
    if (!notice) return;
    if (eng::ui::Text* t = x2DamageText.get()) {
        BattleManager* m = Battle();
        // With no battle to ask, the text falls back to "DAMAGE x2".
        t->SetText("DAMAGE x" + std::to_string(m ? HudNumber(m->GlobalDamageModifier()) : 2));
    }
    eng::Transform* tr = notice->transform();
    Show(notice, true);
    // An earlier shrink must end before the scale is reset, or it would go on shrinking and hide
    // the new notice early. The reset is needed because a finished shrink leaves the scale at 0.
    eng::Tweens::Kill(tr);
    tr->SetLocalScale({1, 1, 1});
    notice->SetPlaybackTime(0);
    eng::Ref<eng::GameObject> obj = notice->gameObject();
    // The delay comes first, so the notice stands for 3 s and is gone after 3.2 s.
    eng::Tweens::Scale(tr, 0.f, kNoticeShrinkTime)
        ->SetEase(eng::Ease::Linear)
        .SetDelay(kNoticeTime)
        .OnComplete([obj] {
            if (eng::GameObject* g = obj.get()) g->SetActive(false);
        });
}

// --- end of the battle ---

void BattleMenu::ActEndFight(bool isPlayerWin) {
    SetPauseButtonActive(false);
    mTimerHeld = true;  // the clock shown stops with the fight
    StartCoroutine(isPlayerWin ? ActPlayerWin() : ActNPCWin());
}

float BattleMenu::PlayKO() {
    float length = PlayEffect(VFX_KO.get(), "VFX_K_O_UI");
    // A 2.4 s clip sounds at 1.2 s; with no clip the length is 0 and so is the delay. The callback
    // captures nothing from the HUD.
    StartCoroutine(
        Utility::CRDelayFunction(0.5f * length, [] { AudioManager::I()->PlaySound(MenuSoundIndex::KO); }));
    return length;
}

void BattleMenu::OpenResultScreen(const char* path) {
    // Recorded before the check, so LastResultScreen() names the screen even when it cannot be
    // pushed.
    mLastResultScreen = path;
    if (CanvasManager::IsInstanceValid() && eng::Resources::Exists(CanvasManager::DefaultDataPath + path)) {
        CanvasManager::Push(path);
        return;
    }
    eng::log::Info("[BattleMenu] the battle ends on ", path, ", a screen not in the game yet");
}

eng::Routine BattleMenu::ActPlayerWin() {
    if (BattleCamera* c = Camera(Battle())) c->ShowOnlyP2();
    float ko = PlayKO();
    // The 2 s floor keeps the pace when the clip is short or missing: 1.2 s waits 2 s, 2.6 s waits
    // 2.6 s.
    co_await eng::WaitForSeconds(std::max(2.f, ko));
    Show(VFX_KO.get(), false);
    // The battle and camera are looked up again after the wait, since either may have gone
    // meanwhile.
    if (BattleCamera* c = Camera(Battle())) c->ShowOnlyP1();
    float length = PlayEffect(VFX_Win.get(), "VFX_YouWin_UI");
    co_await eng::WaitForSeconds(std::max(2.f, length) + 0.5f);
    Show(VFX_Win.get(), false);
    OpenResultScreen(RouteAfterKO(GameData::I()->CurrentGameMode(), true, false, 0).screen);
}

eng::Routine BattleMenu::ActNPCWin() {
    if (BattleCamera* c = Camera(Battle())) c->ShowOnlyP1();
    float ko = PlayKO();
    co_await eng::WaitForSeconds(std::max(2.f, ko));
    Show(VFX_KO.get(), false);
    // Read after the KO wait, so the route uses the battle's state at that moment. Without a
    // battle it counts as not reborn, with 0 defeats.
    BattleManager* m = Battle();
    EndRoute route =
        RouteAfterKO(GameData::I()->CurrentGameMode(), false, m && m->IsReborned, m ? m->defeatNumber : 0);
    // Awaited, not started on the side, so the result screen opens after the lose effect has been
    // hidden.
    if (route.loseEffect) co_await ActNPCWin_Part2();
    OpenResultScreen(route.screen);
}

eng::Routine BattleMenu::ActNPCWin_Part2() {
    if (BattleCamera* c = Camera(Battle())) c->ShowOnlyP2();
    float length = PlayEffect(VFX_Lose.get(), "VFX_YouLose_UI");
    co_await eng::WaitForSeconds(std::max(2.f, length) + 0.5f);
    Show(VFX_Lose.get(), false);
}

// Plays the lose effect alone: no KO before it and no result screen after it.
void BattleMenu::PlayLoseEffect() {
    StartCoroutine(ActNPCWin_Part2());
}
