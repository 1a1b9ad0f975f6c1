// Fighter choice: grid, focus, picks, launch, and the trial offer of a locked fighter.
#include "menus/ChooseFighterMenu.h"

#include <algorithm>

#include "battle_screens/CheatNPCPopup.h"
#include "battle_screens/HudDisplay.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/startup/GameManager.h"
#include "menus/MenuPortraits.h"
#include "menus/RewardedAd.h"
#include "modes/daily/DailyTaskManager.h"
#include "modes/story/StoryModeMenu.h"
#include "modes/tournament/TournamentManager.h"
#include "services/AdsManager.h"
#include "services/IAPManager.h"
#include "shop/FighterUnlock.h"
#include "shop/ShopMenu.h"

// Drives the choice of a two-fighter team from a grid of cells built out of the fighter config.
// The state is mSelectedId plus mCurrentIndex: FocusId writes a fighter into the current slot at
// once, SelectCharacter confirms it and moves on, UnSelect steps back, and GoFight hands the slots
// to GameManager. Refresh and UpdateSelectButton redraw the cells and buttons from that state, so
// a change of focus has to come before them. Unlocks and boosters are held by GameData and read
// again when the screen is redrawn.
KORVANE_COMPONENT(ChooseFighterMenu);

namespace {
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// An index out of range gives null just as an empty reference does, so one null test at the caller
// covers both a short widget list and an unset entry.
template <class T>
T* At(const std::vector<eng::Ref<T>>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Reads the object's own switch, not that of its parents: a button in a hidden row can still count
// as shown.
bool Shown(eng::Component* c) {
    return c && c->gameObject()->activeSelf();
}
void ShowParent(eng::Component* c, bool on) {
    if (!c) return;
    if (eng::Transform* p = c->transform()->parent()) p->gameObject()->SetActive(on);
}
ConfigFighterRecord* Record(int id) {
    return ConfigDataManager::configFighter && id >= 0 ? ConfigDataManager::configFighter->GetRecord(id)
                                                       : nullptr;
}
bool Unlocked(int id) {
    return id >= 0 && GameData::I()->IsUnlockedFighter(id);
}
}  // namespace

// With min 50 and delta 100, a value of 80 gives 30 * 0.9 / 100 + 0.1 = 0.37. A delta of 0 is
// caught first because it would divide by zero, and the clamp keeps a value outside the roster's
// range from over- or underfilling the bar.
float ChooseFighterMenu::StatFill(int v, int min, int delta) {
    if (delta == 0) return 1.f;
    return std::clamp(static_cast<float>(v - min) * 0.9f / static_cast<float>(delta) + 0.1f, 0.f, 1.f);
}

// Relies on Fighter keeping the order of the record table: SortUI moves the cells on screen but
// leaves the vector alone. A negative id, or an index outside the built cells, gives null.
FighterChooseAvatar* ChooseFighterMenu::CellOf(int id) const {
    if (!ConfigDataManager::configFighter || id < 0) return nullptr;
    return At(Fighter, ConfigDataManager::configFighter->GetRecordIndex(id));
}

// --- set-up ---

void ChooseFighterMenu::Awake() {
    mSelectedId = {-1, -1, -1, -1};
    // Only the player's two slots are shown: the enemy is never picked here.
    for (int i = 0; i < static_cast<int>(BGSelectedCharacterSmallAvatar.size()); ++i)
        ShowParent(At(BGSelectedCharacterSmallAvatar, i), i < 2);
    InitUI();
    if (eng::GameObject* p = P1.get()) p->SetActive(true);
}

void ChooseFighterMenu::InitUI() {
    static const std::vector<ConfigFighterRecord> kNone;
    FighterChooseAvatar* tpl = FighterTemplate.get();
    const auto& records =
        ConfigDataManager::configFighter ? ConfigDataManager::configFighter->records : kNone;
    // Cells are made only while the list is empty, so running this again would not double the
    // grid. Without a config the record list is empty and no cell is made.
    if (tpl && Fighter.empty()) {
        for (size_t i = 0; i < records.size(); ++i) {
            eng::GameObject* g = eng::Instantiate(tpl->gameObject(), tpl->transform()->parent());
            if (!g) break;
            g->SetName("Fighter_" + std::to_string(i));
            g->SetActive(true);
            Fighter.emplace_back(g->GetComponent<FighterChooseAvatar>());
        }
        tpl->gameObject()->SetActive(false);
    }
    for (size_t i = 0; i < Fighter.size(); ++i) {
        FighterChooseAvatar* c = Fighter[i].get();
        if (!c) continue;
        if (i >= records.size()) {
            c->gameObject()->SetActive(false);
            continue;
        }
        const ConfigFighterRecord& r = records[i];
        // The cell keeps a pointer into the config's record list, so that list must not be
        // reallocated or replaced while the menu lives.
        c->FighterData = &r;
        PlacePortrait(c->FighterAvatar.get(), r, CellAvatarScale);
        Show(c->CommingSoonImage.get(), false);
        if (auto* b = c->FighterButton.get()) {
            int id = r.id;
            b->onClick.Add([this, id] { OnAvatarClicked(id); }, this);
        }
    }
    Refresh();
    if (auto* b = FreeTry_FightButton.get()) b->onClick.Add([this] { OnFreeTryClicked(); }, this);
    if (auto* b = FightButton.get()) b->onClick.Add([this] { OnFightButtonClicked(); }, this);
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    for (auto& b : BuyButton)
        if (b) b->onClick.Add([this] { OnBuyButtonClicked(); }, this);
    // Buttons 2t and 2t + 1 both belong to booster t, so button 3 gives 3 / 2 = 1. Both run
    // UseBooster, which decides by the stock and not by which of the two was pressed.
    for (int i = 0; i < static_cast<int>(BoosterUseButton.size()); ++i)
        if (auto* b = At(BoosterUseButton, i))
            b->onClick.Add([this, i] { UseBooster(static_cast<BoosterType>(i / 2)); }, this);
}

// The subscription carries this menu as its owner, which is what lets OnDisable remove it; the two
// have to stay paired, or a menu enabled twice would answer one unlock twice.
void ChooseFighterMenu::OnEnable() {
    GameData::EventOnCharacterUnlocked.Add(
        [this] {
            Refresh();
            SortUI();
            UpdateSelectButton();
        },
        this);
    StartCoroutine(CRUpdateTrialCooldown());
}

void ChooseFighterMenu::OnDisable() {
    GameData::EventOnCharacterUnlocked.RemoveOwner(this);
}

// Also decides whether the booster row is shown, so a mode added here loses its boosters together
// with its trial.
bool ChooseFighterMenu::TrialModeAllowed() const {
    GameMode mode = GameData::I()->CurrentGameMode();
    return mode != GameMode::TOURNAMENT && mode != GameMode::TRAINING;
}

void ChooseFighterMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Sorting comes before FocusId below, because the last fallback there chooses by the cells'
    // sibling index.
    SortUI();
    mFreeTryAvailable = TrialModeAllowed() && DailyTaskManager::I()->CanFreeTry();
    HasSelectFreeTry = false;
    for (auto& c : Fighter)
        if (c) c->ForceReset();
    mAvailableId = GameData::I()->GetUnlockedFighters();
    mCurrentIndex = 0;
    // The slots are emptied before FocusId runs, so it finds no previous fighter to shrink and the
    // big portraits show no pick left from an earlier visit.
    mSelectedId = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) ClearSlot(i);
    const std::vector<int>& last = GameData::I()->LastSelectFighter();
    // With no earlier choice, -1 makes FocusId fall back to the first unlocked fighter.
    FocusId(last.empty() ? -1 : last[0]);
    AdsManager::I()->ShowBanner();
    // The trial marks, the rows of the focused fighter and the boosters.
    OnAdsUpdated(true);
}

// --- grid ---

void ChooseFighterMenu::SortUI() {
    size_t n = ConfigDataManager::configFighter ? ConfigDataManager::configFighter->records.size() : 0;
    std::vector<FighterChooseAvatar*> cells;
    for (size_t i = 0; i < std::min(n, Fighter.size()); ++i)
        if (Fighter[i] && Fighter[i]->FighterData) cells.push_back(Fighter[i].get());
    // Equal priorities keep the table order, so the grid is the same on every visit.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const FighterChooseAvatar* a, const FighterChooseAvatar* b) {
                         return a->FighterData->SortPriority() < b->FighterData->SortPriority();
                     });
    for (size_t k = 0; k < cells.size(); ++k) {
        cells[k]->transform()->SetSiblingIndex(static_cast<int>(k));
        cells[k]->UpdateStatus();
    }
    // Locked cells go to the end one at a time in sorted order, so both groups keep their priority
    // order. With A and C unlocked and B and D locked, A B C D becomes A C B D.
    for (FighterChooseAvatar* c : cells)
        if (!GameData::I()->IsUnlockedFighter(c->FighterData->id)) c->transform()->SetAsLastSibling();
}

// Compares sibling indices because the Fighter vector is in table order, not in the order on
// screen. Inactive and already picked cells are passed over.
int ChooseFighterMenu::FirstFreeInDisplayOrder() const {
    const FighterChooseAvatar* best = nullptr;
    for (auto& c : Fighter) {
        if (!c || !c->FighterData || c->IsSelected || !c->gameObject()->activeSelf()) continue;
        if (!best || c->transform()->GetSiblingIndex() < best->transform()->GetSiblingIndex()) best = c.get();
    }
    return best ? best->FighterData->id : -1;
}

void ChooseFighterMenu::Refresh() {
    for (auto& cell : Fighter) {
        FighterChooseAvatar* c = cell.get();
        if (!c || !c->FighterData) continue;
        const ConfigFighterRecord& r = *c->FighterData;
        bool unlocked = GameData::I()->IsUnlockedFighter(r.id);
        // A fighter sold for real money is not offered for trial, and once a trial pick is made
        // the mark leaves the other locked cells too, since one visit allows a single trial pick.
        bool tryable =
            !unlocked && r.price_type != CurrencyType::REAL_MONEY && mFreeTryAvailable && !HasSelectFreeTry;
        eng::ui::Image* border = c->AvatarBorder.get();
        eng::ui::Image* bg = c->AvatarBG.get();
        if (border) border->color = unlocked || tryable ? BorderNormalColor : BorderLockedColor;
        Show(c->TrialImage.get(), tryable);
        // The enlarged scale is the only mark of the focused cell, so FocusId must have set it
        // before this runs, and a FocusScale of 1 or less would break the test. Focus is tested
        // before IsSelected and wins over it.
        if (c->transform()->localScale().x > 1) {
            if (border) border->color = BorderSelectedColor;
            if (bg) bg->color = r.BackgroundColor();
        } else if (c->IsSelected) {
            if (border) border->color = BorderSelectedColor;
            if (bg) bg->color = kGrey;
        } else if (bg) {
            bg->color = r.BackgroundColor();
        }
    }
}

// --- focus and slots ---

void ChooseFighterMenu::ShowSlot(int slot, int id) {
    const ConfigFighterRecord* r = Record(id);
    if (auto* frame = At(BGSelectedCharacterSmallAvatar, slot))
        frame->color = r ? r->BackgroundColor() : kGrey;
    menu_portraits::Show(At(SelectedCharacterSmallAvatar, slot), id, SlotAvatarScale);
}

void ChooseFighterMenu::ClearSlot(int slot) {
    if (auto* frame = At(BGSelectedCharacterSmallAvatar, slot)) frame->color = kGrey;
    Show(At(SelectedCharacterSmallAvatar, slot), false);
}

// Fills the images from the last one down, slot 1 before slot 0. With two images and only slot 0
// set, its fighter takes image 1 and image 0 is hidden; with both set, slot 1 takes image 1 and
// slot 0 moves to image 0.
void ChooseFighterMenu::ShowBigAvatars() {
    float s = menu_portraits::CanvasK();
    int k = static_cast<int>(BigAvatar.size()) - 1;
    for (int slot : {1, 0}) {
        int id = mSelectedId[static_cast<size_t>(slot)];
        if (id < 0 || k < 0) continue;
        eng::ui::Image* img = At(BigAvatar, k);
        ShowParent(img, true);
        menu_portraits::Show(img, id, BigAvatarScale * s, true);
        --k;
    }
    for (; k >= 0; --k) ShowParent(At(BigAvatar, k), false);
}

// The texts show the plain values, while the bars show where each value lies between the weakest
// and the strongest of the roster.
void ChooseFighterMenu::ShowStats(const ConfigFighterRecord& r) {
    if (auto* t = StateHpText.get()) t->SetText(std::to_string(r.ConfigHp()));
    if (auto* t = StateDmgText.get()) t->SetText(std::to_string(r.ConfigDmg()));
    if (auto* t = StateKiText.get()) t->SetText(std::to_string(r.ConfigKi()));
    if (auto* b = StatHpBar.get())
        b->fillAmount = StatFill(r.ConfigHp(), ConfigFighter::MinHp(), ConfigFighter::DeltaHp());
    if (auto* b = StatDmgBar.get())
        b->fillAmount = StatFill(r.ConfigDmg(), ConfigFighter::MinDmg(), ConfigFighter::DeltaDmg());
    if (auto* b = StatKiBar.get())
        b->fillAmount = StatFill(r.ConfigKi(), ConfigFighter::MinKi(), ConfigFighter::DeltaKi());
}

// Puts a fighter into the current slot as a tentative choice: the id is stored at once, so
// mSelectedId at mCurrentIndex is the focus and the lower slots are the confirmed picks. An id
// without a record falls back to the first available fighter; if that has no record either,
// nothing changes. Cell colours and buttons are left to Refresh and UpdateSelectButton.
void ChooseFighterMenu::FocusId(int id) {
    if (mCurrentIndex < 0) return;
    if (!Record(id)) {
        // No unlocked fighter left to focus: the first one not picked, locked or not.
        id = mAvailableId.empty() ? FirstFreeInDisplayOrder() : mAvailableId.front();
        if (!Record(id)) return;
    }
    size_t cur = static_cast<size_t>(mCurrentIndex);
    int previous = mSelectedId[cur];
    mSelectedId[cur] = id;
    const ConfigFighterRecord& r = *Record(id);
    ShowSlot(mCurrentIndex, id);
    ShowBigAvatars();
    // Two slots share one name text: slots 0 and 1 write to text 0, slots 2 and 3 to text 1.
    if (auto* t = At(NameText, mCurrentIndex / 2)) t->SetText(r.name);
    // Shrinking comes before enlarging because both may be the same cell, when the focused fighter
    // is clicked again. In the other order it would end at normal size and Refresh would no longer
    // see it as focused.
    if (FighterChooseAvatar* p = CellOf(previous)) p->transform()->SetLocalScale({1, 1, 1});
    if (FighterChooseAvatar* c = CellOf(id))
        c->transform()->SetLocalScale({FocusScale, FocusScale, FocusScale});
    ShowStats(r);
}

void ChooseFighterMenu::OnAvatarClicked(int id) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
    FocusId(id);
    UpdateSelectButton();
    Refresh();
}

const ConfigFighterRecord* ChooseFighterMenu::FocusedRecord() const {
    return Record(FocusedId());
}

bool ChooseFighterMenu::FocusedUnlocked() const {
    return Unlocked(FocusedId());
}

// --- buttons ---

void ChooseFighterMenu::UpdateSelectButton() {
    const ConfigFighterRecord* r = FocusedRecord();
    if (!r) return;
    bool fight = FocusedUnlocked();
    Show(FightButton.get(), fight);
    Show(FreeTry_FightButton.get(),
         !fight && mFreeTryAvailable && !HasSelectFreeTry && r->price_type != CurrencyType::REAL_MONEY);
    if (fight) {
        // The countdown appears only beside the fight button, and only when today's trial is gone.
        Show(TrialCooldownText.get(), !DailyTaskManager::I()->CanFreeTry());
        ShowParent(At(BuyButton, 0), false);
        if (auto* t = FightButtonText.get()) {
            // Slot 0 still has a second pick to come, hence CHOOSE. From slot 1 on the same button
            // launches, into the tournament or into the battle.
            const char* label = mCurrentIndex <= 0                                         ? "CHOOSE"
                                : GameData::I()->CurrentGameMode() == GameMode::TOURNAMENT ? "NEXT"
                                                                                           : "FIGHT";
            t->SetText(label);
        }
    } else {
        Show(TrialCooldownText.get(), false);
        ShowParent(At(BuyButton, 0), true);
        UpdateBuyButton();
    }
}

void ChooseFighterMenu::UpdateBuyButton() {
    const ConfigFighterRecord* r = FocusedRecord();
    if (!r) return;
    int t = static_cast<int>(r->price_type);
    // The price type serves as an index into BuyButton and PriceText, so it is checked before use.
    // A type outside the range hides the whole set, so that no button of the previous fighter
    // stays up.
    if (t < 0 || t >= static_cast<int>(BuyButton.size()) || t > static_cast<int>(CurrencyType::CASINO)) {
        eng::log::Warning("Unhandle price type");
        for (auto& b : BuyButton) Show(b.get(), false);
        return;
    }
    // The store is asked for its label only for real-money fighters; the other types pass an empty
    // one.
    std::string store = r->price_type == CurrencyType::REAL_MONEY ? fighter_unlock::StoreLabel(*r) : "";
    if (auto* text = At(PriceText, t)) text->SetText(fighter_unlock::PriceLabel(*r, store));
    if (auto* b = At(BuyButton, t)) {
        b->interactable = true;
        if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = false;
    }
    for (int i = 0; i < static_cast<int>(BuyButton.size()); ++i) Show(At(BuyButton, i), i == t);
}

void ChooseFighterMenu::OnBuyButtonClicked() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    const ConfigFighterRecord* r = FocusedRecord();
    // The purchase is dropped when the fighter is already owned, so a late click cannot pay for it
    // again.
    if (!r || Unlocked(r->id)) return;
    switch (r->price_type) {
        case CurrencyType::GOLD:
        case CurrencyType::DIAMOND:
            // The unlock event re-sorts the grid and shows the pick button.
            fighter_unlock::BuyWithCurrency(*r, UIIdentifier);
            break;
        case CurrencyType::ADS:
            ShowAdsBuyButton();
            break;
        case CurrencyType::REAL_MONEY:
            if (std::optional<std::string> pack = fighter_unlock::LastDurablePackWithFighter(r->id)) {
                CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {*pack});
            } else {
                // The single-fighter pack is named from the price alone, so the name does not tell
                // which fighter was bought. The id is therefore stored before the purchase starts.
                GameData::I()->SetLastBuySingleFighter(r->id);
                if (IAPManager* iap = IAPManager::I())
                    iap->PurchaseItem(fighter_unlock::SinglePackName(r->unlock_price), nullptr, UIIdentifier);
            }
            break;
        case CurrencyType::CASINO:
            // The wheel opens over this screen.
            AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
            CanvasManager::Push(GlobalInfo::UIMenuCasino);
            break;
        // A fighter of this type has nothing to buy: the click makes its sound and no more.
        case CurrencyType::WIN:
            break;
    }
}

void ChooseFighterMenu::ShowUnlockPopup() {
    const ConfigFighterRecord* r = FocusedRecord();
    if (!r) return;
    switch (r->price_type) {
        case CurrencyType::GOLD:
        case CurrencyType::DIAMOND:
        case CurrencyType::ADS:
            CanvasManager::Push(GlobalInfo::UIPopupBuyFighter, {r->id});
            return;
        case CurrencyType::REAL_MONEY:
            if (std::optional<std::string> pack = fighter_unlock::FirstDurablePackWithFighter(r->id)) {
                CanvasManager::Push(GlobalInfo::UIPopupIAPPack, {*pack});
                return;
            }
            break;
        default:
            break;
    }
    eng::Ref<ChooseFighterMenu> self = this;
    // This menu closes only once the shop has really opened; if the push gives no shop, the player
    // stays here. The back menu is set so that leaving the shop leads to this screen again.
    std::function<void()> toShop = [self] {
        if (auto* shop = dynamic_cast<ShopMenu*>(CanvasManager::Push(GlobalInfo::UIMenuShop))) {
            shop->SetBackMenu(GlobalInfo::UIMenuChooseFighter);
            if (ChooseFighterMenu* m = self.get()) m->Pop();
        }
    };
    CanvasManager::Push(
        GlobalInfo::UIPopupMessage,
        {std::string(""), std::string("You can unlock this character in Shop.\nWant to go there?"),
         std::function<void()>{}, toShop});
}

void ChooseFighterMenu::ShowAdsBuyButton() {
    const ConfigFighterRecord* r = FocusedRecord();
    if (!r) return;
    // The fighter is the one focused when the video starts: the focus may move before it ends.
    eng::Ref<ChooseFighterMenu> self = this;
    // The callback ignores its result flag. It redraws the price row for whichever fighter is
    // focused by then, and only while the menu is still alive and visible.
    fighter_unlock::WatchAdForUnlock(r->id, GlobalInfo::UIPopupBuyFighter, UIIdentifier, [self](bool) {
        if (ChooseFighterMenu* m = self.get(); m && m->gameObject()->activeInHierarchy())
            m->UpdateBuyButton();
    });
}

// --- boosters ---

void ChooseFighterMenu::OnAdsUpdated(bool) {
    // Worked out first, because Refresh and UpdateSelectButton below both read it.
    mFreeTryAvailable = TrialModeAllowed() && DailyTaskManager::I()->CanFreeTry();
    Refresh();
    UpdateSelectButton();
    bool boosters = TrialModeAllowed();
    if (eng::GameObject* row = BoosterRow()) row->SetActive(boosters);
    if (boosters) UpdateUIBooster(false);
    if (!Shown(FightButton.get())) UpdateBuyButton();
}

eng::GameObject* ChooseFighterMenu::BoosterRow() const {
    eng::ui::Button* b = At(BoosterUseButton, 0);
    eng::Transform* p = b ? b->transform()->parent() : nullptr;
    eng::Transform* row = p ? p->parent() : nullptr;
    return row ? row->gameObject() : nullptr;
}

// Each booster has three states, tested in this order: enabled, in stock, none. Booster 1 uses
// buttons 2 and 3: with none left, button 2 offers the ad; otherwise button 3 shows, greyed as
// "Enabled" or active as "Use".
void ChooseFighterMenu::UpdateUIBooster(bool) {
    GameData* gd = GameData::I();
    for (int t = 0; t < kBoosterCount; ++t) {
        auto type = static_cast<BoosterType>(t);
        if (auto* remain = At(BoosterRemainText, t))
            remain->SetText(
                gd->IsPermanentBooster(type) ? "" : "Remain:" + std::to_string(gd->GetBoosterNum(type)));
        eng::ui::Button* ad = At(BoosterUseButton, 2 * t);
        eng::ui::Button* use = At(BoosterUseButton, 2 * t + 1);
        auto set = [](eng::ui::Button* b, eng::ui::Text* label, const char* caption, bool on) {
            if (!b) return;
            b->interactable = on;
            if (auto* img = b->GetComponent<eng::ui::Image>()) img->grey = !on;
            if (label) label->SetText(caption);
        };
        // Enabled is tested apart from the stock, so a booster that is already on still reads
        // "Enabled" when none remain.
        bool enabled = gd->IsBoosterEnabled(type);
        bool stock = gd->HasBooster(type);
        Show(ad, !enabled && !stock);
        Show(use, enabled || stock);
        if (enabled)
            set(use, At(BoosterButtonText, 2 * t + 1), "Enabled", false);
        else if (stock)
            set(use, At(BoosterButtonText, 2 * t + 1), "Use", true);
        else
            set(ad, At(BoosterButtonText, 2 * t), "Watch Ads For Free Booster", true);
    }
}

// Stock is used up before an ad is offered. The ad's reward goes to GameData and not to the menu,
// so it is kept even if the menu is gone when the video ends.
void ChooseFighterMenu::UseBooster(BoosterType type) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameData* gd = GameData::I();
    if (gd->HasBooster(type)) {
        gd->UseBooster(type);
        UpdateUIBooster(false);
        return;
    }
    eng::Ref<ChooseFighterMenu> self = this;
    rewarded_ad::Show(UIIdentifier + "_Booster", [self, type](bool watched) {
        if (watched) {
            // The gain has to come before the use, so that there is stock to switch on.
            GameData::I()->GainBooster(type, 3);
            GameData::I()->UseBooster(type);
        }
        if (ChooseFighterMenu* m = self.get()) m->UpdateUIBooster(false);
    });
}

// The second fighter never passes through SelectCharacter on this path: FocusId has already stored
// it in slot 1, and GoFight reads it from there.
void ChooseFighterMenu::OnFightButtonClicked() {
    if (mCurrentIndex <= 0)
        SelectCharacter();
    else
        GoFight();
}

void ChooseFighterMenu::SelectCharacter() {
    if (mCurrentIndex < 0) return;
    // Has to run before the index moves on, because FocusedUnlocked looks at the current slot.
    if ((mCurrentIndex == 0 || mCurrentIndex == 1) && !FocusedUnlocked()) HasSelectFreeTry = true;
    int f = mSelectedId[static_cast<size_t>(mCurrentIndex)];
    mCurrentIndex = std::min(mCurrentIndex + 1, 3);
    mAvailableId.erase(std::remove(mAvailableId.begin(), mAvailableId.end(), f), mAvailableId.end());
    // The picked cell is made unclickable so that one fighter cannot fill two slots. It is shrunk
    // here because FocusId below shrinks only the former fighter of the new slot, not this one.
    // IsSelected must be set before that call too, or the fallback could choose the same fighter
    // again.
    if (FighterChooseAvatar* c = CellOf(f)) {
        if (auto* b = c->FighterButton.get()) b->interactable = false;
        if (auto* a = c->FighterAvatar.get()) a->grey = true;
        c->transform()->SetLocalScale({1, 1, 1});
        c->IsSelected = true;
    }
    FocusId(mAvailableId.empty() ? -1 : mAvailableId.front());
    Refresh();
    UpdateSelectButton();
}

// Undoes one step and tells whether there was one. With A picked and B focused in slot 1, it
// clears slot 1, makes A clickable again and focuses it in slot 0, and returns true. Called again
// at slot 0 it returns false, which OnBack takes as the sign to leave.
bool ChooseFighterMenu::UnSelect() {
    int c = mCurrentIndex;
    if (c >= 1) {
        ClearSlot(c);
        if (FighterChooseAvatar* cell = CellOf(mSelectedId[static_cast<size_t>(c)]))
            cell->transform()->SetLocalScale({1, 1, 1});
        mSelectedId[static_cast<size_t>(c)] = -1;
        // The slot being returned to held a locked fighter, which can only have been a trial pick,
        // so the trial is free to be used again.
        if ((c == 1 || c == 2) && !Unlocked(mSelectedId[static_cast<size_t>(c - 1)]))
            HasSelectFreeTry = false;
    }
    mCurrentIndex = std::max(c - 1, 0);
    int back = mSelectedId[static_cast<size_t>(mCurrentIndex)];
    if (FighterChooseAvatar* cell = CellOf(back)) {
        if (auto* b = cell->FighterButton.get()) b->interactable = true;
        if (auto* a = cell->FighterAvatar.get()) a->grey = false;
        cell->IsSelected = false;
    }
    FocusId(back);
    Refresh();
    UpdateSelectButton();
    return c >= 1;
}

void ChooseFighterMenu::OnBack() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    if (UnSelect()) return;
    CanvasManager::Push(GlobalInfo::UIMenuGameMode);
    Pop();
}

void ChooseFighterMenu::HandleSafeChoice() {
    PressBack(BackButton.get(), [this] { OnBack(); });
}

void ChooseFighterMenu::GoFight() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // Written before the mode is looked at, because the tournament branch reads the pair back from
    // here.
    GameManager::P1FighterID = {mSelectedId[0], mSelectedId[1]};
    GameMode mode = GameData::I()->CurrentGameMode();
    if (mode == GameMode::TOURNAMENT) {
        TournamentManager::I()->EnterTournament({GameManager::P1FighterID[0], GameManager::P1FighterID[1]});
        // The menu is popped only if the tournament screen opened. The battle path at the end does
        // not pop it.
        if (CanvasManager::Push(GlobalInfo::UIMenuTournament)) Pop();
        return;
    }
    if (mode == GameMode::STORY) {
        // No mission chosen (it is not saved): the pre-battle screen draws the enemy instead.
        const StoryModeMission* m = StoryModeMenu::CurrentMission();
        const std::vector<int> none;
        const std::vector<int>& ids = m ? m->CharacterIds : none;
        // A mission with fewer than two enemies leaves -1 in the empty places: ids {7} become {7,
        // -1}, and no mission gives {-1, -1}.
        GameManager::P2FighterID = {ids.size() > 0 ? ids[0] : -1, ids.size() > 1 ? ids[1] : -1};
    } else if (const auto& pick = CheatNPCPopup::sSelectCharacters) {
        // The enemy-team panel's pick.
        GameManager::P2FighterID = {(*pick)[0], (*pick)[1]};
    } else {
        // The fight button launches from slot 1, so on that path slots 2 and 3 are still -1 here.
        GameManager::P2FighterID = {mSelectedId[2], mSelectedId[3]};
    }
    CanvasManager::Push(GlobalInfo::UIMenuPreBattle);
}

// --- free trial ---

void ChooseFighterMenu::OnFreeTryClicked() {
    // A video already watched is not asked for again; the click then acts as the ordinary fight
    // button.
    if (FreeTryAdsActivated) {
        OnFightButtonClicked();
        return;
    }
    eng::Ref<ChooseFighterMenu> self = this;
    rewarded_ad::Show(UIIdentifier, [self](bool watched) {
        if (!watched) return;
        // Set before the menu is checked, so a watched video counts even if the menu has gone in
        // the meantime.
        FreeTryAdsActivated = true;
        if (ChooseFighterMenu* m = self.get()) m->OnFightButtonClicked();
    });
}

// Rewrites the countdown once a second until a trial is available again, then ends; OnEnable
// starts a new one. It sets only the text, while UpdateSelectButton decides whether the text is
// shown.
eng::Routine ChooseFighterMenu::CRUpdateTrialCooldown() {
    eng::WaitForSeconds second(1.f);
    while (!DailyTaskManager::I()->CanFreeTry()) {
        if (auto* t = TrialCooldownText.get())
            t->SetText("Next Trial: " +
                       Utility::TimeFormat(static_cast<float>(DailyTaskManager::NextResetRemainSeconds())));
        co_await second;
    }
}

// The Fighter list is left out because InitUI makes the cells from the template. The trial flags
// and the picks are not stored either, so they last only as long as the program runs.
void ChooseFighterMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("FighterTemplate", FighterTemplate)("FightButton", FightButton)("FightButtonText", FightButtonText)(
        "FreeTry_FightButton", FreeTry_FightButton)("BackButton", BackButton)(
        "TrialCooldownText", TrialCooldownText)("BuyButton", BuyButton)("PriceText", PriceText)("P1", P1)(
        "BigAvatar", BigAvatar)("NameText", NameText)("BGSelectedCharacterSmallAvatar",
                                                      BGSelectedCharacterSmallAvatar)(
        "SelectedCharacterSmallAvatar", SelectedCharacterSmallAvatar)("StateHpText", StateHpText)(
        "StateDmgText", StateDmgText)("StateKiText", StateKiText)("StatHpBar", StatHpBar)(
        "StatDmgBar", StatDmgBar)("StatKiBar", StatKiBar)("BorderNormalColor", BorderNormalColor)(
        "BorderSelectedColor", BorderSelectedColor)("BorderLockedColor", BorderLockedColor)(
        "BoosterRemainText", BoosterRemainText)("BoosterButtonText", BoosterButtonText)("BoosterUseButton",
                                                                                        BoosterUseButton);
}
