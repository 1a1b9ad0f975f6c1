// Spaced normal hits, then the big one, with the speed the contacts decide.
#include "skills/sphere/SphereGrind.h"

#include "battle/fighter/BaseCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "skills/BaseSkill.h"

namespace skills {

// Results are taken in the order the overlap gives them, and each later one overwrites the speed
// and last fighter set before it. A fighter followed by an Other contact in the same frame is
// therefore still struck, yet the sphere leaves at full speed with no last fighter.
GrindOutcome Grind(BaseSkill& self, const eng::Collider2D& col, HitBook& book, const GrindRule& rule,
                   HitData* hitNormal, HitData* hitBig, float moveSpeed, GrindOutcome sofar,
                   const std::function<void()>& onBig) {
    auto found = OverlapBounds(col, ZAngle(col.transform()), self.targetMask);
    if (found.empty()) return {moveSpeed, nullptr, false};
    // Starting from the earlier outcome lets a frame that holds only blasts or Self contacts keep
    // the slowed speed.
    GrindOutcome out = sofar;
    out.beam = false;
    int div = rule.speedDiv;
    if (div <= 0) {
        static bool logged = false;
        if (!logged) eng::log::Error("sphere speed divisor ", div, " read as 1");
        logged = true;
        div = 1;
    }
    eng::Ref<BaseCharacter> owner = self.owner;
    float now = eng::Time::time();
    for (const auto& h : found) {
        Contact c = Classify(h, self.transform());
        switch (c.kind) {
            case ContactKind::Self:
                break;
            case ContactKind::Blast:
                DestroyBlast(c);
                break;
            case ContactKind::Beam:
                self.SendPlainEnd();
                out.beam = true;
                // Results after the beam are not looked at; speed and fighter stay as the earlier
                // ones left them.
                return out;
            case ContactKind::HurtBox: {
                // The count is still held by reference while the book is asked for the time, so
                // that second lookup must not move it.
                int& count = book.hitTime(c.fighter);
                float& last = book.lastHitTime(c.fighter);
                // The slowdown applies on every normal contact, even while the interval holds the
                // hit back: with a divisor of 6, a speed of 12 becomes 2. Once five hits are
                // counted, the next contact gives the big hit without waiting for the interval.
                if (count < rule.maxNormalHit) {
                    out.speed = moveSpeed / static_cast<float>(div);
                    if (now - last > rule.interval) {
                        ++count;
                        last = now;
                        Strike(owner.get(), c.fighter, hitNormal, c.point, rule.normalAmplitude,
                               rule.normalDuration);
                    }
                } else {
                    out.speed = moveSpeed;
                    Strike(owner.get(), c.fighter, hitBig, c.point, rule.bigAmplitude, rule.bigDuration);
                    if (onBig) onBig();
                }
                out.lastHit = c.fighter;
                break;
            }
            case ContactKind::Other:
                out.speed = moveSpeed;
                out.lastHit = nullptr;
                break;
        }
    }
    return out;
}

}  // namespace skills
