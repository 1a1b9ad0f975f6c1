// A scripted ultimate that keeps the caster unhittable while its play list (when it has one)
// animates the caster and its objects come from the caster at set times, each starting after its
// own delay; until then they turn with the caster, who keeps facing the enemy. It never removes
// what it made (only self-ending objects belong in its table).
#pragma once
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

class TSSpineAutoAnim;

class ImmuteSkillControl : public BaseSkill {
public:
    eng::Ref<TSSpineAutoAnim> CharacterAutoAnim;
    std::vector<Projectile> BulletConfig;

    float currentTime = 0;
    std::vector<bool> bulletSpammed;
    std::vector<eng::Ref<BaseSkill>> bulletList;

    void Awake() override { bulletSpammed.assign(BulletConfig.size(), false); }
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Create(BaseCharacter& o, const Projectile& p);
};
