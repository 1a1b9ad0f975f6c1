// A scripted ultimate that carries the caster along a tweened path (world offsets, the same
// whichever way it faces) while it drops its objects at set times beside the opponent (at the
// opponent's x plus the entry's offset, from the floor up). Keeps what must not outlive it; no
// message: the ultimate ends at its own time.
#pragma once
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "battle/stage/SequenceData.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "skills/BaseSkill.h"

class ThunderSkillControl : public BaseSkill {
public:
    std::vector<Projectile> BulletConfig;
    std::vector<SequenceMoveData> MoveData;

    float currentTime = 0;
    std::vector<bool> bulletSpammed;
    std::vector<eng::Ref<eng::Transform>> bulletList;
    eng::SequencePtr moveSeq;

    void Awake() override { bulletSpammed.assign(BulletConfig.size(), false); }
    void StartSkill(BaseCharacter* owner) override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void Create(BaseCharacter& o, const Projectile& p);
};
