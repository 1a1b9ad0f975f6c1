// Clock advance and the time-scale layers.
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

// Keeps the clocks that routines and fixed steps run on. BeginFrame reads the scale of the highest
// set layer once and advances the scaled clock and the accumulator by it; TakeFixedSteps then
// turns the accumulator into whole steps. A scale changed mid-frame therefore counts from the next
// BeginFrame.
float Time::timeScale() {
    for (int i = 3; i >= 0; --i)
        if (layerSet_[i]) return layers_[i];
    return 1.f;
}

void Time::SetLayer(TimeLayer layer, float v) {
    int i = static_cast<int>(layer);
    layers_[i] = std::max(0.f, v);
    layerSet_[i] = true;
}

void Time::ClearLayer(TimeLayer layer) {
    int i = static_cast<int>(layer);
    // The base layer goes back to 1 but stays set.
    if (i == 0) {
        layers_[0] = 1;
        return;
    }
    layerSet_[i] = false;
}

bool Time::HasLayer(TimeLayer layer) { return layerSet_[static_cast<int>(layer)]; }

void Time::BeginFrame(float unscaledDt) {
    unscaledDelta_ = std::clamp(unscaledDt, 0.f, kMaxUnscaledDelta);
    delta_ = unscaledDelta_ * timeScale();
    unscaledTime_ += unscaledDelta_;
    realtime_ += unscaledDt;
    time_ += delta_;
    accumulator_ += delta_;
    ++frame_;
}

int Time::TakeFixedSteps() {
    int n = 0;
    // With 0.05 s stored and 0.02 s steps, two are taken and 0.01 s carries over.
    while (accumulator_ >= fixedDelta_ - 1e-6f && n < kMaxFixedSteps) {
        accumulator_ -= fixedDelta_;
        ++n;
    }
    if (n == kMaxFixedSteps) accumulator_ = 0;  // spiral of death: drop the backlog
    return n;
}

void Time::BeginFixedStep() { fixedTime_ += fixedDelta_; }

void Time::ResetForTests() {
    delta_ = unscaledDelta_ = 0;
    time_ = unscaledTime_ = fixedTime_ = accumulator_ = 0;
    realtime_ = 0;
    frame_ = 0;
    for (int i = 0; i < 4; ++i) {
        layers_[i] = 1;
        layerSet_[i] = i == 0;
    }
}

}  // namespace eng
