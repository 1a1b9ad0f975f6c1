// The battle around a fighter, as the fighter calls it: the battle flow's end and survival
// waves, the global damage modifier, the HUD's hit counter and end-of-fight call, the camera's
// shake and slow motion, the tutorial and the story mission in play. The battle installs its
// own link; without one a fighter runs on the quiet defaults (no tutorial, modifier 1), which
// is what tests and the single-fighter viewer want.
#pragma once

class FighterSide;
struct StoryModeMission;

class BattleLink {
public:
    virtual ~BattleLink() = default;

    virtual FighterSide* PlayerInfo() { return nullptr; }
    virtual float GlobalDamageModifier() { return 1.f; }
    virtual void BattleEnd(bool isWin) { (void)isWin; }
    virtual bool CheckEndSurvivalMode() { return true; }
    virtual void ShowNewEnemy() {}
    virtual void ActEndFight(bool isWin) { (void)isWin; }
    virtual void OnHitCount(bool left) { (void)left; }
    virtual void Shake(float amplitude, float duration) { (void)amplitude, (void)duration; }
    virtual void StartSlowMotionFX(float duration, bool forcePosition) { (void)duration, (void)forcePosition; }
    // The darkening overlay around an ultimate.
    virtual void StartBlackFX(float targetAlpha, float transitionTime) { (void)targetAlpha, (void)transitionTime; }
    virtual void EndBlackFX(float transitionTime) { (void)transitionTime; }
    virtual void BlackEffect(float targetAlpha, float time, float transitionTime) {
        (void)targetAlpha, (void)time, (void)transitionTime;
    }
    // The camera's x and the visible half-widths left (negative) and right (positive) of it.
    virtual float CameraX() { return 0.f; }
    virtual float CameraLeft() { return 0.f; }
    virtual float CameraRight() { return 0.f; }
    // The camera's zoom: 0 at its closest, 1 at its widest.
    virtual float CurrentCameraRatio() { return 0.f; }
    virtual bool OnTutorial() { return false; }
    virtual void SetBlockSuccess() {}
    virtual void SetPlaySuperKI() {}
    virtual const StoryModeMission* CurrentMission() { return nullptr; }

    // The installed link, or the defaults.
    static BattleLink& I();
    // Installs `link` (not owned; null restores the defaults).
    static void Set(BattleLink* link);
};
