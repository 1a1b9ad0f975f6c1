// Combo counter.
#include "battle_screens/HitCountEffect.h"

#include <string>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Hits and timeouts work on the same two fields: SetHit raises the count and stamps the time,
// while CheckTimeOut, run on enable and on each update, zeroes the count and hides the parent once
// the stamp is older than kComboTime.
KORVANE_COMPONENT(HitCountEffect);

void HitCountEffect::ShowParent(bool on) {
    if (eng::Transform* p = transform()->parent()) p->gameObject()->SetActive(on);
}

void HitCountEffect::SetHit() {
    ShowParent(true);
    if (eng::ui::Text* t = NUMBER_01.get()) t->gameObject()->SetActive(false);
    if (eng::ui::Text* t = NUMBER_02.get()) t->gameObject()->SetActive(false);
    float now = eng::Time::time();
    // The comparison is strict: after a hit at 10.0 s, one at 12.0 s still extends the combo and
    // one at 12.1 s starts again at 1. The initial -999 makes the very first hit start at 1
    // instead of 556.
    if (mLastHitTime < now - kComboTime)
        mCurrentHit = 1;
    else
        ++mCurrentHit;
    mLastHitTime = now;
    eng::Animator* fx = EffectAnimator.get();
    if (mCurrentHit >= 2) {
        if (eng::ui::Text* t = NUMBER_01.get()) t->SetText(std::to_string(mCurrentHit - 1));
        if (eng::ui::Text* t = NUMBER_02.get()) t->SetText(std::to_string(mCurrentHit));
        if (fx) fx->Play("anim_02", 0, 0);
    } else {
        if (eng::ui::Text* t = NUMBER_01.get()) t->SetText(std::to_string(mCurrentHit));
        if (fx) fx->Play("anim_01", 0, 0);
    }
}

void HitCountEffect::CheckTimeOut() {
    // The count test makes the hiding happen once per combo instead of on every later check.
    if (mCurrentHit > 0 && mLastHitTime < eng::Time::time() - kComboTime) {
        mCurrentHit = 0;
        ShowParent(false);
    }
}

void HitCountEffect::Serialize(eng::Archive& ar) {
    ar("NUMBER_01", NUMBER_01)("NUMBER_02", NUMBER_02)("EffectAnimator", EffectAnimator);
}
