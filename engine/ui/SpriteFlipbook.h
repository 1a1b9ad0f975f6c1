// A flipbook: cycles the sprite of the Image on its object through `frames` at `fps`
// (looping or stopping on the last frame), in scaled or unscaled time.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace eng::ui {

class SpriteFlipbook : public Behaviour {
public:
    std::vector<SpritePtr> frames;
    float fps = 12;
    bool loop = true;
    bool unscaledTime = true;
    bool playOnEnable = true;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; }

    void OnEnable() override;
    void Update() override;
    void Serialize(Archive& ar) override;

private:
    void Show();
    bool playing_ = false;
    float time_ = 0;
    int frame_ = 0;
};

}  // namespace eng::ui
