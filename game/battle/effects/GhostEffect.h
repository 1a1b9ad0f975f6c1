// After-images. GhostEffect trails a sprite body: a copy of its sprite every third frame, fading
// from newest to oldest, each gone after destroyFrame frames. GhostEffectSkeleton is the
// skeleton bodies' hook, which shows nothing.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class GhostEffect : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> ghostPrefabs;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::Color color = eng::Color::white();
    bool isActive = false;
    std::vector<eng::Ref<eng::SpriteRenderer>> ghostList;
    float alpha = 1;
    int destroyFrame = 10;
    int frameSpawm = 2;

    void RunGhostFx(eng::Color c);
    void StopGhostFx() { isActive = false; }
    void SetSprSortingOrder(int order);
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void SpawnPart();
    eng::Routine Expire(eng::Ref<eng::SpriteRenderer> part);
};

class GhostEffectSkeleton : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> SkeletonObject;
    bool mIsActive = false;
    eng::Color mGhostColor = eng::Color::white();
    int mFrameSpawm = 2;

    void RunGhostFx(eng::Color) {}
    void StopGhostFx() { mIsActive = false; }
    void SetSprSortingOrder(int) {}
    void SpawnTrailPart() {}
    void Serialize(eng::Archive& ar) override;
};
