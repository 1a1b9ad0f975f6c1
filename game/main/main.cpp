// Entry point of the game executable: options, the runner, and the start scene.
#include <cstdio>

#include "dev/BattleDev.h"
#include "dev/FighterViewer.h"
#include "engine/app/App.h"
#include "engine/app/Options.h"
#include "foundation/startup/StartScene.h"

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
        return scene.empty() ? LoadStartScene() : LoadStartScene({"Scenes/" + scene});
    });
}
