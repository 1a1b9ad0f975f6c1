// "TournamentMenu": the bracket of the running tournament (16 teams, each team's path, the
// champion), with the player's next match (through the booster popup to the pre-battle screen),
// the champion's claim, the quit of a beaten player, and the way back to the game modes with
// the tournament kept.
#pragma once
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/framework/ui/BaseUIMenu.h"
#include "modes/tournament/TournamentCharacterItem.h"

class TournamentMenu : public BaseUIMenu {
public:
    std::vector<eng::Ref<TournamentCharacterItem>> FighterItems;  // team i of round 0
    std::vector<eng::Ref<eng::ui::Image>> ProgressLine;           // every line of the bracket
    std::vector<eng::Ref<eng::ui::Image>> MatchStatusIcon;        // every match node
    eng::Ref<eng::ui::Button> BackButton;
    eng::Ref<eng::ui::Button> NextButton;
    eng::Ref<eng::ui::Button> ClaimButton;
    eng::Ref<eng::ui::Button> QuitButton;
    eng::Ref<eng::ui::Image> GoldCup;
    std::vector<eng::Ref<eng::ui::Image>> ChampionBackgroundAvatar;  // two levels below the champion panel
    std::vector<eng::Ref<eng::ui::Image>> ChampionAvatar;

    void Awake() override;
    void Init(const UIParams& initParams) override;
    void HandleSafeChoice() override;
    void Serialize(eng::Archive& ar) override;

    void UpdateBracket();
    void OnBack();
    void OnNext();
    void OnFinish();
    // Rounds won by team `team` of round 0 with fighters `ids`: it stands at its place of each
    // later round it reached.
    static int WinsOf(int team, const std::array<int, 2>& ids);
};
