// Pause screen.
#include "battle_screens/PausePopup.h"

#include <functional>

#include "battle/flow/BattleManager.h"
#include "battle_screens/BattleEndRouting.h"
#include "battle_screens/BattleLeave.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "modes/tournament/TournamentManager.h"

// Game time is held at zero by the Pause layer from Init until Resume or OnDisable clears it. Exit
// asks PlanLeave whether the player must confirm: if not, it leaves at once; otherwise it opens a
// message whose quit callback plans again, records the match and then leaves. Both routes end in
// Leave, which passes the planned menu to BattleLeave.
KORVANE_COMPONENT(PausePopup);

void PausePopup::Awake() {
    if (auto* b = ButtonResume.get()) b->onClick.Add([this] { Resume(); }, this);
    if (auto* b = ButtonHelp.get()) b->onClick.Add([this] { Help(); }, this);
    if (auto* b = ButtonExit.get()) b->onClick.Add([this] { Exit(); }, this);
}

void PausePopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Its own layer: slow motion ending underneath cannot start the game again (R17).
    eng::Time::SetLayer(eng::TimeLayer::Pause, 0);
}

void PausePopup::OnDisable() {
    // However the screen closes, it no longer holds the game still.
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
}

// The layer is cleared before the battle is told, so OnResume does not run while this screen still
// holds time at zero. A battle that is already gone is skipped.
void PausePopup::Resume() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    eng::Time::ClearLayer(eng::TimeLayer::Pause);
    Pop();
    if (BattleManager* m = eng::FindObjectOfType<BattleManager>()) m->OnResume();
}

void PausePopup::Help() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    CanvasManager::Push(GlobalInfo::UIPopupControl);
}

void PausePopup::Leave(const std::string& menu) {
    BattleLeave::I().Leave(LeaveVariant::Pause, *this, menu);
}

void PausePopup::Exit() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameData* game = GameData::I();
    LeavePlan plan = PlanLeave(LeaveTrigger::PauseExit, game->CurrentGameMode(), game->GetMatchCount(), 0);
    if (!plan.askFirst) {
        // Nothing is granted, also not in survival after beaten teams.
        Leave(plan.menu);
        // The mode changes only after Leave has been called, so that call still runs under the old
        // one.
        if (plan.modeToStory) game->SetCurrentGameMode(GameMode::STORY);
        return;
    }
    // The callback belongs to the message popup and may run when this screen is gone, so it holds
    // a reference instead of the bare pointer.
    eng::Ref<PausePopup> self = this;
    std::function<void()> quit = [self] {
        GameData* g = GameData::I();
        LeavePlan q =
            PlanLeave(LeaveTrigger::PauseQuitConfirmed, g->CurrentGameMode(), g->GetMatchCount(), 0);
        // A confirmation that comes while the leave routine is running must not record the match a
        // second time.
        if (sIsUnloadScene) return;
        TournamentManager::I()->OnMatchResult(q.matchResult > 0);
        // The result above counts even if this screen no longer exists; only the leaving needs it.
        if (PausePopup* p = self.get()) p->Leave(q.menu);
    };
    CanvasManager::Push(
        GlobalInfo::UIPopupMessage,
        {std::string("Quit Tournament"), std::string("You will lose if you quit now. Are you sure?"),
         std::function<void()>{}, quit});
}

// Going through the button gives the back key the same sound and steps as a press; without a
// button the key does nothing.
void PausePopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    if (auto* b = ButtonResume.get()) b->onClick.Invoke();
}

void PausePopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ButtonResume", ButtonResume)("ButtonHelp", ButtonHelp)("ButtonExit", ButtonExit);
}
