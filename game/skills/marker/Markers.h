// The flying marker classes: each its own newest instance and hit flag. The kunai, blaze, gale
// and orb fly from their start; the scythe brings its hit's effect at the contact point; the
// shuriken holds its animation before it flies.
#pragma once
#include <string>

#include "skills/marker/MarkerBullet.h"

class BulletMoveTeleportKunai : public Marker<BulletMoveTeleportKunai> {
public:
    bool IsKunaiHit() const { return HitFlag(); }
};

class BulletMoveTeleportBlaze : public Marker<BulletMoveTeleportBlaze> {
public:
    bool IsShurienFireHit() const { return HitFlag(); }
};

class BulletMoveTeleportGale : public Marker<BulletMoveTeleportGale> {
public:
    bool IsBulletWindHit() const { return HitFlag(); }
};

class BulletMoveDashOrbS3 : public Marker<BulletMoveDashOrbS3> {
public:
    bool IsOrbFireHit() const { return HitFlag(); }
};

class BulletMoveToSealed : public Marker<BulletMoveToSealed> {
public:
    BulletMoveToSealed() { hitFx_ = HitFx::AtPoint; }
    bool IsScytheHit() const { return HitFlag(); }
};

class BulletSpawnOtherShuriken : public Marker<BulletSpawnOtherShuriken> {
public:
    std::string animLoop;
    float timeToMoveBullet = 0;

    BulletSpawnOtherShuriken() {
        hitFx_ = HitFx::AtPoint;
        isMove = false;
    }
    bool IsShurikenHit() const { return HitFlag(); }
    void StartSkill(BaseCharacter* owner) override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine PlayAnim();
};
