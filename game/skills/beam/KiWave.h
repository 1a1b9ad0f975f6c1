// The contest beam: the ki beam with the beam-against-beam push contest. At its first contact
// with another beam, when both could reach a fighter, it starts a clash (the caster's taps then
// push it); every later frame it pushes the other beam back by its own speed, so each beam's
// length changes by the difference of the two speeds. The beam shorter than its two end pieces
// loses. Its middle piece's texture scrolls along the beam.
#pragma once
#include "skills/BaseSkill.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace eng

class KiWave : public BaseSkill {
public:
    float height = 0;
    eng::Ref<eng::Transform> startPoint, midPoint, endPoint;
    float moveSpeed = 1;

    float currentSpeed = 0;
    float oppSpeed = 0;
    float midSprWidth = 0, startSprWidth = 0, endSprWidth = 0;
    float currentDistance = 0;
    float moveDirection = 1;
    eng::Ref<eng::BoxCollider2D> boxCollider2D;
    HitData* hitNormal = nullptr;
    HitData* hitData = nullptr;
    float lastHitTime = 0;  // shared by every fighter
    int hitTime = 0;
    bool isEndSkill = false;
    bool isCheckHitKiBeam = false;
    bool canHitOp = false;
    eng::Vector2 offset{0, 0};
    eng::Vector2 textureScale{1, 1};
    eng::Ref<eng::SpriteRenderer> renderer;

    void Awake() override;
    void StartSkill(BaseCharacter* owner) override;
    void ResetSkill();
    void Update() override;
    void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
    void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
    bool CanHitOppenent() override;
    void Serialize(eng::Archive& ar) override;

    void Move();
    void CheckHit();

private:
    void SetBox();
};
