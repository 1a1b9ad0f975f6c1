// The game's option table and the rules between options.
#include "foundation/startup/CommandLine.h"

#include "foundation/GameEnums.h"
#include "foundation/startup/GameManager.h"

namespace command_line {

// Builds the game's option table once, on the first call, and uses that one table both to parse
// argv and to print the usage text. Parse lets the engine match argv against the table first and
// then checks the rule between options itself.
const std::vector<eng::OptionSpec>& GameOptions() {
    static const std::vector<eng::OptionSpec> specs = [] {
        std::vector<std::string> modes;
        // The accepted words are the ToString names of the values 0 to count - 1, so the enum has
        // to stay contiguous from 0 for each mode to be offered. The difficulty names below are
        // built the same way.
        for (int i = 0; i < kGameModeCount; ++i) modes.push_back(ToString(static_cast<GameMode>(i)));
        std::vector<std::string> levels;
        for (int i = 0; i < kDifficultyCount; ++i) levels.push_back(ToString(static_cast<GameDifficult>(i)));
        // NUM is 4, so the last type is 3 and the option takes 0 to 3. The range follows the enum,
        // but the meanings in the help text are written by hand and need an edit when a type is
        // added.
        const int lastType = static_cast<int>(GameManager::eLocalNotificationType::NUM) - 1;
        using S = eng::OptionSpec;
        return std::vector<eng::OptionSpec>{
            S::Number(
                GameManager::LocalNotificationTypeExtraParam, "N",
                "start as if opened from local notification N (0 daily gift, 1 free spin, 2 free money, 3 "
                "free fighter)",
                0, lastType),
            S::Text("scene", "NAME",
                    "development: open assets/Scenes/NAME.json instead of the game (for example Demo)"),
            S::Number("view-fighter", "ID",
                      "development: one fighter of the roster on a stage under keyboard control", 0, INT_MAX),
            S::Flag(
                "battle",
                "development: a battle between --p1 and --p2 without the menus; with --auto, or headless, a "
                "scripted player drives the player's side and the run ends after the result (a training "
                "battle has no result: it ends with --frames or a stop signal)"),
            S::Pair("p1", "ID,ID", "the player's two fighters, -1 for an empty slot (default 0,1)", -1,
                    INT_MAX, {"battle"}),
            S::Pair("p2", "ID,ID", "the computer's two fighters, -1 for an empty slot (default 2,3)", -1,
                    INT_MAX, {"battle"}),
            S::Number("stage", "N",
                      "row of the stage table (a battle's default: a random row; the viewer's: 0)", 0,
                      INT_MAX, {"battle", "view-fighter"}),
            S::OneOf("mode", "MODE", "game mode of the battle (default VERSUS)", modes, {"battle"}),
            S::OneOf("difficulty", "LEVEL", "the computer's difficulty in the battle's mode (default EASY)",
                     levels, {"battle"}),
            S::Flag("auto",
                    "a scripted player drives the player's side and presses through the result screen "
                    "back to a menu; the run ends there",
                    {"battle"}),
            S::Flag("tutorial", "the battle runs the first battle's lesson in the controls", {"battle"}),
            S::Number("rounds", "N",
                      "with --auto or headless: N battles, each started again from the menu the last one "
                      "returned to (default 1)",
                      1, 1000, {"battle"}),
            S::Flag(
                "ki",
                "the scripted player saves up for its ultimates instead of charging only when nearly empty",
                {"battle"}),
        };
    }();
    return specs;
}

bool Parse(int argc, const char* const* argv, eng::AppOptions& out, std::string& error) {
    // The check below reads the parsed options, so it runs only after a successful parse.
    if (!eng::ParseOptions(argc, argv, out, error, GameOptions())) return false;
    // Each option given adds 1: --scene with --battle makes 2 and is refused, --battle alone makes
    // 1, and none at all makes 0, which is the normal start of the game.
    int starts = out.Has("scene") + out.Has("view-fighter") + out.Has("battle");
    if (starts > 1) {
        error = "--scene, --view-fighter and --battle each start something else: give one";
        return false;
    }
    return true;
}

std::string Usage() {
    return eng::OptionsUsage(GameOptions());
}

}  // namespace command_line
