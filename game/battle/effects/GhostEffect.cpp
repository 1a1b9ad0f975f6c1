// Sprite after-image trail.
#include "battle/effects/GhostEffect.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace eng;

// Leaves fading copies of a sprite behind a moving body. RunGhostFx switches the trail on; Update
// then counts frames, calls SpawnPart when the count runs out and recolours the list, while an
// Expire coroutine per copy removes it later. Stopping the trail ends spawning and fading, but the
// running coroutines still clear the copies that are left.
void GhostEffect::RunGhostFx(Color c) {
    isActive = true;
    color = c;
    alpha = c.a;
}

void GhostEffect::SetSprSortingOrder(int order) {
    if (SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = order;
}

void GhostEffect::Update() {
    if (Time::timeScale() == 0 || !isActive) return;
    if (frameSpawm <= 0) {
        SpawnPart();
        frameSpawm = 2;
    } else {
        --frameSpawm;
    }
    // Copies destroyed elsewhere must go first: the loop below dereferences each entry, and n has
    // to count only live ones.
    std::erase_if(ghostList, [](const Ref<SpriteRenderer>& r) { return !r; });
    const float n = static_cast<float>(ghostList.size());
    int k = 1;
    for (auto it = ghostList.rbegin(); it != ghostList.rend(); ++it, ++k) {
        Color c = color;
        // The newest copy has k = 1. With four copies and alpha 1 the values are 0.75, 0.5, 0.25
        // and 0, so the oldest is invisible before it expires.
        c.a = alpha * (1 - k / n);
        (*it)->color = c;
    }
}

void GhostEffect::SpawnPart() {
    SpriteRenderer* body = spriteRenderer.get();
    GameObject* tpl = ghostPrefabs.get();
    if (!body || !tpl) return;
    Transform* bt = body->transform();
    GameObject* g = Instantiate(tpl, bt->position(), bt->rotation());
    Vector3 s = bt->localScale();
    // The facing is read from this object's scale, not from the sprite's.
    if (transform()->localScale().x < 0) s.x = -s.x;
    g->transform()->SetLocalScale(s);
    auto* r = g->GetComponent<SpriteRenderer>();
    if (!r) {
        Destroy(g);
        return;
    }
    r->sprite = body->sprite;
    r->sortingLayerName = body->sortingLayerName;
    r->sortingOrder = body->sortingOrder;
    ghostList.push_back(r);
    StartCoroutine(Expire(r));
}

Routine GhostEffect::Expire(Ref<SpriteRenderer> part) {
    for (int i = 0; i < destroyFrame; ++i) co_await NextFrame();
    std::erase_if(ghostList, [&](const Ref<SpriteRenderer>& r) { return r.get() == part.get(); });
    if (SpriteRenderer* r = part.get()) Destroy(r->gameObject());
}

void GhostEffect::Serialize(Archive& ar) {
    ar("ghostPrefabs", ghostPrefabs);
    ar("spriteRenderer", spriteRenderer);
    ar("color", color);
    ar("destroyFrame", destroyFrame);
    ar("frameSpawm", frameSpawm);
}

void GhostEffectSkeleton::Serialize(Archive& ar) {
    ar("SkeletonObject", SkeletonObject);
    ar("mGhostColor", mGhostColor);
    ar("mFrameSpawm", mFrameSpawm);
}

KORVANE_COMPONENT(GhostEffect);
KORVANE_COMPONENT(GhostEffectSkeleton);
