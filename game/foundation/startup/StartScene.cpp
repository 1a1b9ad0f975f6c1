// The first scene load of a launch.
#include "foundation/startup/StartScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

bool LoadStartScene(std::vector<std::string> buildScenes) {
    eng::SceneManager::SetBuildScenes(std::move(buildScenes));
    if (!eng::SceneManager::LoadScene(0)) {
        eng::log::Error("the start scene could not be loaded from ", eng::Resources::root());
        return false;
    }
    return true;
}
