// What a fighter needs of its side of the battle: the fighter in play, the shared KI pool, the
// HUD links for HP and KI, the count of fighters standing, the switch and the assist. The side's team
// record derives from it; tests and the single-fighter viewer give their own.
#pragma once
#include <functional>

class BaseCharacter;

class FighterSide {
public:
    virtual ~FighterSide() = default;

    float TotalKI = 0;
    float TotalMaxKi = 0;
    std::function<void(float)> UpdateHP;  // the active fighter's HP fraction, 0 to 1
    std::function<void(float)> UpdateKI;  // the pool's KI amount

    virtual BaseCharacter* CurrentCharacter() const = 0;
    virtual int AliveCount() const = 0;
    virtual void SwitchCharacter(int offset, bool force) = 0;
    // The fighter that was in play before the last switch, or null (none yet).
    virtual BaseCharacter* LastCharacter() const { return nullptr; }
    // The partner's assist ultimate; the defaults are a side that cannot assist.
    virtual bool CanRequestAssist() { return false; }
    virtual void RequestAssist() {}
    // The HUD banner of the active fighter launching its own ultimate.
    virtual void AssistPerson() {}
    // One of the side's fighters was just KO'd (the HUD greys its portrait).
    virtual void OnDead(BaseCharacter* fighter) { (void)fighter; }
};
