// The enemy-team debug panel: the roster copies, the two slots, the stage and the switch.
#include "battle_screens/CheatNPCPopup.h"

#include "battle_screens/HudDisplay.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Extensions.h"

// Lets a tester pick up to two enemy fighters, a stage and a second-player switch, writing each
// choice at once into sSelectCharacters, sSelectMap and s2ndPlayer. Awake builds the roster
// buttons and opens an empty pair; picks fill it from the left and ClearSlot closes gaps. An unset
// sSelectCharacters means no pair was chosen, while -1 inside the pair marks an empty slot. Redraw
// brings the slots and the switch in line with these values.
KORVANE_COMPONENT(CheatNPCPopup);

using eng::ui::Button;
using eng::ui::Image;

namespace {
void ShowPortrait(Image* img, int id) {
    if (!img) return;
    auto& table = ConfigDataManager::configFighter;
    // -1 stands for an empty slot, so it never reaches the table; an id without a record also ends
    // up with no sprite.
    ConfigFighterRecord* rec = table && id >= 0 ? table->GetRecord(id) : nullptr;
    img->sprite = rec ? PortraitSprite(*rec) : nullptr;
    // An image without a sprite would draw its plain colour: an empty slot shows nothing.
    img->color = img->sprite ? eng::Color::white() : eng::Color{1, 1, 1, 0};
}
}  // namespace

void CheatNPCPopup::ResetForTests() {
    sSelectCharacters.reset();
    sSelectMap = -1;
    s2ndPlayer = false;
}

// Prefers an image on a child named "Portrait", at any depth, so the button's frame is left alone.
// If the child or its image is missing, the button's own image is used.
Image* CheatNPCPopup::PortraitOf(Button* b) {
    if (!b) return nullptr;
    if (eng::Transform* t = TranformExtensions::FindDeepChild(b->transform(), "Portrait"))
        if (auto* img = t->gameObject()->GetComponent<Image>()) return img;
    return b->GetComponent<Image>();
}

void CheatNPCPopup::Awake() {
    if (auto* b = OkButton.get()) b->onClick.Add([this] { OnOk(); }, this);
    if (auto* b = BackButton.get()) b->onClick.Add([this] { OnBack(); }, this);
    if (auto* b = SecondPlayerController.get()) b->onClick.Add([this] { OnSecondPlayer(); }, this);
    for (size_t i = 0; i < ButtonCancelCharacter.size(); ++i)
        if (auto* b = ButtonCancelCharacter[i].get())
            b->onClick.Add([this, i] { ClearSlot(static_cast<int>(i)); }, this);
    if (Button* tpl = RosterItem.get(); tpl && ConfigDataManager::configFighter) {
        for (auto& rec : ConfigDataManager::configFighter->records) {
            eng::GameObject* copy = eng::Instantiate(tpl->gameObject(), tpl->transform()->parent());
            auto* b = copy ? copy->GetComponent<Button>() : nullptr;
            if (!b) continue;
            copy->SetName("Fighter" + std::to_string(rec.id));
            ShowPortrait(PortraitOf(b), rec.id);
            // Copied out of the record so that the click handler does not hold a reference to the
            // loop variable.
            const int id = rec.id;
            b->onClick.Add([this, id] { PickFighter(id); }, this);
            mRoster.emplace_back(b);
        }
        // Hidden after the loop, so the copies are taken from a template that is still shown.
        tpl->gameObject()->SetActive(false);
    }
    // Replaces whatever pair an earlier panel left, so a new panel starts with both slots empty.
    sSelectCharacters = std::array<int, 2>{-1, -1};
    for (size_t k = 0; k < MapButton.size(); ++k)
        if (auto* b = MapButton[k].get()) b->onClick.Add([this, k] { ChooseMap(static_cast<int>(k)); }, this);
}

void CheatNPCPopup::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    Redraw();
}

void CheatNPCPopup::Redraw() {
    for (size_t i = 0; i < ButtonCancelCharacter.size(); ++i)
        ShowPortrait(PortraitOf(ButtonCancelCharacter[i].get()),
                     sSelectCharacters && i < 2 ? (*sSelectCharacters)[i] : -1);
    if (Button* b = SecondPlayerController.get())
        if (auto* img = b->GetComponent<Image>()) img->color = s2ndPlayer ? kOnColor : kOffColor;
}

void CheatNPCPopup::PickFighter(int id) {
    // A pick after Back (on the same panel, shown again) starts a new pair.
    if (!sSelectCharacters) sSelectCharacters = std::array<int, 2>{-1, -1};
    auto& picks = *sSelectCharacters;
    // From {-1, -1}, picking 7 gives {7, -1}; picking 7 again changes nothing; 9 gives {7, 9}; a
    // further pick finds no room and is ignored. One pass catches duplicates because filled slots
    // always come before empty ones.
    for (int& slot : picks) {
        if (slot == id) return;
        if (slot == -1) {
            slot = id;
            Redraw();
            return;
        }
    }
}

void CheatNPCPopup::ClearSlot(int slot) {
    if (!sSelectCharacters || slot < 0 || slot >= 2) return;
    auto& picks = *sSelectCharacters;
    picks[static_cast<size_t>(slot)] = -1;
    // Moves the remaining pick to the front, the order PickFighter relies on: clearing slot 0 of
    // {7, 9} leaves {9, -1}.
    std::array<int, 2> packed{-1, -1};
    size_t n = 0;
    for (int id : picks)
        if (id >= 0) packed[n++] = id;
    picks = packed;
    Redraw();
}

void CheatNPCPopup::ChooseMap(int map) {
    auto& maps = ConfigDataManager::configBattleMap;
    int count = maps ? static_cast<int>(maps->records.size()) : 0;
    // A button without a map behind it selects -1: with 3 maps, index 2 is kept and index 3
    // becomes -1. With no table the count is 0, so every button gives -1.
    sSelectMap = map < count ? map : -1;
    // Disabling the pressed button marks the choice, and the same loop enables the one pressed
    // before.
    for (size_t i = 0; i < MapButton.size(); ++i)
        if (Button* b = MapButton[i].get()) b->interactable = static_cast<int>(i) != map;
}

// Only closes the panel, as each pick was stored when it was made.
void CheatNPCPopup::OnOk() {
    Pop();
}

void CheatNPCPopup::OnBack() {
    // Drops the fighter pair only; the stage and the second-player switch keep their values.
    sSelectCharacters.reset();
    Pop();
}

void CheatNPCPopup::OnSecondPlayer() {
    s2ndPlayer = !s2ndPlayer;
    Redraw();
}

void CheatNPCPopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("OkButton", OkButton)("BackButton", BackButton)("ButtonCancelCharacter", ButtonCancelCharacter);
    ar("RosterItem", RosterItem)("SecondPlayerController", SecondPlayerController)("MapButton", MapButton);
}
