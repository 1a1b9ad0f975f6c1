// Draws one screen of the screen stack headless and saves it as PNG, to look at layouts
// without the game: ui_preview <screen> <out.png> [width height [product id]].
// Screens: FlashScreen, reward-gold, reward-diamond, reward-fighter, message-ok, message-question,
// topbar, purchase and purchase-processing (the store's confirmation over the main menu, for the
// starter pack or the given product).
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
#include "foundation/data/ContentLoader.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/ui/TopBar.h"
#include "services/GameIAP.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ui_preview <screen> <out.png> [width height]\n");
        return 2;
    }
    std::string screen = argv[1], out = argv[2];
    int w = argc > 4 ? std::atoi(argv[3]) : 1280, h = argc > 4 ? std::atoi(argv[4]) : 720;
    auto renderer = eng::CreateSoftwareRenderer(w, h);
    eng::Graphics::SetRenderer(renderer.get());
    eng::InstallRenderPass(renderer.get());
    eng::SceneManager::CreateScene("Preview");
    eng::GameObject* tpl = eng::Resources::LoadTemplate("Managers/UICanvas");
    if (!tpl) return 1;
    eng::Instantiate(tpl);
    CanvasManager::DefaultDataPath = GlobalInfo::UIDefaultPath;
    std::function<void()> none;
    if (screen == "FlashScreen") {
        CanvasManager::Push("FlashScreen");
    } else if (screen.rfind("reward-", 0) == 0) {
        RewardType t = screen == "reward-gold"      ? RewardType::GOLD
                       : screen == "reward-diamond" ? RewardType::DIAMOND
                                                    : RewardType::CHARACTER;
        CanvasManager::Push(GlobalInfo::UIPopupReward, {t, t == RewardType::CHARACTER ? 2 : 250, none});
    } else if (screen == "message-ok") {
        CanvasManager::Push(
            GlobalInfo::UIPopupMessage,
            {std::string("No Reward Ads"),
             std::string("There is no reward ads available right now. Please check your internet "
                         "connection or return late!"),
             none});
    } else if (screen == "message-question") {
        CanvasManager::Push(GlobalInfo::UIPopupMessage,
                            {std::string("Quit Game"), std::string("Do you want to exit game?"), none,
                             std::function<void()>([] {})});
    } else if (screen == "topbar") {
        if (auto* t = eng::Resources::LoadTemplate("UI/Widgets/TopBar"))
            eng::Instantiate(t, CanvasManager::LayerRoot(eUILayer::Menu)->transform());
    } else if (screen == "purchase" || screen == "purchase-processing") {
        // The main menu counts a session when it first shows: keep its logs out of the player's folder.
        eng::SetDataFolder((std::filesystem::temp_directory_path() / "korvane_ui_preview").string());
        CanvasManager::Push(GlobalInfo::UIMenuMain);
        std::string id = argc > 5 ? argv[5] : GameIAP::StarterPack;
        IAPPackages packs;
        std::string error;
        if (!content::LoadRecord(IAPManager::DefaultPackageConfig, "IAPPackages", packs, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::vector<eng::sdk::StoreProduct> products;
        for (auto& p : packs.Data)
            products.push_back({p.Identifier, static_cast<eng::sdk::StoreProductType>(p.Type), p.Title,
                                p.Description, p.Icon, p.Price, p.Currency});
        auto store = std::make_shared<eng::sdk::Store>(std::make_shared<eng::sdk::ManualExecutor>(),
                                                       eng::sdk::StoreOptions{}, nullptr);
        eng::sdk::InstallStore(store);
        store->Start(products, nullptr);
        store->Buy(id);
        if (screen == "purchase-processing") store->Confirm();
    } else {
        std::fprintf(stderr, "unknown screen %s\n", screen.c_str());
        return 2;
    }
    for (int i = 0; i < 20; ++i) eng::World::Get().Step(1.f / 45.f, true);
    return eng::SaveScreenshot(*renderer, out) ? 0 : 1;
}
