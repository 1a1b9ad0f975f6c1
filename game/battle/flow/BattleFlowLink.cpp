// The fighters' battle link over the battle controller, its camera, the HUD and the tutorial.
#include "battle/flow/BattleFlowLink.h"

#include "battle/camera/BattleCamera.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServices.h"

// Forwards the fighters' battle calls to the manager, its camera, the HUD and the tutorial. The
// manager is held by a reference that is tested on every call, so fighters can call without
// checking whether a battle or camera exists. When one is missing, actions do nothing and queries
// return a fallback. HUD and tutorial calls go straight to their services and do not depend on the
// manager.
FighterSide* BattleFlowLink::PlayerInfo() {
    BattleManager* m = mManager.get();
    return m ? m->PlayerInfo.get() : nullptr;
}
float BattleFlowLink::GlobalDamageModifier() {
    BattleManager* m = mManager.get();
    // 1 is also the value InitBattle starts from.
    return m ? m->GlobalDamageModifier() : 1.f;
}
void BattleFlowLink::BattleEnd(bool isWin) {
    if (BattleManager* m = mManager.get()) m->BattleEnd(isWin);
}
bool BattleFlowLink::CheckEndSurvivalMode() {
    BattleManager* m = mManager.get();
    // Without a manager the run counts as ended, so NpcControl::OnDead takes the win path instead
    // of asking for a wave that nobody would create.
    return !m || m->CheckEndSurvivalMode();
}
void BattleFlowLink::ShowNewEnemy() {
    if (BattleManager* m = mManager.get()) m->ShowNewEnemy();
}
void BattleFlowLink::ActEndFight(bool isWin) { BattleHud::I().ActEndFight(isWin); }
void BattleFlowLink::OnHitCount(bool left) { BattleHud::I().OnHitCount(left); }

namespace {
// Looked up on each call because the link is made in Awake, before InitBattle finds the camera.
BattleCamera* Cam(const eng::Ref<BattleManager>& m) { return m ? m->Camera() : nullptr; }
}  // namespace

void BattleFlowLink::Shake(float amplitude, float duration) {
    if (BattleCamera* c = Cam(mManager)) c->Shake(amplitude, duration);
}
void BattleFlowLink::StartSlowMotionFX(float duration, bool forcePosition) {
    if (BattleCamera* c = Cam(mManager)) c->StartSlowMotionFX(duration, forcePosition);
}
void BattleFlowLink::StartBlackFX(float targetAlpha, float transitionTime) {
    if (BattleCamera* c = Cam(mManager)) c->StartBlackFX(targetAlpha, transitionTime);
}
void BattleFlowLink::EndBlackFX(float transitionTime) {
    if (BattleCamera* c = Cam(mManager)) c->EndBlackFX(transitionTime);
}
void BattleFlowLink::BlackEffect(float targetAlpha, float time, float transitionTime) {
    if (BattleCamera* c = Cam(mManager)) c->BlackEffect(targetAlpha, time, transitionTime);
}
float BattleFlowLink::CameraX() {
    BattleCamera* c = Cam(mManager);
    return c ? c->transform()->position().x : 0.f;
}
float BattleFlowLink::CameraLeft() {
    BattleCamera* c = Cam(mManager);
    return c ? c->GetLeft() : 0.f;
}
float BattleFlowLink::CameraRight() {
    BattleCamera* c = Cam(mManager);
    return c ? c->GetRight() : 0.f;
}
float BattleFlowLink::CurrentCameraRatio() {
    BattleCamera* c = Cam(mManager);
    return c ? c->CurrentCameraRatio() : 0.f;
}
bool BattleFlowLink::OnTutorial() { return BattleTutorial::I().OnTutorial(); }
void BattleFlowLink::SetBlockSuccess() { BattleTutorial::I().SetBlockSuccess(); }
void BattleFlowLink::SetPlaySuperKI() { BattleTutorial::I().SetPlaySuperKI(); }
const StoryModeMission* BattleFlowLink::CurrentMission() {
    // The mission source is a callable that may be unset; null then means there is no mission.
    return BattleManager::CurrentMission ? BattleManager::CurrentMission() : nullptr;
}
