// Track advance and the event/completion windows.
#include "engine/anim/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng::anim {

// Moves each track's clock forward and turns the stretch of time just passed into event and
// completion callbacks. Update advances the entries, has Collect queue notices for the span from
// old to new time, and calls listeners only after all tracks have moved, so a callback can change
// tracks without disturbing that loop. Apply is separate: it poses from the times Update left,
// through AnimationTime. Empty tracks are null slots that both skip.
float TrackEntry::AnimationTime() const {
    float d = animationEnd - animationStart;
    // Catches an empty range first, since fmod by 0 would give NaN.
    if (d <= 0) return animationStart;
    if (loop) return animationStart + std::fmod(trackTime, d);
    return std::min(trackTime + animationStart, animationEnd);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return nullptr;
    const AnimationData* anim = data_->FindAnimation(name);
    if (!anim) {
        log::Error("skeleton \"", data_->path, "\": no animation \"", name, "\"");
        return nullptr;
    }
    // Starting track 3 on an empty state makes four slots, with 0 to 2 left null.
    if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
    auto e = std::make_shared<TrackEntry>();
    e->animation = anim;
    e->trackIndex = track;
    e->loop = loop;
    e->animationEnd = anim->duration;
    tracks_[track] = e;
    return e.get();
}

TrackEntry* AnimationState::Play(int track, const std::string& name, bool loop) {
    TrackEntry* cur = GetCurrent(track);
    if (cur && cur->name() == name && cur->loop == loop) return cur;
    return SetAnimation(track, name, loop);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].get();
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && track < static_cast<int>(tracks_.size())) tracks_[track].reset();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::Collect(const std::shared_ptr<TrackEntry>& entry, float prev, float cur,
                             std::vector<Notice>& out) const {
    const AnimationData& anim = *entry->animation;
    float d = entry->animationEnd - entry->animationStart;
    // Spans are normally half-open: an event exactly at hi waits for the next update, which begins
    // there, so it is reported once.
    auto events = [&](float lo, float hi, bool includeEnd) {
        for (const auto& k : anim.events) {
            float t = k.time - entry->animationStart;
            if (t >= lo && (t < hi || (includeEnd && t <= hi))) out.push_back({entry, &data_->events[k.event]});
        }
    };
    if (d <= 0) {
        // A zero-length animation ends as soon as it runs (and again every update if looping).
        if (!entry->loop && prev > 0) return;
        events(0, 0, true);
        out.push_back({entry, nullptr});
        return;
    }
    if (!entry->loop) {
        // Only the update that passes the end sees prev < d, so completion is queued once although
        // trackTime keeps growing. The end is included there because no later span would pick up
        // an event at exactly d.
        bool crossesEnd = prev < d && cur >= d;
        events(prev, std::min(cur, d), crossesEnd);
        if (crossesEnd) out.push_back({entry, nullptr});
        return;
    }
    // Looping: walk the loops the step spans; a huge step is capped to keep the work bounded.
    double first = std::floor(prev / d), last = std::floor(cur / d);
    if (last - first > 1000) first = last - 1000;
    // With d = 1, a step from 0.9 to 1.2 covers 0.9 to 1 inclusive, queues a completion, then
    // covers 0 up to 0.2.
    for (double n = first; n <= last; n += 1) {
        float base = static_cast<float>(n * d);
        // After capping, prev - base is negative, so the first loop kept is scanned from its
        // start.
        float lo = n == first ? prev - base : 0;
        bool ends = n < last;
        float hi = ends ? d : cur - base;
        events(lo, hi, ends);
        if (ends) out.push_back({entry, nullptr});
    }
}

void AnimationState::Update(float dt) {
    std::vector<Notice> notices;
    for (const auto& e : tracks_) {
        if (!e) continue;
        float prev = e->trackTime;
        float step = dt * timeScale * e->timeScale;
        if (step <= 0) continue;
        e->trackTime += step;
        Collect(e, prev, e->trackTime, notices);
    }
    if (notices.empty()) return;
    // Listeners are called from copies, so adding or removing one inside a callback cannot
    // invalidate these loops.
    auto eventSnapshot = eventListeners_;
    auto completeSnapshot = completeListeners_;
    for (const auto& n : notices) {
        // An entry replaced by an earlier listener reports nothing more.
        if (GetCurrent(n.entry->trackIndex) != n.entry.get()) continue;
        if (n.event) {
            for (const auto& [id, fn] : eventSnapshot) fn(*n.entry, *n.event);
        } else {
            for (const auto& [id, fn] : completeSnapshot) fn(*n.entry);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const auto& e : tracks_)
        if (e) ApplyAnimation(*e->animation, skeleton, e->AnimationTime());
}

int AnimationState::AddEventListener(EventListener fn) {
    eventListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

int AnimationState::AddCompleteListener(CompleteListener fn) {
    completeListeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void AnimationState::RemoveListener(int id) {
    // Both lists draw ids from one counter, so an id matches in at most one of them.
    std::erase_if(eventListeners_, [id](const auto& p) { return p.first == id; });
    std::erase_if(completeListeners_, [id](const auto& p) { return p.first == id; });
}

}  // namespace eng::anim
