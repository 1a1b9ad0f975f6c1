// The fighter marker.
#include "battle/team/CharacterIndicator.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/framework/Extensions.h"

// Keeps a marker placed over one fighter. Follow stores checked handles to the fighter and its
// bone, and LateUpdate reads them each frame.
KORVANE_COMPONENT(CharacterIndicator);

void CharacterIndicator::Serialize(eng::Archive& ar) { ar("offset", offset); }

void CharacterIndicator::Follow(eng::GameObject* character) {
    mFollowCharacter = character;
    mFollowBone = character ? TranformExtensions::FindDeepChild(character->transform(), "SHADOW") : nullptr;
    // Undoes an earlier hide by LateUpdate; after Follow(nullptr) the next LateUpdate hides the
    // marker again.
    gameObject()->SetActive(true);
}

void CharacterIndicator::LateUpdate() {
    eng::GameObject* g = mFollowCharacter.get();
    if (!g) {
        gameObject()->SetActive(false);
        return;
    }
    eng::Vector3 p = g->transform()->position();
    // Without the bone, x stays the fighter's own.
    if (eng::Transform* bone = mFollowBone.get()) p.x = bone->position().x;
    transform()->SetPosition(p + offset);
}
