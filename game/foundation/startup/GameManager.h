// The line-ups of the next battle and the start-up helpers the battle reads: the player's and
// the opposing team (two fighter ids a side, -1 for an empty slot; not saved), the computer
// opponent's record draw and whether a pre-battle interstitial may be offered.
#pragma once
#include <array>

#include "foundation/framework/Singleton.h"

class GameManager : public SingletonMono<GameManager> {
public:
    static inline std::array<int, 2> P1FighterID{-1, -1};
    static inline std::array<int, 2> P2FighterID{-1, -1};

    // The id of a record drawn uniformly among the AI table's records of the current game
    // mode's difficulty; -1 when the table has none.
    static int RandomAILevel();
    // More than one battle has been started.
    static bool CanShowInterstitial();
};
