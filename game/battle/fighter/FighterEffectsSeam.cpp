// The fighter's effect calls. Until the effect components are in, spawning creates the template
// directly (x20, no pool, as the spawner does) and the stock effects are skipped.
#include "battle/fighter/FighterEffectsSeam.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"

namespace fighter_fx {

void FindComponents(BaseCharacter&) {}
void Init(BaseCharacter&) {}
void AddNewPrefab(BaseCharacter&, const std::string&) {}

eng::Transform* SpawnPrefab(BaseCharacter&, const std::string& prefab) {
    eng::GameObject* tpl = eng::Resources::LoadTemplate(prefab);
    if (!tpl) {
        eng::log::Warning("effect template \"", prefab, "\" is missing");
        return nullptr;
    }
    eng::GameObject* g = eng::Instantiate(tpl);
    eng::Vector3 s = g->transform()->localScale();
    g->transform()->SetLocalScale(s * GlobalInfo::CharacterScale);
    return g->transform();
}

void SpawnBlockFX(BaseCharacter&, eng::Vector3) {}
void OnBodyBuilt(BaseCharacter&, eng::GameObject*) {}

}  // namespace fighter_fx
