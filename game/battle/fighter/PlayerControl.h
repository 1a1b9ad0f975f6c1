// The player's fighter ("Characters/PLAYER"): touch input, the HP and KI boosters, vibration on
// hits, and the loss of the battle when its side has no fighter left.
#pragma once
#include "battle/fighter/BaseCharacter.h"

class PlayerControl : public BaseCharacter {
public:
    void InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo) override;
    void OnGetHit(HitData* hit, eng::Vector3 position) override;
    void OnDead() override;
    void OnWin() override;
    void LoadLevelPower() override;
    bool PowerUpLevel() override;
    void ChangeAnimationController(const std::string& animatorController) override;
};
