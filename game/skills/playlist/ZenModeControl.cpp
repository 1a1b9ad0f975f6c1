// Zen mode: the list positions 1 to 3 carry the hold and the beam.
#include "skills/playlist/ZenModeControl.h"

#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/anim/TSBaseAnimator.h"
#include "foundation/sound/AudioHandle.h"
#include "skills/SkillCommon.h"
#include "skills/SkillMotion.h"
#include "skills/SkillSpawn.h"
#include "skills/playlist/PlayList.h"

// Runs the play list through RunPlayList while a white glow fades in beside it in LateUpdate.
// Position 1 makes the caster untouchable, position 2 takes it past the opponent and holds that
// fighter in a hurt animation under a flurry, and position 3 lets go and fires the beam. The held
// fighter, the beam and the glow's timer are kept as members, so that OnDestroy can undo whatever
// has been started.
void ZenModeControl::StartSkill(BaseCharacter* o) {
    BaseSkill::StartSkill(o);
    hitData = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_0);
    hitNormal = skills::FetchHit(o, HitDataIndexName::ULTIMATE_MOVE_1);
    if (!o) return;
    mUltraWhiteEffects.clear();
    if (TSBaseAnimator* a = o->Animator()) {
        static const std::string suffix = "white tex";
        for (eng::SpriteRenderer* r : a->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) {
            const std::string& n = r->gameObject()->name();
            // The length is tested first, as the unsigned subtraction would wrap for a shorter
            // name. "arm white tex" matches, "white texture" does not.
            if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                mUltraWhiteEffects.emplace_back(r);
        }
    }
    // One-character names are placeholders in the list: only longer ones are played.
    StartCoroutine(skills::RunPlayList(
        this, AnimPlayList, 1, [this](int i) { OnAnimBegin(i); }, [this](int i) { OnAnimComplete(i); }));
    if (FighterEffectSpam* fx = o->effectSpam.get()) {
        FighterPhysicController* ph = o->physicHandler.get();
        CharacterInfo* lv = o->currentPowerData();
        fx->ShowAura(true, ph ? ph->IsGrounded() : true, lv ? lv->kiColor : eng::Color::white(),
                     lv ? lv->kiColor2 : eng::Color::white());
    }
    // Starts the fade: LateUpdate does nothing while this is negative.
    mUltraWhiteEffectTime = 0;
}

void ZenModeControl::LateUpdate() {
    if (mUltraWhiteEffectTime < 0) return;
    mUltraWhiteEffectTime += eng::Time::deltaTime();
    // With WhiteEffectTime 2 the alpha is 0.25 after half a second. A time of 0 or less gives full
    // white at once and avoids the division.
    float t = WhiteEffectTime > 0 ? mUltraWhiteEffectTime / WhiteEffectTime : 1.f;
    // Held at 1 once the time is up, and still written every frame until OnDestroy.
    SetWhite(t < 0 ? 0 : (t > 1 ? 1 : t));
}

void ZenModeControl::SetWhite(float alpha) {
    for (auto& r : mUltraWhiteEffects)
        if (eng::SpriteRenderer* s = r.get()) s->color = eng::Color{1, 1, 1, alpha};
}

void ZenModeControl::OnAnimBegin(int id) {
    BaseCharacter* o = owner.get();
    if (!o) return;
    if (id == 1) {
        skills::CasterColliderOff(o);
    } else if (id == 2) {
        // Comes before the flurry, because FlurryOn asks for the caster's direction when it is
        // called and so gets it after the move.
        TeleportPassEnemy();
        // Remembered, so the same fighter is released later even if Opponent() gives another one
        // by then.
        mHitCharacter = o->Opponent();
        if (BaseCharacter* f = mHitCharacter.get()) {
            f->PlayCustomAnimation(CustomHurtAnimation, false, false);
            skills::FlurryOn(*o, HitEffect, *f, skills::BodyCentre(f));
        }
    } else if (id == 3) {
        // TeleportPassEnemy only moves the caster; the turn towards the opponent waits until here,
        // before the beam takes its direction.
        o->ForceFacingEnemy();
    }
}

void ZenModeControl::OnAnimComplete(int id) {
    BaseCharacter* o = owner.get();
    if (!o) return;
    if (id == 2) {
        skills::CasterColliderOn(o);
    } else if (id == 3) {
        // The hold ends before the beam is made, and also when no beam comes.
        if (BaseCharacter* f = mHitCharacter.get()) f->StopCustomAnim();
        eng::Transform* beam =
            skills::Spawn(*o, WaveSkillData.prefab, WaveSkillData.offset, o->GetOpDirection());
        if (!beam) return;
        // Stored before the beam starts, so that OnDestroy can find it from then on.
        mWaveSkill = beam;
        if (AudioHandle* a = o->audioHandle.get()) a->PlaySound(SoundIndex::FINAL_SKILL_LAUNCH);
        skills::Start(*o, beam);
    }
}

void ZenModeControl::TeleportPassEnemy() {
    BaseCharacter* o = owner.get();
    BaseCharacter* op = o ? o->Opponent() : nullptr;
    if (!op) return;
    // With the camera at 0, the opponent at 50 and an offset of 20, the caster lands at 70, so the
    // opponent stands between it and the screen centre.
    eng::Vector3 e = op->transform()->position();
    // Past the opponent, towards the screen edge.
    float x = BattleLink::I().CameraX() - e.x > 0 ? e.x - EnemyOffset : e.x + EnemyOffset;
    o->transform()->SetPosition({x, o->transform()->position().y, e.z});
}

// Has to work from any position in the list, so each part is undone only if it is there. After
// position 3 the held fighter is still remembered, and StopCustomAnim is called on it a second
// time.
void ZenModeControl::OnDestroy() {
    if (BaseCharacter* o = owner.get()) {
        if (FighterEffectSpam* fx = o->effectSpam.get())
            fx->ShowAura(false, true, eng::Color::white(), eng::Color::white());
        skills::CasterColliderOn(o);
    }
    if (BaseCharacter* f = mHitCharacter.get()) f->StopCustomAnim();
    mHitCharacter = nullptr;
    // Stops the fade before the glow is cleared; a LateUpdate after this would otherwise turn it
    // white again.
    mUltraWhiteEffectTime = -1;
    SetWhite(0);
    // The beam does not outlive the skill, even if it is still in flight.
    if (eng::Transform* b = mWaveSkill.get()) eng::Destroy(b->gameObject());
}

void ZenModeControl::Serialize(eng::Archive& ar) {
    ar("AnimPlayList", AnimPlayList);
    ar("HitEffect", HitEffect);
    ar("WaveSkillData", WaveSkillData);
    ar("EnemyOffset", EnemyOffset);
    ar("WhiteEffectTime", WhiteEffectTime);
    ar("CustomHurtAnimation", CustomHurtAnimation);
}

KORVANE_COMPONENT(ZenModeControl);
