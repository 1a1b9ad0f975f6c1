// Playback of a skeleton's animations on numbered tracks: set with a loop flag (replacing the
// track's entry at once, no mixing), advance by scaled time, and report events and completions
// (at the end of a non-looping entry, and at the end of every loop). A finished non-looping
// entry holds its last pose while its track time keeps growing.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace eng::anim {

struct TrackEntry {
    const AnimationData* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0;       // seconds since the entry was set, scaled
    float animationStart = 0;
    float animationEnd = 0;    // the animation's duration
    float timeScale = 1;

    const std::string& name() const { return animation->name; }
    // Time inside the animation used for posing: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
};

class AnimationState {
public:
    using EventListener = std::function<void(const TrackEntry&, const EventData&)>;
    using CompleteListener = std::function<void(const TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts `name` on `track` from its beginning, replacing what was there. Unknown names are
    // logged and leave the track as it was (nullptr). The pointer lives until the entry is
    // replaced or cleared.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // As SetAnimation unless `name` is already current on the track with the same loop flag,
    // in which case nothing happens (also once a non-looping entry has finished and holds).
    TrackEntry* Play(int track, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by dt * timeScale * entry time scale and raises events and
    // completions in time order. Listeners may set or clear animations; the rest of a replaced
    // entry's notifications of this update are dropped.
    void Update(float dt);
    // Poses the skeleton from the tracks in order (later tracks win).
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;

    int AddEventListener(EventListener fn);
    int AddCompleteListener(CompleteListener fn);
    void RemoveListener(int id);

    const SkeletonData& data() const { return *data_; }

private:
    struct Notice {
        std::shared_ptr<TrackEntry> entry;
        const EventData* event;  // nullptr = completion
    };
    void Collect(const std::shared_ptr<TrackEntry>& entry, float prev, float cur, std::vector<Notice>& out) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::pair<int, EventListener>> eventListeners_;
    std::vector<std::pair<int, CompleteListener>> completeListeners_;
    int nextListenerId_ = 1;
};

}  // namespace eng::anim
