// The pack catalogue as far as progress and the menus need it today: whether the double-currency
// packs are owned, and the packs the player owns (none known yet). A scene-object singleton held
// by the start scene, reached through GameIAPManager::I(). The purchase flow, the catalogue and
// the "gameiap" section come later.
#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/framework/Singleton.h"

class GameIAP : public eng::Behaviour {
public:
    bool IsDoubleGold() const { return mDoubleGold; }
    bool IsDoubleDiamond() const { return mDoubleDiamond; }
    // Set when the double pack is granted.
    void SetDoubleGold(bool owned) { mDoubleGold = owned; }
    void SetDoubleDiamond(bool owned) { mDoubleDiamond = owned; }
    // Pack id -> owned; a pack without an entry is neither owned nor on offer.
    const std::map<std::string, bool>& IAPPackOwnedList() const { return mIAPPackOwnedList; }

private:
    bool mDoubleGold = false;
    bool mDoubleDiamond = false;
    std::map<std::string, bool> mIAPPackOwnedList;
};

class GameIAPManager : public SingletonMono<GameIAP> {};
