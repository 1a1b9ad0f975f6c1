// The lucky wheel screen ("CasinoMenu"). Its rules and shared state are CasinoRules, reached
// through this class as its statics (CasinoMenu::UpdatePercentage, CasinoMenu::SpinType); the
// screen's own members come with the wheel screen.
#pragma once
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/casino/CasinoRules.h"

class CasinoMenu : public BaseUIMenu, public CasinoRules {};
