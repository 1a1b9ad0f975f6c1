// Entry point of the game executable: options, the content check, the runner, and the start
// scene.
#include <cstdio>

#include "dev/BattleDev.h"
#include "dev/FighterViewer.h"
#include "engine/app/App.h"
#include "foundation/startup/CommandLine.h"
#include "foundation/startup/StartScene.h"

int main(int argc, char** argv) {
    eng::AppOptions options;
    std::string error;
    if (!command_line::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "korvane: %s\n%s", error.c_str(), command_line::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(command_line::Usage().c_str(), stdout);
        return 0;
    }
    return eng::App::Run(options, [] {
        if (!ContentIsSound()) return false;
        if (FighterViewer::Requested()) return FighterViewer::Start();  // development option
        if (BattleDev::Requested()) return BattleDev::Start();          // development option
        // Development option: --scene NAME opens assets/Scenes/NAME.json instead of the game.
        std::string scene = eng::App::options().Get("scene");
        return scene.empty() ? LoadStartScene() : LoadStartScene({"Scenes/" + scene});
    });
}
