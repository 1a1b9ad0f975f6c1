// The caster's path and the timed drops beside the opponent.
#include "skills/script/ThunderSkillControl.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "skills/SkillSpawn.h"

// Two independent parts run here: StartSkill builds one tween sequence that moves the caster by
// itself, while Update advances a clock and creates the entries that have come due. An empty
// MoveData leaves out only the path; the drops still come. OnDestroy stops the sequence and
// removes the kept objects.
void ThunderSkillControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    if (!o || MoveData.empty()) return;
    eng::Transform* t = o->transform();
    eng::Ref<BaseCharacter> who = o;
    moveSeq = eng::Tweens::NewSequence(eng::TweenTarget(t, [who] { return static_cast<bool>(who); }));
    eng::Vector3 target = t->position();
    for (const SequenceMoveData& step : MoveData) {
        // Offsets add up from the place where the skill began: from x 0, steps of 3 and then 2 aim
        // at x 3 and x 5.
        target = target + step.MoveOffset;
        if (step.DelayTime > 0) moveSeq->AppendInterval(step.DelayTime);
        auto move = eng::Tweens::Move(t, target, step.MoveTime);
        // The tween moves the transform directly, so collision is brought up to date on each step
        // of it.
        move->SetEase(eng::Ease::Linear).OnUpdate([who] {
            if (BaseCharacter* c = who.get())
                if (FighterPhysicController* ph = c->physicHandler.get()) ph->ForceUpdateCollision();
        });
        moveSeq->Append(move);
    }
}

void ThunderSkillControl::Update() {
    currentTime += eng::Time::deltaTime();
    // Without its owner (not started yet) nothing is dropped; the entries due come once it is.
    BaseCharacter* o = owner.get();
    if (!o) return;
    skills::MakeDue(BulletConfig, bulletSpammed, currentTime, [&](const Projectile& p) { Create(*o, p); });
}

void ThunderSkillControl::Create(BaseCharacter& o, const Projectile& p) {
    if (p.prefab.empty()) return;
    eng::Transform* t = skills::Spawn(o, p.prefab, p.offset, o.GetOpDirection());
    if (!t) return;
    // Beside the opponent on the floor, the offset's x not mirrored by facing.
    if (BaseCharacter* op = o.Opponent()) {
        eng::Vector3 e = op->transform()->position();
        // Replaces the place given by Spawn, and before Start, so the object starts where it
        // belongs. With the opponent at (4, 2, 0) and an offset of (1, 0, 0) it lands at (5, 0,
        // 0). Without an opponent it stays where Spawn put it.
        t->SetPosition({e.x + p.offset.x, p.offset.y, e.z + p.offset.z});
    }
    if (!p.isAutoDestroy) bulletList.emplace_back(t);
    skills::Start(o, t);
}

void ThunderSkillControl::OnDestroy() {
    skills::DestroyKept(bulletList);
    // The sequence acts on the caster, which outlives this skill, and would go on moving it. It is
    // null when there was no path.
    if (moveSeq) moveSeq->Kill();
    moveSeq.reset();
}

void ThunderSkillControl::Serialize(eng::Archive& ar) {
    ar("BulletConfig", BulletConfig);
    ar("MoveData", MoveData);
}

KORVANE_COMPONENT(ThunderSkillControl);
