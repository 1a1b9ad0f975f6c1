// What the game executable boots into: the content check, the build scenes (by default start and
// battle) and the first of them, whose GameManager drives the rest of the start-up.
#pragma once
#include <string>
#include <vector>

// The content the game is about to run on must be whole: a content error stops the start with
// the file and field at fault, before anything reads a bad value or a save is touched. False
// (each error logged) when there is one.
bool ContentIsSound();
// Sets the build scenes and loads the first; false (logged) when its content does not load.
bool LoadStartScene(std::vector<std::string> buildScenes = {"Scenes/Start", "Scenes/Battle"});
