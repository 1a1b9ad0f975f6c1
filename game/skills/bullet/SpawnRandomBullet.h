// A marker component on bullet-spawner templates: no fields and no behaviour of its own.
#pragma once
#include "engine/core/Behaviour.h"

class SpawnRandomBullet : public eng::Behaviour {};
