// "Popup/CheatNPCPopup": a development panel for choosing the computer's team by hand (two
// fighters from the whole roster), with a stage choice and a second-player switch that nothing
// reads. No screen of the game opens it. Its one effect: the pick, which the fighter choice
// uses as the enemy line-up of versus, survival and training battles while it is set (OK keeps
// it for every later battle; Back clears it). The picks stay packed to the front, -1 empty.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class CheatNPCPopup : public BaseUIMenu {
public:
    static constexpr eng::Color kOnColor{0, 1, 0, 1};
    static constexpr eng::Color kOffColor{1, 0, 0, 1};

    // Template fields.
    eng::Ref<eng::ui::Button> OkButton;
    eng::Ref<eng::ui::Button> BackButton;
    std::vector<eng::Ref<eng::ui::Button>> ButtonCancelCharacter;
    eng::Ref<eng::ui::Button> RosterItem;  // copied once per fighter record
    eng::Ref<eng::ui::Button> SecondPlayerController;
    std::vector<eng::Ref<eng::ui::Button>> MapButton;

    // None until a panel is first made; {-1, -1} whenever one is made; none after Back.
    static inline std::optional<std::array<int, 2>> sSelectCharacters;
    static inline int sSelectMap = -1;
    static inline bool s2ndPlayer = false;

    void PickFighter(int id);
    void ClearSlot(int slot);
    void ChooseMap(int map);
    void OnOk();
    void OnBack();
    void OnSecondPlayer();
    // The roster's copies, in table order.
    const std::vector<eng::Ref<eng::ui::Button>>& RosterButtons() const { return mRoster; }

    static void ResetForTests();

    void Awake() override;
    void Init(const UIParams& initParams) override;
    // The back key cancels, as Back does.
    void HandleSafeChoice() override { OnBack(); }
    void Serialize(eng::Archive& ar) override;

private:
    void Redraw();
    static eng::ui::Image* PortraitOf(eng::ui::Button* b);
    std::vector<eng::Ref<eng::ui::Button>> mRoster;
};
