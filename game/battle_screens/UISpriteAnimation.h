// A looping flipbook for the HUD's lightning frames: the Image on the same object shows
// SpriteList[(round(game time / SwapDelay) + offset) mod n], each copy at its own random phase
// drawn whenever it becomes visible.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class UISpriteAnimation : public eng::Behaviour {
public:
    std::vector<eng::SpritePtr> SpriteList;
    float SwapDelay = 0.1f;  // seconds per frame; 0.01 or less reads as 0.1
    int mCurrentIndex = 0;
    int mOffsetIndex = 0;
    eng::Ref<eng::ui::Image> mUIImage;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(eng::Archive& ar) override;

private:
    void ShowFrame(int index);
};
