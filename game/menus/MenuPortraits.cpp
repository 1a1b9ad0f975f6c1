// Menu portraits.
#include "menus/MenuPortraits.h"

#include "battle_screens/HudDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"

namespace menu_portraits {

// Without a canvas the scale factor counts as 1. A 2160 pixel high display at scale factor 2 gives
// 2160 / 2 / 1080 = 1.
float CanvasK() {
    eng::ui::Canvas* canvas = CanvasManager::UICanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Written as a negated test so that NaN is caught along with zero and negative factors, before
    // the division.
    if (!(scale > 0)) return 1.f;
    return static_cast<float>(eng::ui::Display::height()) / scale / 1080.f;
}

bool Show(eng::ui::Image* image, int id, float scale, bool standing) {
    if (!image) return false;
    // A negative id, as in an empty team slot, skips the table lookup and ends with the image
    // hidden.
    const ConfigFighterRecord* rec = ConfigDataManager::configFighter && id >= 0
                                         ? ConfigDataManager::configFighter->GetRecord(id)
                                         : nullptr;
    eng::SpritePtr sprite = rec ? PortraitSprite(*rec) : nullptr;
    image->gameObject()->SetActive(sprite != nullptr);
    if (!sprite) return false;
    PlacePortrait(image, *rec, scale);
    // Comes after PlacePortrait so that its y of 0 is the one that stays; x keeps the sprite's own
    // pivot.
    if (standing) image->rectTransform()->SetPivot({sprite->normalizedPivot().x, 0});
    return true;
}

}  // namespace menu_portraits
