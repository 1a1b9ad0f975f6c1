// Messages into a fighter's current state (ReloadState). Made by the sender for one call; an
// absent message (nullptr) is legal too.
#pragma once

class ReloadStateParam {
public:
    virtual ~ReloadStateParam() = default;
};

class AtkReloadParam : public ReloadStateParam {
public:
    AtkReloadParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
    bool isHitOP = false;     // the melee hit landed
    bool isHitBlock = false;  // the melee hit was blocked
};

class SuperSkillReloadParam : public ReloadStateParam {
public:
    SuperSkillReloadParam(int skillId_, bool isEndSkill_, bool isHitSuperSkill_, bool isLosehitFight_)
        : isEndSkill(isEndSkill_), isHitSuperSkill(isHitSuperSkill_), isLosehitFight(isLosehitFight_),
          skillId(skillId_) {}
    bool isEndSkill = false;
    bool isHitSuperSkill = false;
    bool isLosehitFight = false;
    int skillId = 0;
};
