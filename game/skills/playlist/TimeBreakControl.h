// The time-break ultimate, played as a list of caster animations: vanish (untouchable) and
// reappear beside the opponent on the screen-centre side, strike (a flurry follows a reeling
// opponent), vanish and reappear again, hard strike with its effect. No end message: the
// ultimate ends at its own time.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "battle/stage/SequenceData.h"
#include "skills/BaseSkill.h"

class TimeBreakControl : public BaseSkill {
public:
    std::vector<SequenceAnimData> AnimPlayList;
    std::string NormalHitEffect;
    Projectile HardHitEffect;
    float EnemyOffset = 0;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;

    void StartSkill(BaseCharacter* owner) override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnAnimBegin(int id);
    void OnAnimComplete(int id);
    void TeleportToEnemy();
    // The strike along the attack line; the hurt box's fighter when one was struck.
    BaseCharacter* StrikeAhead(BaseCharacter& o, HitData* hit);
};
