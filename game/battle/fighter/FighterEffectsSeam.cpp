// The fighter's effect calls, over the effect spawner, the after-image component and the
// charge-colour controls of the body.
#include "battle/fighter/FighterEffectsSeam.h"

#include <set>

#include "battle/effects/ChargeColorControl.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/effects/GhostEffect.h"
#include "battle/fighter/BaseCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fighter_fx {

void FindComponents(BaseCharacter& f) {
    f.effectSpam = f.GetComponent<FighterEffectSpam>();
    f.ghostEffect = f.GetComponentInChildren<GhostEffectSkeleton>(true);
}

void Init(BaseCharacter& f) {
    if (FighterEffectSpam* s = f.effectSpam.get()) s->Init();
}

void AddNewPrefab(BaseCharacter& f, const std::string& prefab) {
    if (FighterEffectSpam* s = f.effectSpam.get()) s->AddNewPrefab(prefab, 1, 10);
}

eng::Transform* SpawnPrefab(BaseCharacter& f, const std::string& prefab) {
    FighterEffectSpam* s = f.effectSpam.get();
    eng::Transform* t = s ? s->SpawnPrefab(prefab) : nullptr;
    if (!t) {
        static std::set<std::string> logged;  // missing content: logged once (R22)
        if (logged.insert(prefab).second)
            eng::log::Warning("fighter \"", f.name(), "\": effect \"", prefab, "\" could not be created");
    }
    return t;
}

void SpawnBlockFX(BaseCharacter& f, eng::Vector3 position) {
    if (FighterEffectSpam* s = f.effectSpam.get()) s->SpawnBlockFX(position);
}

namespace {
// Every charge-colour control below `root` (inactive ones too) takes the level's ki colours.
void TintChargeEffects(BaseCharacter& f, eng::GameObject* root) {
    CharacterInfo* lv = f.currentPowerData();
    if (!root || !lv) return;
    for (ChargeColorControl* c : root->GetComponentsInChildren<ChargeColorControl>(true))
        c->SetColor(lv->kiColor, lv->kiColor2);
}
}  // namespace

void OnBodyBuilt(BaseCharacter& f, eng::GameObject* body) {
    if (GhostEffectSkeleton* g = f.ghostEffect.get()) g->SkeletonObject = body;
    TintChargeEffects(f, body);
}

void ActiveSuperAuraFX(BaseCharacter& f) {
    // The aura hangs beside the body, not below it: it is tinted as it is made.
    if (FighterEffectSpam* s = f.effectSpam.get()) TintChargeEffects(f, s->ActiveSuperAuraFX());
}

}  // namespace fighter_fx
