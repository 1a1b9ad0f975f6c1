// The game's packs: first purchases of gold and diamond packs triple, the double packs double
// rewards for good (and survive a restart, as does remove-ads), the owned list, the percent-off
// and struck-price tables, and the "gameiap" record.
#include "IapFixture.h"
#include "foundation/reward/RewardData.h"

namespace {

using Strings = std::vector<std::string>;

// Runs purchases through the shared IAP fixture and checks what they leave behind. A test starts a
// catalogue, calls Buy for the request, the worker's report and the frames the handling needs,
// then reads balances, flags, the owned list or saved sections. Balances come from the GameData
// singleton and build up within a test, so tests compare differences or set the fixture up afresh.
// The restart tests dump a saved section, reset the world and hand the text to a newly spawned
// object.
class IapPacks : public IapTest {
protected:
    // Buys `id` through the store and waits out the main thread's handling.
    void Buy(GameIAP* iap, const std::string& id) {
        // No callback is passed, because these tests judge a purchase by its effects and not by
        // its answer.
        iap->PurchaseItem(id, nullptr, "Test");
        ReportFromWorker(true);
        // The first frame drains the dispatcher and starts the handling, which waits one more
        // frame before granting. With a single step the balances would still be the old ones.
        Step(2);
    }
    static int Gold() { return GameData::I()->GetSoftCurrency(); }
    static int Diamonds() { return GameData::I()->GetHardCurrency(); }
    int Bought() const {
        int n = 0;
        // The comparison adds 0 or 1. The count covers everything recorded so far, so a caller
        // needs either a fresh fixture or an earlier count to compare with.
        for (auto& e : events_) n += e.first == TrackingManager::EVENT_IAP_BOUGHT;
        return n;
    }
};

TEST_F(IapPacks, TheFirstPurchaseOfEachGoldOrDiamondPackTriplesItsAmount) {
    IAPPackages packs;
    packs.Data = {
        Pack("com.velmorin.goldpack1", eProductType::Consumable, 0.99, {{"gold", 1000}}),
        Pack("com.velmorin.goldpack2", eProductType::Consumable, 2.99, {{"gold", 333}}),
        Pack("com.velmorin.diamondpack1", eProductType::Consumable, 0.99, {{"diamond", 50}, {"gold", 10}}),
        Pack("com.velmorin.goldbar", eProductType::Consumable, 0.99, {{"gold", 100}})};
    GameIAP* iap = StartCatalogue(packs);
    struct Purchase {
        const char* id;
        int gold, diamonds;  // what the purchase adds
    };
    // Row order matters, since one GameIAP serves them all and a repeated id is a repeat purchase.
    // The bonus is counted per pack: goldpack2 still triples after goldpack1 was bought. It covers
    // each reward in the pack, so the first diamondpack1 gives 50 x 3 = 150 diamonds and 10 x 3 =
    // 30 gold.
    const Purchase purchases[] = {
        {"com.velmorin.goldpack1", 3000, 0},
        {"com.velmorin.goldpack1", 1000, 0},  // the second purchase of the same pack
        {"com.velmorin.goldpack2", 999, 0},   // 333 x 3 in single precision
        {"com.velmorin.diamondpack1", 30, 150},
        {"com.velmorin.diamondpack1", 10, 50},
        {"com.velmorin.goldbar", 100, 0},  // not a gold pack by its id
    };
    for (const Purchase& s : purchases) {
        SCOPED_TRACE(s.id);
        // Sampled before each purchase, because balances carry over: the second goldpack1 takes
        // the gold from 3000 to 4000, and only the difference shows the plain 1000.
        int gold = Gold(), diamonds = Diamonds();
        Buy(iap, s.id);
        EXPECT_EQ(Gold() - gold, s.gold);
        EXPECT_EQ(Diamonds() - diamonds, s.diamonds);
    }
    EXPECT_FALSE(iap->IsDoubleGold()) << "owning nothing doubles nothing";
}

TEST_F(IapPacks, TheDoublePacksDoubleRewardsForGoodAcrossARestartButNeverTheirOwnEntry) {
    struct Case {
        const char* pack;
        RewardType type;
        // A pointer to member lets the same loop body query either flag, through (iap->*c.flag)().
        bool (GameIAP::*flag)() const;
        const char* field;
    };
    const Case cases[] = {
        {GameIAP::x2GoldPack, RewardType::GOLD, &GameIAP::IsDoubleGold, "DoubleGold"},
        {GameIAP::x2DiamondPack, RewardType::DIAMOND, &GameIAP::IsDoubleDiamond, "DoubleDiamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        // Setting the fixture up again by hand gives the second pack zero balances and its own
        // event count. Otherwise the first row's purchase would show up in Bought().
        TearDown();
        SetUp();
        GameIAP* iap = StartCatalogue();
        // Built before the purchase and read again after it: the same object goes from 100 to 200,
        // so the doubling is worked out when the amount is asked for.
        RewardData reward(c.type, 100);
        EXPECT_EQ(reward.CurrentAmount(), 100);
        Buy(iap, c.pack);
        EXPECT_TRUE((iap->*c.flag)());
        EXPECT_EQ(reward.CurrentAmount(), 200);
        EXPECT_EQ(Gold() + Diamonds(), 0) << "the double pack grants no currency itself";
        EXPECT_FALSE(iap->IsPackOwned(c.pack)) << "screens read the flag, never the owned list";
        EXPECT_EQ(Bought(), 1);
        auto saved = SavedSection(GameIAP::SAVE_KEY);
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved[c.field], true);

        // The next run reads the flag back from the save.
        eng::World::Get().ResetForTests();
        // No catalogue is started for this object. The saved text alone must bring the flag back,
        // and with it the doubling of a new reward of 100 to 200.
        GameIAP* next = Spawn<TestIAP>("GameIAP");
        next->SetData(saved.dump());
        EXPECT_TRUE((next->*c.flag)());
        EXPECT_EQ(RewardData(c.type, 100).CurrentAmount(), 200);
    }
}

TEST_F(IapPacks, RemoveAdsGoesThroughTheAdFacadeAndItsFlagSurvivesARestart) {
    GameIAP* iap = StartCatalogue();
    EXPECT_FALSE(AdsManager::I()->IsAdsRemoved());
    Buy(iap, GameIAP::RemoveAdsPack);
    EXPECT_TRUE(AdsManager::I()->IsAdsRemoved());
    // The flag lives in the ads section and not in the purchase record, so the restart below
    // spawns GameAds and needs no GameIAP.
    auto saved = SavedSection("ads");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["RemoveAds"], true);

    eng::World::Get().ResetForTests();
    Spawn<GameAds>("GameAds")->SetData(saved.dump());
    EXPECT_TRUE(AdsManager::I()->IsAdsRemoved()) << "the next run";
}

TEST_F(IapPacks, OwnedPacksAreNonConsumablesWhoseEveryRewardIsThePlayers) {
    GameIAP* iap = StartCatalogue();
    auto owned = [&](const std::string& id) { return iap->IsPackOwned(id); };
    // The last two ids are controls: goldpack1 stays unowned even after it is bought in the last
    // row, and SingleFighterPack is not bought here at all.
    const Strings all = {GameIAP::StarterPack,      GameIAP::UniversalPack, GameIAP::RemoveAdsPack,
                         GameIAP::BoosterPack,      GameIAP::x2GoldPack,    "com.velmorin.goldpack1",
                         GameIAP::SingleFighterPack};
    for (auto& id : all) EXPECT_FALSE(owned(id)) << id;
    // The list holds an entry for unowned packs too, so its size says nothing about how many are
    // owned.
    EXPECT_EQ(iap->IAPPackOwnedList().size(), iap->CurrentPackages().size()) << "one entry per pack";

    struct Case {
        const char* buy;
        Strings nowOwned;
    };
    // The rows are cumulative, as one GameIAP runs through them: each expected set includes what
    // the earlier rows bought. The last row adds nothing to the set.
    const Case cases[] = {
        {GameIAP::RemoveAdsPack, {GameIAP::RemoveAdsPack}},
        // The starter pack's fighter 11 and remove-ads: both the player's now.
        {GameIAP::StarterPack, {GameIAP::RemoveAdsPack, GameIAP::StarterPack}},
        {GameIAP::BoosterPack, {GameIAP::RemoveAdsPack, GameIAP::StarterPack, GameIAP::BoosterPack}},
        {"com.velmorin.goldpack1", {GameIAP::RemoveAdsPack, GameIAP::StarterPack, GameIAP::BoosterPack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buy);
        Buy(iap, c.buy);
        Strings now;
        for (auto& id : all)
            if (owned(id)) now.push_back(id);
        Strings expected = c.nowOwned;
        // Both sides are sorted because `now` follows the order of `all` while the rows are
        // written in another: after the second purchase `now` starts with the starter pack, the
        // row with remove-ads.
        std::sort(now.begin(), now.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(now, expected);
    }
    for (BoosterType t : {BoosterType::POWER, BoosterType::HP, BoosterType::KI})
        EXPECT_EQ(GameData::I()->GetBoosterNum(t), GameData::PermanentBooster);
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(11));

    // A pack owned already is not reported again; the click still is.
    int bought = Bought();
    Buy(iap, GameIAP::RemoveAdsPack);
    EXPECT_EQ(Bought(), bought);
    EXPECT_EQ(EventNames().back(), GameTracking::IAP_CLICKED);
}

TEST_F(IapPacks, TheUniversalPackIsOwnedOnceEveryFighterIsUnlockedAnyWay) {
    GameIAP* iap = StartCatalogue();
    // Fighter 15 is held back so that the pack is tested one fighter short of complete. Unlocking
    // with diamonds shows that ownership does not depend on buying the pack.
    for (int id : ConfigDataManager::availableFighters)
        if (id != 15) GameData::I()->UnlockFighter(id, FighterUnlockReason::DIAMOND, "Test");
    iap->UpdateOwnedPack();
    EXPECT_FALSE(iap->IsPackOwned(GameIAP::UniversalPack));
    GameData::I()->UnlockFighter(15, FighterUnlockReason::DIAMOND, "Test");
    EXPECT_FALSE(iap->IsPackOwned(GameIAP::UniversalPack)) << "seen at the next recomputation";
    iap->UpdateOwnedPack();
    EXPECT_TRUE(iap->IsPackOwned(GameIAP::UniversalPack));
}

TEST_F(IapPacks, TheOwnedListIsFirstBuiltThreeSecondsAfterCreation) {
    StartTracking();
    GameIAP* iap = Spawn<TestIAP>("GameIAP");
    EXPECT_TRUE(iap->IAPPackOwnedList().empty());
    iap->SetEnabled(false);  // its first frame would start the store, whose list report refreshes it earlier
    // At 64 frames a second this is int(185.6) = 185 frames, about 2.89 s. The next step adds
    // int(12.8) = 12, giving 197 frames or about 3.08 s, just past the three-second mark.
    Step(int(2.9f * 64));
    EXPECT_TRUE(iap->IAPPackOwnedList().empty());
    Step(int(0.2f * 64));
    EXPECT_EQ(iap->IAPPackOwnedList().size(), iap->CurrentPackages().size());
}

TEST_F(IapPacks, PercentOffAndStruckPrices) {
    IAPPackages packs;
    packs.Data = {Pack(GameIAP::StarterPack, eProductType::NonConsumable, 4.99, {}),
                  Pack(GameIAP::UniversalPack, eProductType::NonConsumable, 4.99, {}),
                  Pack(GameIAP::GosuPack, eProductType::NonConsumable, 500000000, {}),
                  Pack(GameIAP::BoosterPack, eProductType::NonConsumable, 4.99, {})};
    GameIAP* iap = StartCatalogue(packs);
    struct Case {
        const char* id;
        int percent;
        float fake;
    };
    // The two look-ups are independent. The percentage is static and needs no catalogue, so
    // UltraPack has one without being sold, while BoosterPack is sold but has no percentage and
    // therefore no struck price.
    const Case cases[] = {
        {GameIAP::StarterPack, 75, 6.65f}, {GameIAP::UniversalPack, 30, 16.63f},
        {GameIAP::GosuPack, 40, 1.25e9f},  // past the 32-bit range before the cut
        {GameIAP::UltraPack, 40, 0},       // a badge, but no such pack in the store
        {GameIAP::VillainPack, 50, 0},     {GameIAP::HeroicPack, 50, 0},
        {GameIAP::WarriorPack, 75, 0},     {GameIAP::BoosterPack, 0, 0},
        {"com.velmorin.nothing", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameIAP::GetPackPercentOff(c.id), c.percent);
        EXPECT_EQ(iap->GetFakePrice(c.id), c.fake);
    }
    // Several ids above are not in the catalogue. Looking them up must not insert an empty pack,
    // as operator[] on a map would.
    EXPECT_EQ(iap->CurrentPackages().size(), 4u) << "look-ups add nothing";
}

TEST_F(IapPacks, TheSaveRecordKeepsItsDefaultsFieldByField) {
    GameIAP* iap = StartCatalogue();
    struct Case {
        const char* text;
        bool first, gold, diamond;
    };
    // The rows load into the same object, so each load has to start from the defaults: the third
    // row names only DoubleGold and must undo the DoubleDiamond left by the second. In the fourth,
    // "no" and 1 are not booleans and fall back to the defaults, while the valid field beside them
    // is still read.
    const Case cases[] = {
        {"", true, false, false},
        {R"({"FirstPurchaseBonus":false,"DoubleGold":true,"DoubleDiamond":true})", false, true, true},
        {R"({"DoubleGold":true})", true, true, false},
        {R"({"FirstPurchaseBonus":"no","DoubleGold":1,"DoubleDiamond":true})", true, false, true},
        {"not json", true, false, false},
        {"[true]", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared first, so that a set flag afterwards could only come from SetData.
        iap->SetDataChanged(false);
        iap->SetData(c.text);
        EXPECT_EQ(iap->FirstPurchaseBonus(), c.first);
        EXPECT_EQ(iap->IsDoubleGold(), c.gold);
        EXPECT_EQ(iap->IsDoubleDiamond(), c.diamond);
        EXPECT_FALSE(iap->DataChanged()) << "loading never marks the section";
    }
    iap->SetData("");
    // Comparing text pins the order of the fields as well as their values.
    EXPECT_EQ(safejson::Dump(iap->GetData()),
              R"({"FirstPurchaseBonus":true,"DoubleGold":false,"DoubleDiamond":false})");
    Buy(iap, "com.velmorin.goldpack1");
    EXPECT_TRUE(iap->FirstPurchaseBonus()) << "never cleared";
    EXPECT_FALSE(iap->DataChanged()) << "written by the purchase's save";
}

}  // namespace
