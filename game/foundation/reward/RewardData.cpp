// Doubling of currency rewards by the owned double packs.
#include "foundation/reward/RewardData.h"

#include "foundation/framework/Saturate.h"
#include "services/GameIAP.h"

int RewardData::CurrentAmount() const {
    bool doubled = (_Type == RewardType::GOLD && GameIAPManager::I()->IsDoubleGold()) ||
                   (_Type == RewardType::DIAMOND && GameIAPManager::I()->IsDoubleDiamond());
    return doubled ? SatMul(_Amount, 2) : _Amount;
}
