// Draws one screen of the screen stack headless and saves it as PNG, to look at layouts
// without the game: ui_preview <screen> <out.png> [width height [product id]].
// Screens: FlashScreen, reward-gold, reward-diamond, reward-fighter, message-ok, message-question,
// topbar, purchase and purchase-processing (the store's confirmation over the main menu, for the
// starter pack or the given product), and the road's menus on a fresh player with the story
// half-way: main-menu, game-mode, choose-fighter, choose-fighter-locked, pre-battle, story-map,
// story-card, ads-message, main-menu-promo-N (promo kind N with the pack banners); the shop's
// pages (shop, shop-gold, shop-packs), buy-fighter, buy-fighter-ads, suggest, fighter-message and
// pack-offer, the stores (shop-diamond, store,
// gold-store, diamond-store with its gift waiting), special-pack (-gold, -diamond) and
// first-purchase, with the pack catalogue of the content.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/DataFolder.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/StoreService.h"
#include "foundation/GameEnums.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/ContentLoader.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "foundation/ui/TopBar.h"
#include "menus/AdsMessagePopup.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MainMenu.h"
#include "modes/story/StoryModeMenu.h"
#include "services/GameIAP.h"
#include "shop/FighterMessagePopup.h"

namespace {
// A player who has cleared the first missions, with a few stars and some gold.
void SeedProgress() {
    // The config tables are initialised before anything else here, and the suggest branch later
    // reads configFighter relying on this call having run.
    ConfigDataManager::I()->Init(nullptr);
    GlobalInfo::I();
    GameData* game = GameData::I();
    game->SetData("");
    game->SetStoryModeProgress(8);
    // Ranks cycle 1, 2, 3, so missions 0 to 7 get 1, 2, 3, 1, 2, 3, 1, 2. The loop bound matches
    // the progress of 8 set just above; change both together.
    for (int m = 0; m < 8; ++m) game->SetStoryMissionRank(m, static_cast<uint8_t>(1 + m % 3));
    game->SetLastSelectFighter({0, 2});
    game->AddSoftCurrency(2450);
    game->AddHardCurrency(35);
}
}  // namespace

// Sets up a renderer and the UI canvas, lets one branch chosen by the screen name build its state
// and push its menu, then steps the world and saves the last frame. Returns 2 for bad usage or an
// unknown screen, and 1 when the canvas template, the package record or the PNG fails.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ui_preview <screen> <out.png> [width height]\n");
        return 2;
    }
    std::string screen = argv[1], out = argv[2];
    // Width and height count only as a pair: with a width alone argc is 4 and the size stays 1280
    // by 720.
    int w = argc > 4 ? std::atoi(argv[3]) : 1280, h = argc > 4 ? std::atoi(argv[4]) : 720;
    // This local owns the renderer, while Graphics and the render pass receive raw pointers to it,
    // so it has to outlive every step and the screenshot.
    auto renderer = eng::CreateSoftwareRenderer(w, h);
    eng::Graphics::SetRenderer(renderer.get());
    eng::InstallRenderPass(renderer.get());
    eng::SceneManager::CreateScene("Preview");
    eng::GameObject* tpl = eng::Resources::LoadTemplate("Managers/UICanvas");
    if (!tpl) return 1;
    eng::Instantiate(tpl);
    // Set before the branches below, since they start pushing screens at once.
    CanvasManager::DefaultDataPath = GlobalInfo::UIDefaultPath;
    // The menus count sessions and visits when they show: keep their logs out of the player's folder.
    eng::SetDataFolder((std::filesystem::temp_directory_path() / "korvane_ui_preview").string());
    // An empty callback for popups whose buttons are not pressed here. It tests false, and calling
    // it would throw std::bad_function_call.
    std::function<void()> none;
    if (screen == "FlashScreen") {
        CanvasManager::Push("FlashScreen");
    } else if (screen.rfind("reward-", 0) == 0) {
        // Any other suffix after "reward-" falls through to the character reward, which is how
        // reward-fighter gets its type.
        RewardType t = screen == "reward-gold"      ? RewardType::GOLD
                       : screen == "reward-diamond" ? RewardType::DIAMOND
                                                    : RewardType::CHARACTER;
        // The number depends on the type: 2 goes with a character, 250 with gold or diamond.
        CanvasManager::Push(GlobalInfo::UIPopupReward, {t, t == RewardType::CHARACTER ? 2 : 250, none});
    } else if (screen == "message-ok") {
        CanvasManager::Push(
            GlobalInfo::UIPopupMessage,
            {std::string("No Reward Ads"),
             std::string("There is no reward ads available right now. Please check your internet "
                         "connection or return late!"),
             none});
    } else if (screen == "message-question") {
        // The fourth argument is a callback that does nothing but is not empty, unlike none. The
        // explicit std::function keeps its type the same as the other callback; a bare lambda
        // would have a type of its own.
        CanvasManager::Push(GlobalInfo::UIPopupMessage,
                            {std::string("Quit Game"), std::string("Do you want to exit game?"), none,
                             std::function<void()>([] {})});
    } else if (screen == "main-menu" || screen == "game-mode" || screen == "story-map" ||
               screen == "pre-battle") {
        // Progress is seeded before the push, so the menu finds it in place when it opens.
        SeedProgress();
        if (screen == "pre-battle") {
            GameManager::P1FighterID = {0, 2};
            GameManager::P2FighterID = {5, 7};
        }
        // Pre-battle is the fallback arm: a name added to the outer condition without an arm here
        // would open that menu.
        const char* path = screen == "main-menu"   ? GlobalInfo::UIMenuMain
                           : screen == "game-mode" ? GlobalInfo::UIMenuGameMode
                           : screen == "story-map" ? GlobalInfo::UIMenuStoryMode
                                                   : GlobalInfo::UIMenuPreBattle;
        if (screen == "game-mode") GameData::I()->SetCurrentGameMode(GameMode::VERSUS);
        CanvasManager::Push(path);
    } else if (screen.rfind("main-menu-promo-", 0) == 0) {
        // The main menu with promo kind N (0 daily gift .. 6 starter pack) and the pack banners.
        SeedProgress();
        // The store component and the owned pack update come before the menu is pushed, so the
        // pack banners have them to draw on.
        eng::GameObject::Create("IAP")->AddComponent<GameIAP>();
        GameIAPManager::I()->UpdateOwnedPack();
        auto* menu = dynamic_cast<MainMenu*>(CanvasManager::Push(GlobalInfo::UIMenuMain));
        // Five frames, about 0.11 s, let the menu start up. If the pack popup is showing by then,
        // it is popped so that it does not cover the promo.
        for (int i = 0; i < 5; ++i) eng::World::Get().Step(1.f / 45.f, true);
        if (BaseUIMenu* offer = CanvasManager::IsSpecificUIShown(GlobalInfo::UIPopupIAPPack)) offer->Pop();
        // The prefix "main-menu-promo-" is 16 characters long, so "main-menu-promo-6" leaves "6".
        // A suffix without digits gives 0, the daily gift.
        if (menu) menu->ShowPromoBonus(static_cast<ePromoBonusType>(std::atoi(screen.c_str() + 16)));
    } else if (screen == "story-card") {
        SeedProgress();
        // The card is opened through the map's own click handler. If the push does not yield a
        // StoryModeMenu, the click is skipped and the shot is still taken.
        if (auto* map = dynamic_cast<StoryModeMenu*>(CanvasManager::Push(GlobalInfo::UIMenuStoryMode)))
            map->OnMapClicked(5);
    } else if (screen == "choose-fighter" || screen == "choose-fighter-locked") {
        SeedProgress();
        GameData::I()->SetCurrentGameMode(GameMode::VERSUS);
        auto* menu = dynamic_cast<ChooseFighterMenu*>(CanvasManager::Push(GlobalInfo::UIMenuChooseFighter));
        if (menu) {
            // The menu is put through its selection call first, then an avatar is clicked: 4 for
            // the plain screen, 9 for the locked one.
            menu->SelectCharacter();
            menu->OnAvatarClicked(screen == "choose-fighter" ? 4 : 9);
        }
    } else if (screen == "ads-message") {
        SeedProgress();
        auto* ask = dynamic_cast<AdsMessagePopup*>(CanvasManager::Push(
            GlobalInfo::UIPopupAdsMessage,
            {std::string("ADS"), std::string("Watch Ads Video to unlock this character!"), none, none}));
        // The reward can be set only after the push, because it goes to the popup instance that
        // the push returns.
        if (ask) ask->SetReward(RewardType::CHARACTER, 14);
    } else if (screen.rfind("shop", 0) == 0 || screen.rfind("buy-fighter", 0) == 0 || screen == "suggest" ||
               screen == "pack-offer" || screen == "fighter-message" || screen == "store" ||
               screen == "gold-store" || screen == "diamond-store" || screen.rfind("special-pack", 0) == 0 ||
               screen == "first-purchase") {
        SeedProgress();
        eng::GameObject::Create("IAP")->AddComponent<GameIAP>();
        // Fighter 6 gets ad progress because buy-fighter-ads opens its popup for that same id
        // below.
        GameData::I()->AddAdsUnlockProgress(6, "preview");
        if (screen.rfind("shop", 0) == 0) {
            // Plain "shop", or any other name with that prefix, opens tab 0.
            int tab = screen == "shop-gold"      ? 1
                      : screen == "shop-diamond" ? 2
                      : screen == "shop-packs"   ? 3
                                                 : 0;
            CanvasManager::Push(GlobalInfo::UIMenuShop, {tab, 0.5f});
        } else if (screen == "store") {
            CanvasManager::Push(GlobalInfo::UIMenuIAPStore);
        } else if (screen == "gold-store" || screen == "diamond-store") {
            // The argument is 10925, or 3:02:05 when read as seconds. It is applied before the
            // push, for the gold store as well.
            GameData::I()->UseFreeDiamond(3 * 3600 + 125);
            CanvasManager::Push(screen == "gold-store" ? GlobalInfo::UIPopupGoldIAP
                                                       : GlobalInfo::UIPopupDiamondIAP);
        } else if (screen.rfind("special-pack", 0) == 0) {
            int type = screen == "special-pack-gold" ? 1 : screen == "special-pack-diamond" ? 2 : 0;
            CanvasManager::Push(GlobalInfo::UIPopupSpecialPack, {type});
        } else if (screen == "first-purchase") {
            CanvasManager::Push(GlobalInfo::UIPopupFirstPurchase);
        } else if (screen == "pack-offer") {
            CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {std::string(GameIAP::StarterPack), none});
        } else if (screen == "suggest") {
            auto& table = ConfigDataManager::configFighter;
            CanvasManager::Push(GlobalInfo::UIPopupSuggestCharacter,
                                {table->GetRecord(7), table->GetRecord(9), table->GetRecord(14)});
        } else if (screen == "fighter-message") {
            if (auto* m = dynamic_cast<FighterMessagePopup*>(CanvasManager::Push(
                    GlobalInfo::UIPopupFighterMessage,
                    {std::string("Free Trial"),
                     std::string("You have used all free trials today. Come back tomorrow!"), none})))
                m->SetCharacter(9);
        } else {
            // Only the exact name buy-fighter shows 9; buy-fighter-ads gets 6, whose ad progress
            // was added above.
            CanvasManager::Push(GlobalInfo::UIPopupBuyFighter, {screen == "buy-fighter" ? 9 : 6, none});
        }
    } else if (screen == "topbar") {
        // The top bar is a widget, not a pushed screen, so it is instantiated straight under the
        // menu layer's root. Without its template the canvas is drawn with no bar.
        if (auto* t = eng::Resources::LoadTemplate("UI/Widgets/TopBar"))
            eng::Instantiate(t, CanvasManager::LayerRoot(eUILayer::Menu)->transform());
    } else if (screen == "purchase" || screen == "purchase-processing") {
        CanvasManager::Push(GlobalInfo::UIMenuMain);
        // The product id is the fifth argument, so it can be given only after a width and a
        // height.
        std::string id = argc > 5 ? argv[5] : GameIAP::StarterPack;
        IAPPackages packs;
        std::string error;
        if (!content::LoadRecord(IAPManager::DefaultPackageConfig, "IAPPackages", packs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::vector<eng::sdk::StoreProduct> products;
        // The type is converted by its number, so the content's product types and StoreProductType
        // must keep matching values.
        for (auto& p : packs.Data)
            products.push_back({p.Identifier, static_cast<eng::sdk::StoreProductType>(p.Type), p.Title,
                                p.Description, p.Icon, p.Price, p.Currency});
        auto store = std::make_shared<eng::sdk::Store>(std::make_shared<eng::sdk::ManualExecutor>(),
                                                       eng::sdk::StoreOptions{}, nullptr);
        eng::sdk::InstallStore(store);
        // The store gets its products before Buy names one of them by id.
        store->Start(products, nullptr);
        store->Buy(id);
        // Without this step the shot shows the purchase waiting for confirmation; with it, the
        // state that follows.
        if (screen == "purchase-processing") store->Confirm();
    } else {
        std::fprintf(stderr, "unknown screen %s\n", screen.c_str());
        return 2;
    }
    // Twenty frames, about 0.44 s, let the pushed screen settle; the last one rendered is what
    // gets saved.
    for (int i = 0; i < 20; ++i) eng::World::Get().Step(1.f / 45.f, true);
    return eng::SaveScreenshot(*renderer, out) ? 0 : 1;
}
