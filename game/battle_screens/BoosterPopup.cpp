// Booster popup.
#include "battle_screens/BoosterPopup.h"

#include "battle_screens/ResultHelpers.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioManager.h"

// Shows one row per booster and spends or earns boosters through GameData, which holds all the
// stock; the popup keeps no copy. A row's index is its BoosterType value, so the texts and buttons
// must be listed in that order. Use changes GameData and then calls Refresh, which redraws each
// row from LookOf.
KORVANE_COMPONENT(BoosterPopup);

void BoosterPopup::Awake() {
    // The index is captured by value, as the handler runs long after the loop. Unset buttons are
    // skipped.
    for (size_t i = 0; i < UseButton.size(); ++i)
        if (auto* b = UseButton[i].get())
            b->onClick.Add([this, i] { Use(static_cast<BoosterType>(i)); }, this);
    if (auto* b = BackButton.get()) b->onClick.Add([this] { Back(); }, this);
    if (auto* b = NextButton.get()) b->onClick.Add([this] { Next(); }, this);
}

void BoosterPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    Refresh();
}

// Enabled is tested before stock: an enabled booster cannot be pressed, however many remain.
// Otherwise a stock of 2 gives "Remain:2" and "Use", and 0 gives the video offer, still pressable.
// Permanent boosters show no count.
BoosterPopup::RowLook BoosterPopup::LookOf(BoosterType type) {
    GameData* game = GameData::I();
    RowLook look;
    look.remain = game->IsPermanentBooster(type) ? "" : "Remain:" + std::to_string(game->GetBoosterNum(type));
    bool enabled = game->IsBoosterEnabled(type);
    look.usable = !enabled;
    look.caption = enabled ? "Enabled" : game->GetBoosterNum(type) > 0 ? "Use" : "Watch Ads For Free Booster";
    return look;
}

void BoosterPopup::Refresh() {
    for (int i = 0; i < kBoosterCount; ++i) {
        RowLook look = LookOf(static_cast<BoosterType>(i));
        size_t k = static_cast<size_t>(i);
        if (k < RemainText.size() && RemainText[k]) RemainText[k]->SetText(look.remain);
        if (k < ButtonText.size() && ButtonText[k]) ButtonText[k]->SetText(look.caption);
        if (k < UseButton.size()) result::SetUsable(UseButton[k].get(), look.usable);
    }
}

void BoosterPopup::Use(BoosterType type) {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    GameData* game = GameData::I();
    if (game->GetBoosterNum(type) > 0) {
        game->UseBooster(type);
        Refresh();
        return;
    }
    // The video's answer comes through a callback that may outlive the popup, so it holds a
    // reference and checks it before redrawing. The reward goes to GameData either way.
    eng::Ref<BoosterPopup> self = this;
    result::OfferRewardVideo(UIIdentifier, [self, type](bool watched) {
        if (watched) {
            // Gained before used, because the stock is empty here: 0 becomes 3, then one is spent.
            GameData::I()->GainBooster(type, kBoostersPerVideo);
            GameData::I()->UseBooster(type);
        }
        // A late answer refreshes a closed popup: harmless.
        if (BoosterPopup* p = self.get()) p->Refresh();
    });
}

void BoosterPopup::Back() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    Pop();
}

// Closes this popup before pushing the next screen, so the two do not stack. After Pop only static
// names are used.
void BoosterPopup::Next() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    Pop();
    if (eng::Resources::Exists(CanvasManager::DefaultDataPath + GlobalInfo::UIMenuPreBattle))
        CanvasManager::Push(GlobalInfo::UIMenuPreBattle);
    else
        eng::log::Info("[BoosterPopup] ", GlobalInfo::UIMenuPreBattle, " is not in the game yet");
}

void BoosterPopup::HandleSafeChoice() {
    // Going through the button gives the same result as a real click, with every listener on it.
    if (auto* b = BackButton.get())
        b->onClick.Invoke();
    else
        Back();
}

void BoosterPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("RemainText", RemainText)("ButtonText", ButtonText)("UseButton", UseButton);
    ar("BackButton", BackButton)("NextButton", NextButton);
}
