// Registers the marker component so templates can carry it.
#include "skills/bullet/SpawnRandomBullet.h"

#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(SpawnRandomBullet);
