// One side of the battle: its fighters in line-up order, which one is on the stage, the KI pool
// they share and the five HUD links. Switches (jump out, jump in), the partner's assist
// ultimate, the one revive, pause and resume. A plain object owned by the battle flow; the
// fighters are scene objects, held by checked handles. A side of one fighter never switches or
// assists.
#pragma once
#include <functional>
#include <vector>

#include "battle/fighter/FighterSide.h"
#include "engine/core/Object.h"

namespace eng {
class Behaviour;
}
class CharacterIndicator;

class BattleInformation : public FighterSide {
public:
    using bool_Void = std::function<bool()>;

    BattleInformation() = default;

    std::vector<eng::Ref<BaseCharacter>> CharacterList;
    int CurrentCharacterIndex = 0;
    std::function<void(const std::vector<BaseCharacter*>&, int)> UpdateCharacterUI;
    std::function<void(int)> NotifyAssist;
    bool_Void IsAssistReady;
    int mLastAssistId = -1;
    int mLastCharacter = -1;
    eng::Ref<CharacterIndicator> mIndicator;
    float mLastSwitchCharacterTime = -1;
    // Runs the delayed hide of a KO'd outgoing fighter (the battle controller); the fighter
    // itself when unset.
    eng::Ref<eng::Behaviour> mDelayHost;

    // FighterSide
    BaseCharacter* CurrentCharacter() const override;
    BaseCharacter* LastCharacter() const override;
    int AliveCount() const override;
    void SwitchCharacter(int offset, bool force) override;
    bool CanRequestAssist() override;
    void RequestAssist() override;
    void AssistPerson() override;

    void Reset();
    // Binds the five links to the HUD's left (player) or right (computer) half.
    void SetSide(bool left);
    void SetIndicator(CharacterIndicator* indicator);
    void UpdateIndicatorTarget();
    void AllReborn();
    void AllPause();
    void AllResume();
    void OnDead(BaseCharacter* fighter) override;

    // The list as plain pointers (absent fighters skipped), for the HUD.
    std::vector<BaseCharacter*> CharacterArray() const;
    int Count() const { return static_cast<int>(CharacterList.size()); }
    BaseCharacter* At(int index) const;
    void RefreshCharacterUI();

private:
    // The partner that an assist would call, or null.
    BaseCharacter* AssistCandidate() const;
};
