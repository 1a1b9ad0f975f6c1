// "Popup/LosePopup": the player's team has no fighter left. It offers the battle's one revive
// for a rewarded video within a 5 s countdown (the Menu button appears below 2 s, the revive
// button shakes once then; each fast-forward tap takes 1 s off), and otherwise leaves: back to
// the menu through the lose variant of the leave routine, or, in survival with a beaten enemy
// team, over to the win screen. A video that ends without its reward resumes the countdown
// where it stood. After leaving, fighters the player can unlock now may be suggested.
#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class ConfigFighterRecord;

class LosePopup : public BaseUIMenu {
public:
    static constexpr float kCountdownTime = 5.0f;
    static constexpr float kMenuShownBelow = 2.0f;
    static constexpr float kFastForwardStep = 1.0f;
    static constexpr float kShakeTime = 5.0f;
    static constexpr float kShakeStrength = 8.0f;
    static constexpr int kShakeVibrato = 80;
    static constexpr float kShakeRandomness = 90.0f;

    eng::Ref<eng::ui::Button> ButtonMenu;
    eng::Ref<eng::ui::Button> ButtonReborn;
    eng::Ref<eng::ui::Button> ButtonButtonFastForward;  // may be absent
    eng::Ref<eng::ui::Image> AdsWaitTimeImage;
    // Our own: the whole seconds left, inside the countdown ring, and the panel, hidden once
    // leaving starts so the HUD's lose effect shows.
    eng::Ref<eng::ui::Text> CountdownText;
    eng::Ref<eng::GameObject> Content;

    // True while this screen's leave routine runs (the back key waits).
    static inline bool sIsUnloadScene = false;

    eng::CoroutineId mRebornCheckThread = 0;
    float mRemainTime = -1;

    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void UpdateAdsStatus(bool available);
    void RefreshUI(bool canReborn);
    void ShowAds();
    void FastForward();
    // Leaves (or hands a survival run over to the win screen); also the countdown's end.
    void OnMenu();

    // The fighters to suggest now: the cheapest locked gold, diamond and wheel fighter each when
    // affordable (in that order), topped up with locked ad fighters up to three.
    static std::vector<ConfigFighterRecord*> SuggestedCharacters();
    // Opens the suggestions when there are any.
    static void ShowSuggestCharacter();

    bool CountingDown() const { return mRebornCheckThread != 0; }
    bool WaitingForVideo() const { return mWaitingForVideo; }

    void Awake() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine CRRebornCheckThread(bool resume);
    void StartCountdown(bool resume);
    void StopCountdown();
    void ShowRemaining();
    bool mShaken = false;
    bool mWaitingForVideo = false;
    int mShowing = 0;  // counts showings, so a late video answer knows its own
};
