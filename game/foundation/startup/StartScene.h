// What the game executable boots into: the build scenes (by default start and battle) and the
// first of them, whose GameManager drives the rest of the start-up.
#pragma once
#include <string>
#include <vector>

// Sets the build scenes and loads the first; false (logged) when its content does not load.
bool LoadStartScene(std::vector<std::string> buildScenes = {"Scenes/Start", "Scenes/Battle"});
