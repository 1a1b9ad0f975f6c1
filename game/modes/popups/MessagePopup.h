// "Popup/MessagePopup": a title and a text with either OK, or a No / Yes question; each
// button may run a callback of the opener. Parameters: [title, text, No/OK action or null,
// (optional) Yes action or null]; a fourth item selects the question form.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class MessagePopup : public BaseUIMenu {
public:
    eng::Ref<eng::ui::Text> PopupTitleText;
    eng::Ref<eng::ui::Text> ContentText;
    eng::Ref<eng::ui::Button> ButtonOk;
    eng::Ref<eng::ui::Button> ButtonNo;
    eng::Ref<eng::ui::Button> ButtonYes;
    std::function<void()> mNoCallback;
    std::function<void()> mYesCallback;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void OnNo();
    void OnYes();
    void Serialize(eng::Archive& ar) override;

protected:
    // The title (its holder, the label's parent, shown only for more than one character) and text.
    void SetTexts(const std::string& title, const std::string& body);
};
