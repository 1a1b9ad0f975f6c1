// Game clocks. One run-long clock (never reset). The time scale is layered: writers set their own
// layer and the highest layer that is set wins, so a pause holds 0 whatever slow motion wants,
// and clearing a layer restores the one below.
#pragma once
#include <cstdint>

namespace eng {

enum class TimeLayer : int { Base = 0, SlowMotion = 1, Interstitial = 2, Pause = 3 };

class Time {
public:
    static float deltaTime() { return inFixed_ ? fixedDelta_ : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float time() { return inFixed_ ? static_cast<float>(fixedTime_) : static_cast<float>(time_); }
    static double timeExact() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeExact() { return unscaledTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frame_; }
    static bool inFixedTimeStep() { return inFixed_; }

    static float timeScale();
    // Writes the base layer (what plain `timeScale = x` means).
    static void SetTimeScale(float v) { SetLayer(TimeLayer::Base, v); }
    static void SetLayer(TimeLayer layer, float v);
    static void ClearLayer(TimeLayer layer);
    static bool HasLayer(TimeLayer layer);

    // Driven by the frame loop. Unscaled dt is clamped to 1/3 s.
    static void BeginFrame(float unscaledDt);
    // Number of fixed steps due this frame (accumulator in scaled time, capped).
    static int TakeFixedSteps();
    static void SetInFixedStep(bool v) { inFixed_ = v; }
    static void BeginFixedStep();
    // Back to a fresh clock; tests only.
    static void ResetForTests();

    static constexpr float kMaxUnscaledDelta = 1.f / 3.f;
    static constexpr int kMaxFixedSteps = 8;

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02f;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frame_ = 0;
    static inline bool inFixed_ = false;
    static inline float layers_[4] = {1, 1, 1, 1};
    static inline bool layerSet_[4] = {true, false, false, false};
};

}  // namespace eng
