// The ice marker: stays where it was made and tests its box until any ice marker has hit (one
// hit for them all); after its own animation it goes 0.5 s later, or, as the final one with no
// ice hit at all, ends the ultimate.
#pragma once
#include "skills/marker/MarkerBullet.h"

class BulletMoveTeleportIce : public Marker<BulletMoveTeleportIce> {
public:
    static inline bool IsIceHit = false;  // shared by all ice markers
    bool isHitFinal = false;

    BulletMoveTeleportIce() {
        hitFx_ = HitFx::OnOpponent;
        offScreenMiss_ = false;
        isMove = false;
    }
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
};
