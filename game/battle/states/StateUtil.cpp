// Shared helpers of the fighter states.
#include "battle/states/StateUtil.h"

#include <cmath>

#include "battle/effects/FighterEffectSpam.h"
#include "battle/effects/GhostEffect.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "foundation/sound/AudioHandle.h"
#include "skills/BaseSkill.h"

namespace fighter_state {

// Gives the states short calls to a fighter's parts that also work when a part is absent: a query
// then returns null, zero, false or an empty value, and an action does nothing or falls back.
// States can therefore run on a fighter without physics, sound or effects. Objects are made
// through Create, which also places and turns them, and should go back through Despawn.
float Dt() { return eng::Time::deltaTime(); }

Controller& Input(BaseCharacter& f) {
    static Controller none;
    if (f.inputCtr) return *f.inputCtr;
    none = Controller{};
    return none;
}

FighterPhysicController* Physics(BaseCharacter& f) { return f.physicHandler.get(); }

bool Grounded(BaseCharacter& f) {
    FighterPhysicController* p = Physics(f);
    // A fighter without physics counts as airborne.
    return p && p->IsGrounded();
}

bool LandedThisFrame(BaseCharacter& f) {
    FighterPhysicController* p = Physics(f);
    return p && p->BecameGroundedThisFrame();
}

float AirSpeedY(BaseCharacter& f) {
    FighterPhysicController* p = Physics(f);
    return p ? p->OnAirMovement().y : 0.f;
}

void Move(BaseCharacter& f, eng::Vector2 movement) {
    if (FighterPhysicController* p = Physics(f)) p->Move(movement);
}

void PushHit(BaseCharacter& f, eng::Vector2 movement) {
    if (FighterPhysicController* p = Physics(f)) p->GetHit(movement);
}

FighterEffectSpam* Spawner(BaseCharacter& f) { return f.effectSpam.get(); }

void Sound(BaseCharacter& f, SoundIndex index) {
    if (AudioHandle* a = f.audioHandle.get()) a->PlaySound(index);
}

void GhostOn(BaseCharacter& f) {
    CharacterInfo* lv = f.currentPowerData();
    // White is used when the fighter has no power level.
    if (GhostEffectSkeleton* g = f.ghostEffect.get()) g->RunGhostFx(lv ? lv->ghostColor : eng::Color::white());
}

void GhostOff(BaseCharacter& f) {
    if (GhostEffectSkeleton* g = f.ghostEffect.get()) g->StopGhostFx();
}

std::string PlayingAnimation(BaseCharacter& f) {
    auto* a = dynamic_cast<TSSpineAnimator*>(f.Animator());
    eng::SkeletonAnimation* s = a ? a->SkeletionAni() : nullptr;
    return s ? s->currentAnimationName() : std::string();
}

void SetRightAxis(eng::Transform* t, eng::Vector3 dir) {
    if (!t) return;
    float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // A zero direction has no angle, so the rotation stays as it was.
    if (flat == 0 && dir.y == 0) return;
    float yaw = std::atan2(-dir.z, dir.x) * eng::Mathf::Rad2Deg;
    float pitch = std::atan2(dir.y, flat) * eng::Mathf::Rad2Deg;
    // The tilt acts first and the turn second. For (-1, 1, 0) the tilt is 45 degrees and the turn
    // a half circle, giving up and left; the other order would point it down and left.
    t->SetRotation(eng::Quaternion::AngleAxis(yaw, {0, 1, 0}) * eng::Quaternion::AngleAxis(pitch, {0, 0, 1}));
}

eng::Transform* Create(BaseCharacter& f, const std::string& prefab, eng::Vector3 position, eng::Vector3 dir) {
    if (prefab.empty()) return nullptr;
    eng::Transform* t = fighter_fx::SpawnPrefab(f, prefab);
    if (!t) return nullptr;
    t->SetPosition(position);
    SetRightAxis(t, dir);
    return t;
}

// Accepts the null that Create may return, so the two calls can be nested and checked once.
BaseSkill* SkillOf(eng::Transform* t) { return t ? t->gameObject()->GetComponent<BaseSkill>() : nullptr; }

void Despawn(BaseCharacter& f, eng::Transform* t) {
    if (!t) return;
    if (FighterEffectSpam* s = Spawner(f)) s->DespawnPrefab(t);
    else eng::Destroy(t->gameObject());
}

}  // namespace fighter_state
