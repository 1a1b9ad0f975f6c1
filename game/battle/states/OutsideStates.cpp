// Dead, win, jump-in and jump-out states (the same for both kinds of fighter).
#include "battle/states/OutsideStates.h"

#include "battle/data/AnimationIndex.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/states/StateUtil.h"
#include "engine/core/Transform.h"

using namespace fighter_state;

// Runs the states in which a fighter takes no part in the fighting: defeat, victory, and coming in
// or going out. Defeat just starts its animation, while the other three count a fixed time down in
// ExcuseState and act when it runs out. Jump-in places and shows the fighter at the start;
// jump-out hides it at the end, and both then hand over to nullState.
void CharacterDeadState::EnterState() {
    _parent->PlayAnimation(AnimationIndex::DEAD, false, false);
    _parent->UpdateFacingEnemy();
}

void CharacterWinState::EnterState() {
    _parent->StopFacingEnemy();
    _holdTime = kHoldTime;
}

void CharacterWinState::ExcuseState() {
    // Once the hold has run out this returns at once, so the pose below is started a single time.
    if (_holdTime <= 0) return;
    _holdTime -= Dt();
    if (_holdTime > 0) return;
    // The animators are stopped during the hold and must run again for the pose to be seen moving.
    _parent->ResumeAnimators();
    _parent->PlayAnimation(kPose, false, false);
}

// --- jump-in ---

void CharacterAssistJumpInState::EnterState() {
    BaseCharacter& f = *_parent;
    FighterSide* side = f.BattleInfo;
    BaseCharacter* current = side ? side->CurrentCharacter() : nullptr;
    if (current && current->HP() <= 0) {
        // After a KO: half-way between the screen centre and the edge away from the enemy.
        BattleLink& link = BattleLink::I();
        float camX = link.CameraX();
        BaseCharacter* enemy = f.Opponent();
        // With no enemy this is false, and the fighter comes in on the right.
        bool enemyRight = enemy && enemy->transform()->position().x > camX;
        eng::Vector3 p = current->transform()->position();
        // The camera edges serve as offsets from the centre: with the centre at 10, a left edge of
        // -8 and the enemy on the right, x is 10 - 4 = 6. Height and depth come from the fallen
        // fighter.
        f.transform()->SetPosition(
            {camX + 0.5f * (enemyRight ? link.CameraLeft() : link.CameraRight()), p.y, p.z});
    } else if (current && current != &f) {
        // Appears exactly where the current fighter stands. If this fighter is already the current
        // one, the place of the last one is used instead.
        f.transform()->SetPosition(current->transform()->position());
    } else if (BaseCharacter* last = side ? side->LastCharacter() : nullptr) {
        f.transform()->SetPosition(last->transform()->position());
    }
    // Otherwise (no fighter was in play before) the fighter comes in where it stands.
    f.ShowCharacter();
    f.PlayAnimation(AnimationIndex::TELEPORT_SHOW, false, false);
    Sound(f, SoundIndex::TELEPORT);
    _animTime = kShowTime;
    f.ForceFacingEnemy();
}

void CharacterAssistJumpInState::ExcuseState() {
    _animTime -= Dt();
}

void CharacterAssistJumpInState::CheckNextState() {
    if (_animTime <= 0) _parent->ChangeState(_parent->nullState);
}

// --- jump-out ---

void CharacterAssistJumpOutState::EnterState() {
    _parent->PlayAnimation(AnimationIndex::TELEPORT_HIDE, false, false);
    Sound(*_parent, SoundIndex::TELEPORT);
    _animTime = kHideTime;
    _parent->ForceFacingEnemy();
}

void CharacterAssistJumpOutState::ExcuseState() {
    _animTime -= Dt();
}

void CharacterAssistJumpOutState::CheckNextState() {
    if (_animTime > 0) return;
    // Hidden only now, so the vanishing animation has its 0.25 s on screen.
    _parent->HideCharacter();
    _parent->ChangeState(_parent->nullState);
}
