// Menu sound and music slots of the start scene's sound player. Values are fixed: screens and
// content refer to them by number.
#pragma once
#include "foundation/data/RecordIO.h"

enum class MenuSoundIndex { None = -1, BACK = 0, FIGHT = 1, READY = 2, KO = 3, CLICK = 4, CHOOSE = 5 };
template <> struct record::EnumRange<MenuSoundIndex> { static constexpr int min = -1, max = 5; };
