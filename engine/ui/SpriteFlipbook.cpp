// Flipbook frames.
#include "engine/ui/SpriteFlipbook.h"

#include <cmath>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace eng::ui {

// Turns elapsed time into a frame index and writes that frame's sprite to the Image on the same
// object, doing so only when the index changes or playback restarts.
KORVANE_COMPONENT_AS(eng::ui::SpriteFlipbook, "SpriteFlipbook");

void SpriteFlipbook::Play() {
    playing_ = !frames.empty();
    time_ = 0;
    frame_ = 0;
    Show();
}

void SpriteFlipbook::OnEnable() {
    if (playOnEnable) Play();
}

void SpriteFlipbook::Show() {
    if (frames.empty()) return;
    if (auto* img = GetComponent<Image>()) img->sprite = frames[static_cast<size_t>(frame_) % frames.size()];
}

void SpriteFlipbook::Update() {
    if (!playing_ || frames.empty() || fps <= 0) return;
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    int n = static_cast<int>(frames.size());
    int f = static_cast<int>(std::floor(time_ * fps));
    if (loop) f %= n;
    else if (f >= n - 1) {
        // Playback ends on reaching the last frame, not after holding it for its share of time: 4
        // frames at 12 fps stop at 0.25 s, where floor(0.25 * 12) is 3.
        f = n - 1;
        playing_ = false;
    }
    if (f != frame_) {
        frame_ = f;
        Show();
    }
}

void SpriteFlipbook::Serialize(Archive& ar) {
    ar("frames", frames)("fps", fps)("loop", loop)("unscaledTime", unscaledTime)("playOnEnable", playOnEnable);
}

}  // namespace eng::ui
