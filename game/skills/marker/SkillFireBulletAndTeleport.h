// The marker-driven strike: once its marker (kunai, blaze, gale, trap or ice, by its switches)
// has hit, the caster winds up, teleports beside the opponent and strikes; then either hands the
// end over to what it made, ends, or teleports again for a second strike. While it runs it
// rewrites the level's ultimate kind and the broken hit's push.
#pragma once
#include <string>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "skills/BaseSkill.h"

namespace eng {
class SkeletonAnimation;
}

class SkillFireBulletAndTeleport : public BaseSkill {
public:
    static inline bool isHitOneTime = false;  // the ice markers' one-hit gate

    Projectile explosionHitNormal, explosionHitHard;
    std::string animPhase01, animPhase02, animPhase03;
    float plusSecPhase01 = 0, plusSec = 0, minusSec = 0;
    bool isEndPhase02 = false, isSpawnBullet = false;
    bool isTrapWave = false, isBulletIce = false, isBulletWind = false, isShurikenFire = false;
    eng::Vector3 targetPosTele01, targetPosTele02;

    eng::Ref<eng::Transform> thisTrans;
    eng::Ref<eng::SkeletonAnimation> skeletonAnimation;
    bool isBulletHit = true;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    // The chosen marker's class has a newest instance whose flag is up.
    bool MarkerHit() const;
    eng::Routine PlayAnim();
    void SetKind(int kind);
    void SetBrokenPush(float x);
};
