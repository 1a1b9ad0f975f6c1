// The game's pack catalogue: its store products, what each reward of a bought pack grants
// (currencies, fighters, boosters, remove-ads through the ad facade, permanent double gold or
// diamonds), the packs the player owns, the triple amounts of a gold or diamond pack's first
// purchase, the percent-off badges and struck prices of the pack screens, and the save section
// "gameiap". The start scene's catalogue object, reached as IAPManager::I() and GameIAPManager::I().
// Main thread only.
#pragma once
#include <map>
#include <string>

#include "foundation/save/ISaveData.h"
#include "services/IAPManager.h"

class GameIAP : public IAPManager, public ISaveData {
public:
    static constexpr const char* UniversalPack = "com.velmorin.universalpack";
    static constexpr const char* StarterPack = "com.velmorin.starterpack";
    static constexpr const char* WarriorPack = "com.velmorin.warriorpack";
    static constexpr const char* VillainPack = "com.velmorin.villainpack";
    static constexpr const char* GosuPack = "com.velmorin.superformpack";
    static constexpr const char* UltraPack = "com.velmorin.zenmodepack";
    static constexpr const char* HeroicPack = "com.velmorin.mediumpack";
    static constexpr const char* SingleFighterPack = "com.velmorin.singlefighter";
    static constexpr const char* SingleFighterPack2 = "com.velmorin.singlefighter2";
    static constexpr const char* SingleFighterPack3 = "com.velmorin.singlefighter3";
    static constexpr const char* RemoveAdsPack = "com.velmorin.removeads";
    static constexpr const char* BoosterPack = "com.velmorin.boosterpack";
    static constexpr const char* x2GoldPack = "com.velmorin.x2gold";
    static constexpr const char* x2DiamondPack = "com.velmorin.x2diamond";
    // A catalogue entry holding the first-purchase offer, not a store product.
    static constexpr const char* FirstPurchasePack = "1st";
    static constexpr const char* GoldPackPrefix = "com.velmorin.goldpack";
    static constexpr const char* DiamondPackPrefix = "com.velmorin.diamondpack";
    static constexpr const char* SAVE_KEY = "gameiap";
    static constexpr float OwnedPackDelay = 3.0f;

    struct SaveData {
        bool FirstPurchaseBonus = true;
        bool DoubleGold = false;
        bool DoubleDiamond = false;
        template <class Ar>
        void Serialize(Ar& ar) {
            ar("FirstPurchaseBonus", FirstPurchaseBonus);
            ar("DoubleGold", DoubleGold);
            ar("DoubleDiamond", DoubleDiamond);
        }
    };

    void Awake() override;
    void OnDestroy() override;

    void PurchaseItem(const std::string& packageName, CallbackDelegate callback,
                      const std::string& purchaseLocation) override;
    void OnIAPPackRefreshed() override;
    void OnPurchaseSucceededEvent(const std::string& packageName) override;
    void TrackPurchase(const std::string& packageName, const std::string& location) override;
    void HandleReward(const std::string& rewardName, int rewardAmount) override;

    // Whether the reward is already the player's (only fighters, remove-ads and boosters can be).
    bool IsRewardClaimed(const std::string& rewardName, int rewardValue) const;
    // Rebuilds the owned list: a NonConsumable pack is owned when each of its rewards is claimed.
    void UpdateOwnedPack();
    const std::map<std::string, bool>& IAPPackOwnedList() const { return mIAPPackOwnedList; }
    // The owned flag of `id`; false when the list has no entry.
    bool IsPackOwned(const std::string& id) const;

    static int GetPackPercentOff(const std::string& packName);
    // Price x 100 / percent off, cut to cents; 0 for a pack without a badge or not in the store.
    float GetFakePrice(const std::string& packName) const;

    bool IsDoubleGold() const { return mSaveData.DoubleGold; }
    bool IsDoubleDiamond() const { return mSaveData.DoubleDiamond; }
    bool FirstPurchaseBonus() const { return mSaveData.FirstPurchaseBonus; }
    // True while the purchase being granted is the first of a gold or diamond pack.
    bool DoubleCurrency() const { return mDoubleCurrency; }
    // Tests and tools that need a double pack without buying it.
    void SetDoubleGold(bool owned) { mSaveData.DoubleGold = owned; }
    void SetDoubleDiamond(bool owned) { mSaveData.DoubleDiamond = owned; }

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

protected:
    bool IsStoreProduct(const std::string& id) const override { return id != FirstPurchasePack; }

private:
    bool mDoubleCurrency = false;
    std::map<std::string, bool> mIAPPackOwnedList;
    SaveData mSaveData;
    bool mDataChanged = false;
};

// The holder the game reaches the catalogue through; the same object as IAPManager::I().
class GameIAPManager : public SingletonMono<GameIAP> {};
