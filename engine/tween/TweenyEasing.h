// Private to engine/tween: the one place that includes tweeny. tweeny's headers use fixed-width
// integer types without including <cstdint>, so it must come first. Only the easing functions
// are used; tweeny's own tween objects step by progress fraction, not seconds.
#pragma once
#include <cstdint>
#include <tweeny/tweeny.h>
