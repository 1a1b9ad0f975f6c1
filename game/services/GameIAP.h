// The pack catalogue as far as progress needs it today: whether the double-currency packs are
// owned. A scene-object singleton held by the start scene, reached through GameIAPManager::I().
// The purchase flow, the catalogue and the "gameiap" section come later.
#pragma once
#include "engine/core/Behaviour.h"
#include "foundation/framework/Singleton.h"

class GameIAP : public eng::Behaviour {
public:
    bool IsDoubleGold() const { return mDoubleGold; }
    bool IsDoubleDiamond() const { return mDoubleDiamond; }
    // Set when the double pack is granted.
    void SetDoubleGold(bool owned) { mDoubleGold = owned; }
    void SetDoubleDiamond(bool owned) { mDoubleDiamond = owned; }

private:
    bool mDoubleGold = false;
    bool mDoubleDiamond = false;
};

class GameIAPManager : public SingletonMono<GameIAP> {};
