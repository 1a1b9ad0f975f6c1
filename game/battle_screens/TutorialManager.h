// The tutorials: the first battle's lesson in the touch controls (eight steps, each highlighting
// one control and waiting until the player has used it) and the two main-menu tours (the promo
// button; the lucky wheel and its free spin). While any of them runs (OnTutorial) nobody loses
// HP, no side's KI drops, the HUD ignores the back key, the main menu starts no tour, and only
// the highlighted control answers, to touches and keys alike. It is the battle's tutorial
// (BattleTutorial) while it lives. An object of the start scene kept across scene loads; it
// keeps checked handles to the battle's fighters and touch controls, and a battle that goes
// away mid-lesson ends the lesson.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/flow/BattleServices.h"
#include "battle_screens/TutorialCanvas.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/framework/Singleton.h"

class BaseCharacter;
namespace eng::input {
class TouchControlPanel;
}

class TutorialManager : public SingletonMono<TutorialManager>, public BattleTutorial {
public:
    enum class eTutorialStep {
        None = -1,
        Move = 0,
        Fight = 1,
        Block = 2,
        Charge = 3,
        KI = 4,
        SuperKI = 5,
        SupportSkill = 6,
        ChangeFighter = 7,
        NUM = 8
    };
    enum class eTutorialUIStep { None = -1, Reward = 0, Casino = 1, NUM = 2 };
    using eTutorialInputType = ::eTutorialInputType;
    // The manager (made on first use when the scene has none); the battle's seam is BattleTutorial::I.
    using SingletonMono<TutorialManager>::I;

    struct TutorialConfig {
        std::string Message;
        eng::Vector2 MessagePosition;
        std::vector<eTutorialInputType> InputType;
    };
    struct UITutorialConfig {
        std::string Message;
        eng::Vector2 MessagePosition;
        std::string ButtonName;
    };
    static const std::array<TutorialConfig, 8>& mConfig();
    static const std::array<std::vector<UITutorialConfig>, 2>& mUIConfig();

    static constexpr float kMoveTarget = 2.0f;
    static constexpr int kAtkTarget = 3;
    static constexpr float kBlockTarget = 3.0f;
    static constexpr int kBlockPraise = 2;
    static constexpr float kChargeTarget = 2.0f;
    static constexpr int kKiTarget = 2;
    static constexpr float kStepWait = 0.5f;
    static constexpr float kKiStepWait = 1.5f;
    static constexpr float kEventExtraWait = 1.5f;
    static constexpr float kCentreWindow = 0.6f;
    static constexpr float kMenuTargetScale = 0.6f;
    static constexpr float kMenuMaskScale = 0.8f;
    static constexpr const char* kGoodJob = "Good job!! Go to next step!";
    static constexpr const char* kBlockPraiseText = "Block success! Very good!";
    static constexpr const char* kLastStepText = "Done Tutorial! Let's fight!!";
    static constexpr const char* kDoneTitle = "DONE TUTORIAL!";
    static constexpr const char* kDoneText =
        "You can see other control's instruction on Pause->Control or Setting->Control!";
    // The key that stands for the HUD's switch button (the keyboard's switch is TELEPORT).
    static constexpr const char* kSwitchControl = "TELEPORT";

    // Step counters and flags.
    float mMoveTime = 0;
    int mNumATK = 0;
    int mBlockSuccessCounter = 0;
    float mBlockTime = 0;
    float mChargeTime = 0;
    int mNumKI = 0;
    bool mChangeFighter = false;
    bool mPlaySuperKI = false;
    bool mPlaySupportSkill = false;

    eTutorialStep CurrentStep() const { return mTutorialStep; }
    eTutorialUIStep CurrentUIStep() const { return mTutorialUIStep; }
    int CurrentUISubStep() const { return mTutorialUISubStep; }
    TutorialCanvas* Canvas() const { return mTutorialCanvas.get(); }
    // The control the running step waits for, as the touch controls name it ("Joystick" for the
    // stick); empty between steps and outside a battle lesson.
    const std::string& HighlightedControl() const { return mAllowedControl; }

    // --- the battle (BattleTutorial) ---
    bool OnTutorial() override { return mOnTutorial; }
    void SetBlockSuccess() override { ++mBlockSuccessCounter; }
    void SetChangeFighter() override { mChangeFighter = true; }
    void SetPlaySuperKI() override { mPlaySuperKI = true; }
    void SetPlaySupportSkill() override { mPlaySupportSkill = true; }
    void SetupBattleTutorial(PlayerControl* player, NpcControl* npc) override;
    void StartTutorialMove() override;
    void TrackComeBack() override;

    // --- both ---
    // The skip button: ends the running menu tour or battle lesson; nothing once it has ended.
    void SkipTutorial();
    void EndTutorial();
    void DoneTutorial();

    // --- the main menu ---
    // Starts the tour of `step` unless a tutorial runs.
    void StartUITutorial(eTutorialUIStep step);
    void EndUITutorial();
    // The main menu's per-frame call: starts the tour that is due when `mainMenu` is the top
    // screen up to the Popup layer, the battle lesson is done and no tutorial runs.
    static void MainMenuTick(const BaseUIMenu* mainMenu);
    // Whether a keyboard key may press `button`: during a menu tour only the lit button answers,
    // as only it can be touched.
    bool KeyMayPress(const eng::GameObject* button) const {
        return !mTourRunning || (mTourButton && mTourButton == button);
    }

    void StartTutorialFight() { StartStep(eTutorialStep::Fight); }
    void StartTutorialBlock() { StartStep(eTutorialStep::Block); }
    void StartTutorialCharge() { StartStep(eTutorialStep::Charge); }
    void StartTutorialKI() { StartStep(eTutorialStep::KI); }
    void StartTutorialSuperKI() { StartStep(eTutorialStep::SuperKI); }
    void StartTutorialSupportSkill() { StartStep(eTutorialStep::SupportSkill); }
    void StartTutorialChangeFighter() { StartStep(eTutorialStep::ChangeFighter); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Target {
        eng::Vector2 pos, size, hand;
        std::string control;
    };
    bool FindTarget(eTutorialStep step, Target& out);
    void ResetCounters(eTutorialStep next);
    void StartStep(eTutorialStep step);
    void ChangeStep(eTutorialStep finished);
    void CountStep();
    eng::Routine CRStep(eTutorialStep step);
    eng::Routine CRUITutorial(eTutorialUIStep step);
    void AllowOnly(const std::string& control);
    void ClearControlFilter();
    // The battle went away mid-lesson: stop without the end popup, nothing left switched on.
    void Abandon();
    eng::input::TouchControlPanel* Panel();

    bool mOnTutorial = false;
    bool mBattleLesson = false;  // from the lesson's start until its popup's OK
    bool mTourRunning = false;
    eng::Ref<eng::GameObject> mTourButton;  // the lit button while the tour waits for it
    eTutorialStep mTutorialStep = eTutorialStep::None;
    eTutorialUIStep mTutorialUIStep = eTutorialUIStep::None;
    int mTutorialUISubStep = 0;
    eng::Ref<TutorialCanvas> mTutorialCanvas;
    eng::Ref<eng::input::TouchControlPanel> mTouchControlPanel;
    eng::Ref<BaseCharacter> mPlayer;
    eng::Ref<BaseCharacter> mNPC;
    std::string mAllowedControl;
};
