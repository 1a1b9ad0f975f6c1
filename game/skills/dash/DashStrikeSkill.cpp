// The dash, contact and damage steps of the dash-and-strike controllers.
#include "skills/dash/DashStrikeSkill.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "skills/SkillCommon.h"
#include "skills/SkillSpawn.h"

// Drives a dash through currentStep: preparation, dashing with a contact ray, then striking.
// StartSkill gathers hits and direction before the subclass's Begin picks the first step. Update
// runs the current step, and contact with a reeling fighter moves it on and schedules the damage
// entries. A miss sets isMissed, which silences Update from then on.
void DashStrikeSkill::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitNormal = skills::FetchHit(o, normalIndex_);
    hitHard = skills::FetchHit(o, hardIndex_);
    // Taken once, so the dash keeps its heading even if the opponent crosses over. Without an
    // owner it is zero.
    eng::Vector2 d = o ? o->GetOpDirection() : eng::Vector2{};
    moveDirection = {d.x, d.y, 0};
    Begin();
}

// The indices are stored as well as fetched: a later StartSkill fetches by them, and
// SpawnProjectile passes them on.
void DashStrikeSkill::SetHitDataIndex(HitDataIndexName n, HitDataIndexName h) {
    normalIndex_ = n;
    hardIndex_ = h;
    hitNormal = skills::FetchHit(owner.get(), n);
    hitHard = skills::FetchHit(owner.get(), h);
}

void DashStrikeSkill::Play(const std::string& anim, bool loop) {
    if (BaseCharacter* o = owner.get(); o && !anim.empty()) o->PlayAnimation(anim, loop, false);
}

void DashStrikeSkill::HookCompletion() {
    BaseCharacter* o = owner.get();
    completion_.Set(o ? o->Animator() : nullptr, [this](const std::string& name) {
        // A completion can arrive after this skill is destroyed, and must not reach the subclass
        // then.
        if (!IsDestroyed()) OnAnimComplete(name);
    });
}

void DashStrikeSkill::StartWindUp() {
    // With no prepare animation, no completion would arrive to leave step -1, so the dash starts
    // at once and no hook is set.
    if (PrepareAnim.empty()) {
        currentStep = 0;
        Play(DashAnim, true);
        return;
    }
    currentStep = -1;
    Play(PrepareAnim, false);
    HookCompletion();
}

bool DashStrikeSkill::EndWindUp(const std::string& name) {
    // The hook reports other animations too, hence the name test. The step test keeps a repeated
    // completion from throwing a strike back to dashing.
    if (currentStep != -1 || name != PrepareAnim) return false;
    currentStep = 0;
    return true;
}

void DashStrikeSkill::Update() {
    BaseCharacter* o = owner.get();
    if (!o || !IsStarted() || isMissed) return;
    if (currentStep == 0)
        Dashing(*o);
    else if (currentStep == 1)
        Striking(*o);
}

void DashStrikeSkill::Dashing(BaseCharacter& o) {
    float dt = eng::Time::deltaTime();
    // The timer is compared before this frame's time is added. With DashTime 0.5 and frames of
    // 0.2, it reads 0, 0.2, 0.4 and 0.6, so the fourth frame misses.
    if (DashTime > 0 && mTimer >= DashTime) {
        OnMiss();
        mTimer += dt;
        return;
    }
    eng::Vector3 p = o.transform()->position();
    eng::RaycastHit2D ray =
        eng::Physics2D::Raycast({p.x, p.y}, {moveDirection.x, moveDirection.y}, DetectOffset, o.opMask);
    if (!ray) {
        MoveWithoutContact(o, dt);
        // The position is read again because the caster may just have moved.
        if (skills::PastScreenEdge(o.transform()->position().x, moveDirection.x)) OnMiss();
        mTimer += dt;
        return;
    }
    skills::Contact c = skills::Classify(ray, transform());
    contactPoint = {ray.point.x, ray.point.y, 0};
    // Contact with something other than a hurt box deals no first hit, but the opponent's state
    // still decides whether the strike follows.
    BaseCharacter* target = o.Opponent();
    if (c.kind == skills::ContactKind::HurtBox) {
        target = c.fighter;
        if (BrokenAtFirst) skills::BreakHit(hitNormal);
        if (hitNormal) target->OnGetHit(hitNormal, contactPoint);
    }
    hitCharacter = target;
    // Read after the first hit, so a reel caused by that hit counts. No target gives the null
    // state and therefore a miss.
    StateID s = target ? target->stateID() : StateID::NullStateID;
    if (s != StateID::HitNormalStateID && s != StateID::HitHardStateID) {
        OnMiss();
        return;
    }
    // Leaving step 0 here keeps Dashing from running again, so the damage entries are scheduled
    // once.
    currentStep = 1;
    OnContact();
    Invoke([this] { Damage(DamageObject, true); }, DamageObject.timeCreate);
    // Each callback captures the index by value and looks its entry up when the delay, counted
    // from contact, runs out.
    for (size_t i = 0; i < AdditionNormalDamageObject.size(); ++i)
        Invoke([this, i] { Damage(AdditionNormalDamageObject[i], false); },
               AdditionNormalDamageObject[i].timeCreate);
    mTimer += dt;
}

void DashStrikeSkill::MoveWithoutContact(BaseCharacter& o, float dt) {
    // Only x is used, although the ray follows both axes. Direction (0.8, 0.6) at speed 250 and dt
    // 0.02 moves the caster 4 sideways and 0 upwards.
    if (FighterPhysicController* ph = o.physicHandler.get()) ph->Move({moveDirection.x * DashSpeed * dt, 0});
}

void DashStrikeSkill::Damage(const Projectile& entry, bool hard) {
    // An entry with a template spawns even if the target has died; the death test guards direct
    // hits only.
    if (!entry.prefab.empty()) {
        SpawnProjectile(entry);
        return;
    }
    BaseCharacter* target = hitCharacter.get();
    if (target && !target->isDead()) DirectHit(*target, hard);
}

void DashStrikeSkill::DirectHit(BaseCharacter& target, bool hard) {
    target.OnGetHit(hard ? hitHard : hitNormal, contactPoint);
    if (hard)
        skills::Shake(amplitudeBigHit, durationBigHit);
    else
        skills::Shake(amplitudeNormalHit, durationNormalHit);
}

BaseSkill* DashStrikeSkill::SpawnProjectile(const Projectile& bullet) {
    BaseCharacter* o = owner.get();
    if (!o) return nullptr;
    eng::Transform* t = skills::Spawn(*o, bullet.prefab, bullet.offset, o->GetOpDirection());
    if (!t) return nullptr;
    if (!bullet.isAutoDestroy) bulletList.emplace_back(t);
    BaseSkill* s = skills::Start(*o, t);
    // Handed over after the start, so these indices replace the ones the spawned skill started
    // with.
    if (s) s->SetHitDataIndex(normalIndex_, hardIndex_);
    return s;
}

void DashStrikeSkill::OnMiss() {
    // Set before the message goes out, so Update is already quiet whatever the message triggers.
    isMissed = true;
    SendMiss();
}

void DashStrikeSkill::OnDestroy() {
    skills::DestroyKept(bulletList);
    completion_.Clear();
}

void DashStrikeSkill::Serialize(eng::Archive& ar) {
    ar("PrepareAnim", PrepareAnim);
    ar("DashAnim", DashAnim);
    ar("SkillAnim", SkillAnim);
    ar("DetectOffset", DetectOffset);
    ar("DashSpeed", DashSpeed);
    ar("DashTime", DashTime);
    ar("amplitudeNormalHit", amplitudeNormalHit);
    ar("durationNormalHit", durationNormalHit);
    ar("amplitudeBigHit", amplitudeBigHit);
    ar("durationBigHit", durationBigHit);
    ar("BrokenAtFirst", BrokenAtFirst);
    ar("DamageObject", DamageObject);
    ar("AdditionNormalDamageObject", AdditionNormalDamageObject);
}
