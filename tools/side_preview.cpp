// Draws the settings, rate, video-offer, chest-shop and upgrade screens headless over the main
// menu and saves a PNG: side_preview <screen> <out.png> [width height]. Screens: settings,
// settings-off (sound and vibration off), rate, ads-diamond, ads-gift (one gift claimed),
// chest-shop (the free chest opened), upgrade.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/DataFolder.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "foundation/GameEnums.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"

namespace {
// A player some way in: a few fighters with pieces, one at the top level, gold and diamonds.
void SeedProgress() {
    GameData* game = GameData::I();
    game->SetData("");
    game->AddSoftCurrency(4200);
    game->AddHardCurrency(65);
    const int pieces[] = {12, 4, 35, 0, 50, 18, 7, 22};
    for (int id = 0; id < 8; ++id) game->AddCharacterPiece(id, pieces[id]);
    for (int id : {0, 2, 4}) game->UnlockFighter(id, FighterUnlockReason::FREE, "preview");
    for (int i = 0; i < 29; ++i) game->LevelUpWithPieces(4, 0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: side_preview <screen> <out.png> [width height]\n");
        return 2;
    }
    std::string screen = argv[1], out = argv[2];
    int w = argc > 4 ? std::atoi(argv[3]) : 1280, h = argc > 4 ? std::atoi(argv[4]) : 720;
    // The main menu counts a session when it first shows: keep its logs out of the player's folder.
    eng::SetDataFolder((std::filesystem::temp_directory_path() / "korvane_side_preview").string());
    auto renderer = eng::CreateSoftwareRenderer(w, h);
    eng::Graphics::SetRenderer(renderer.get());
    eng::InstallRenderPass(renderer.get());
    eng::SceneManager::CreateScene("Preview");
    eng::GameObject* tpl = eng::Resources::LoadTemplate("Managers/UICanvas");
    if (!tpl) return 1;
    eng::Instantiate(tpl);
    CanvasManager::DefaultDataPath = GlobalInfo::UIDefaultPath;
    ConfigDataManager::I()->Init(nullptr);
    GlobalInfo::I();
    SeedProgress();
    if (screen == "settings-off") {
        GameData::I()->SetSoundStatus(false);
        GameData::I()->SetVibrationStatus(false);
        screen = "settings";
    }
    const char* path = screen == "settings"      ? GlobalInfo::UIPopupSetting
                       : screen == "rate"        ? GlobalInfo::UIPopupRate
                       : screen == "ads-diamond" ? GlobalInfo::UIPopupAdsDiamond
                       : screen == "ads-gift"    ? GlobalInfo::UIPopupAdsGift
                       : screen == "chest-shop"  ? GlobalInfo::UIMenuGachaShop
                       : screen == "upgrade"     ? GlobalInfo::UIMenuCharacterUpgrade
                                                 : nullptr;
    if (!path) {
        std::fprintf(stderr, "unknown screen %s\n", screen.c_str());
        return 2;
    }
    if (screen == "ads-gift") GameData::I()->ClaimOneAdsGift();
    if (screen == "chest-shop") GameData::I()->UseFreeChest(CharacterRarity::Common);
    if (screen != "chest-shop" && screen != "upgrade") CanvasManager::Push(GlobalInfo::UIMenuMain);
    if (!CanvasManager::Push(path)) return 1;
    for (int i = 0; i < 20; ++i) eng::World::Get().Step(1.f / 45.f, true);
    return eng::SaveScreenshot(*renderer, out) ? 0 : 1;
}
