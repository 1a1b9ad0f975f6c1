// The battle link that the fighters call while a battle controller lives: its end, survival
// waves and damage modifier, the camera's effects and edges, the HUD's hit counter and
// end-of-fight call, the tutorial and the story mission.
#pragma once
#include "battle/fighter/BattleLink.h"
#include "engine/core/Object.h"

class BattleManager;

class BattleFlowLink : public BattleLink {
public:
    explicit BattleFlowLink(BattleManager* manager) : mManager(manager) {}

    FighterSide* PlayerInfo() override;
    float GlobalDamageModifier() override;
    void BattleEnd(bool isWin) override;
    bool CheckEndSurvivalMode() override;
    void ShowNewEnemy() override;
    void ActEndFight(bool isWin) override;
    void OnHitCount(bool left) override;
    void Shake(float amplitude, float duration) override;
    void StartSlowMotionFX(float duration, bool forcePosition) override;
    void StartBlackFX(float targetAlpha, float transitionTime) override;
    void EndBlackFX(float transitionTime) override;
    void BlackEffect(float targetAlpha, float time, float transitionTime) override;
    float CameraX() override;
    float CameraLeft() override;
    float CameraRight() override;
    float CurrentCameraRatio() override;
    bool OnTutorial() override;
    void SetBlockSuccess() override;
    void SetPlaySuperKI() override;
    const StoryModeMission* CurrentMission() override;

private:
    eng::Ref<BattleManager> mManager;
};
