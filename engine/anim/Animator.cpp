// Screen-effect animator component, its colour targets and frame hook.
#include "engine/anim/Animator.h"

#include <vector>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Plays one controller state per component and writes its sampled curves onto child objects. Awake
// adds the component to a shared list that one frame hook walks, calling Step on the active ones.
// Step brings the controller up to date, applies parameter transitions, advances the time and ends
// in Sample, which does the writing; Play, SetPlaybackTime and a taken transition also sample at
// once. Alpha and colour go through a second shared list, so a module must register its colour
// target before such curves can show.
std::vector<Ref<Animator>>& Live() {
    static std::vector<Ref<Animator>> live;
    return live;
}
std::vector<Animator::ColorTarget>& ColorTargets() {
    static std::vector<Animator::ColorTarget> targets;
    return targets;
}
}  // namespace

void Animator::RegisterColorTarget(ColorTarget target) { ColorTargets().push_back(std::move(target)); }

void Animator::EnsureFrameHook() {
    static const char* kName = "anim.animators";
    // Every Awake calls this; the name check keeps it to a single hook.
    if (FrameHooks::Has(kName)) return;
    // After the skeletons (order 0) in the same phase.
    FrameHooks::Add(FramePhase::AfterUpdate, 10, [] {
        auto& list = Live();
        std::erase_if(list, [](const Ref<Animator>& a) { return !a; });
        // Stepping a copy keeps the loop valid if an Awake during it adds to the live list; the
        // newcomer is stepped from the next frame.
        auto snapshot = list;
        float dt = Time::deltaTime();
        for (auto& a : snapshot)
            if (Animator* p = a.get(); p && p->isActiveAndEnabled()) p->Step(dt);
    }, kName);
}

void Animator::Serialize(Archive& ar) {
    ar("controller", controller);
    ar("speed", speed);
}

void Animator::Awake() {
    EnsureFrameHook();
    Live().push_back(this);
    Initialize();
}

bool Animator::Initialize() {
    // Cheap when nothing changed, so callers run it freely; a new path in controller takes effect
    // at the next call.
    if (data_ && builtFrom_ == controller) return true;
    builtFrom_ = controller;
    data_.reset();
    state_ = -1;
    if (controller.empty()) return false;
    data_ = anim::LoadAnimatorController(controller);
    if (!data_) return false;
    // Integers set earlier are replaced by the new controller's defaults.
    ints_ = data_->parameters;
    state_ = data_->defaultState;
    time_ = 0;
    return true;
}

bool Animator::Play(std::string_view name, int layer, float normalizedTime) {
    Initialize();
    int s = data_ ? data_->FindState(name) : -1;
    if (s < 0) {
        log::Error("animator \"", controller, "\": no state \"", name, "\"");
        return false;
    }
    return Play(data_->states[s].hash, layer, normalizedTime);
}

bool Animator::Play(int32_t hash, int /*layer*/, float normalizedTime) {
    Initialize();
    int s = data_ ? data_->FindState(hash) : -1;
    if (s < 0) {
        log::Error("animator \"", controller, "\": no state with id ", hash);
        return false;
    }
    state_ = s;
    // 0.5 in a 2 s clip starts at 1 s.
    time_ = normalizedTime * data_->states[s].clip.length;
    Sample();
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!data_ || state_ < 0) return info;
    const auto& st = data_->states[state_];
    info.nameHash = st.hash;
    info.length = st.clip.length;
    info.loop = st.clip.loop;
    info.normalizedTime = st.clip.length > 0 ? time_ / st.clip.length : 0;
    return info;
}

float Animator::currentClipLength() const {
    return data_ && state_ >= 0 ? data_->states[state_].clip.length : 0;
}

void Animator::SetPlaybackTime(float t) {
    time_ = t < 0 ? 0 : t;
    Sample();
}

void Animator::SetInteger(const std::string& name, int value) {
    Initialize();
    ints_[name] = value;
    ApplyTransitions();
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::ApplyTransitions() {
    if (!data_) return;
    // The first match in file order wins, one per call. Transitions into the current state are
    // skipped, or a parameter that keeps its value would restart the clip on every Step.
    for (const auto& t : data_->transitions) {
        if (GetInteger(t.parameter) != t.equals || state_ == t.to) continue;
        state_ = t.to;
        time_ = 0;
        Sample();
        return;
    }
}

void Animator::Step(float dt) {
    if (!Initialize() || state_ < 0) return;
    ApplyTransitions();
    time_ += dt * speed * data_->states[state_].speed;
    // Negative speed runs back to the start and stops there.
    if (time_ < 0) time_ = 0;
    Sample();
}

void Animator::Sample() {
    if (!data_ || state_ < 0) return;
    const auto& clip = data_->states[state_].clip;
    float t = time_;
    // time_ itself stays unwrapped: at 2.5 s in a 2 s clip, a loop samples 0.5 and a non-looping
    // clip holds 2.
    if (clip.length > 0) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    for (const auto& c : clip.curves) {
        Transform* target = c.path.empty() ? transform() : transform()->Find(c.path);
        if (!target) continue;
        float v[4];
        c.Sample(t, v);
        GameObject* go = target->gameObject();
        switch (c.property) {
            case anim::AnimProperty::Position: {
                Vector3 p = target->localPosition();
                target->SetLocalPosition({v[0], v[1], c.components == 3 ? v[2] : p.z});
                break;
            }
            case anim::AnimProperty::Scale:
                target->SetLocalScale({v[0], v[1], target->localScale().z});
                break;
            case anim::AnimProperty::Rotation:
                target->SetLocalEulerAngles({0, 0, v[0]});
                break;
            case anim::AnimProperty::Active:
                // SetActive is called only on a real change, not on every frame.
                if (go->activeSelf() != (v[0] > 0.5f)) go->SetActive(v[0] > 0.5f);
                break;
            case anim::AnimProperty::Alpha:
            case anim::AnimProperty::Color:
                for (const auto& ct : ColorTargets()) {
                    Color col;
                    // Read first even for a full colour, since get also tells whether this target
                    // applies to the object; alpha needs the read to keep red, green and blue.
                    if (!ct.get(*go, col)) continue;
                    if (c.property == anim::AnimProperty::Alpha) col.a = v[0];
                    else col = {v[0], v[1], v[2], v[3]};
                    ct.set(*go, col);
                }
                break;
        }
        // SetActive and the colour setters run outside code that may destroy this animator, so
        // check before using transform() for the next curve.
        if (IsDestroyed()) return;
    }
}

KORVANE_COMPONENT_AS(Animator, "Animator");

}  // namespace eng
