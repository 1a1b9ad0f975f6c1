// The pack catalogue singleton.
#include "services/GameIAP.h"

#include "engine/assets/ComponentRegistry.h"

KORVANE_COMPONENT(GameIAP);
