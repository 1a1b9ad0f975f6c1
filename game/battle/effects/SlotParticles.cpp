// Particles following a skeleton slot's visibility.
#include "battle/effects/SlotParticles.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

// Compares the slot's visibility with the last known state after the frame's updates and starts or
// stops the particle systems only when it changes.
void SlotParticles::LateUpdate() {
    auto* body = GetComponentInParent<eng::SkeletonAnimation>();
    eng::anim::Skeleton* sk = body ? body->skeleton() : nullptr;
    eng::anim::Slot* slot = sk ? sk->FindSlot(slotName) : nullptr;
    // A missing skeleton or slot counts as hidden, so the particles, which start out playing, are
    // stopped on the first pass.
    bool show = slot && slot->attachment;
    if (show == showing_) return;
    showing_ = show;
    for (eng::ParticleSystem* p : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        if (show)
            p->Play();
        else
            p->Stop();
    }
}

void SlotParticles::Serialize(eng::Archive& ar) {
    ar("slotName", slotName);
}

KORVANE_COMPONENT(SlotParticles);
