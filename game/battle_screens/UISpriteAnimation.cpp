// Lightning flipbook.
#include "battle_screens/UISpriteAnimation.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// Picks a frame from the game clock instead of counting updates, so slow frames skip sprites but
// never slow the loop. Awake shows the first sprite and Update swaps it when the computed index
// changes.
KORVANE_COMPONENT(UISpriteAnimation);

void UISpriteAnimation::ShowFrame(int index) {
    if (index < 0 || index >= static_cast<int>(SpriteList.size())) return;
    if (eng::ui::Image* img = mUIImage.get()) img->sprite = SpriteList[static_cast<size_t>(index)];
}

void UISpriteAnimation::Awake() {
    if (SwapDelay <= 0.01f) SwapDelay = 0.1f;
    mUIImage = GetComponent<eng::ui::Image>();
    // Needed because Update skips an unchanged index: if it began on frame 0, that sprite would
    // not be set.
    ShowFrame(mCurrentIndex);
}

void UISpriteAnimation::OnEnable() {
    int n = static_cast<int>(SpriteList.size());
    mOffsetIndex = n > 0 ? eng::Random::Range(0, n) : 0;
}

void UISpriteAnimation::Update() {
    int n = static_cast<int>(SpriteList.size());
    if (n == 0) return;
    long long step = static_cast<long long>(eng::Mathf::Round(eng::Time::time() / SwapDelay));
    // The extra + n keeps a negative sum in range: with n = 4, -1 becomes 3.
    int index = static_cast<int>(((step + mOffsetIndex) % n + n) % n);
    if (index == mCurrentIndex) return;
    mCurrentIndex = index;
    ShowFrame(index);
}

void UISpriteAnimation::Serialize(eng::Archive& ar) {
    ar("SpriteList", SpriteList)("SwapDelay", SwapDelay);
}
