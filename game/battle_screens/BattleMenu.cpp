// The HUD's lifecycle, bars, portraits, names, KI, timer, buttons and back key.
#include "battle_screens/BattleMenu.h"

#include <cmath>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle/team/BattleInformation.h"
#include "battle_screens/HitCountEffect.h"
#include "battle_screens/HudDisplay.h"
#include "battle_screens/UISpriteAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualJoystick.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Extensions.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/startup/GameManager.h"

// Draws the battle HUD and turns its buttons into battle actions. The fight pushes HP, KI and
// line-up changes in through BattleHud, where Awake registers this object, while Update pulls the
// timer, the damage modifier and the delayed HP bars along every frame. Both halves share one set
// of methods: SideOf bundles a side's widgets and timers into a Side, which the private helpers
// work on. OnEnable puts everything back to starting values because the HUD is reused between
// battles. The pause button's visibility decides whether pause, switch and back key respond.
KORVANE_COMPONENT(BattleMenu);

using eng::Ref;
using eng::ui::Image;
using eng::ui::Text;

namespace {
Ref<BattleMenu> gCurrent;

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
ConfigFighterRecord* Record(int id) {
    auto& table = ConfigDataManager::configFighter;
    // Negative ids stand for empty slots and give null, as does a table that is not loaded.
    return table && id >= 0 ? table->GetRecord(id) : nullptr;
}
float HpFraction(const BaseCharacter* f) {
    if (!f || f->maxHP <= 0) return 0;
    // The casts force a fractional division: 300 of 1200 gives 0.25, where whole numbers would
    // give 0. The clamp keeps overkill or excess HP inside the bar.
    return eng::Mathf::Clamp01(static_cast<float>(f->HP()) / static_cast<float>(f->maxHP));
}
}  // namespace

BattleMenu* BattleMenu::Current() {
    return gCurrent.get();
}

// The values are matched to Side's fields by position, so the order here must follow its
// declaration. Side travels by value, yet SetHP and DrainDelayBar write lastTime through it; that
// member has to refer to mLastTimeP1 or mLastTimeP2 for the hold to survive the call.
BattleMenu::Side BattleMenu::SideOf(bool left) {
    if (left)
        return {true,    P1Avatar,       P1DelayHP,      P1CurrentHP, P1Name,           P1KiText,
                P1KiBar, P1AssistObject, P1AssistAvatar, mLastTimeP1, mP1AssistCooldown};
    return {false,   P2Avatar,       P2DelayHP,      P2CurrentHP, P2Name,           P2KiText,
            P2KiBar, P2AssistObject, P2AssistAvatar, mLastTimeP2, mP2AssistCooldown};
}

BattleManager* BattleMenu::Battle() {
    // Looked for now and then only: the HUD may stay open under a menu after its battle is gone.
    if (!mBattle && eng::Time::unscaledTime() >= mNextBattleSearch) {
        mBattle = eng::FindObjectOfType<BattleManager>();
        // Unscaled time keeps the half-second retry going while the game is paused.
        mNextBattleSearch = eng::Time::unscaledTime() + 0.5f;
    }
    return mBattle.get();
}

bool BattleMenu::PauseShown() const {
    return PauseButton && PauseButton->gameObject()->activeSelf();
}

// --- lifecycle ---

void BattleMenu::Awake() {
    Show(PauseButton.get(), false);
    gCurrent = this;
    BattleHud::Set(this);
}

void BattleMenu::OnDestroy() {
    // Unregisters only if this object is still the registered one, so a HUD that has taken over in
    // the meantime is not dropped.
    if (&BattleHud::I() == this) BattleHud::Set(nullptr);
    if (gCurrent.get() == this) gCurrent.reset();
}

// Fills a side from the configured ids before any fighter reports in: full HP bars and KI at half.
// ChangeCharacter and the setters replace these values later.
void BattleMenu::ShowOnShow(Side s, const std::array<int, 2>& ids, bool keepAspect) {
    if (ConfigFighterRecord* rec = Record(ids[0]))
        if (Text* t = s.name.get()) t->SetText(rec->name);
    if (Image* a = s.avatarAt(0); a && keepAspect) a->preserveAspect = true;
    if (Image* d = s.delayHP.get()) d->fillAmount = 1;
    if (Image* c = s.current()) c->fillAmount = 1;
    if (Text* t = s.kiText.get()) t->SetText("50%");
    if (Image* b = s.kiBar.get()) b->fillAmount = 0.5f;
    for (size_t k = 1; k < ids.size(); ++k) {
        // Shown exactly when the slot holds a fighter: the HUD is reused, and a slot left empty
        // in one battle must come back in the next.
        Show(s.avatarAt(k), ids[k] >= 0);
        if (Image* a = s.avatarAt(k)) a->color = eng::Color::white();
        // Button 0 belongs to portrait slot 1, because slot 0 shows the active fighter and needs
        // no button.
        if (s.left && k - 1 < ChangeCharacterButton.size())
            Show(ChangeCharacterButton[k - 1].get(), ids[k] >= 0);
    }
}

void BattleMenu::OnEnable() {
    Show(P1AssistObject.get(), false);
    Show(P2AssistObject.get(), false);
    for (auto* fx : {VFX_Fight.get(), VFX_KO.get(), VFX_Win.get(), VFX_Lose.get()}) Show(fx, false);
    ShowOnShow(SideOf(true), GameManager::P1FighterID, true);
    ShowOnShow(SideOf(false), GameManager::P2FighterID, false);
    Show(PauseButton.get(), false);
    mP1AssistCooldown = mP2AssistCooldown = 0;
    mLastResultScreen.clear();
    mTimerHeld = false;
    mBattle = eng::FindObjectOfType<BattleManager>();
    mTouchPanel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
    // Cleared first, so an image from an earlier panel is not kept when the search below finds
    // nothing.
    mAssistCooldownImage.reset();
    if (auto* panel = mTouchPanel.get())
        if (eng::Transform* t = TranformExtensions::FindDeepChild(panel->transform(), "AssistCooldown"))
            mAssistCooldownImage = t->gameObject()->GetComponent<Image>();
    SetAssistCooldownLook(true, 0);
    ShowTouchControls(false);
}

void BattleMenu::Init(const UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    Show(x2DamageNotice.get(), false);
    for (auto& t : HPThunder) Show(t.get(), false);
}

void BattleMenu::Start() {
    if (InstantKillButton) eng::Destroy(InstantKillButton->gameObject());
    if (auto* b = PauseButton.get()) b->onClick.Add([this] { OnPauseClicked(); }, this);
    // The index is captured by value; each button keeps its own number after the loop has moved
    // on.
    for (size_t i = 0; i < ChangeCharacterButton.size(); ++i)
        if (auto* b = ChangeCharacterButton[i].get())
            b->onClick.Add([this, i] { OnSwitchClicked(static_cast<int>(i)); }, this);
    // At most two slots per side: the group three levels above each portrait.
    for (auto* list : {&P1Avatar, &P2Avatar})
        for (size_t i = 0; i < list->size(); ++i) {
            Image* a = (*list)[i].get();
            eng::Transform* t = a ? a->transform() : nullptr;
            // Climbs three parents and stops early at the root, in which case nothing is toggled.
            // Slots 0 and 1 are switched on, later ones off.
            for (int up = 0; up < 3 && t; ++up) t = t->parent();
            if (t) t->gameObject()->SetActive(i < 2);
        }
}

void BattleMenu::Update() {
    DrainDelayBar(SideOf(true));
    DrainDelayBar(SideOf(false));
    UpdateTimer();
}

// --- bars, KI, portraits ---

void BattleMenu::SetHP(Side s, float amount) {
    Image* cur = s.current();
    if (!cur) return;
    Image* delay = s.delayHP.get();
    // Must run before the new amount is written, since it compares the old fill. A first hit from
    // 1.0 to 0.7 leaves the delayed bar at 1.0; a second hit to 0.5 during the hold keeps it there
    // and restarts the hold. If the hold has run out and the bar has drained to 0.85, it snaps to
    // 0.7 first. After healing, the next call lifts it to the current fill.
    if (delay && (cur->fillAmount > delay->fillAmount || s.lastTime < 0)) delay->fillAmount = cur->fillAmount;
    cur->fillAmount = amount;
    s.lastTime = DelayTime;
}

void BattleMenu::DrainDelayBar(Side s) {
    // Runs on game time for the hold, and per frame for the drain (so also while paused).
    s.lastTime -= eng::Time::deltaTime();
    Image* cur = s.current();
    Image* delay = s.delayHP.get();
    // Draining starts once the hold is below zero, and the max stops it exactly at the current HP.
    if (s.lastTime < 0 && cur && delay)
        delay->fillAmount = std::max(cur->fillAmount, delay->fillAmount - kDelayDrainPerFrame);
}

void BattleMenu::SetKI(Side s, float ki) {
    if (Text* t = s.kiText.get()) t->SetText(std::to_string(HudNumber(ki)) + "%");
    Image* bar = s.kiBar.get();
    // The battle is looked up only when there is a bar to fill.
    BattleManager* m = bar ? Battle() : nullptr;
    BattleInformation* info = m ? (s.left ? m->PlayerInfo.get() : m->NPCInfo.get()) : nullptr;
    // With no maximum yet, the bar keeps its last fill instead of dividing by zero. The text above
    // comes from ki itself, the bar from its share of the pool: 150 of 300 fills half.
    if (bar && info && info->TotalMaxKi > 0) bar->fillAmount = eng::Mathf::Clamp01(ki / info->TotalMaxKi);
}

void BattleMenu::SetHPP1(float amount) {
    SetHP(SideOf(true), amount);
}
void BattleMenu::SetHPP2(float amount) {
    SetHP(SideOf(false), amount);
}
void BattleMenu::SetKIP1(float ki) {
    SetKI(SideOf(true), ki);
}
void BattleMenu::SetKIP2(float ki) {
    SetKI(SideOf(false), ki);
}

void BattleMenu::ChangeCharacter(Side s, const std::vector<BaseCharacter*>& characters, int beginIndex,
                                 bool withButtons) {
    int n = static_cast<int>(characters.size());
    // An empty list, an index outside it or a missing active fighter leaves the whole side
    // unchanged.
    if (n == 0 || beginIndex < 0 || beginIndex >= n || !characters[static_cast<size_t>(beginIndex)]) return;
    BaseCharacter* active = characters[static_cast<size_t>(beginIndex)];
    ConfigFighterRecord* rec = Record(active->CharacterId);
    if (rec)
        if (Text* t = s.name.get()) t->SetText(rec->name);
    Image* a0 = s.avatarAt(0);
    if (rec) PlacePortrait(a0, *rec, kPortraitScale);
    float hp = HpFraction(active);
    // Both bars jump to the new fighter's HP together, so a switch does not look like damage
    // draining away.
    if (Image* d = s.delayHP.get()) d->fillAmount = hp;
    if (Image* c = s.current()) c->fillAmount = hp;
    SetKI(s, active->BattleInfo ? active->BattleInfo->TotalKI : 0);
    if (a0) a0->grey = active->isDead();
    for (size_t k = 1; k < s.avatar.size(); ++k) {
        // Reserves follow the active fighter in line-up order and wrap around: with n = 3 and
        // beginIndex 2, slot 1 shows fighter 0 and slot 2 shows fighter 1. Slots from n upward get
        // null, which keeps the active fighter from appearing twice.
        BaseCharacter* f = static_cast<int>(k) < n
                               ? characters[(static_cast<size_t>(beginIndex) + k) % static_cast<size_t>(n)]
                               : nullptr;
        Image* a = s.avatarAt(k);
        // A reserve slot shows only while the team has a fighter for it (a new survival wave may be smaller).
        Show(a, f != nullptr);
        if (!f) continue;
        if (ConfigFighterRecord* r = Record(f->CharacterId)) PlacePortrait(a, *r, kPortraitScale);
        if (a) a->grey = f->isDead();
        // A dead reserve keeps its greyed portrait but loses its switch button.
        if (withButtons && k - 1 < ChangeCharacterButton.size())
            Show(ChangeCharacterButton[k - 1].get(), !f->isDead());
    }
}

void BattleMenu::ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) {
    ChangeCharacter(SideOf(true), characters, beginIndex, true);
}
void BattleMenu::ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) {
    ChangeCharacter(SideOf(false), characters, beginIndex, false);
}

// Refreshes only the name and main portrait of the right side from the configured id; bars, KI and
// reserve slots are not touched.
void BattleMenu::UpdateNewNPC() {
    ConfigFighterRecord* rec = Record(GameManager::P2FighterID[0]);
    if (!rec) return;
    if (Text* t = P2Name.get()) t->SetText(rec->name);
    if (Image* a = SideOf(false).avatarAt(0))
        if (eng::SpritePtr sp = PortraitSprite(*rec)) a->sprite = sp;
}

void BattleMenu::UpdateTimer() {
    // While held, both texts keep their last content; SetPauseButtonActive(true) or the next
    // OnEnable releases them.
    if (mTimerHeld) return;
    BattleManager* m = Battle();
    // Without a battle, or with no time left to count, the infinity sign is shown.
    std::string timer =
        m && m->x2DamageTimeCount > 0 ? std::to_string(HudNumber(m->x2DamageTimeCount)) : "\u221e";
    std::string damage = "DAMAGE x" + std::to_string(m ? HudNumber(m->GlobalDamageModifier()) : 1);
    // The text is set only when it changes. The remembered string is assigned inside the SetText
    // call, so it is not marked as shown while the widget is missing.
    if (timer != mTimerShown)
        if (Text* t = TimerText.get()) t->SetText(mTimerShown = timer);
    if (damage != mDamageShown)
        if (Text* t = DamageText.get()) {
            t->SetText(mDamageShown = damage);
            // The modifier stands out once it has grown.
            t->color = m && m->GlobalDamageModifier() > 1 ? eng::Color{1, 0.62f, 0.2f, 1}
                                                          : eng::Color{0.78f, 0.82f, 0.9f, 1};
        }
}

// --- buttons, back key, touch controls ---

void BattleMenu::OnPauseClicked() {
    if (!PauseShown()) return;
    // The battle is paused before the popup is pushed on top of it.
    if (BattleManager* m = Battle()) m->OnPause();
    CanvasManager::Push(GlobalInfo::UIPopupPause);
}

void BattleMenu::OnSwitchClicked(int index) {
    // index + 1 is the portrait slot behind the button, and it must stay below MaxChar. The index
    // itself goes on as the switch offset, where 0 means the next fighter.
    if (!PauseShown() || index + 1 >= GlobalInfo::MaxChar) return;
    BattleManager* m = Battle();
    if (m && m->PlayerInfo) m->PlayerInfo->SwitchCharacter(index, false);
}

void BattleMenu::HandleSafeChoice() {
    if (!PauseShown() || BattleTutorial::I().OnTutorial()) return;
    // Fires the button's own event, so the back key takes the same path as a tap. PauseShown has
    // already proved that the button exists.
    PauseButton->onClick.Invoke();
}

void BattleMenu::SetPauseButtonActive(bool active) {
    Show(PauseButton.get(), active);
    // Showing the button releases the timer texts; hiding it does not hold them.
    if (active) mTimerHeld = false;
    ShowTouchControls(active);
}

void BattleMenu::ShowTouchControls(bool show) {
    // Searches again when the panel was not there at OnEnable or has since been destroyed.
    if (!mTouchPanel) mTouchPanel = eng::FindObjectOfType<eng::input::TouchControlPanel>();
    if (auto* p = mTouchPanel.get()) p->ShowOrHide(show, !show);
}

void BattleMenu::OnHitCount(bool left) {
    // Entry 0 is the left counter and entry 1 the right; a shorter list or an empty entry is
    // ignored.
    size_t i = left ? 0 : 1;
    if (i < HitCounts.size())
        if (HitCountEffect* h = HitCounts[i].get()) h->SetHit();
}

// The archive receives the quoted keys, so renaming a member is harmless while changing its key is
// not. The base class writes its fields first.
void BattleMenu::Serialize(eng::Archive& ar) {
    BaseUIMenu::Serialize(ar);
    ar("P1Avatar", P1Avatar)("P1DelayHP", P1DelayHP)("P1CurrentHP", P1CurrentHP)("P1Name", P1Name)(
        "P1KiText", P1KiText)("P1AssistObject", P1AssistObject)("P1AssistAvatar", P1AssistAvatar);
    ar("P2Avatar", P2Avatar)("P2DelayHP", P2DelayHP)("P2CurrentHP", P2CurrentHP)("P2Name", P2Name)(
        "P2KiText", P2KiText)("P2AssistObject", P2AssistObject)("P2AssistAvatar", P2AssistAvatar);
    ar("VFX_Fight", VFX_Fight)("VFX_KO", VFX_KO)("VFX_Win", VFX_Win)("VFX_Lose", VFX_Lose);
    ar("PauseButton", PauseButton)("HitCounts", HitCounts)("x2DamageNotice", x2DamageNotice)(
        "HPThunder", HPThunder)("ChangeCharacterButton", ChangeCharacterButton)("InstantKillButton",
                                                                                InstantKillButton);
    ar("P1KiBar", P1KiBar)("P2KiBar", P2KiBar)("TimerText", TimerText)("DamageText", DamageText)(
        "x2DamageText", x2DamageText);
}
