// Fighter set-up, power levels and their animation bodies, hit points, KI, facing, animation
// calls, pause, win and KO.
#include "battle/fighter/BaseCharacter.h"

#include "battle/fighter/BattleLink.h"
#include "battle/fighter/CheckAtkCollider.h"
#include "battle/fighter/FighterEffectsSeam.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/LayerMaskField.h"
#include "battle/fighter/RedirectHitDataIndex.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderComponent.h"
#include "foundation/anim/TSSpineAnimator.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/progress/GameData.h"
#include "foundation/sound/AudioHandle.h"

namespace {

// Runs one fighter from set-up to KO. InitFighter finds the template's parts and ends in MakeFSM,
// which builds the states, loads the current power level and rests in nullState until StartFight
// enters idleState. Update then steps input and the current state, and ChangeState makes the
// switches, letting states queued in mForceStates replace the requested one. A new power level may
// rebuild the animation body below BODY. KI is kept in the FighterSide, so the side's fighters
// share it, while hit points belong to the fighter.
void ForEachBelow(eng::Transform* t, const std::function<void(eng::Transform*)>& fn) {
    for (eng::Transform* c : t->children()) {
        // A destroyed object can still be listed as a child for a while. Without this test
        // CollectHitPoints could gather hit points from the body that was just replaced.
        if (c->gameObject()->IsDestroyed()) continue;
        fn(c);
        ForEachBelow(c, fn);
    }
}

void SetLayerRecursively(eng::GameObject* g, int layer) {
    g->SetLayer(layer);
    ForEachBelow(g->transform(), [layer](eng::Transform* t) { t->gameObject()->SetLayer(layer); });
}

}  // namespace

BaseCharacter::BaseCharacter() = default;
BaseCharacter::~BaseCharacter() = default;

void BaseCharacter::Serialize(eng::Archive& ar) {
    LayerMaskField(ar, "opMask", opMask);
}

// --- per-frame step ---

void BaseCharacter::Update() {
    // A paused fighter skips input as well as its state. Before MakeFSM there is no state to step.
    if (_isPause || !currentState) return;
    // Input is read first, so the state acts on this frame's input and not on the last one's.
    if (inputCtr) inputCtr->UpdateInput();
    OnUpdate();
    currentState->ExcuseState();
    // The state current after the step decides (it may have changed state itself).
    currentState->CheckNextState();
}

// --- set-up ---

void BaseCharacter::InitFighter(int id, FighterSide* ourInfo, FighterSide* enemyInfo, LevelList lvPowerInfo) {
    BattleInfo = ourInfo;
    CharacterId = id;
    _opponent = enemyInfo;

    ForEachBelow(transform(), [this](eng::Transform* t) {
        if (t->gameObject()->name() != "ATK_COLLIDER") return;
        mHitCollider = t->gameObject()->GetComponent<eng::BoxCollider2D>();
        mHitColliderCheckScript = t->gameObject()->GetComponent<CheckAtkCollider>();
    });
    // The levels must be in place before the audio set-up and MakeFSM below, which both read the
    // current one.
    levelPowerInfo = std::move(lvPowerInfo);

    eng::Transform* body = transform()->Find("BODY");
    bodyTrans_ = body;
    if (!body) eng::log::Error("fighter \"", name(), "\": the template has no child \"BODY\"");
    if (!mHitCollider) eng::log::Error("fighter \"", name(), "\": the template has no \"ATK_COLLIDER\" box");
    bodyCollider_ = body ? body->gameObject()->GetComponent<eng::Collider2D>() : nullptr;
    if (body) {
        // The marker hangs below BODY, so it follows the facing. CalculatorSpawnPosition moves it
        // to turn local offsets into world positions.
        eng::GameObject* marker = eng::GameObject::Create("SpawnMarker", body);
        marker->transform()->SetLocalPosition({0, 0, 0});
        marker->transform()->SetLocalScale({1, 1, 1});
        tmpTrans = marker->transform();
    }

    physicHandler = GetComponent<FighterPhysicController>();
    audioHandle = GetComponent<AudioHandle>();
    if (AudioHandle* a = audioHandle.get())
        if (CharacterInfo* lv = currentPowerData()) a->InitAudio(lv->soundData);
    // The effects are set up before MakeFSM, because loading the level builds the body and passes
    // hit effects to fighter_fx.
    fighter_fx::FindComponents(*this);
    fighter_fx::Init(*this);
    MakeFSM();
}

// Fills every slot with a plain default state first and runs the factory last, so whatever the
// factory assigns replaces the default, and slots it leaves alone stay usable.
void BaseCharacter::BuildStates(const StateSetFactory& factory) {
    nullState = MakeState<NullState>();
    idleState = MakeState<BasicState>(StateID::IdleStateID);
    moveState = MakeState<BasicState>(StateID::MoveStateID);
    atkComboState.fill(nullptr);
    for (int i = 0; i < 4; ++i) atkComboState[i] = MakeState<BasicState>(StateID::AtkComboStateID);
    // Teleport shares the dash ID, so code that tests the ID, such as GravityEfforts, treats both
    // alike.
    teleportState = MakeState<BasicState>(StateID::DashStateID);
    dashState = MakeState<BasicState>(StateID::DashStateID);
    blockState = MakeState<BlockStateBase>();
    counterState = MakeState<BasicState>(StateID::CounterStateID);
    chargeEnergyState = MakeState<BasicState>(StateID::ChargeEnergyStateID);
    normalSkillState = MakeState<BasicState>(StateID::NormalSkillStateID);
    ultimateSkillState = MakeState<UltimateStateBase>();
    superSkillState = MakeState<BasicState>(StateID::SuperSkillStateID);
    hitNormalState = MakeState<HitStateBase>(StateID::HitNormalStateID);
    hitHardState = MakeState<HitStateBase>(StateID::HitHardStateID);
    // Dead and win states share NullStateID here, which is why ChangeState recognises them by
    // pointer and not by ID.
    deadState = MakeState<BasicState>(StateID::NullStateID);
    winState = MakeState<BasicState>(StateID::NullStateID);
    jumpOutState = MakeState<BasicState>(StateID::AssitJumpOutID);
    jumpInState = MakeState<BasicState>(StateID::AssitJumpInID);
    if (factory) factory(*this);
}

void BaseCharacter::MakeFSM() {
    // The states must exist before the level is loaded, since LoadStateData calls into them.
    BuildStates(sPlayerStates);
    LoadLevelPower();
    // Assigned directly, without EnterState: the fighter waits here until StartFight.
    currentState = nullState;
}

void BaseCharacter::LoadLevelPower() {
    CharacterInfo* lv = currentPowerData();
    if (!lv) {
        eng::log::Error("fighter \"", name(), "\" (id ", CharacterId, ") has no power level");
        return;
    }
    ChangeAnimationController(lv->animatorController);
    // The side's maximum only grows: with 100 already set, a fighter whose own maximum is 80
    // leaves it at 100.
    if (BattleInfo) BattleInfo->TotalMaxKi = std::max(BattleInfo->TotalMaxKi, lv->maxKI);
    // Lifts the side's KI to at least half of the maximum. With a maximum of 100, 30 becomes 50
    // while 70 stays.
    if (BattleInfo) SetKI(std::max(BattleInfo->TotalKI, BattleInfo->TotalMaxKi / 2));
    maxHP = lv->maxHP;
    // maxHP is set first because SetHP divides by it for the health bar.
    SetHP(maxHP);
    LoadStateData();
}

// Runs at set-up and again after each successful level-up, so the listed states reload their data
// for the new level. The cast is there because the list needs one common pointer type.
void BaseCharacter::LoadStateData() {
    for (BasicState* s : {idleState, moveState, atkComboState[0], atkComboState[1], atkComboState[2],
                          atkComboState[3], teleportState, dashState, superSkillState, counterState,
                          normalSkillState, static_cast<BasicState*>(ultimateSkillState)})
        if (s) s->LoadData();
    if (CharacterInfo* lv = currentPowerData())
        for (const HitData& h : lv->hitDataList)
            if (!h.hitFx.empty()) fighter_fx::AddNewPrefab(*this, h.hitFx);
}

// Replaces the whole animation body: the old holder goes, a new one is created below BODY, and the
// main animator, extra skeletons and hit points are collected again. Pointers into the old body
// must not be kept across this call.
void BaseCharacter::ChangeAnimationController(const std::string& path) {
    eng::Transform* body = bodyTrans();
    CharacterInfo* lv = currentPowerData();
    if (!body || !lv) return;
    // The previous body goes with its markers and effect skeletons (R21).
    if (eng::GameObject* old = animatorHolder_.get()) eng::Destroy(old);
    animatorEffects.clear();

    eng::GameObject* holder = eng::GameObject::Create("AnimatorHolder", body);
    holder->transform()->SetLocalScale({1, 1, 1});
    holder->transform()->SetLocalPosition(GlobalInfo::CharacterOffset);
    holder->transform()->SetLocalRotation(eng::Quaternion::identity());
    animatorHolder_ = holder;

    eng::GameObject* tpl = eng::Resources::LoadTemplate(path);
    if (!tpl) {
        eng::log::Error("fighter \"", name(), "\": no animation body at \"", path, "\"");
        // Without a body the animator is cleared, and the hit points are collected again so that
        // none of the old body's remain in the list.
        animator.reset();
        CollectHitPoints();
        return;
    }
    eng::GameObject* instance = eng::Instantiate(tpl, holder->transform());
    auto* main = instance->GetComponent<TSSpineAnimator>();
    // The script is added when the template lacks it, so a bare skeleton template works too.
    if (!main) main = instance->AddComponent<TSSpineAnimator>();
    animator = main;
    main->onAnimTriggerEvent.Add(
        [this](const std::string& ev, const std::vector<AnimEventArg>& args) { OnAnimationEvent(ev, args); },
        this);
    instance->transform()->SetLocalPosition({0, 0, 0});
    float s = GlobalInfo::CharacterScale;
    instance->transform()->SetLocalScale({s, s, s});
    TSSpineAnimator::SetupAttachments(instance, lv->attachmentConfigs);

    auto skeletons = instance->GetComponentsInChildren<eng::SkeletonAnimation>();
    // Index 0 is taken as the main skeleton, which main already drives. The others become effect
    // animators that PlayOnAll runs together with it.
    for (size_t i = 1; i < skeletons.size(); ++i) {
        eng::GameObject* g = skeletons[i]->gameObject();
        TSSpineAnimator* fx = g->GetComponent<TSSpineAnimator>();
        if (!fx) fx = g->AddComponent<TSSpineAnimator>();
        animatorEffects.emplace_back(fx);
        if (g->name().find("skin") != std::string::npos)
            TSSpineAnimator::SetupAttachments(g, lv->attachmentConfigs);
    }
    // Hit indices raised on the body come back to this fighter through the callback.
    instance->AddComponent<RedirectHitDataIndex>()->Init([this](HitDataIndexName i) { SetHitDataIndex(i); });
    CollectHitPoints();
    // A negative value means that no layer is configured, and the template's layers stay.
    if (GlobalInfo::IgnoreRaycastMask >= 0) SetLayerRecursively(holder, GlobalInfo::IgnoreRaycastMask);
    fighter_fx::OnBodyBuilt(*this, instance);
}

void BaseCharacter::CollectHitPoints() {
    // Cleared first, so repeated calls do not add duplicates.
    mHitObjectList.clear();
    ForEachBelow(transform(), [this](eng::Transform* t) {
        if (t->gameObject()->name() == "GameHitPoint") mHitObjectList.emplace_back(t);
    });
}

void BaseCharacter::LowerBodySortingOrder(int by) {
    TSBaseAnimator* a = animator.get();
    if (!a) return;
    eng::GameObject* g = a->gameObject();
    // The body is inactive while the orders change and is switched on again afterwards. Inactive
    // children are included in the search.
    g->SetActive(false);
    // Skeleton renderers are render components: one pass lowers each renderer once.
    for (auto* r : g->GetComponentsInChildren<eng::RenderComponent>(true)) r->sortingOrder -= by;
    g->SetActive(true);
}

// --- levels ---

CharacterInfo* BaseCharacter::currentPowerData() const {
    // Out-of-range levels, including any level of an empty list, give null, so callers have to
    // test the result.
    if (currentPowerLevel < 0 || currentPowerLevel >= static_cast<int>(levelPowerInfo.size())) return nullptr;
    return levelPowerInfo[currentPowerLevel].get();
}

CharacterInfo* BaseCharacter::previousPowerData() const {
    int i = currentPowerLevel - 1;
    if (i < 0 || i >= static_cast<int>(levelPowerInfo.size())) return nullptr;
    return levelPowerInfo[i].get();
}

// Moves one level up and returns false at the top, where the index is put back on the last level.
// Damage already taken carries over, and the body is rebuilt only if the new level names a
// different one.
bool BaseCharacter::PowerUpLevel() {
    ++currentPowerLevel;
    if (currentPowerLevel >= static_cast<int>(levelPowerInfo.size())) {
        currentPowerLevel = static_cast<int>(levelPowerInfo.size()) - 1;
        return false;
    }
    CharacterInfo* now = currentPowerData();
    CharacterInfo* before = previousPowerData();
    if (!now || !before) return false;
    if (now->animatorController != before->animatorController)
        ChangeAnimationController(now->animatorController);
    if (BattleInfo) BattleInfo->TotalMaxKi = std::max(BattleInfo->TotalMaxKi, now->maxKI);
    int oldHp = _hp;
    maxHP = now->maxHP;
    // Keeps the missing hit points constant: at 400 of 1000, a new maximum of 1500 gives 1500 +
    // 400 - 1000 = 900.
    SetHP(maxHP + oldHp - before->maxHP);
    LoadStateData();
    if (AudioHandle* a = audioHandle.get()) a->LoadAudio(now->soundData);
    return true;
}

// --- hit points and KI ---

bool BaseCharacter::isTraining() const {
    return GameData::I()->CurrentGameMode() == GameMode::TRAINING;
}

// Sets the value and applies its consequences. At zero or below, training refills to maxHP and
// other modes run OnDead. The side's bar is then updated, unless this fighter is an assist.
void BaseCharacter::SetHP(int value) {
    _hp = value;
    if (value <= 0) {
        if (isTraining())
            _hp = maxHP;
        else
            OnDead();
    }
    if (!IsAssist() && BattleInfo && BattleInfo->UpdateHP) {
        // Guards against division by zero. 300 of 1200 reports 0.25, and a negative value left by
        // a heavy hit is clamped to 0.
        float f = maxHP != 0 ? static_cast<float>(_hp) / static_cast<float>(maxHP) : 0.f;
        BattleInfo->UpdateHP(eng::Mathf::Clamp01(f));
    }
}

float BaseCharacter::KI() const {
    return BattleInfo ? BattleInfo->TotalKI : 0.f;
}
float BaseCharacter::maxKI() const {
    return BattleInfo ? BattleInfo->TotalMaxKi : 0.f;
}

void BaseCharacter::SetKI(float value) {
    if (!BattleInfo) return;
    // In the tutorial KI can rise but not fall, so spending has no effect there.
    if (BattleLink::I().OnTutorial() && value < BattleInfo->TotalKI) return;
    // Only the upper end is limited: 98 + 5 with a maximum of 100 is stored as 100.
    BattleInfo->TotalKI = std::min(BattleInfo->TotalMaxKi, value);
    if (!IsAssist() && BattleInfo->UpdateKI) BattleInfo->UpdateKI(BattleInfo->TotalKI);
}

void BaseCharacter::RecoveryKI() {
    SetKI(KI() + 5);
}

bool BaseCharacter::IsMaxKi() const {
    // Exact comparison works because SetKI stores the maximum itself when it caps the value.
    return BattleInfo && BattleInfo->TotalKI == BattleInfo->TotalMaxKi;
}

bool BaseCharacter::IsAssist() const {
    // An assist is a fighter that is not its side's current one. With no side the answer is false.
    return BattleInfo && BattleInfo->CurrentCharacter() != this;
}

BaseCharacter* BaseCharacter::Opponent() const {
    // Looked up on every call, so it follows the other side's character switches.
    return _opponent ? _opponent->CurrentCharacter() : nullptr;
}

// --- KO, revive, start, pause, win ---

void BaseCharacter::OnDead() {
    // The collider is switched off first, so it is already disabled when the side is told of the
    // KO. Reborn turns it on again.
    if (eng::Collider2D* c = bodyCollider()) c->SetEnabled(false);
    _isDead = true;
    DrawBehindTheLiving(true);
    if (BattleInfo) BattleInfo->OnDead(this);
}

void BaseCharacter::DrawBehindTheLiving(bool behind) {
    constexpr int kDrop = 200;  // below both sides' bodies (-50 and -100) and their effects
    TSBaseAnimator* a = animator.get();
    // Repeated calls with the same value are ignored; otherwise the 200 would be subtracted twice
    // and a single restore would not undo it.
    if (!a || behind == mDrawnBehind) return;
    mDrawnBehind = behind;
    const int by = behind ? kDrop : -kDrop;
    eng::GameObject* g = a->gameObject();
    for (auto* r : g->GetComponentsInChildren<eng::RenderComponent>(true)) r->sortingOrder -= by;
}

void BaseCharacter::SwitchToTeammateAfterKO() {
    // The qualified name runs this class's version even if a subclass overrides OnDead.
    BaseCharacter::OnDead();
    if (BaseCharacter* op = Opponent()) op->ChangeState(op->idleState);
    if (BattleInfo) BattleInfo->SwitchCharacter(0, true);
}

void BaseCharacter::Reborn(float percent) {
    if (eng::Collider2D* c = bodyCollider()) c->SetEnabled(true);
    // The share is rounded to whole points: 0.3 of 1001 is 300.3 and gives 300.
    SetHP(eng::Mathf::RoundToInt(static_cast<float>(maxHP) * percent));
    _isDead = false;
    DrawBehindTheLiving(false);
}

void BaseCharacter::ResumeAnimators() {
    PlayOnAll([](TSBaseAnimator& a) {
        a.SetPlaySpeed(1);
        a.SetStatus(true);
    });
}

void BaseCharacter::StartFight() {
    ResumeAnimators();
    ChangeState(idleState);
}

void BaseCharacter::OnPause() {
    _isPause = true;
    if (AudioHandle* a = audioHandle.get()) a->PauseSound(SoundIndex::KI_CHARGE_LOOP);
}

void BaseCharacter::OnResume() {
    _isPause = false;
    if (AudioHandle* a = audioHandle.get()) a->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
}

// Freezes the main and effect animators on their current frame. ResumeAnimators is the
// counterpart.
void BaseCharacter::OnWin() {
    PlayOnAll([](TSBaseAnimator& a) {
        a.SetPlaySpeed(0);
        a.SetStatus(false);
    });
}

void BaseCharacter::HideCharacter() {
    eng::Vector3 p = transform()->position();
    // The fighter is moved far to the left and stays active. ShowCharacter only re-enables the
    // physics, so placing the fighter again is up to the caller.
    transform()->SetPosition({p.x - 99999.f, p.y, p.z});
    if (FighterPhysicController* ph = physicHandler.get()) ph->SetEnabled(false);
}

void BaseCharacter::ShowCharacter() {
    if (FighterPhysicController* ph = physicHandler.get()) ph->SetEnabled(true);
}

// --- properties ---

eng::Collider2D* BaseCharacter::bodyCollider() const {
    return bodyCollider_.get();
}

eng::Transform* BaseCharacter::AnimatorTransform() const {
    TSBaseAnimator* a = animator.get();
    return a ? a->transform() : nullptr;
}

float BaseCharacter::AnimatorNormalizedTime() const {
    TSBaseAnimator* a = animator.get();
    return a ? a->normalizedTime() : 0.f;
}

float BaseCharacter::GravityEfforts() const {
    StateID id = stateID();
    // Gravity is off during dashes, teleports and ultimates, so the fighter does not sink while
    // they run.
    return id == StateID::DashStateID || id == StateID::UltimateSkillStateID ? 0.f : 1.f;
}

// --- facing ---

void BaseCharacter::UpdateFacingEnemy() {
    FighterPhysicController* ph = physicHandler.get();
    BaseCharacter* op = Opponent();
    eng::Transform* body = bodyTrans();
    // The facing is kept in the air: a fighter who jumps over the opponent turns only after
    // landing.
    if (!ph || !ph->IsGrounded() || !op || !body) return;
    // With equal x positions the fighter faces left.
    isFacingRight = op->transform()->position().x > transform()->position().x;
    // Only BODY is mirrored; the root keeps its scale.
    body->SetLocalScale({isFacingRight ? 1.f : -1.f, 1, 1});
    body->SetRotation(eng::Quaternion::identity());
}

void BaseCharacter::ForceFacingEnemy() {
    BaseCharacter* op = Opponent();
    eng::Transform* body = bodyTrans();
    if (!op || !body) return;
    eng::Vector3 own = transform()->position(), other = op->transform()->position();
    bool right = other.x > own.x;
    body->SetLocalScale({right ? 1.f : -1.f, 1, 1});
    // Taken from the left fighter to the right one, so d.x is not negative and the yaw stays
    // within 90 degrees. The mirrored scale above does the left-right turn.
    eng::Vector3 d = right ? other - own : own - other;
    d.y = 0;
    d = d.normalized();
    // Right vector along d: with both fighters at depth 0 that is world right (a turn about y
    // for any depth difference).
    float yaw = std::atan2(-d.z, d.x) * eng::Mathf::Rad2Deg;
    // Fighters on the same spot give a zero direction, for which no yaw can be derived.
    body->SetRotation(d == eng::Vector3{} ? eng::Quaternion::identity() : eng::Quaternion::Euler(0, yaw, 0));
}

void BaseCharacter::StopFacingEnemy() {
    if (eng::Transform* body = bodyTrans()) body->SetRotation(eng::Quaternion::identity());
}

eng::Vector2 BaseCharacter::GetAtkDirection() {
    eng::Vector3 r = transform()->right();
    eng::Vector2 v{r.x, r.y};
    // The root is not mirrored by the facing, so its right vector is negated by hand for a fighter
    // facing left.
    return isFacingRight ? v : -v;
}

eng::Vector2 BaseCharacter::GetOpDirection() {
    BaseCharacter* op = Opponent();
    if (!op) return {};
    float dx = op->transform()->position().x - transform()->position().x;
    // Reduced to a unit step left or right, or zero when both stand at the same x.
    return dx > 0 ? eng::Vector2{1, 0} : (dx < 0 ? eng::Vector2{-1, 0} : eng::Vector2{});
}

eng::Vector3 BaseCharacter::CalculatorSpawnPosition(eng::Vector3 offset) {
    eng::Transform* t = tmpTrans.get();
    if (!t) return transform()->position() + offset;
    // The marker's parent applies the facing: with an unscaled root, an offset x of 2 lands 2 to
    // the left of BODY when facing left.
    t->SetLocalPosition(offset);
    return t->position();
}

void BaseCharacter::CriticalHitCameraEffect() {
    BattleLink::I().StartSlowMotionFX(1, true);
}

// --- animation calls ---

void BaseCharacter::PlayOnAll(const std::function<void(TSBaseAnimator&)>& fn) {
    // Animators that are gone read as null and are skipped.
    if (TSBaseAnimator* a = animator.get()) fn(*a);
    for (auto& r : animatorEffects)
        if (TSBaseAnimator* a = r.get()) fn(*a);
}

void BaseCharacter::PlayAnimation(int animHash, bool loop, bool force) {
    // A custom animation shuts out ordinary ones until StopCustomAnim. At zero hit points the lock
    // gives way, so a KO animation can still play.
    if (mCustomAnimFlow && _hp > 0) return;
    mCustomAnimFlow = false;
    PlayOnAll([&](TSBaseAnimator& a) { a.Play(animHash, loop, force); });
}

void BaseCharacter::PlayAnimation(const std::string& animName, bool loop, bool force) {
    if (mCustomAnimFlow && _hp > 0) return;
    mCustomAnimFlow = false;
    PlayOnAll([&](TSBaseAnimator& a) { a.Play(animName, loop, force); });
}

void BaseCharacter::PlayCustomAnimation(int animHash, bool loop, bool force) {
    // Set on every call, so one custom animation can replace another without being blocked.
    mCustomAnimFlow = true;
    PlayOnAll([&](TSBaseAnimator& a) { a.Play(animHash, loop, force); });
}

void BaseCharacter::PlayCustomAnimation(const std::string& animName, bool loop, bool force) {
    mCustomAnimFlow = true;
    PlayOnAll([&](TSBaseAnimator& a) { a.Play(animName, loop, force); });
}

void BaseCharacter::StopCustomAnim() {
    mCustomAnimFlow = false;
}

void BaseCharacter::SetAnimatorStatus(bool newStatus) {
    PlayOnAll([newStatus](TSBaseAnimator& a) { a.SetStatus(newStatus); });
}

// --- state machine ---

void BaseCharacter::ChangeState(BasicState* nextState) {
    // A dead fighter changes state no more until Reborn clears the flag.
    if (_isDead || !nextState) return;
    if (currentState) currentState->ExitState();
    bool isHit = nextState->ID() == StateID::HitNormalStateID || nextState->ID() == StateID::HitHardStateID;
    // KO and victory are final: the queue must not override them (R18).
    bool isFinal = nextState == deadState || nextState == winState;
    if (isFinal) {
        mForceStates.clear();
    } else if (!isHit && !mForceStates.empty()) {
        // A queued state takes the place of the requested one. Hit states pass through without
        // using up the queue, so the sequence goes on at the next ordinary change.
        nextState = mForceStates.back();
        mForceStates.pop_back();
    }
    currentState = nextState;
    currentState->EnterState();
    // The ID is read after EnterState, so if entering already switched on to another state, the
    // opponent is told of that one.
    if (BaseCharacter* op = Opponent()) op->AlertAI(currentState->ID());
}

void BaseCharacter::SwitchToMultipleState(const std::vector<BasicState*>& inputStates) {
    mForceStates.clear();
    // Stored in reverse because ChangeState takes from the back: {A, B, C} is kept as C, B, A and
    // A comes out first.
    for (auto it = inputStates.rbegin(); it != inputStates.rend(); ++it)
        if (*it) mForceStates.push_back(*it);
    // nullState is only a placeholder that the first queued state replaces at once. With an empty
    // list the fighter really enters nullState.
    ChangeState(nullState);
}

// Compares pointers, since the default combo states share one ID. Null or a state outside the
// combo gives -1.
int BaseCharacter::AtkComboIndexOf(const BasicState* s) const {
    for (int i = 0; i < static_cast<int>(atkComboState.size()); ++i)
        if (s && atkComboState[i] == s) return i;
    return -1;
}
