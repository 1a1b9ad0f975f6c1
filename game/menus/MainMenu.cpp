// Main menu.
#include "menus/MainMenu.h"

#include "battle_screens/TutorialManager.h"
#include "engine/app/App.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/MainThreadDispatcher.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/startup/GameManager.h"
#include "modes/daily/DailyTaskManager.h"
#include "services/AdsManager.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"
#include "services/IAPManager.h"

// Wires the main menu's buttons and keeps its offers in step with what the player owns. Start
// binds the clicks; OnEnable subscribes to the store, daily, gift, unlock and promo events that
// redraw the offers, and OnDisable drops those subscriptions. Init prepares a visit: it picks the
// gold or diamond offer, has UpdateSpecialPack correct it against ownership, and may schedule a
// pack popup. The two offer buttons' active flags are the only record of that pick, so Init sets
// them before UpdateSpecialPack reads them.
KORVANE_COMPONENT(MainMenu);

namespace {
bool Shown(const eng::Ref<eng::ui::Button>& b) {
    // An unset reference counts as not shown, so UpdateSpecialPack can treat a missing button like
    // a hidden one.
    return b && b->gameObject()->activeSelf();
}
void Show(const eng::Ref<eng::ui::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void Bind(const eng::Ref<eng::ui::Button>& b, MainMenu* owner, std::function<void()> action) {
    if (!b) return;
    // The action is copied into the listener, since the parameter itself is gone when the click
    // comes. The sound plays before the action runs.
    b->onClick.Add(
        [action] {
            AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
            action();
        },
        owner);
}
}  // namespace

void MainMenu::Awake() {
    InitPromoPack();
}

void MainMenu::Start() {
    Bind(StartButton, this, [this] {
        if (CanvasManager::Push(GlobalInfo::UIMenuGameMode)) Pop();
    });
    // A screen that is not in the game yet leaves the player here rather than on nothing.
    Bind(ShopButton, this, [this] {
        if (CanvasManager::Push(GlobalInfo::UIMenuShop)) Pop();
    });
    // These three open without a Pop, so the main menu stays in place beneath them, unlike Start
    // and Shop.
    Bind(DailyTask, this, [] { CanvasManager::Push(GlobalInfo::UIPopupDailyTask); });
    Bind(CasinoButton, this, [] { CanvasManager::Push(GlobalInfo::UIMenuCasino); });
    Bind(SettingButton, this, [] { CanvasManager::Push(GlobalInfo::UIPopupSetting); });
    Bind(RemoveAds, this, [this] { OpenSpecialPack(eSpecialPackType::RemoveAds); });
    Bind(DoubleGoldButton, this, [this] { OpenSpecialPack(eSpecialPackType::x2Gold); });
    Bind(DoubleDiamondButton, this, [this] { OpenSpecialPack(eSpecialPackType::x2Diamond); });
    if (auto* b = PromoBonusButton.get()) b->onClick.Add([this] { OnPromoBonusClicked(); }, this);
}

void MainMenu::OpenSpecialPack(eSpecialPackType type) {
    CanvasManager::Push(GlobalInfo::UIPopupSpecialPack, {type});
}

void MainMenu::OnEnable() {
    IAPManager::EventOnIAPPackRefreshed.Add(
        [this] {
            UpdatePromoPackVisibility();
            UpdateSpecialPack();
        },
        this);
    // One handler serves four events, as each can change which promo offer comes first.
    auto promo = [this] { UpdatePromoBonus(); };
    DailyTaskManager::EventDailyRewardUpdated.Add(promo, this);
    GameData::EventOnAdsGiftClaimed.Add(promo, this);
    GameData::EventOnCharacterUnlocked.Add(promo, this);
    PromoBonusStatus::EventOnChanged.Add(promo, this);
    // The offline store's product list comes in before the menu first shows, so the banners
    // are also laid out from the owned list as the menu shows.
    UpdatePromoPackVisibility();

    if (sHasVisitMainMenu) return;
    // Set before the delayed call is scheduled, so that hiding and showing the menu within the 0.1
    // s does not count the session twice.
    sHasVisitMainMenu = true;
    eng::Behaviour* host = eng::FindObjectOfType<GameManager>();
    // Without a GameManager the dispatcher runs the delay, so the session is still counted. The
    // callback looks for the manager again and skips the notification check if there is none.
    if (!host) host = MainThreadDispatcher::I();
    host->StartCoroutine(Utility::CRDelayFunction(0.1f, [] {
        GameTracking::TrackGameSession();
        if (GameManager* gm = eng::FindObjectOfType<GameManager>()) gm->CheckNotificationReturn();
    }));
}

void MainMenu::OnDisable() {
    // Each event added in OnEnable needs its removal here, or a hidden menu would go on handling
    // it.
    IAPManager::EventOnIAPPackRefreshed.RemoveOwner(this);
    DailyTaskManager::EventDailyRewardUpdated.RemoveOwner(this);
    GameData::EventOnAdsGiftClaimed.RemoveOwner(this);
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
    PromoBonusStatus::EventOnChanged.RemoveOwner(this);
}

void MainMenu::Update() {
    TutorialManager::MainMenuTick(this);
}

std::vector<std::string> MainMenu::PacksOnOffer() {
    std::vector<std::string> out;
    const auto& owned = GameIAPManager::I()->IAPPackOwnedList();
    for (const char* id : {GameIAP::StarterPack, GameIAP::UniversalPack}) {
        auto it = owned.find(id);
        // A pack missing from the list is not offered, because its ownership is not known. If the
        // list holds only StarterPack, marked false, the result is that one pack; an empty list
        // gives none.
        if (it != owned.end() && !it->second) out.push_back(id);
    }
    return out;
}

void MainMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The range gives 0 or 1, an even pick between the two offers for this visit.
    bool gold = eng::Random::Range(0, 2) == 0;
    Show(DoubleGoldButton, gold);
    Show(DoubleDiamondButton, !gold);
    UpdateSpecialPack();
    AdsManager::I()->HideBanner();

    const std::vector<int>& last = GameData::I()->LastSelectFighter();
    // The count is raised only after this test, so visits 0, 3 and 6 qualify. A last selection
    // that is empty or starts with a negative id means no popup, even on those visits.
    if (mVisitCount % 3 == 0 && !last.empty() && last[0] >= 0) {
        std::vector<std::string> packs = PacksOnOffer();
        // The pack popup comes with the store's screens; until then the offer waits.
        bool popupBuilt = eng::Resources::Exists(CanvasManager::DefaultDataPath + GlobalInfo::UIPopupIAPPack);
        // The popup is pushed from a short delayed routine and not from within Init. The list is
        // captured by value because the local one is gone by then.
        if (!packs.empty() && popupBuilt)
            StartCoroutine(Utility::CRDelayFunction(0.001f, [packs] {
                const std::string& pick =
                    packs[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(packs.size())))];
                CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {pick});
            }));
    }
    ++mVisitCount;
    UpdatePromoBonus();
}

void MainMenu::UpdateSpecialPack() {
    GameIAP* iap = GameIAPManager::I();
    Show(RemoveAds, !AdsManager::I()->IsAdsRemoved());
    // The order of these steps matters, since the diamond line reads the gold button's new state.
    // If gold was picked but is owned, gold hides and diamond takes its place. If diamond was
    // picked but is owned, both are hidden after the second step and the last line brings gold
    // back. With both owned, neither shows.
    Show(DoubleGoldButton, Shown(DoubleGoldButton) && !iap->IsDoubleGold());
    Show(DoubleDiamondButton,
         (Shown(DoubleDiamondButton) || !Shown(DoubleGoldButton)) && !iap->IsDoubleDiamond());
    if (!Shown(DoubleGoldButton) && !Shown(DoubleDiamondButton)) Show(DoubleGoldButton, !iap->IsDoubleGold());
}

void MainMenu::HandleSafeChoice() {
    // The first callback is empty, so declining changes nothing; only the second quits.
    CanvasManager::Push(GlobalInfo::UIPopupMessage,
                        {std::string("Quit Game"), std::string("Do you want to exit game?"),
                         std::function<void()>{}, std::function<void()>([] { eng::App::Quit(); })});
}

void MainMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("StartButton", StartButton)("ShopButton", ShopButton)("DailyTask", DailyTask)(
        "CasinoButton", CasinoButton)("SettingButton", SettingButton)("RemoveAds", RemoveAds)(
        "DoubleGoldButton", DoubleGoldButton)("DoubleDiamondButton", DoubleDiamondButton)(
        "BigPromo", BigPromo)("RotatePromoPack", RotatePromoPack)("PromoBonusArea", PromoBonusArea)(
        "PromoBonusButton", PromoBonusButton)("PromoBonusText", PromoBonusText)(
        "AdsPromoBonusText", AdsPromoBonusText)("PromoTypeImage", PromoTypeImage);
}
