// The chest shop (free chests and their countdown, buying with diamonds) and the fighter upgrade
// screen (unlock and upgrade for pieces and gold, the top level).
#include "SideScreensFixture.h"
#include "menus/CharacterUpgradeMenu.h"
#include "menus/GachaChestItem.h"
#include "menus/GachaShopMenu.h"
#include "modes/popups/MessagePopup.h"

namespace {
// Scans the shop's chest items and returns the first whose ChestRarity matches, or null when none
// does, so a rarity is checked before its first use.
GachaChestItem* Chest(GachaShopMenu* shop, CharacterRarity r) {
    for (auto* item : shop->gameObject()->GetComponentsInChildren<GachaChestItem>(true))
        if (item->ChestRarity == r) return item;
    return nullptr;
}
}  // namespace

TEST_F(SideScreensTest, FreeCommonChestCountsDownADayAndPaidChestsCostTheirPrice) {
    GameData* game = GameData::I();
    game->SetData("{}");
    auto* shop = Open<GachaShopMenu>(GlobalInfo::UIMenuGachaShop);
    ASSERT_NE(shop, nullptr);
    GachaChestItem* common = Chest(shop, CharacterRarity::Common);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(Label(common->FreeRemainText.get()), "x1 remain");
    EXPECT_TRUE(Shown(common->FreeButton.get()));
    EXPECT_FALSE(Shown(common->AdsButton.get()));

    // One click uses up the single free chest. Just one frame follows, because the label must
    // still read the full 24 hours and a longer wait would let the countdown move on.
    ASSERT_TRUE(Click(common->FreeButton.get()));
    Frame();
    EXPECT_EQ(game->GetFreeChestAmount(CharacterRarity::Common), 0);
    EXPECT_TRUE(common->CountdownRunning());
    EXPECT_EQ(Label(common->FreeRemainText.get()), "Next free 24:00:00");
    EXPECT_FALSE(Shown(common->FreeButton.get()));
    EXPECT_TRUE(Shown(common->AdsButton.get()));

    // One purchase: diamonds is the whole purse beforehand, count the chests asked for, spent what
    // must leave the purse. The rare and legendary rows sit on both sides of a price: ten rare
    // chests cost 100, so 99 diamonds buy nothing and 100 are all spent.
    struct Case {
        CharacterRarity rarity;
        int diamonds, count, spent;
    } cases[] = {
        {CharacterRarity::Common, 50, 10, 0},     {CharacterRarity::Rare, 99, 10, 0},
        {CharacterRarity::Rare, 100, 10, 100},    {CharacterRarity::Epic, 20, 1, 20},
        {CharacterRarity::Legendary, 399, 10, 0}, {CharacterRarity::Legendary, 400, 10, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.rarity)) + " x" + std::to_string(c.count));
        // The purse is drained before it is filled, so that it holds exactly c.diamonds. Otherwise
        // the 50 left by the first case would raise the second to 149, enough for the ten rare
        // chests that 99 must not buy.
        game->UseHardCurrency(game->GetHardCurrency());
        game->AddHardCurrency(c.diamonds);
        GachaChestItem* item = Chest(shop, c.rarity);
        ASSERT_NE(item, nullptr);
        item->BuyChests(c.count);
        EXPECT_EQ(c.diamonds - game->GetHardCurrency(), c.spent);
        // Never the store: too few diamonds do nothing.
        EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupDiamondIAP), nullptr);
    }
    GachaChestItem* legendary = Chest(shop, CharacterRarity::Legendary);
    EXPECT_TRUE(Shown(legendary->BuyObject.get()));
    EXPECT_EQ(Label(legendary->PriceText_1x.get()), "40");
    EXPECT_EQ(Label(legendary->PriceText_10x.get()), "400");

    // A rare free chest shows its open button instead of the buy buttons.
    game->AddFreeChest(CharacterRarity::Rare, 2);
    GachaChestItem* rare = Chest(shop, CharacterRarity::Rare);
    // The chests were added to the save directly, so the item is told to read it again before its
    // buttons and label are checked.
    rare->Refresh();
    EXPECT_TRUE(Shown(rare->FreeButton.get()));
    EXPECT_FALSE(Shown(rare->BuyObject.get()));
    EXPECT_EQ(Label(rare->FreeRemainText.get()), "x2 remain");

    HoldBack();  // back to the main menu
    EXPECT_FALSE(Shown(shop));
    EXPECT_NE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain), nullptr);
    // Hiding the shop must stop the countdown that the free chest started. The item is still read
    // here, so the shop has to stay alive while hidden.
    EXPECT_FALSE(common->CountdownRunning());
}

TEST_F(SideScreensTest, UpgradeRowsUnlockAndUpgradeForPiecesAndGoldUpToTheTop) {
    GameData* game = GameData::I();
    auto& table = ConfigDataManager::configFighter->records;
    ASSERT_GE(table.size(), 3u);
    // One fighter of each case: locked with enough pieces, unlocked one short, one below the top.
    int locked = -1, shortOfPieces = -1, nearTop = -1;
    // The else-if chain lets a record fill one slot at most, so the three ids differ. The first
    // Common record becomes shortOfPieces; a second one can then serve as nearTop, which accepts
    // whatever is not Legendary.
    for (auto& r : table) {
        if (locked < 0 && r.rarity == CharacterRarity::Legendary)
            locked = r.id;
        else if (shortOfPieces < 0 && r.rarity == CharacterRarity::Common)
            shortOfPieces = r.id;
        else if (nearTop < 0 && r.rarity != CharacterRarity::Legendary)
            nearTop = r.id;
    }
    ASSERT_TRUE(locked >= 0 && shortOfPieces >= 0 && nearTop >= 0);
    // The arguments are id, level and pieces, and level 0 means locked. All three are written
    // before the screen opens, so its rows are first drawn from these values.
    game->GetCharacterProgress(locked) = CharacterSaveInfo(locked, 0, 50);
    game->GetCharacterProgress(shortOfPieces) = CharacterSaveInfo(shortOfPieces, 1, 9);
    game->GetCharacterProgress(nearTop) = CharacterSaveInfo(nearTop, 29, 60);
    game->AddSoftCurrency(20000);

    auto* menu = Open<CharacterUpgradeMenu>(GlobalInfo::UIMenuCharacterUpgrade);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items().size(), table.size());
    EXPECT_FALSE(Shown(menu->ItemTemplate.get()));
    auto row = [&](int id) -> CharacterUpgradeItem* {
        for (auto& r : menu->Items())
            if (r && r->FighterId() == id) return r.get();
        return nullptr;
    };
    // Answers the question on top with yes and returns its text, read before the click because the
    // click may close the popup. Without a MessagePopup on top it returns a marker, so the
    // comparison fails and no null pointer is used.
    auto confirm = [&] {
        auto* ask = dynamic_cast<MessagePopup*>(Top());
        if (!ask) return std::string("<no question>");
        std::string asked = Label(ask->PopupTitleText.get()) + " / " + Label(ask->ContentText.get());
        Click(ask->ButtonYes.get());
        return asked;
    };

    CharacterUpgradeItem* legend = row(locked);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(Label(legend->RarityText.get()), "Legendary");
    EXPECT_TRUE(Shown(legend->UnlockButton.get()));
    EXPECT_EQ(Label(legend->UnlockProgressText.get()), "50/50");
    int gold = game->GetSoftCurrency();
    ASSERT_TRUE(Press(legend->UnlockButton.get()));
    EXPECT_EQ(confirm(), "UNLOCK / It will cost 5000 Gold");
    EXPECT_EQ(game->GetCharacterProgress(locked).CurrentLevel(), 1);
    // The unlock uses up the pieces: 50 held less 50 needed leaves 0, so the upgrade bar starts
    // empty.
    EXPECT_EQ(game->GetCharacterProgress(locked).CurrentPiece(), 0);
    EXPECT_EQ(gold - game->GetSoftCurrency(), 5000);
    EXPECT_TRUE(Shown(legend->UpgradeButton.get()));
    EXPECT_EQ(Label(legend->UpgradeProgressText.get()), "0/50");
    EXPECT_FLOAT_EQ(legend->UpgradeProgressImage->fillAmount, 0.f);

    CharacterUpgradeItem* common = row(shortOfPieces);
    EXPECT_FLOAT_EQ(common->UpgradeProgressImage->fillAmount, 0.9f);
    ASSERT_TRUE(Press(common->UpgradeButton.get()));
    EXPECT_EQ(dynamic_cast<MessagePopup*>(Top()), nullptr);  // 9 of 10 pieces: nothing
    EXPECT_EQ(game->GetCharacterProgress(shortOfPieces).CurrentLevel(), 1);

    CharacterUpgradeItem* top = row(nearTop);
    EXPECT_FLOAT_EQ(top->UpgradeProgressImage->fillAmount, 1.f);  // more pieces than needed: full
    ASSERT_TRUE(Press(top->UpgradeButton.get()));
    // Only the first ten characters, the title and the separator, are compared, so the cost of
    // this step may change without breaking the test.
    EXPECT_EQ(confirm().substr(0, 10), "UPGRADE / ");
    EXPECT_EQ(game->GetCharacterProgress(nearTop).CurrentLevel(), 30);
    EXPECT_TRUE(Shown(top->MaxObject.get()));
    EXPECT_FALSE(Shown(top->UpgradeButton.get()) || Shown(top->UnlockButton.get()));

    // Not enough gold: the store's gold popup instead, nothing spent.
    game->GetCharacterProgress(shortOfPieces) = CharacterSaveInfo(shortOfPieces, 1, 10);
    // With 10 of 10 pieces the row no longer refuses for want of pieces, so the emptied gold
    // balance is what has to stop the upgrade.
    common->Refresh();
    game->UseSoftCurrency(game->GetSoftCurrency());
    ASSERT_TRUE(Press(common->UpgradeButton.get()));
    confirm();
    EXPECT_EQ(game->GetCharacterProgress(shortOfPieces).CurrentLevel(), 1);
    EXPECT_EQ(game->GetCharacterProgress(shortOfPieces).CurrentPiece(), 10);
}
