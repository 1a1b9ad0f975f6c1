// A reward as content and screens describe it: a type and an amount (a fighter id for
// CHARACTER, a code for CUSTOM). CurrentAmount doubles currency while the matching double pack
// is owned.
#pragma once
#include "foundation/GameEnums.h"

class RewardData {
public:
    RewardType _Type = RewardType::GOLD;

    RewardData() = default;
    RewardData(RewardType inputType, int inputAmount) : _Type(inputType), _Amount(inputAmount) {}

    int CurrentAmount() const;
    void SetCurrentAmount(int amount) { _Amount = amount; }
    int OriginAmount() const { return _Amount; }
    void SetOriginAmount(int amount) { _Amount = amount; }
    RewardData DuplicateData() const { return RewardData(_Type, _Amount); }

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("_Type", _Type);
        ar("_Amount", _Amount);
    }

private:
    int _Amount = 0;
};
