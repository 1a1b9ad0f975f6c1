// The content check and the first scene load of a launch.
#include "foundation/startup/StartScene.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "foundation/data/ContentValidator.h"

// Validates the game's content and loads the first scene. The check logs each error before it
// refuses, and the scene load does not repeat it, so a caller has to run the check first.
bool ContentIsSound() {
    const content::ValidationReport report = content::ValidateAll();
    for (const std::string& e : report.errors) eng::log::Error("content error: ", e);
    if (report.ok()) return true;
    eng::log::Error("the game does not start: ", report.errors.size(), " content error(s) in ",
                    eng::Resources::root());
    return false;
}

bool LoadStartScene(std::vector<std::string> buildScenes) {
    // Set before the load, because LoadScene(0) picks from this list by index.
    eng::SceneManager::SetBuildScenes(std::move(buildScenes));
    if (!eng::SceneManager::LoadScene(0)) {
        eng::log::Error("the start scene could not be loaded from ", eng::Resources::root());
        return false;
    }
    return true;
}
