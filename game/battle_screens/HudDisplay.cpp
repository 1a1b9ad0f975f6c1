// Portrait placement and HUD numbers.
#include "battle_screens/HudDisplay.h"

#include <cmath>
#include <limits>

#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"

// Portraits are loaded from the record's avatar_full path and laid out by the sprite's own
// measures, and HUD floats are brought into range before the cast to int.
eng::SpritePtr PortraitSprite(const ConfigFighterRecord& record) {
    return record.avatar_full.empty() ? nullptr : eng::LoadSprite(record.avatar_full);
}

void PlacePortrait(eng::ui::Image* image, const ConfigFighterRecord& record, float scale) {
    eng::SpritePtr sprite = image ? PortraitSprite(record) : nullptr;
    // Without a sprite the image is left untouched and keeps whatever it showed before.
    if (!sprite) return;
    image->sprite = sprite;
    eng::ui::RectTransform* r = image->rectTransform();
    r->SetPivot(sprite->normalizedPivot());
    r->SetAnchoredPosition({0, 0});
    r->SetSizeDelta(sprite->pixelSize() * scale);
}

int HudNumber(float value) {
    // This test comes first because not-a-number fails both comparisons below and would reach the
    // cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.f;  // the largest float below 2^31
    // The int maximum has no exact float, so the limit is the float just under it: 3e9 gives
    // 2147483647, while -2.7 passes both tests and gives -2.
    if (value >= kMax) return std::numeric_limits<int>::max();
    if (value <= -kMax) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
