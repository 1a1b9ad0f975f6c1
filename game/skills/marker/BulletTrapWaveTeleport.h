// The trap marker: placed beside the opponent in its first frame (on the far side from the
// caster, below the caster's height); it waits there for a hurt box, and the ultimate ends if
// none comes within its time. Its hit's effect follows the opponent.
#pragma once
#include "skills/marker/MarkerBullet.h"

class BulletTrapWaveTeleport : public Marker<BulletTrapWaveTeleport> {
public:
    float timeToDestroy = 0;
    float valueTrapPosX = 0, valueTrapPosY = 0;
    bool isEndPoint = true;

    BulletTrapWaveTeleport() {
        hitFx_ = HitFx::OnOpponent;
        offScreenMiss_ = false;
        shakeAfterHit_ = true;
    }
    bool IsTrapHit() const { return HitFlag(); }
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

protected:
    void AfterHit() override { StartCoroutine(WaitOutAnimation()); }

private:
    eng::Routine OnMiss();
    eng::Routine WaitOutAnimation();
};
