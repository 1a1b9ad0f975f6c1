// Skeleton wrapper: playback rules, speed/status, notifications and body dressing.
#include "foundation/anim/TSSpineAnimator.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"

// Drives one skeleton component found in Awake, which also builds the table from name hash to
// animation name. Start then hooks the skeleton's events and passes them on to this object's own
// listeners until OnDestroy unhooks them. Play by id looks the name up in that table and goes
// through Play by name. Speed and on/off meet in the skeleton's single time scale.
void TSSpineAnimator::Awake() {
    mAnimator = GetComponent<eng::SkeletonAnimation>();
    sHashToName.clear();
    if (eng::SkeletonAnimation* a = mAnimator.get())
        if (auto data = a->skeletonData())
            for (const auto& anim : data->animations) sHashToName[eng::StringHash(anim.name)] = anim.name;
}

void TSSpineAnimator::Start() {
    eng::SkeletonAnimation* a = mAnimator.get();
    // The flag keeps a repeated Start from adding the handlers twice, which would raise each
    // notification twice.
    if (!a || subscribed_) return;
    subscribed_ = true;
    a->onEvent.Add([this](const eng::anim::TrackEntry&, const eng::anim::EventData& ev) {
        if (onAnimTriggerEvent.empty()) return;
        onAnimTriggerEvent.Invoke(ev.name, {AnimEventArg(ev.intValue), AnimEventArg(ev.floatValue),
                                            AnimEventArg(ev.stringValue)});
    }, this);
    a->onComplete.Add([this](const eng::anim::TrackEntry& e) {
        if (!onAnimCompleteCallback.empty()) onAnimCompleteCallback.Invoke(e.name());
    }, this);
}

void TSSpineAnimator::OnDestroy() {
    if (eng::SkeletonAnimation* a = mAnimator.get()) {
        // The handlers capture this, so they must not outlive it; the owner given to Add is what
        // removes them here.
        a->onEvent.RemoveOwner(this);
        a->onComplete.RemoveOwner(this);
    }
}

void TSSpineAnimator::Play(const std::string& animationName, bool loop, bool /*force*/) {
    eng::SkeletonAnimation* a = mAnimator.get();
    eng::anim::AnimationState* state = a ? a->state() : nullptr;
    if (!state) return;
    // Same name and loop flag: nothing, even when a finished one-shot holds its last pose.
    state->Play(0, animationName, loop);
}

void TSSpineAnimator::Play(int animationId, bool loop, bool force) {
    auto it = sHashToName.find(animationId);
    if (it == sHashToName.end()) {
        eng::log::Error("TSSpineAnimator on \"", name(), "\": no animation with id ", animationId);
        return;
    }
    Play(it->second, loop, force);
}

void TSSpineAnimator::SetPlaySpeed(float value) {
    _playSpeed = value;
    // The wanted speed is kept even while switched off: SetPlaySpeed(2) then leaves the time scale
    // at 0, and SetStatus(true) later applies the 2.
    if (eng::SkeletonAnimation* a = mAnimator.get()) a->timeScale = isDisable ? 0.f : value;
}

void TSSpineAnimator::SetStatus(bool value) {
    isDisable = !value;
    SetPlaySpeed(_playSpeed);
}

float TSSpineAnimator::normalizedTime() {
    eng::SkeletonAnimation* a = mAnimator.get();
    eng::anim::AnimationState* state = a ? a->state() : nullptr;
    const eng::anim::TrackEntry* e = state ? state->GetCurrent(0) : nullptr;
    if (!e) return 0;  // nothing on track 0: read as not started rather than fail
    float d = e->animationEnd - e->animationStart;
    if (d == 0) return 0;
    float t = e->trackTime;
    // A looping track's time keeps growing, so it is wrapped: with start 0, length 2 and track
    // time 5, t becomes 1 and the result 0.5. A one-shot is not wrapped and can read above 1.
    if (e->loop) t = std::fmod(t, d);
    return (t - e->animationStart) / d;
}

void TSSpineAnimator::SetupAttachments(eng::GameObject* obj, const std::vector<std::string>& configs) {
    if (!obj) return;
    eng::SkeletonAnimation* a = obj->GetComponent<eng::SkeletonAnimation>();
    eng::anim::Skeleton* skeleton = a ? a->skeleton() : nullptr;
    if (!skeleton) return;
    // Old attachments go first, so the result depends on configs alone; an empty list leaves the
    // skeleton undressed.
    skeleton->ClearAttachments();
    for (const std::string& entry : configs) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t slash = entry.find('/', start);
            // The piece after the last slash is pushed before the loop ends: "x/head/hat" gives
            // three parts, "head/hat" only two and is skipped below.
            parts.push_back(entry.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (parts.size() < 3) continue;
        if (!skeleton->SetAttachment(parts[1], parts[2]))
            eng::log::Warning("SetupAttachments: skeleton \"", a->skeletonDataAsset, "\" has no slot \"", parts[1],
                              "\" with attachment \"", parts[2], "\"");
    }
}

KORVANE_COMPONENT(TSSpineAnimator);
