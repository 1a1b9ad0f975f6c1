// "ChooseFighter": the player picks two fighters from the whole roster for the next battle. The
// grid shows every fighter (unlocked first, each group by sort priority; the focused cell
// enlarged), with the focused fighter's portrait, name and stat bars, the team slots and one
// button that picks the focused fighter (slot 0) or launches (slot 1): into the pre-battle
// screen with the enemy line-up of the mode, or, in a tournament, into the tournament. A locked
// fighter shows its price row instead, or the daily free trial when one is left; Back undoes
// the last pick, or leaves for the game-mode menu. The unlock row buys the focused fighter by
// its price type; the booster row switches boosters on for the next battle.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "menus/FighterChooseAvatar.h"

class ChooseFighterMenu : public BaseUIMenu {
public:
    static constexpr float FocusScale = 1.15f;
    static constexpr float CellAvatarScale = 1.1f;
    static constexpr float SlotAvatarScale = 0.8f;
    static constexpr float BigAvatarScale = 1.1f;

    // Made once per fighter record under its parent (the grid), then hidden.
    eng::Ref<FighterChooseAvatar> FighterTemplate;
    // Cell i belongs to fighter record i.
    std::vector<eng::Ref<FighterChooseAvatar>> Fighter;
    eng::Ref<eng::ui::Button> FightButton;
    eng::Ref<eng::ui::Text> FightButtonText;
    eng::Ref<eng::ui::Button> FreeTry_FightButton;
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Text> TrialCooldownText;
    // Indexed by CurrencyType; the row is the parent of BuyButton[0].
    std::vector<eng::Ref<eng::ui::Button>> BuyButton;
    std::vector<eng::Ref<eng::ui::Text>> PriceText;
    eng::Ref<eng::GameObject> P1;
    std::vector<eng::Ref<eng::ui::Image>> BigAvatar;
    std::vector<eng::Ref<eng::ui::Text>> NameText;
    std::vector<eng::Ref<eng::ui::Image>> BGSelectedCharacterSmallAvatar;
    std::vector<eng::Ref<eng::ui::Image>> SelectedCharacterSmallAvatar;
    eng::Ref<eng::ui::Text> StateHpText;
    eng::Ref<eng::ui::Text> StateDmgText;
    eng::Ref<eng::ui::Text> StateKiText;
    eng::Ref<eng::ui::Image> StatHpBar;
    eng::Ref<eng::ui::Image> StatDmgBar;
    eng::Ref<eng::ui::Image> StatKiBar;
    // Per BoosterType t: the stock label t; buttons (and their labels) 2t, the ad, and 2t + 1,
    // the use. The booster row is the parent of the parent of BoosterUseButton[0].
    std::vector<eng::Ref<eng::ui::Text>> BoosterRemainText;
    std::vector<eng::Ref<eng::ui::Text>> BoosterButtonText;
    std::vector<eng::Ref<eng::ui::Button>> BoosterUseButton;
    eng::Color BorderNormalColor{1, 1, 1, 1};
    eng::Color BorderSelectedColor{1, 0.85f, 0.2f, 1};
    eng::Color BorderLockedColor{0.3f, 0.3f, 0.3f, 1};

    // The trial's video was watched and the trial is not spent yet (the pre-battle screen
    // spends it). Not saved.
    static inline bool FreeTryAdsActivated = false;
    // A locked fighter is picked into one of the player's slots by trial.
    static inline bool HasSelectFreeTry = false;

    // A bar's fill for value v of a stat whose roster minimum is `min` and range `delta`: the
    // weakest 0.1, the strongest 1; a stat alike for every fighter fills the bar.
    static float StatFill(int v, int min, int delta);

    const std::array<int, 4>& SelectedIds() const { return mSelectedId; }
    int CurrentIndex() const { return mCurrentIndex; }
    int FocusedId() const {
        return mCurrentIndex >= 0 ? mSelectedId[static_cast<size_t>(mCurrentIndex)] : -1;
    }
    FighterChooseAvatar* CellOf(int id) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;

    void SortUI();
    void FocusId(int id);
    void Refresh();
    void OnAvatarClicked(int id);
    void UpdateSelectButton();
    void UpdateBuyButton();
    void OnFightButtonClicked();
    void SelectCharacter();
    bool UnSelect();
    void GoFight();
    void OnFreeTryClicked();
    void OnBuyButtonClicked();
    // The way to unlock the focused fighter, as one question: the unlock offer, the pack that
    // holds it, or the shop. Nothing on the screen calls it.
    void ShowUnlockPopup();
    void ShowAdsBuyButton();
    // The trial offer, the rows and the boosters, again.
    void OnAdsUpdated(bool);
    void UpdateUIBooster(bool);
    void UseBooster(BoosterType type);
    void Serialize(eng::Archive& ar) override;

private:
    void InitUI();
    void OnBack();
    void ShowSlot(int slot, int id);
    void ClearSlot(int slot);
    void ShowBigAvatars();
    void ShowStats(const ConfigFighterRecord& r);
    bool FocusedUnlocked() const;
    const ConfigFighterRecord* FocusedRecord() const;
    // The first fighter in display order that is not picked (locked ones too); -1 when none.
    int FirstFreeInDisplayOrder() const;
    bool TrialModeAllowed() const;
    eng::GameObject* BoosterRow() const;
    eng::Routine CRUpdateTrialCooldown();

    std::array<int, 4> mSelectedId{-1, -1, -1, -1};
    int mCurrentIndex = -1;
    std::vector<int> mAvailableId;
    bool mFreeTryAvailable = false;
};
