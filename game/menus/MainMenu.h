// "MainMenu": the hub. Start opens the game-mode menu, and the shop, daily tasks, lucky wheel
// and settings open from here; the permanent-pack offers show remove-ads and one of double gold
// or double diamonds while not owned; every third visit of a returning player offers a pack not
// yet owned. Its first showing of the run is remembered, and 0.1 s later (on the game manager,
// so leaving the menu at once does not lose it) a game session is counted and a launch from a
// notification is checked. The back key asks whether to quit. Each frame the menu tours get
// their chance to start. The promo button and the pack banners live in MainMenuPromo.cpp.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "menus/MainMenuBigPromo.h"
#include "menus/PromoBonusStatus.h"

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

    // The promo button shows one offer at a time, the first of ePromoBonusType's order that is
    // available; the pack banners show while their pack is not owned.
    std::vector<eng::Ref<MainMenu_BigPromo>> BigPromo;
    std::vector<eng::Ref<MainMenu_BigPromo>> RotatePromoPack;  // kept as laid out
    eng::Ref<eng::GameObject> PromoBonusArea;
    eng::Ref<eng::ui::Button> PromoBonusButton;
    eng::Ref<eng::ui::Text> PromoBonusText;                 // direct offers
    eng::Ref<eng::ui::Text> AdsPromoBonusText;              // video offers
    std::vector<eng::Ref<eng::GameObject>> PromoTypeImage;  // one per ePromoBonusType

    // False until the main menu is first shown in the run, then true for good.
    static bool HasVisitMainMenu() { return sHasVisitMainMenu; }
    static void ResetForTests() { sHasVisitMainMenu = false; }

    int VisitCount() const { return mVisitCount; }
    // The packs a visit may offer, in offer order: those the owned list marks as not owned.
    static std::vector<std::string> PacksOnOffer();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void UpdateSpecialPack();
    void Serialize(eng::Archive& ar) override;

    // Chooses the promo offer again and shows it (the area hides when there is none).
    void UpdatePromoBonus();
    // Shows `type` on the promo button (NUM hides the area).
    void ShowPromoBonus(ePromoBonusType type);
    ePromoBonusType CurrentBonusPromoType() const { return mCurrentBonusPromoType; }
    // The offer that the current state gives, without showing it.
    static ePromoBonusType ChoosePromoBonus();
    // The first locked fighter, in table order, that a few videos unlock; -1 (and the offer
    // switched off for the run) when none is left.
    static int HasPromoFreeChar();
    void OnPromoBonusClicked();
    // Each banner shown while its pack is not owned; nothing while the owned list is empty.
    void UpdatePromoPackVisibility();
    static const char* PromoLabel(ePromoBonusType type);

private:
    void OpenSpecialPack(eSpecialPackType type);
    void InitPromoPack();

    int mVisitCount = 0;
    ePromoBonusType mCurrentBonusPromoType = ePromoBonusType::NUM;
    std::vector<eng::Ref<MainMenu_BigPromo>> mRotatePromoPack;
    static inline bool sHasVisitMainMenu = false;
};
