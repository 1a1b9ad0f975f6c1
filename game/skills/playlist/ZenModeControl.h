// The zen-mode ultimate, played as a list of caster animations: the caster glows white (its
// body's "white tex" sprites fade in) in its aura, turns untouchable, passes behind the opponent
// and holds it in a hurt animation under a flurry, then faces it, lets go and fires the final
// beam. Everything is undone when it is destroyed. No end message: the ultimate ends at its time.
#pragma once
#include <string>
#include <vector>

#include "battle/data/SpawnRecords.h"
#include "battle/stage/SequenceData.h"
#include "engine/core/Object.h"
#include "skills/BaseSkill.h"

namespace eng {
class SpriteRenderer;
}

class ZenModeControl : public BaseSkill {
public:
    std::vector<SequenceAnimData> AnimPlayList;
    std::string HitEffect;
    Projectile WaveSkillData;
    float EnemyOffset = 0;
    float WhiteEffectTime = 0.5f;
    std::string CustomHurtAnimation;

    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    std::vector<eng::Ref<eng::SpriteRenderer>> mUltraWhiteEffects;
    float mUltraWhiteEffectTime = -1;
    eng::Ref<BaseCharacter> mHitCharacter;
    eng::Ref<eng::Transform> mWaveSkill;

    void StartSkill(BaseCharacter* owner) override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    void OnAnimBegin(int id);
    void OnAnimComplete(int id);
    void TeleportPassEnemy();
    void SetWhite(float alpha);
};
