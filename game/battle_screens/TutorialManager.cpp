// The battle lesson: its steps and texts, the per-frame counting, the step routines, the end.
#include "battle_screens/TutorialManager.h"

#include <cmath>
#include <cstdio>

#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/fighter/PlayerControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/input/Controller.h"
#include "battle/state/BasicState.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/VirtualJoystick.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/Extensions.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "services/TrackingManager.h"

// Runs the battle lesson as a chain of coroutines, one CRStep per step. A step looks up its
// control, lights it on the overlay, lets only that control through, and waits; meanwhile Update
// feeds the time and press counters from the player's Controller, and the battle sets the flags of
// the later steps. ChangeStep reports the finished step and starts the next one. The last step or
// a skip goes through EndTutorial to a popup whose OK calls DoneTutorial, which hands the fight
// back. SetupBattleTutorial must run before StartTutorialMove, because Update abandons a lesson
// that lacks either fighter.
KORVANE_COMPONENT(TutorialManager);

using eng::Vector2;
using Step = TutorialManager::eTutorialStep;
using Input = eTutorialInputType;

namespace {

// The event's "step" is the finished step's number, "-1" for a lesson that was cut short, or
// "Comeback".
constexpr const char* kStepEvent = "TUTORIAL_STEP";

std::string Verb(const char* verb, const char* tail) {
    return std::string("<color=#ff0000ff><size=30>") + verb + "</size></color> " + tail;
}

// What each step highlights: a child of the touch-control panel (the hand on `hand` when set),
// or the HUD's switch button.
struct StepRow {
    const char* control;
    const char* hand;
    bool onHud;
};
// Indexed by step number, so the rows keep the order of eTutorialStep, as the entries of mConfig
// do. The first row lights the whole region while the hand points at the stick.
const StepRow kRows[8] = {
    {"DynamicRegion", "Joystick-0", false},
    {"ATK-Button", nullptr, false},
    {"BLOCK-Button", nullptr, false},
    {"CHARGE-Button", nullptr, false},
    {"KI-Button", nullptr, false},
    {"ULTIMATE-Button", nullptr, false},
    {"ASSIST-ULTIMATE-Button", nullptr, false},
    {"ChangeCharacterButton", nullptr, true},
};

size_t Index(Step s) {
    return static_cast<size_t>(static_cast<int>(s));
}

// "{0:0.0}": one decimal, halves away from zero.
std::string OneDecimal(float v) {
    // Rounding by hand matters on ties: 0.25 becomes 2.5, then 3, and prints 0.3, where %.1f alone
    // would give 0.2 with the usual ties-to-even. A value just short of the target can read as
    // reached: 1.96 prints as 2.0 while the step still waits.
    double tenths = std::round(static_cast<double>(v) * 10.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
    return buf;
}

// These five steps end on a counter that CountStep raises; the other three wait for a flag set by
// the battle.
bool Counted(Step s) {
    return s >= Step::Move && s <= Step::KI;
}

}  // namespace

const std::array<TutorialManager::TutorialConfig, 8>& TutorialManager::mConfig() {
    static const std::array<TutorialConfig, 8> config = [] {
        const Vector2 at{0.3f, 1.0f};
        return std::array<TutorialConfig, 8>{{
            {Verb("Drag", "the left control to move your fighter!"), at, {Input::Drag}},
            {Verb("Press", "Fight Button to fight!"), at, {Input::Touch}},
            {Verb("Hold", "Block Button to defend enemy attack!"), at, {Input::Hold}},
            {Verb("Hold", "Charge Button to increase energy!"), at, {Input::Hold}},
            {Verb("Press", "KI Button to fire a KI!"), at, {Input::Touch}},
            {Verb("Press", "Ultimate Button to play Ultimate Skill!"), at, {Input::Touch}},
            {Verb("Press", "Support Skill Button to play Support Skill!"), at, {Input::Touch}},
            {Verb("Press", "Change Button to change fighter!"), at, {Input::Touch}},
        }};
    }();
    return config;
}

// --- life ---

void TutorialManager::Awake() {
    if (!singleton_) singleton_ = this;
    BattleTutorial::Set(this);
    if (gameObject()->transform()->parent() == nullptr) eng::DontDestroyOnLoad(gameObject());
}

void TutorialManager::Start() {
    // SetupBattleTutorial calls this again, so a handle that still works is kept and only a
    // missing one is looked up. The search by type covers an overlay that has not registered
    // itself yet.
    if (!mTutorialCanvas) mTutorialCanvas = TutorialCanvas::Current();
    if (!mTutorialCanvas) mTutorialCanvas = eng::FindObjectOfType<TutorialCanvas>();
    if (TutorialCanvas* c = mTutorialCanvas.get()) {
        eng::Transform* root = c->transform();
        while (root->parent()) root = root->parent();
        eng::DontDestroyOnLoad(root->gameObject());
    }
}

void TutorialManager::OnDestroy() {
    if (&BattleTutorial::I() == this) BattleTutorial::Set(nullptr);
    if (mOnTutorial) ClearControlFilter();
}

eng::input::TouchControlPanel* TutorialManager::Panel() {
    return mTouchControlPanel.get();
}

// --- the battle's calls ---

void TutorialManager::SetupBattleTutorial(PlayerControl* player, NpcControl* npc) {
    Start();  // the overlay, when the manager was made this frame
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->gameObject()->SetActive(true);
    mTouchControlPanel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
    mPlayer = player;
    mNPC = npc;
}

void TutorialManager::StartTutorialMove() {
    TutorialCanvas* canvas = mTutorialCanvas.get();
    if (!canvas) return;
    // These are set before the routine starts: if it finds no control it calls SkipTutorial, which
    // ignores the call while the step is None, and DoneTutorial needs mBattleLesson to be set.
    mOnTutorial = true;
    mBattleLesson = true;
    mMoveTime = 0;
    mTutorialStep = Step::Move;
    // Measures the canvas, so it must precede CRStep, which multiplies by that size.
    canvas->ShowTutorial();
    // FindTarget accepts only active controls, so the panel has to be visible before the step
    // looks for one.
    if (auto* panel = Panel()) panel->ShowOrHide(true);
    StartCoroutine(CRStep(Step::Move));
}

void TutorialManager::TrackComeBack() {
    TrackingManager::I()->TrackEvent(kStepEvent, "step", "Comeback");
}

// --- counting ---

void TutorialManager::Update() {
    // The battle went away under the lesson (its scene unloaded): nothing may stay switched on.
    if (mBattleLesson && (!mPlayer || !mNPC)) {
        Abandon();
        return;
    }
    if (mOnTutorial) CountStep();
}

// Held controls add frame time and presses add one per frame in which the input flag is set, so a
// step's total builds up over separate tries and a pause costs nothing. Without a player or
// Controller nothing is counted.
void TutorialManager::CountStep() {
    BaseCharacter* player = mPlayer.get();
    const Controller* in = player ? player->inputCtr.get() : nullptr;
    auto* panel = Panel();
    const float dt = eng::Time::deltaTime();
    switch (mTutorialStep) {
        case Step::Move:
            if (panel) panel->WakeUp();
            if (in && (in->moveX != 0 || in->moveY != 0)) mMoveTime += dt;
            break;
        case Step::Fight:
            if (panel) panel->WakeUp();
            if (in && in->attack) ++mNumATK;
            break;
        case Step::Block: {
            TutorialCanvas* canvas = mTutorialCanvas.get();
            eng::ui::Text* progress = canvas ? canvas->TutorialProgressText.get() : nullptr;
            // The progress line is visible only until the block time is reached, so the panel is
            // no longer woken during the closing pause.
            if (panel && progress && progress->gameObject()->activeSelf()) panel->WakeUp();
            // The computer attacks whenever it would stand idle, so there is something to block.
            if (BaseCharacter* npc = mNPC.get(); npc && npc->stateID() == StateID::IdleStateID) {
                npc->ChangeState(npc->idleState);
                npc->ChangeState(npc->normalSkillState);
            }
            if (in && in->blockHold) mBlockTime += dt;
            break;
        }
        case Step::Charge:
            if (panel) panel->WakeUp();
            if (in && in->charge) mChargeTime += dt;
            break;
        case Step::KI:
            if (panel) panel->WakeUp();
            if (in && in->ki) ++mNumKI;
            break;
        case Step::SuperKI:
        case Step::SupportSkill:
            if (panel) panel->WakeUp();
            break;
        default:
            break;
    }
}

// --- steps ---

bool TutorialManager::FindTarget(Step step, Target& out) {
    const StepRow& row = kRows[Index(step)];
    auto rectOf = [](eng::Transform* t) -> eng::ui::RectTransform* {
        // A hidden control counts as missing, because lighting something that cannot be pressed
        // would leave the lesson waiting for ever.
        return t && t->gameObject()->activeInHierarchy() ? eng::ui::RectOf(t->gameObject()) : nullptr;
    };
    eng::ui::RectTransform* control = nullptr;
    eng::ui::RectTransform* hand = nullptr;
    if (row.onHud) {
        BaseUIMenu* hud = CanvasManager::GetCurrentMenu();
        control = hud ? rectOf(TranformExtensions::FindDeepChild(hud->transform(), row.control)) : nullptr;
        hand = control;
        out.control = kSwitchControl;
    } else {
        auto* panel = Panel();
        eng::Transform* root = panel ? panel->transform() : nullptr;
        control = rectOf(TranformExtensions::FindDeepChild(root, row.control));
        hand = row.hand ? rectOf(TranformExtensions::FindDeepChild(root, row.hand)) : control;
        if (control) {
            if (auto* b = control->gameObject()->GetComponent<eng::input::TouchButton>())
                out.control = b->control;
            else if (control->gameObject()->GetComponent<eng::input::VirtualJoystick>())
                out.control = "Joystick";
        }
    }
    if (!control || !hand) return false;
    // The centre of the control's rect: its world position for a centred pivot.
    out.pos = control->worldRect().center();
    out.size = control->size();
    out.hand = hand->worldRect().center();
    return true;
}

void TutorialManager::StartStep(Step step) {
    // Reset comes before the routine, or it could see an old total and end at once: three attacks
    // from an earlier lesson would already meet kAtkTarget.
    ResetCounters(step);
    mTutorialStep = step;
    StartCoroutine(CRStep(step));
}

void TutorialManager::ResetCounters(Step next) {
    switch (next) {
        case Step::Move:
            mMoveTime = 0;
            break;
        case Step::Fight:
            mNumATK = 0;
            break;
        case Step::Block:
            mBlockSuccessCounter = 0, mBlockTime = 0;
            break;
        case Step::Charge:
            mChargeTime = 0;
            break;
        case Step::KI:
            mNumKI = 0;
            break;
        case Step::SuperKI:
            mPlaySuperKI = false;
            break;
        case Step::SupportSkill:
            mPlaySupportSkill = false;
            break;
        default:
            break;  // ChangeFighter keeps a switch made earlier
    }
}

// Relies on consecutive step numbers, 5 leading to 6. The last step must not come through here: 7
// + 1 is NUM, for which kRows has no row.
void TutorialManager::ChangeStep(Step finished) {
    TrackingManager::I()->TrackEvent(kStepEvent, "step", std::to_string(static_cast<int>(finished)));
    StartStep(static_cast<Step>(static_cast<int>(finished) + 1));
}

eng::Routine TutorialManager::CRStep(Step step) {
    TutorialCanvas* canvas = mTutorialCanvas.get();
    if (!canvas) co_return;
    const TutorialConfig& cfg = mConfig()[Index(step)];
    canvas->SetMessage(true, cfg.Message, cfg.MessagePosition, true);
    Target target;
    if (!FindTarget(step, target)) {
        eng::log::Warning("tutorial: no control \"", kRows[Index(step)].control, "\" for step ",
                          static_cast<int>(step), ": the lesson ends as a skip does");
        // This stops all coroutines, the current one included, so the routine returns right after
        // it.
        SkipTutorial();
        co_return;
    }
    canvas->SetMask(0, target.pos, target.size, true, target.hand, cfg.InputType.front(), 1);
    // Half the canvas size times the scale is the overlay's middle in world units: 1000 x 600 at
    // scale 2 gives {1000, 600}, then {943, 580} after the shift. Mask 1 takes Input::None, so
    // this area is lit but stays covered by the blockers of mask 0.
    const Vector2 centre = canvas->mCanvasSize * canvas->WorldScale() / 2 + Vector2{-57, -20};
    canvas->SetMask(1, centre, canvas->mCanvasSize * kCentreWindow, false, {0, 0}, Input::None, 1);
    AllowOnly(target.control);
    eng::ui::Text* progress = canvas->TutorialProgressText.get();

    if (Counted(step)) {
        if (progress) progress->gameObject()->SetActive(true);
        for (;;) {
            std::string line;
            bool below = false;
            switch (step) {
                case Step::Move:
                    below = mMoveTime < kMoveTarget;
                    line = "Move time: " + OneDecimal(mMoveTime) + "/2s";
                    break;
                case Step::Fight:
                    below = mNumATK < kAtkTarget;
                    line = "Atk count: " + std::to_string(mNumATK) + "/3";
                    break;
                case Step::Block:
                    below = mBlockTime < kBlockTarget;
                    line = "Block time: " + OneDecimal(mBlockTime) + "/3s";
                    break;
                case Step::Charge:
                    below = mChargeTime < kChargeTarget;
                    line = "Charge time: " + OneDecimal(mChargeTime) + "/2s";
                    break;
                default:
                    below = mNumKI < kKiTarget;
                    line = "Atk time: " + std::to_string(mNumKI) + "/2";
                    break;
            }
            // The test comes before the text, so the finished total is not written: the third
            // attack ends the loop while the line still reads 2/3.
            if (!below) break;
            if (progress) progress->SetText(line);
            co_await eng::NextFrame();
        }
        if (progress) progress->gameObject()->SetActive(false);
        AllowOnly("");
        // Two successful blocks earn other words only; passing the step depends on hold time
        // alone.
        bool praise = step == Step::Block && mBlockSuccessCounter >= kBlockPraise;
        canvas->DoneTutorial(praise ? kBlockPraiseText : kGoodJob);
        co_await eng::WaitForSeconds(step == Step::KI ? kKiStepWait : kStepWait);
        ChangeStep(step);
        co_return;
    }

    // Counted steps have returned by now, so the last choice can only mean ChangeFighter. Its flag
    // may already be true, as ResetCounters leaves it alone, and then there is no wait.
    bool* flag = step == Step::SuperKI        ? &mPlaySuperKI
                 : step == Step::SupportSkill ? &mPlaySupportSkill
                                              : &mChangeFighter;
    if (!*flag) {
        auto done = eng::WaitUntil([flag] { return *flag; });
        co_await done;
    }
    if (step == Step::ChangeFighter) {
        AllowOnly("");
        canvas->DoneTutorial(kLastStepText);
        co_await eng::WaitForSeconds(kStepWait);
        TrackingManager::I()->TrackEvent(kStepEvent, "step", std::to_string(static_cast<int>(step)));
        EndTutorial();
        co_return;
    }
    // The control stays usable for this first part; with kStepWait the pause adds up to 1.5 + 0.5
    // = 2 seconds.
    co_await eng::WaitForSeconds(kEventExtraWait);
    AllowOnly("");
    canvas->DoneTutorial(kGoodJob);
    co_await eng::WaitForSeconds(kStepWait);
    ChangeStep(step);
}

// --- skip and end ---

void TutorialManager::SkipTutorial() {
    if (mTourRunning) {
        EndUITutorial();
        return;
    }
    // Once the lesson has ended (its popup is up, or the box is shrinking) a tap does nothing.
    if (mTutorialStep == Step::None) return;
    TrackingManager::I()->TrackEvent(kStepEvent, "step", "-1");
    EndTutorial();
}

void TutorialManager::EndTutorial() {
    // Stopping the routines first keeps a step in its closing pause from starting the next one
    // behind the popup.
    StopAllCoroutines();
    mTutorialStep = Step::None;
    AllowOnly("");  // until the popup's OK starts the fight
    if (TutorialCanvas* c = mTutorialCanvas.get()) {
        if (auto* p = c->TutorialProgressText.get()) p->gameObject()->SetActive(false);
        c->HideTutorial();
    }
    for (BaseCharacter* f : {mPlayer.get(), mNPC.get()})
        if (f && f->nullState) f->ChangeState(f->nullState);
    eng::Ref<TutorialManager> self = this;
    std::function<void()> ok = [self] {
        if (TutorialManager* t = self.get()) t->DoneTutorial();
    };
    if (!CanvasManager::Push(GlobalInfo::UIPopupMessage,
                             {std::string(kDoneTitle), std::string(kDoneText), ok}))
        DoneTutorial();  // no popup to wait for: the fight starts at once
}

void TutorialManager::DoneTutorial() {
    // EndTutorial and the popup both lead here, and the flag makes only the first call count; a
    // lesson already abandoned is also left alone.
    if (!mBattleLesson) return;
    mBattleLesson = false;
    if (BattleManager* m = eng::FindObjectOfType<BattleManager>()) m->OnDoneTutorial();
    // Cleared after the battle's callback, so OnTutorial still answers true while OnDoneTutorial
    // runs.
    mOnTutorial = false;
    ClearControlFilter();
    mPlayer.reset();
    mNPC.reset();
}

// Clears what DoneTutorial clears but does not call the battle, whose fighters are gone, and hides
// the overlay itself because EndTutorial may not have run.
void TutorialManager::Abandon() {
    eng::log::Warning("tutorial: the battle went away during the lesson; the lesson ends");
    StopAllCoroutines();
    mTutorialStep = Step::None;
    mBattleLesson = false;
    mOnTutorial = false;
    ClearControlFilter();
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
    mPlayer.reset();
    mNPC.reset();
}

// --- the keys' filter ---

void TutorialManager::AllowOnly(const std::string& control) {
    // The filter owns a copy of the name and replaces the one before it. With "TELEPORT" only that
    // name passes; with an empty name nothing does, which differs from ClearControlFilter, where
    // no filter is left at all.
    mAllowedControl = control;
    eng::input::TouchControls::SetControlFilter(
        [control](std::string_view c) { return !control.empty() && c == control; });
}

void TutorialManager::ClearControlFilter() {
    mAllowedControl.clear();
    eng::input::TouchControls::SetControlFilter(nullptr);
}
