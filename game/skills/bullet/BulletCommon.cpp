// Bullet growth and the animated opening.
#include "skills/bullet/BulletCommon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "skills/SkillMotion.h"

namespace skills {

// Gives bullets a per-frame growth step, which tells its caller when to stop, and a coroutine that
// plays their opening before handing over control.
bool Grow(eng::Transform* t, float speed, float limit) {
    eng::Vector3 s = t->localScale();
    // The last step may overshoot: at limit 2, a scale of 1.95 plus 0.1 stays at 2.05, and the
    // next call returns false.
    if (!(s.x < limit)) return false;
    float d = speed * eng::Time::deltaTime();
    t->SetLocalScale({s.x + d, s.y + d, s.z + d});
    return true;
}

// The arguments are taken by value because the coroutine outlives the call that started it.
eng::Routine AnimationOpening(eng::Ref<eng::SkeletonAnimation> sk, std::string start, std::string loop,
                              float wait, std::function<void()> done) {
    float end = SetOwnAnimation(sk.get(), start, false);
    co_await eng::WaitForSeconds(end);
    SetOwnAnimation(sk.get(), loop, true);
    co_await eng::WaitForSeconds(wait);
    done();
}

}  // namespace skills
