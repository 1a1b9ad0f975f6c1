// "MainMenu": the hub. Start opens the game-mode menu, and the shop, daily tasks, lucky wheel
// and settings open from here; the permanent-pack offers show remove-ads and one of double gold
// or double diamonds while not owned; every third visit of a returning player offers a pack not
// yet owned. Its first showing of the run is remembered, and 0.1 s later (on the game manager,
// so leaving the menu at once does not lose it) a game session is counted and a launch from a
// notification is checked. The back key asks whether to quit.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class MainMenu : public BaseUIMenu {
public:
    enum class eSpecialPackType { RemoveAds = 0, x2Gold = 1, x2Diamond = 2 };

    eng::Ref<eng::ui::Button> StartButton;
    eng::Ref<eng::ui::Button> ShopButton;
    eng::Ref<eng::ui::Button> DailyTask;
    eng::Ref<eng::ui::Button> CasinoButton;
    eng::Ref<eng::ui::Button> SettingButton;
    eng::Ref<eng::ui::Button> RemoveAds;
    eng::Ref<eng::ui::Button> DoubleGoldButton;
    eng::Ref<eng::ui::Button> DoubleDiamondButton;

    // False until the main menu is first shown in the run, then true for good.
    static bool HasVisitMainMenu() { return sHasVisitMainMenu; }
    static void ResetForTests() { sHasVisitMainMenu = false; }

    int VisitCount() const { return mVisitCount; }
    // The packs a visit may offer, in offer order: those the owned list marks as not owned.
    static std::vector<std::string> PacksOnOffer();

    void Start() override;
    void OnEnable() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void UpdateSpecialPack();
    void Serialize(eng::Archive& ar) override;

private:
    void OpenSpecialPack(eSpecialPackType type);

    int mVisitCount = 0;
    static inline bool sHasVisitMainMenu = false;
};
