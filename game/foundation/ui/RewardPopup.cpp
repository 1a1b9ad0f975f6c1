// Reward popup.
#include "foundation/ui/RewardPopup.h"

#include <string>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteCache.h"
#include "foundation/GameEnums.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/data/ConfigTables.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/sound/AudioManager.h"

// Shows one reward chosen by its parameters: type, amount and closing callback. Init hides the
// panels, fills in the fields for the type and turns on the panel at the type's index. The close
// button and HandleSafeChoice both lead to Pop, which closes the screen and then runs the
// callback.
KORVANE_COMPONENT(RewardPopup);

namespace {
// An index outside the list or an empty sprite keeps the picture already there.
void SetSprite(eng::ui::Image* img, const std::vector<eng::SpritePtr>& sprites, int index) {
    if (img && index >= 0 && index < static_cast<int>(sprites.size()) && sprites[static_cast<size_t>(index)])
        img->sprite = sprites[static_cast<size_t>(index)];
}
void SetAmount(std::vector<eng::Ref<eng::ui::Text>>& labels, size_t i, int amount) {
    if (i < labels.size())
        if (eng::ui::Text* t = labels[i].get()) t->SetText(std::to_string(amount));
}
}  // namespace

// The upper bounds are inclusive: 20 gives icon 0, 21 gives 1, 250 gives 2 and 251 gives 3.
int RewardPopup::GoldIconIndex(int amount) { return amount <= 20 ? 0 : amount <= 80 ? 1 : amount <= 250 ? 2 : 3; }
int RewardPopup::DiamondIconIndex(int amount) { return amount <= 10 ? 0 : amount <= 30 ? 1 : amount <= 190 ? 2 : 3; }

void RewardPopup::Awake() {
    if (auto* b = CloseButton.get()) b->onClick.Add([this] { Pop(); }, this);
}

void RewardPopup::Init(const UIParams& parameters) {
    if (parameters.size() < 3) eng::log::Warning("[RewardPopup] Not enough params");
    BaseUIMenu::Init(parameters);
    for (auto& panel : RewardTypeObject)
        if (auto* g = panel.get()) g->SetActive(false);
    // Missing parameters count as none; a popup without a type shows nothing but still closes.
    std::optional<int> type = uiparams::Int<RewardType>(parameters, 0);
    // For a CHARACTER reward this number is the fighter's id.
    int amount = uiparams::Int(parameters, 1).value_or(0);
    // Stored before the type is checked, so closing a popup of unknown type still runs it.
    mCallback = uiparams::Action(parameters, 2);
    if (!type || *type < 0 || *type > 3) {
        // A short parameter list has already been warned about above.
        if (parameters.size() >= 3) eng::log::Error("[RewardPopup] unknown reward type");
        return;
    }
    switch (static_cast<RewardType>(*type)) {
        case RewardType::GOLD:
            SetSprite(GoldBigIcon.get(), GoldSprites, GoldIconIndex(amount));
            SetAmount(RewardAmount, 0, amount);
            break;
        case RewardType::DIAMOND:
            SetSprite(DiamondBigIcon.get(), DiamondSprites, DiamondIconIndex(amount));
            SetAmount(RewardAmount, 1, amount);
            break;
        case RewardType::CHARACTER: {
            auto& table = ConfigDataManager::configFighter;
            ConfigFighterRecord* rec = table ? table->GetRecord(amount) : nullptr;
            if (rec && CharacterIcon) {
                // A sprite that fails to load leaves the previous one in place.
                if (eng::SpritePtr s = eng::LoadSprite(rec->avatar_full)) CharacterIcon->sprite = s;
            } else if (!rec) {
                eng::log::Error("[RewardPopup] no fighter ", amount);
            }
            break;
        }
        // Passes the range check but is not displayed: the popup closes at once, and Pop still
        // runs the callback.
        case RewardType::CUSTOM:
            eng::log::Error("Not support reward");
            Pop();
            return;
    }
    if (static_cast<size_t>(*type) < RewardTypeObject.size())
        if (auto* g = RewardTypeObject[static_cast<size_t>(*type)].get()) g->SetActive(true);
}

void RewardPopup::Pop() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // The callback of this showing runs once, even if it opens this popup again.
    std::function<void()> cb = std::move(mCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // Pop then has nothing to call.
    mCallback = nullptr;
    BaseUIMenu::Pop();
    if (cb) cb();
}

void RewardPopup::HandleSafeChoice() {
    // Goes through the button so that its other listeners run too; without a button the popup
    // closes directly.
    if (auto* b = CloseButton.get()) b->onClick.Invoke();
    else Pop();
}

void RewardPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("CloseButton", CloseButton)("RewardTypeObject", RewardTypeObject)("GoldBigIcon", GoldBigIcon)(
        "DiamondBigIcon", DiamondBigIcon)("CharacterIcon", CharacterIcon)("RewardAmount", RewardAmount)(
        "GoldSprites", GoldSprites)("DiamondSprites", DiamondSprites);
}
