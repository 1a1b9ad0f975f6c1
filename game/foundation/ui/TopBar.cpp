// Currency bar.
#include "foundation/ui/TopBar.h"

#include <string>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"

// Keeps two labels in step with the balances in GameData and sends the buy buttons to their popups
// through CanvasManager. Button handlers are added once in Awake, while the balance listeners last
// only from OnEnable to OnDisable, added and removed with this component as their owner. An empty
// label or button reference just skips that part.
KORVANE_COMPONENT(TopBar);

void TopBar::Awake() {
    if (auto* b = BuySoftCurrencyButton.get()) b->onClick.Add([this] { OpenGoldPopup(); }, this);
    if (auto* b = BuyHardCurrencyButton.get()) b->onClick.Add([this] { OpenDiamondPopup(); }, this);
}

void TopBar::OnEnable() {
    GameData::EventOnSoftCurrencyChanged.Add([this] { UpdateSoftCurrency(); }, this);
    GameData::EventOnHardCurrencyChanged.Add([this] { UpdateHardCurrency(); }, this);
    // A change made while the bar was disabled reached no listener of its own, so both labels are
    // read afresh here.
    UpdateSoftCurrency();
    UpdateHardCurrency();
}

void TopBar::OnDisable() {
    GameData::EventOnSoftCurrencyChanged.RemoveOwner(this);
    GameData::EventOnHardCurrencyChanged.RemoveOwner(this);
}

void TopBar::UpdateSoftCurrency() {
    if (auto* t = SoftCurrencyText.get()) t->SetText(std::to_string(GameData::I()->GetSoftCurrency()));
}

void TopBar::UpdateHardCurrency() {
    if (auto* t = HardCurrencyText.get()) t->SetText(std::to_string(GameData::I()->GetHardCurrency()));
}

void TopBar::OpenGoldPopup() { CanvasManager::Push(GlobalInfo::UIPopupGoldIAP); }
void TopBar::OpenDiamondPopup() { CanvasManager::Push(GlobalInfo::UIPopupDiamondIAP); }

void TopBar::Serialize(eng::Archive& ar) {
    ar("SoftCurrencyText", SoftCurrencyText)("HardCurrencyText", HardCurrencyText)(
        "BuySoftCurrencyButton", BuySoftCurrencyButton)("BuyHardCurrencyButton", BuyHardCurrencyButton);
}
