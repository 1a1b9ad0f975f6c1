// "GameModeMenu": the player picks one of the five modes and, where it has one, the difficulty;
// the screen shows the mode's name, description and the win reward of that difficulty. Next
// saves the choice and opens the mode's first screen; Back (and the back key) returns to the
// main menu without saving. The saved mode and difficulties are read once, when the screen
// object is made, so a later visit shows the selection it was left with.
#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class GameModeMenu : public BaseUIMenu {
public:
    // Button index -> mode.
    static constexpr std::array<GameMode, 5> DisplayOrder{
        GameMode::STORY, GameMode::VERSUS, GameMode::SURVIVAL, GameMode::TOURNAMENT, GameMode::TRAINING};

    std::vector<eng::Ref<eng::ui::Button>> ModeButton;
    std::vector<eng::Ref<eng::ui::Image>> ModeButtonImageOff;
    std::vector<eng::Ref<eng::ui::Image>> ModeButtonImageOn;
    std::vector<eng::Ref<eng::ui::Text>> ModeButtonText;  // two per button: 2i and 2i + 1
    eng::Ref<eng::ui::Button> DifficultButton;
    eng::Ref<eng::ui::Text> ModeName;
    eng::Ref<eng::ui::Text> DifficultButtonText;
    eng::Ref<eng::ui::Text> ModeDescription;
    eng::Ref<eng::ui::Text> ModeRewardText;  // its parent is the reward panel
    eng::Ref<eng::ui::Image> ModeRewardImage;
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> NextButton;
    // The selected mode's picture, by button index (optional).
    std::vector<eng::Ref<eng::GameObject>> ModeArt;

    GameMode CurrentGameMode() const { return mCurrentGameMode; }
    GameDifficult CurrentDifficult(GameMode mode) const {
        return mCurrentDifficult[static_cast<size_t>(mode)];
    }

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void OnSelectMode(GameMode newMode);
    void OnSelectDifficult(GameDifficult d);
    void Serialize(eng::Archive& ar) override;

private:
    void OnDifficultClicked();
    void OnNext();
    void OnBack();
    void SetModeLook(GameMode mode, bool selected);

    GameMode mCurrentGameMode = GameMode::STORY;
    std::array<GameDifficult, kGameModeCount> mCurrentDifficult{};
    std::map<GameMode, int> mModeUIIndex;
};
