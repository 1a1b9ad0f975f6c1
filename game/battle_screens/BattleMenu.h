// "BattleMenu": the battle HUD on the Menu layer. Each side shows its portraits (active first,
// reserve after it), the active fighter's name, an HP bar with a delayed bar behind it, the
// team's KI as a bar and a truncated number; between them the damage timer, the pause button;
// the player's reserve portrait is the switch button. It plays the timed sequences (FIGHT intro,
// assist banner and 5 s cool-down, damage notice, KO and win/lose effects, then the result
// screen) and holds the two hit counters. One instance serves every battle of the run: it
// installs itself as the battle's HUD (BattleHud) when created, and everything it shows arrives
// through those calls, apart from the line-ups it reads when shown and the battle's damage
// timer. It also shows the battle scene's touch controls while the fight runs.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class BattleManager;
class HitCountEffect;
class UISpriteAnimation;
namespace eng::input {
class TouchControlPanel;
}

class BattleMenu : public BaseUIMenu, public BattleHud {
public:
    static constexpr float DelayTime = 0.8f;
    static constexpr float kDelayDrainPerFrame = 0.001f;
    static constexpr float kPortraitScale = 2.0f;
    static constexpr float kAssistPortraitScale = 1.6f;
    static constexpr float kBannerSlideTime = 0.4f;
    static constexpr float kBannerHoldTime = 0.3f;
    static constexpr float kNoticeTime = 3.0f;
    static constexpr float kNoticeShrinkTime = 0.2f;

    // Template fields.
    std::vector<eng::Ref<eng::ui::Image>> P1Avatar;
    eng::Ref<eng::ui::Image> P1DelayHP;
    std::vector<eng::Ref<eng::ui::Image>> P1CurrentHP;
    eng::Ref<eng::ui::Text> P1Name;
    eng::Ref<eng::ui::Text> P1KiText;
    eng::Ref<eng::ui::RectTransform> P1AssistObject;
    eng::Ref<eng::ui::Image> P1AssistAvatar;
    std::vector<eng::Ref<eng::ui::Image>> P2Avatar;
    eng::Ref<eng::ui::Image> P2DelayHP;
    std::vector<eng::Ref<eng::ui::Image>> P2CurrentHP;
    eng::Ref<eng::ui::Text> P2Name;
    eng::Ref<eng::ui::Text> P2KiText;
    eng::Ref<eng::ui::RectTransform> P2AssistObject;
    eng::Ref<eng::ui::Image> P2AssistAvatar;
    eng::Ref<eng::Animator> VFX_Fight;
    eng::Ref<eng::Animator> VFX_KO;
    eng::Ref<eng::Animator> VFX_Win;
    eng::Ref<eng::Animator> VFX_Lose;
    eng::Ref<eng::ui::Button> PauseButton;
    std::vector<eng::Ref<HitCountEffect>> HitCounts;
    eng::Ref<eng::Animator> x2DamageNotice;
    std::vector<eng::Ref<UISpriteAnimation>> HPThunder;
    std::vector<eng::Ref<eng::ui::Button>> ChangeCharacterButton;
    eng::Ref<eng::ui::Button> InstantKillButton;
    // Our own additions: the KI bars, the damage timer and modifier, the notice's text.
    eng::Ref<eng::ui::Image> P1KiBar;
    eng::Ref<eng::ui::Image> P2KiBar;
    eng::Ref<eng::ui::Text> TimerText;
    eng::Ref<eng::ui::Text> DamageText;
    eng::Ref<eng::ui::Text> x2DamageText;

    // Runtime state.
    eng::CoroutineId mP1AssistCooldown = 0;  // 0: none, the side's assist is ready
    eng::CoroutineId mP2AssistCooldown = 0;
    float mLastTimeP1 = 0;
    float mLastTimeP2 = 0;

    // The HUD of this run, or null (never created here).
    static BattleMenu* Current();

    // Battle HUD calls.
    void SetHPP1(float amount) override;
    void SetHPP2(float amount) override;
    void SetKIP1(float ki) override;
    void SetKIP2(float ki) override;
    void ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) override;
    void ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) override;
    void NotifyAssistP1(int id) override;
    void NotifyAssistP2(int id) override;
    bool IsAssistReadyP1() override { return mP1AssistCooldown == 0; }
    bool IsAssistReadyP2() override { return mP2AssistCooldown == 0; }
    void Startx2DamageNotice() override;
    eng::Routine ReadyFX(std::function<void()> callback) override;
    void ExcuteReadyFX(std::function<void()> callback);
    void UpdateNewNPC() override;
    void ActEndFight(bool isPlayerWin) override;
    void OnHitCount(bool left) override;
    void SetPauseButtonActive(bool active) override;
    void PlayLoseEffect();
    void ActReborn() {}

    // Screen.
    void HandleSafeChoice() override;
    void Init(const UIParams& initParams) override;

    // The result screen the end sequence last opened (or logged, while it is not built).
    const std::string& LastResultScreen() const { return mLastResultScreen; }
    bool PauseShown() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    // The fields of one half of the HUD.
    struct Side {
        bool left;
        std::vector<eng::Ref<eng::ui::Image>>& avatar;
        eng::Ref<eng::ui::Image>& delayHP;
        std::vector<eng::Ref<eng::ui::Image>>& currentHP;
        eng::Ref<eng::ui::Text>& name;
        eng::Ref<eng::ui::Text>& kiText;
        eng::Ref<eng::ui::Image>& kiBar;
        eng::Ref<eng::ui::RectTransform>& assistObject;
        eng::Ref<eng::ui::Image>& assistAvatar;
        float& lastTime;
        eng::CoroutineId& cooldown;
        eng::ui::Image* current() const { return currentHP.empty() ? nullptr : currentHP[0].get(); }
        eng::ui::Image* avatarAt(size_t k) const { return k < avatar.size() ? avatar[k].get() : nullptr; }
    };
    Side SideOf(bool left);
    void SetHP(Side s, float amount);
    void SetKI(Side s, float ki);
    void ChangeCharacter(Side s, const std::vector<BaseCharacter*>& characters, int beginIndex,
                         bool withButtons);
    void ShowOnShow(Side s, const std::array<int, 2>& ids, bool keepAspect);
    void DrainDelayBar(Side s);
    void NotifyAssist(Side s, int id);
    eng::Routine CRStartAssistCooldown(bool left);
    eng::Routine ActPlayerWin();
    eng::Routine ActNPCWin();
    eng::Routine ActNPCWin_Part2();
    // Shows the effect and starts its state; the clip's length (0 when it cannot play).
    float PlayEffect(eng::Animator* fx, const char* state);
    // The KO effect with its sound at half its length; the clip's length.
    float PlayKO();
    void OpenResultScreen(const char* path);
    void OnPauseClicked();
    void OnSwitchClicked(int index);
    void UpdateTimer();
    void ShowTouchControls(bool show);
    void SetAssistCooldownLook(bool left, float fraction);
    BattleManager* Battle();

    eng::Ref<BattleManager> mBattle;
    float mNextBattleSearch = 0;
    eng::Ref<eng::input::TouchControlPanel> mTouchPanel;
    eng::Ref<eng::ui::Image> mAssistCooldownImage;
    std::shared_ptr<eng::Tween> mBanner[2];
    std::string mLastResultScreen;
    std::string mTimerShown, mDamageShown;
    bool mTimerHeld = false;  // from the end of a fight until the next one starts
};

// How other screens reach the HUD (the lose screen plays its lose effect): the registered
// instance, or null before the first battle. It never creates one.
class BattleMenuSingleton {
public:
    static BattleMenu* I() { return BattleMenu::Current(); }
    static BattleMenu* instance() { return BattleMenu::Current(); }
};
