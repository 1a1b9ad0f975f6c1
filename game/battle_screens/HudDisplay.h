// What the battle screens share for showing fighters and numbers: a fighter's full portrait
// placed by the sprite's own pivot at a multiple of its pixel size, and HUD numbers (truncated
// toward zero, never undefined for a value out of range).
#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/data/ConfigRecords.h"

// The record's full portrait; null (logged once per path) when the sprite is missing.
eng::SpritePtr PortraitSprite(const ConfigFighterRecord& record);
// Sprite = the full portrait, pivot = the sprite's normalised pivot, at (0, 0) from its anchor,
// size = the sprite's pixel size x `scale`. Nothing when the image or the sprite is missing.
void PlacePortrait(eng::ui::Image* image, const ConfigFighterRecord& record, float scale);
// A HUD number: truncated toward zero; not-a-number reads 0, the rest is kept in the int range.
int HudNumber(float value);
