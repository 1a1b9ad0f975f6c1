// Message box.
#include "modes/popups/MessagePopup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/sound/AudioManager.h"

// Init fills the texts, stores the opener's callbacks and picks the buttons by the number of
// parameters. Each button then ends in OnNo or OnYes, which play a sound, run the stored callback
// if there is one, and close the popup.
KORVANE_COMPONENT(MessagePopup);

namespace {
void Show(eng::ui::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Number of UTF-8 characters.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter
    // counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void MessagePopup::Awake() {
    if (auto* b = ButtonOk.get()) b->onClick.Add([this] { OnNo(); }, this);
    if (auto* b = ButtonNo.get()) b->onClick.Add([this] { OnNo(); }, this);
    if (auto* b = ButtonYes.get()) b->onClick.Add([this] { OnYes(); }, this);
}

void MessagePopup::Init(const UIParams& p) {
    if (p.size() < 3) eng::log::Warning("[MessagePopup] Not enough params");
    SetTexts(uiparams::String(p, 0).value_or(""), uiparams::String(p, 1).value_or(""));
    mNoCallback = uiparams::Action(p, 2);
    // A Yes callback lives only as long as the show that set it.
    mYesCallback = nullptr;
    // The count decides, not the value: a null fourth item still shows No and Yes.
    if (p.size() < 4) {
        Show(ButtonOk.get(), true);
        Show(ButtonNo.get(), false);
        Show(ButtonYes.get(), false);
    } else {
        mYesCallback = uiparams::Action(p, 3);
        Show(ButtonOk.get(), false);
        Show(ButtonNo.get(), true);
        Show(ButtonYes.get(), true);
    }
}

void MessagePopup::SetTexts(const std::string& title, const std::string& body) {
    if (auto* t = PopupTitleText.get()) {
        t->SetText(title);
        if (eng::Transform* bar = t->transform()->parent())
            bar->gameObject()->SetActive(CharCount(t->text()) > 1);
    }
    if (auto* t = ContentText.get()) t->SetText(body);
}

void MessagePopup::OnNo() {
    AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    // Runs from a copy, so a callback that opens this popup again may replace the member while it
    // is running. The popup closes only after it returns.
    std::function<void()> cb = mNoCallback;
    if (cb) cb();
    Pop();
}

void MessagePopup::OnYes() {
    AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    std::function<void()> cb = mYesCallback;
    if (cb) cb();
    Pop();
}

void MessagePopup::HandleSafeChoice() {
    // In the OK form the No button is hidden but still wired, so the back key reaches OnNo in both
    // forms.
    if (auto* b = ButtonNo.get())
        b->onClick.Invoke();
    else
        OnNo();
}

void MessagePopup::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("PopupTitleText", PopupTitleText)("ContentText", ContentText)("ButtonOk", ButtonOk)(
        "ButtonNo", ButtonNo)("ButtonYes", ButtonYes);
}
