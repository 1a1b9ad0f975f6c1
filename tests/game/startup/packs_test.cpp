// The real start scene with packs: a remote "min_version" above the installed one brings the
// update notice after the main menu; a pack bought through the store's confirmation is granted,
// and its flags (double gold, remove-ads) come back from the save at the next start.
#include "StartupFixture.h"
#include "engine/sdk/StoreDialog.h"
#include "engine/sdk/StoreService.h"
#include "foundation/config/GlobalInfo.h"
#include "modes/popups/MessagePopup.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"

namespace {

// Adds to the start-up fixture what the pack tests need: a remote settings file, a purchase made
// by touch, and a second start in the same process. The remote file has to be written before Boot
// for the start to find it, and Restart relies on the save that quitting writes.
class StartWithPacks : public StartupTest {
protected:
    void WriteRemote(const std::string& json) {
        std::filesystem::create_directories(dir_ / "platform");
        std::ofstream(dir_ / eng::sdk::kRemoteFile) << json;
    }
    // Asks for `pack` as a screen would, and confirms it in the dialog with a tap.
    void BuyThroughTheDialog(const std::string& pack, std::vector<std::string>& answers) {
        // The request does not finish the purchase: the answer comes through the callback after
        // the dialog is confirmed. The callback keeps a reference to the caller's list, so that
        // list must outlive the purchase.
        GameIAPManager::I()->PurchaseItem(
            pack,
            [&answers](bool ok, const std::string& text) {
                answers.push_back((ok ? "ok " : "failed ") + text);
            },
            "MainMenu");
        // Gives the dialog two frames to appear before it is looked up.
        Frames(2);
        eng::sdk::StoreDialog* dialog = eng::sdk::CurrentStoreDialog();
        ASSERT_TRUE(dialog && dialog->showing());
        ASSERT_TRUE(eng::input::ScriptedInput::TapPath("StoreDialog/Dialog/Card/Buttons/Buy"));
        Run(0.6f);
        EXPECT_FALSE(dialog->showing());
    }
    // The order matters. Quitting writes the save first, then the menu's visited mark and the
    // world are cleared, so the second Boot behaves like a new start and takes its state from the
    // file.
    void Restart() {
        Manager()->OnApplicationQuit();
        MainMenu::ResetForTests();
        eng::World::Get().ResetForTests();
        Boot();
        Run(0.6f);
    }
};

TEST_F(StartWithPacks, ANewerMinimumVersionBringsTheUpdateNoticeAfterTheMainMenu) {
    WriteSave([](GameData& gd) { gd.SetLastSelectFighter({4, 7}); });
    // One above the installed version, whatever that is, so the test needs no change when the
    // version goes up.
    WriteRemote("{\"min_version\": " + std::to_string(Utility::GetVersionNumber() + 1) + "}");
    Boot();
    Run(0.6f);
    ASSERT_NE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain), nullptr);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage), nullptr);
    // The notice must be absent at 0.6 s, when the menu is already up, and present by 1.6 s.
    Run(1.0f);
    auto* notice = dynamic_cast<MessagePopup*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->PopupTitleText->text(), "New Version");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), notice);
    ASSERT_TRUE(eng::input::ScriptedInput::Tap(notice->ButtonOk->gameObject()));
    Run(0.1f);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupMessage), nullptr);
    EXPECT_NE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain), nullptr) << "the game goes on";
}

TEST_F(StartWithPacks, BoughtPacksAreGrantedAndTheirFlagsComeBackAtTheNextStart) {
    WriteSave([](GameData& gd) { gd.SetLastSelectFighter({4, 7}); });
    Boot();
    Run(0.6f);
    std::vector<std::string> answers;
    BuyThroughTheDialog(GameIAP::x2GoldPack, answers);
    BuyThroughTheDialog(GameIAP::StarterPack, answers);
    // The answers come in the order of the purchases, each with its own store id, so a callback
    // called twice or mixed up would show here.
    EXPECT_EQ(answers, (std::vector<std::string>{"ok com.velmorin.x2gold", "ok com.velmorin.starterpack"}));
    EXPECT_TRUE(GameIAPManager::I()->IsDoubleGold());
    EXPECT_TRUE(AdsManager::I()->IsAdsRemoved());
    EXPECT_TRUE(GameIAPManager::I()->IsPackOwned(GameIAP::StarterPack));
    EXPECT_EQ(EventCount("IAP_BOUGHT"), 2);

    Restart();
    EXPECT_TRUE(GameIAPManager::I()->IsDoubleGold());
    // The diamond flag was never bought, so it must stay off when the gold one is restored.
    EXPECT_FALSE(GameIAPManager::I()->IsDoubleDiamond());
    EXPECT_TRUE(AdsManager::I()->IsAdsRemoved());
    EXPECT_TRUE(GameData::I()->IsUnlockedFighter(11));
    EXPECT_TRUE(GameIAPManager::I()->IsPackOwned(GameIAP::StarterPack)) << "recomputed at start-up";
    // Still 1 after the restart: bringing the packs back does not count as another purchase.
    EXPECT_EQ(GameData::I()->GetPurchaseTime(GameIAP::x2GoldPack), 1);
}

}  // namespace
