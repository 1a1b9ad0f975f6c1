// The fighter shop.
#include "shop/ShopMenu.h"

#include <algorithm>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/framework/ui/RefList.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "services/IAPManager.h"
#include "shop/StoreItems.h"

// Runs the tabbed shop. Awake builds a card per fighter record from a template, then prepares the
// money and pack items. Init picks the tab and an optional scroll position, and ShowTab switches
// buttons and pages and refreshes what the tab holds. mCurrentMenu ties these together: ShowTab
// sets it before RefreshTab, and Update and the catalogue handler read it later. The scroll waits
// in mPendingScroll until Update finds the page laid out.
KORVANE_COMPONENT(ShopMenu);

namespace {
using ref_list::At;
// The base of the money pages' video locations.
constexpr const char* kMoneyLocation = "Shop_Money";
// The card colour of a price kind; -1 keeps the template's.
int BackgroundOf(const ConfigFighterRecord& r) {
    switch (r.price_type) {
        case CurrencyType::GOLD:
            // A gold price of 0 gets colour 0, while one of 500 gets colour 2, the same as real
            // money.
            return r.unlock_price > 0 ? 2 : 0;
        case CurrencyType::DIAMOND:
            return 3;
        case CurrencyType::ADS:
            return 1;
        case CurrencyType::REAL_MONEY:
            return 2;
        case CurrencyType::CASINO:
            return 0;
        case CurrencyType::WIN:
            break;
    }
    return -1;
}
}  // namespace

void ShopMenu::Awake() {
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    static const std::vector<ConfigFighterRecord> kNone;
    // A reference, not a copy: each card keeps a pointer to its record, so the table must neither
    // move nor shrink while the cards exist.
    const auto& records =
        ConfigDataManager::configFighter ? ConfigDataManager::configFighter->records : kNone;
    if (ShopCharacterItem* tpl = ShopItem.get()) {
        for (const ConfigFighterRecord& r : records) {
            eng::GameObject* g = eng::Instantiate(tpl->gameObject(), tpl->transform()->parent());
            if (!g) break;
            g->SetName("Fighter_" + std::to_string(r.id));
            g->SetActive(true);
            auto* card = g->GetComponent<ShopCharacterItem>();
            card->SetData(&r, this);
            int bg = BackgroundOf(r);
            // A kind without a colour, or an index past the end of the list, leaves the template's
            // colour.
            if (auto* img = card->BackgroundImage.get();
                img && bg >= 0 && bg < static_cast<int>(ShopItemBackgrounds.size()))
                img->color = ShopItemBackgrounds[static_cast<size_t>(bg)];
            mShopItem.emplace_back(card);
        }
        tpl->gameObject()->SetActive(false);
        // Equal priorities keep the table order.
        std::vector<ShopCharacterItem*> sorted;
        for (auto& c : mShopItem) sorted.push_back(c.get());
        // Priorities 2, 1, 1 in table order put the second card first, then the third, then the
        // first.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
            return a->Config()->SortPriority() < b->Config()->SortPriority();
        });
        // Going up from 0, each placement leaves the earlier cards where they are, and the hidden
        // template ends up behind them all.
        for (size_t k = 0; k < sorted.size(); ++k)
            sorted[k]->transform()->SetSiblingIndex(static_cast<int>(k));
    }
    for (auto& m : MoneyPack)
        if (m) m->SetParentMenu(this);
    for (auto& a : MoneyAdsPack)
        if (a) a->ParentLocation = kMoneyLocation;
    mPackItems = store_items::BuildPackList(PackItem.get(), this);
    // A button's position is its eShopMenuType value; t is captured by value so that each handler
    // keeps its own tab.
    for (int t = 0; t < static_cast<int>(TabButton.size()); ++t)
        if (auto* b = At(TabButton, t))
            b->onClick.Add(
                [this, t] {
                    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
                    ShowTab(static_cast<eShopMenuType>(t));
                },
                this);
}

void ShopMenu::OnEnable() {
    GameData::EventOnCharacterUnlocked.Add(
        [this] {
            if (eng::GameObject* c = CollectionNumber.get()) c->SetActive(false);
        },
        this);
    IAPManager::EventOnIAPPackRefreshed.Add(
        [this] {
            if (mCurrentMenu != eShopMenuType::Heroes) RefreshTab();
        },
        this);
}

void ShopMenu::OnDisable() {
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
    IAPManager::EventOnIAPPackRefreshed.RemoveOwner(this);
}

void ShopMenu::Init(const UIParams& p) {
    BaseUIMenu::Init(p);
    // Without a tab parameter the shop stays on the tab it last showed; a number outside the enum
    // falls back to the first.
    int tab = uiparams::Int<eShopMenuType>(p, 0).value_or(static_cast<int>(mCurrentMenu));
    if (tab < 0 || tab >= static_cast<int>(eShopMenuType::NUM)) tab = 0;
    mCurrentMenu = static_cast<eShopMenuType>(tab);
    // The page is laid out after its tab shows: the scroll waits for its width.
    mPendingScroll = -1;
    if (p.size() > 1)
        if (auto* f = std::any_cast<float>(&p[1])) mPendingScroll = std::clamp(*f, 0.f, 1.f);
    ShowTab(mCurrentMenu);
}

void ShopMenu::Update() {
    if (mPendingScroll < 0) return;
    eng::ui::ScrollRect* page = At(TabContent, static_cast<int>(mCurrentMenu));
    if (!page || !page->content) {
        mPendingScroll = -1;
        return;
    }
    // No width yet means no layout yet, so the request is kept for the next frame.
    if (page->content->rect().width <= 0) return;
    // Only the horizontal position changes.
    page->SetNormalizedPosition({mPendingScroll, page->normalizedPosition().y});
    mPendingScroll = -1;
}

void ShopMenu::ShowTab(eShopMenuType tab) {
    mCurrentMenu = tab;
    int t = static_cast<int>(tab);
    for (int i = 0; i < static_cast<int>(TabButton.size()); ++i)
        if (auto* b = At(TabButton, i)) b->interactable = i != t;
    for (int i = 0; i < static_cast<int>(TabContent.size()); ++i)
        if (auto* page = At(TabContent, i)) page->gameObject()->SetActive(i == t);
    // The images come in pairs per tab, even for closed and odd for open. With tab 1 open, image 3
    // shows and 2 hides, while for tab 0 image 0 shows and 1 hides.
    for (int i = 0; i < static_cast<int>(ImageTabButton.size()); ++i)
        if (eng::GameObject* g = At(ImageTabButton, i)) g->SetActive((i / 2 == t) == (i % 2 == 1));
    RefreshTab();
    if (eng::GameObject* c = CollectionNumber.get()) c->SetActive(false);
}

void ShopMenu::RefreshTab() {
    switch (mCurrentMenu) {
        case eShopMenuType::Heroes:
            for (auto& c : mShopItem)
                if (c) c->UpdateProgress();
            break;
        // Both money tabs draw on the one MoneyPack list.
        case eShopMenuType::Gold:
        case eShopMenuType::Diamond:
            store_items::UpdateShown(MoneyPack);
            break;
        case eShopMenuType::Packs:
            store_items::UpdateShown(mPackItems);
            break;
        default:
            eng::log::Warning("TODO");
    }
}

void ShopMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    // A stored name shorter than three characters counts as none and leads to the main menu. It is
    // cleared afterwards, so it serves for one return only.
    CanvasManager::Push(mBackMenuName.size() >= 3 ? mBackMenuName : std::string(GlobalInfo::UIMenuMain));
    mBackMenuName.clear();
    Pop();
}

void ShopMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void ShopMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("ShopItemBackgrounds", ShopItemBackgrounds)("ShopItem", ShopItem)(
        "CollectionNumber", CollectionNumber)("MoneyPack", MoneyPack)("MoneyAdsPack", MoneyAdsPack)(
        "PackItem", PackItem)("BackButton", BackButton)("TabButton", TabButton)(
        "ImageTabButton", ImageTabButton)("TabContent", TabContent);
}
