// Every way back from a battle: the leave routine in its four variants (lose, win, story win,
// pause screen) and the story win screen's short way straight into another battle. Each
// variant is guarded by its screen class's own flag (sIsUnloadScene), set while it runs and
// cleared however it ends, so a second start while one runs does nothing. The routine reports
// the result, may show an interstitial (from the second battle ever on; not after a rewarded
// video on the win screens), unloads the battle scene once, makes the start scene active,
// closes the battle's screens in the variant's order, shows the banner, opens the target menu
// (the main menu while that menu's screen is not in the game yet) and clears the boosters in
// use. The lose, story win and pause variants run on their own screen, which stays open until
// the routine closes it; the win variant runs on the long-lived host, since the win screen may
// be closed already. A seam: tests install a recorder with Set.
#pragma once
#include <string>

#include "engine/core/Routine.h"

class BaseUIMenu;

enum class LeaveVariant { Lose, Win, StoryWin, Pause };

class BattleLeave {
public:
    static constexpr float kLoseEffectWait = 2.5f;

    virtual ~BattleLeave() = default;
    // Starts the variant's routine for `menu`. `viewedRewardAd`: a rewarded video was watched on
    // this showing of a win screen (no interstitial then).
    virtual void Leave(LeaveVariant variant, BaseUIMenu& screen, const std::string& menu,
                       bool viewedRewardAd = false);
    // Story win screen: unload and open "PreBattle" for the next battle; no report, ad, banner
    // or booster reset.
    virtual void StraightToBattle(BaseUIMenu& screen);

    static BattleLeave& I();
    static void Set(BattleLeave* leave);
    // The variant's screen class flag.
    static bool& Flag(LeaveVariant variant);
    // The menu the last routine asked for (it may have opened the main menu instead).
    static const std::string& LastMenu();
};
