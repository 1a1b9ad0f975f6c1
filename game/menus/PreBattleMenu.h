// "PreBattle": the short versus screen between the choice of fighters and the fight, on every
// road into a battle. When it shows it completes the enemy line-up with random fighters, spends
// one daily free trial when a locked fighter was picked, counts the daily missions and the
// match (and, in story mode, the mission's play), shows both teams, loads the battle scene on
// top of the start scene and, at least 1 s of game time after it showed, starts the battle,
// which closes it. It has no buttons and ignores the back key.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "foundation/framework/ui/BaseUIMenu.h"

class PreBattleMenu : public BaseUIMenu {
public:
    static constexpr float PortraitScale = 2.3f;
    static constexpr float MinimumShowTime = 1.0f;
    static constexpr int BattleSceneIndex = 1;

    std::vector<eng::Ref<eng::ui::Image>> P1Image;
    std::vector<eng::Ref<eng::ui::Image>> P2Image;

    // The earliest game time at which the battle may start; -1 until the screen first shows.
    static inline float sForceLoadingTime = -1;

    // Fills every empty enemy slot facing a player fighter with a fighter drawn from `roster`
    // that takes no other part in the match. A pool left empty by a small roster draws from
    // the whole roster instead (the same fighter may then be on both sides).
    static void FillOpponents(const std::array<int, 2>& p1, std::array<int, 2>& p2,
                              const std::vector<int>& roster);
    // Spends one trial for the first locked fighter of the player's line-up; true when spent.
    static bool SpendTrial(const std::array<int, 2>& p1);

    static void CacheData(int characterId) { (void)characterId; }
    static void DeleteCache() {}

    void OnEnable() override;
    void Serialize(eng::Archive& ar) override;

private:
    void ShowTeams();
    eng::Routine CRLoadBattleScene();
};
