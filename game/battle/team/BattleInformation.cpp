// Switches, assists, the revive and the HUD links of one side.
#include "battle/team/BattleInformation.h"

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleServices.h"
#include "battle/team/CharacterIndicator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/framework/Utility.h"

namespace {
// Keeps one side's line-up and decides who stands on the stage. CurrentCharacterIndex is the
// shared centre: switches, assists, KI costs and the marker all resolve the active fighter through
// it, with At turning a bad index into null. Fighters are moved by giving them states (jump in,
// idle, ultimate, jump out), and afterwards the HUD is told through std::function links that
// SetSide has to bind first; most of those links are tested before a call, so a side without a HUD
// still works.
float UltimateCost(const BaseCharacter* f) {
    CharacterInfo* lv = f ? f->currentPowerData() : nullptr;
    return lv ? lv->ultimateMoveData.kiCost : 0.f;
}
}  // namespace

BaseCharacter* BattleInformation::At(int index) const {
    // The range check lets callers pass -1 freely: after Reset, mLastCharacter is -1 and
    // LastCharacter simply gives null.
    if (index < 0 || index >= Count()) return nullptr;
    return CharacterList[static_cast<size_t>(index)].get();
}

BaseCharacter* BattleInformation::CurrentCharacter() const { return At(CurrentCharacterIndex); }
BaseCharacter* BattleInformation::LastCharacter() const { return At(mLastCharacter); }

int BattleInformation::AliveCount() const {
    int n = 0;
    for (auto& f : CharacterList)
        if (f && !f->isDead()) ++n;
    return n;
}

std::vector<BaseCharacter*> BattleInformation::CharacterArray() const {
    std::vector<BaseCharacter*> out;
    for (auto& f : CharacterList)
        if (f) out.push_back(f.get());
    return out;
}

void BattleInformation::RefreshCharacterUI() {
    if (UpdateCharacterUI) UpdateCharacterUI(CharacterArray(), CurrentCharacterIndex);
}

// Clears the fighters, KI totals and indices only. The HUD links, the marker and mDelayHost stay
// bound, so the side can be filled again without another SetSide.
void BattleInformation::Reset() {
    CharacterList.clear();
    TotalKI = 0;
    TotalMaxKi = 0;
    CurrentCharacterIndex = 0;
    mLastAssistId = -1;
    mLastCharacter = -1;
    mLastSwitchCharacterTime = -1;
}

void BattleInformation::SetSide(bool left) {
    // The links capture just the side flag and ask BattleHud::I() at each call, so they reach
    // whichever HUD is registered then and hold no pointer to a closed one.
    UpdateHP = [left](float a) { left ? BattleHud::I().SetHPP1(a) : BattleHud::I().SetHPP2(a); };
    UpdateKI = [left](float ki) { left ? BattleHud::I().SetKIP1(ki) : BattleHud::I().SetKIP2(ki); };
    UpdateCharacterUI = [left](const std::vector<BaseCharacter*>& list, int begin) {
        left ? BattleHud::I().ChangeCharacterP1(list, begin) : BattleHud::I().ChangeCharacterP2(list, begin);
    };
    NotifyAssist = [left](int id) { left ? BattleHud::I().NotifyAssistP1(id) : BattleHud::I().NotifyAssistP2(id); };
    IsAssistReady = [left] { return left ? BattleHud::I().IsAssistReadyP1() : BattleHud::I().IsAssistReadyP2(); };
}

void BattleInformation::SetIndicator(CharacterIndicator* indicator) {
    mIndicator = indicator;
    UpdateIndicatorTarget();
}

void BattleInformation::UpdateIndicatorTarget() {
    CharacterIndicator* ind = mIndicator.get();
    if (!ind) return;
    BaseCharacter* f = CurrentCharacter();
    ind->Follow(f ? f->gameObject() : nullptr);
}

void BattleInformation::SwitchCharacter(int offset, bool force) {
    int n = Count();
    if (n < 2) return;  // nobody to switch with (R19)
    if (offset > 0) eng::log::Error("Exceed MaxChar");
    // Offset 0 means the next fighter. The double modulo keeps the result in 0..n-1 for negative
    // sums too: with n = 2 and current 0, offset -2 gives -1 % 2 = -1, then (-1 + 2) % 2 = 1.
    int t = ((CurrentCharacterIndex + offset + 1) % n + n) % n;
    BaseCharacter* incoming = At(t);
    BaseCharacter* outgoing = CurrentCharacter();
    if (!incoming || incoming == outgoing || incoming->isDead()) return;
    // Without force, the incoming fighter must be in NullStateID and the half-second gap since the
    // last switch must be over. With force, both conditions are skipped, but a dead or missing
    // fighter is still refused above.
    if (incoming->stateID() == StateID::NullStateID) {
        if (!force && mLastSwitchCharacterTime > eng::Time::time()) return;
    } else if (!force) {
        return;
    }
    mLastSwitchCharacterTime = eng::Time::time() + 0.5f;

    if (outgoing) {
        if (outgoing->isDead() || outgoing->HP() <= 0) {
            // The hide runs a second later, so the lambda keeps a checked handle: a fighter
            // destroyed in the meantime gives null and is skipped.
            eng::Ref<BaseCharacter> gone = outgoing;
            auto hide = [gone] {
                if (BaseCharacter* f = gone.get()) f->HideCharacter();
            };
            eng::Behaviour* host = mDelayHost.get();
            if (!host) host = outgoing;
            host->StartCoroutine(Utility::CRDelayFunction(1.f, hide));
        } else {
            outgoing->ClearForceState();
            outgoing->ChangeState(outgoing->jumpOutState);
        }
    }
    incoming->SwitchToMultipleState({incoming->jumpInState, incoming->idleState});
    // The old index has to be saved before it is overwritten, and the HUD and marker updates come
    // after both lines because they read CurrentCharacterIndex.
    mLastCharacter = CurrentCharacterIndex;
    CurrentCharacterIndex = t;
    RefreshCharacterUI();
    UpdateIndicatorTarget();
    if (BattleTutorial::I().OnTutorial()) BattleTutorial::I().SetChangeFighter();
}

BaseCharacter* BattleInformation::AssistCandidate() const {
    int n = Count();
    if (n < 2) return nullptr;  // R19
    BaseCharacter* c = At((CurrentCharacterIndex + 1) % n);
    return c && !c->isDead() && c != CurrentCharacter() ? c : nullptr;
}

bool BattleInformation::CanRequestAssist() {
    if (IsAssistReady && !IsAssistReady()) return false;
    if (!AssistCandidate()) return false;
    // The price is the active fighter's ultimate cost, not the partner's, though the partner
    // performs the move. A fighter without power data costs 0.
    return TotalKI >= UltimateCost(CurrentCharacter());
}

void BattleInformation::RequestAssist() {
    if (!CanRequestAssist()) return;
    // This is the index AssistCandidate has just accepted, so the assist pointer below is not
    // null.
    std::vector<int> candidates{(CurrentCharacterIndex + 1) % Count()};
    int index = candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    BaseCharacter* assist = At(index);
    BaseCharacter* active = CurrentCharacter();
    assist->SwitchToMultipleState({assist->jumpInState, assist->ultimateSkillState, assist->jumpOutState});
    mLastAssistId = index;
    // The result cannot drop below zero, since CanRequestAssist has compared the same two values:
    // a pool of 100 and a cost of 40 leave 60.
    if (active) active->SetKI(TotalKI - UltimateCost(active));
    if (NotifyAssist) NotifyAssist(assist->CharacterId);
    if (BattleTutorial::I().OnTutorial()) BattleTutorial::I().SetPlaySupportSkill();
}

void BattleInformation::AssistPerson() {
    BaseCharacter* f = CurrentCharacter();
    if (f && NotifyAssist) NotifyAssist(f->CharacterId);
}

// Calls Reborn on at most two fighters: the active one with 0.5 and one random other with 0.3. Any
// further team members are left as they are.
void BattleInformation::AllReborn() {
    BaseCharacter* active = CurrentCharacter();
    if (active) active->Reborn(0.5f);
    std::vector<BaseCharacter*> others;
    for (auto& f : CharacterList)
        if (f && f.get() != active) others.push_back(f.get());
    if (!others.empty()) others[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(others.size())))]->Reborn(0.3f);
    RefreshCharacterUI();
}

void BattleInformation::AllPause() {
    for (auto& f : CharacterList)
        if (f) f->OnPause();
}

void BattleInformation::AllResume() {
    for (auto& f : CharacterList)
        if (f) f->OnResume();
}

void BattleInformation::OnDead(BaseCharacter* fighter) {
    int index = -1;
    for (int i = 0; i < Count(); ++i)
        if (At(i) == fighter) index = i;
    // Forgets the last assist when that fighter falls. A fighter outside the list keeps index -1,
    // which can only match an id that is already -1.
    if (index == mLastAssistId) mLastAssistId = -1;
    RefreshCharacterUI();
}
