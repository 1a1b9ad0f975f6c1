// The marker-driven volley: once its scythe or shuriken marker has hit, the caster plays its
// animation and projectiles come at the opponent (one on its body in scythe mode; four round it,
// far side first, in shuriken mode), then the ultimate ends.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Routine.h"
#include "skills/BaseSkill.h"

class ManagetBulletSpawn : public BaseSkill {
public:
    std::vector<Projectile> bullet;
    std::string animCharPhase02;
    float timeToSpawn = 0.5f, timeToDestroy = 0;
    bool isScytheHit = false;

    bool isShurikenHit = true;  // the volley has not begun
    static constexpr eng::Vector3 V3SpawnCenter{0, -10, 0};
    static constexpr eng::Vector3 V3SpawnPosRight[4] = {
        {20, 15, 0}, {20, -15, 0}, {-20, -15, 0}, {-20, 15, 0}};
    static constexpr eng::Vector3 V3SpawnPosLeft[4] = {
        {-20, 15, 0}, {-20, -15, 0}, {20, -15, 0}, {20, 15, 0}};

    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine SpawnBullet();
    void Make(size_t entry, eng::Vector3 at);
};
