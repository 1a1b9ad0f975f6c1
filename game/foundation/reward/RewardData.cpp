// Doubling of currency rewards by the owned double packs.
#include "foundation/reward/RewardData.h"

#include <limits>

#include "services/GameIAP.h"

int RewardData::CurrentAmount() const {
    bool doubled = (_Type == RewardType::GOLD && GameIAPManager::I()->IsDoubleGold()) ||
                   (_Type == RewardType::DIAMOND && GameIAPManager::I()->IsDoubleDiamond());
    if (!doubled) return _Amount;
    // Saturate: a content amount near the int limit must not wrap negative.
    long long twice = 2LL * _Amount;
    if (twice > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (twice < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(twice);
}
