// The installed HUD and tutorial seams, and the defaults' assist cool-down and FIGHT wait.
#include "battle/flow/BattleServices.h"

#include "engine/core/Time.h"
#include "foundation/config/GlobalInfo.h"

namespace {
// Hands out the HUD, tutorial and ad service that the battle talks to, falling back to a built-in
// default while none is installed. Each I() checks the pointer anew, so a swap through Set takes
// effect at the next call. Only a raw pointer is kept, so an installed object must be replaced,
// for example with Set(nullptr), before it is destroyed.
BattleHud gHudDefaults;
BattleHud* gHud = nullptr;
BattleTutorial gTutorialDefaults;
BattleTutorial* gTutorial = nullptr;
BattleAds gAdsDefaults;
BattleAds* gAds = nullptr;
}  // namespace

BattleHud& BattleHud::I() { return gHud ? *gHud : gHudDefaults; }
void BattleHud::Set(BattleHud* hud) { gHud = hud; }
// -1 lies before game time 0, so both assists are ready at once. Times held by an installed HUD
// are not touched.
void BattleHud::ResetDefaults() { gHudDefaults.assistReadyAt_[0] = gHudDefaults.assistReadyAt_[1] = -1; }

void BattleHud::NotifyAssistP1(int) { assistReadyAt_[0] = eng::Time::timeExact() + GlobalInfo::AssistCooldownTime; }
void BattleHud::NotifyAssistP2(int) { assistReadyAt_[1] = eng::Time::timeExact() + GlobalInfo::AssistCooldownTime; }
bool BattleHud::IsAssistReadyP1() { return eng::Time::timeExact() >= assistReadyAt_[0]; }
bool BattleHud::IsAssistReadyP2() { return eng::Time::timeExact() >= assistReadyAt_[1]; }

eng::Routine BattleHud::ReadyFX(std::function<void()> callback) {
    // 1.5 - 0.5 makes the wait 1 s.
    co_await eng::WaitForSeconds(kDefaultReadyClip - 0.5f);
    if (callback) callback();
}

BattleTutorial& BattleTutorial::I() { return gTutorial ? *gTutorial : gTutorialDefaults; }
void BattleTutorial::Set(BattleTutorial* tutorial) { gTutorial = tutorial; }

BattleAds& BattleAds::I() { return gAds ? *gAds : gAdsDefaults; }
void BattleAds::Set(BattleAds* ads) { gAds = ads; }
