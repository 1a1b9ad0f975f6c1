// Entry point of the game executable: options, the runner, and the start scene.
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/Options.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "dev/BattleDev.h"
#include "dev/FighterViewer.h"

int main(int argc, char** argv) {
    eng::AppOptions options;
    std::string error;
    if (!eng::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "korvane: %s\n%s\n", error.c_str(), eng::OptionsUsage().c_str());
        return 2;
    }
    return eng::App::Run(options, [] {
        if (FighterViewer::Requested()) return FighterViewer::Start();  // development option
        if (BattleDev::Requested()) return BattleDev::Start();          // development option
        // Development option: --scene NAME opens assets/Scenes/NAME.json instead of the game.
        std::string scene = eng::App::options().Get("scene");
        if (!scene.empty()) eng::SceneManager::SetBuildScenes({"Scenes/" + scene});
        else eng::SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
        if (!eng::SceneManager::LoadScene(0)) {
            eng::log::Error("the start scene could not be loaded from ", eng::Resources::root());
            return false;
        }
        return true;
    });
}
