// The remote values' scene component.
#include "services/GameRemoteConfig.h"

#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(GameRemoteConfig);
