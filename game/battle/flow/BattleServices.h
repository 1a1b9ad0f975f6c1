// What the battle calls on its HUD, the tutorial and the ad services, as seams with quiet defaults. The
// battle HUD and the tutorial manager install themselves with Set (not owned; null restores the
// defaults). Without a HUD the defaults still keep each side's 5 s assist cool-down and run
// the FIGHT effect's callback after its wait, so a battle plays to its end headless.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

class BaseCharacter;
class NpcControl;
class PlayerControl;

class BattleHud {
public:
    virtual ~BattleHud() = default;

    virtual void SetHPP1(float amount) { (void)amount; }
    virtual void SetHPP2(float amount) { (void)amount; }
    virtual void SetKIP1(float ki) { (void)ki; }
    virtual void SetKIP2(float ki) { (void)ki; }
    virtual void ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) {
        (void)characters, (void)beginIndex;
    }
    virtual void ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) {
        (void)characters, (void)beginIndex;
    }
    // Starts the side's assist cool-down (the default keeps it in game time).
    virtual void NotifyAssistP1(int id);
    virtual void NotifyAssistP2(int id);
    virtual bool IsAssistReadyP1();
    virtual bool IsAssistReadyP2();
    virtual void Startx2DamageNotice() {}
    // Shows the FIGHT effect and calls back 0.5 s before its clip ends.
    virtual eng::Routine ReadyFX(std::function<void()> callback);
    virtual void UpdateNewNPC() {}
    virtual void ActEndFight(bool isPlayerWin) { (void)isPlayerWin; }
    virtual void OnHitCount(bool left) { (void)left; }
    virtual void SetPauseButtonActive(bool active) { (void)active; }

    // Length of the default FIGHT effect (seconds of game time).
    static constexpr float kDefaultReadyClip = 1.5f;

    static BattleHud& I();
    static void Set(BattleHud* hud);
    // Forgets the default's cool-downs (a new battle).
    static void ResetDefaults();

private:
    double assistReadyAt_[2] = {-1, -1};
};

class BattleTutorial {
public:
    virtual ~BattleTutorial() = default;

    virtual bool OnTutorial() { return false; }
    virtual void SetBlockSuccess() {}
    virtual void SetPlaySuperKI() {}
    virtual void SetChangeFighter() {}
    virtual void SetPlaySupportSkill() {}
    virtual void SetupBattleTutorial(PlayerControl* player, NpcControl* npc) { (void)player, (void)npc; }
    virtual void StartTutorialMove() {}
    virtual void TrackComeBack() {}

    static BattleTutorial& I();
    static void Set(BattleTutorial* tutorial);
};

// The banner and the pre-battle interstitial. The defaults show nothing: the remote switch is
// off and an interstitial is refused, so the time scale is never lowered.
class BattleAds {
public:
    virtual ~BattleAds() = default;

    virtual void HideBanner() {}
    virtual bool PreBattleAdsFeature() { return false; }
    // True when the ad is shown; `completion` then runs later, once, when it closes or fails.
    virtual bool ShowInterstitial(std::function<void()> completion, const char* placement) {
        (void)completion, (void)placement;
        return false;
    }

    static BattleAds& I();
    static void Set(BattleAds* ads);
};
