// Music tracks of the start scene's sound player. Values are fixed: screens and content refer
// to them by number.
#pragma once
#include "foundation/data/RecordIO.h"

enum class MusicIndex { None = -1, MAIN = 0, ARCADE = 1, VERUS = 2, PREPARE = 3, BATTLE = 4 };
template <> struct record::EnumRange<MusicIndex> { static constexpr int min = -1, max = 4; };
