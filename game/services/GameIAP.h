// The pack catalogue as far as progress needs it: whether the double-currency packs are owned.
// The purchase flow, catalogue and its save section come with the services.
#pragma once
#include "foundation/framework/Singleton.h"

class GameIAP : public Singleton<GameIAP> {
public:
    GameIAP() = default;
    bool IsDoubleGold() const { return mDoubleGold; }
    bool IsDoubleDiamond() const { return mDoubleDiamond; }
    // Set when the double pack is granted.
    void SetDoubleGold(bool owned) { mDoubleGold = owned; }
    void SetDoubleDiamond(bool owned) { mDoubleDiamond = owned; }

private:
    bool mDoubleGold = false;
    bool mDoubleDiamond = false;
};
