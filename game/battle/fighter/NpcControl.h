// The computer's fighter ("Characters/NPC"): an input snapshot that never changes, decisions by
// the AIControl component on its object, story and first-match scaling, the player's POWER
// booster, and the win (or the next survival wave) when its side has no fighter left.
#pragma once
#include <functional>

#include "battle/fighter/BaseCharacter.h"

class AIControl;

class NpcControl : public BaseCharacter {
public:
    // The AI module installs it: called with the fighter once its AIControl is found, before the
    // base set-up (the AI's InitData).
    static inline std::function<void(NpcControl&)> sInitAI;

    // The component registered as "AIControl" on the fighter's own object, or none.
    eng::Ref<eng::Behaviour> aiControl;
    template <class T = AIControl>
    T* GetAIControl() const {
        return dynamic_cast<T*>(aiControl.get());
    }

    void InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo) override;
    void OnGetDame(int dame) override;
    void OnDead() override;
    void OnWin() override;
    void MakeFSM() override;
    void LoadLevelPower() override;
    void ChangeAnimationController(const std::string& animatorController) override;
};
