// The silent back end: voices keep a steady clock so non-looping sounds end after their length.
#include <chrono>
#include <iterator>
#include <map>

#include "engine/audio/AudioBackend.h"

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// Replaces a mixer with clock arithmetic: a voice stores its length in seconds, the time played
// before its last pause and the moment it last started. Find() works out from these whether the
// voice has ended, and the queries, Pause and Resume go through it, so no timer is needed. Ended
// entries stay in the map until the next Play sweeps them out.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    VoiceId Play(const std::shared_ptr<PcmBuffer>& pcm, bool loop, float) override {
        if (!pcm) return 0;
        for (auto it = voices_.begin(); it != voices_.end();) it = Find(it->first) ? std::next(it) : voices_.erase(it);
        VoiceId id = ++next_;
        voices_[id] = {static_cast<double>(pcm->frames()) / AudioClip::kRate, loop, Clock::now(), 0, false};
        return id;
    }
    void Stop(VoiceId v) override { voices_.erase(v); }
    void Pause(VoiceId v) override {
        if (Voice* p = Find(v); p && !p->paused) {
            // A 3 s sound paused after 1 s stores 1 here; once resumed it ends 2 s later, however
            // long the pause was.
            p->played += Since(p->since);
            p->paused = true;
        }
    }
    void Resume(VoiceId v) override {
        if (Voice* p = Find(v); p && p->paused) {
            p->paused = false;
            p->since = Clock::now();
        }
    }
    void SetVolume(VoiceId, float) override {}
    bool IsActive(VoiceId v) override { return Find(v) != nullptr; }
    bool IsPaused(VoiceId v) override {
        Voice* p = Find(v);
        return p && p->paused;
    }
    void StopAll() override { voices_.clear(); }
    int ActiveVoices() override {
        int n = 0;
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (Find(it->first)) ++n;
        return n;
    }

private:
    struct Voice {
        double length;
        bool loop;
        Clock::time_point since;
        double played;
        bool paused;
    };
    static double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
    Voice* Find(VoiceId v) {
        auto it = voices_.find(v);
        if (it == voices_.end()) return nullptr;
        Voice& p = it->second;
        // Looping and paused voices do not expire, while a clip with no frames has ended as soon
        // as it starts.
        if (!p.loop && !p.paused && p.played + Since(p.since) >= p.length) return nullptr;
        return &p;
    }
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace eng
