// The state sets of the two kinds of fighter, installed into the fighter's state factories at
// start-up (a fighter made before that, or in a test that installs its own, keeps those).
#pragma once

class BaseCharacter;

namespace fighter_state {
void InstallPlayerStates(BaseCharacter& f);
void InstallNpcStates(BaseCharacter& f);
// Puts both factories in place (done once at start-up; tests call it after changing them).
void InstallFactories();
}  // namespace fighter_state
