// The main menu's promo kinds in priority order and their switches for the run (all on at start,
// never saved). The diamond-video offers switch AdsDiamond off; the main menu's promo button
// listens to EventOnChanged while it is shown and chooses its offer again.
#pragma once
#include <array>

#include "engine/core/Event.h"

enum class ePromoBonusType {
    DailyReward = 0,
    FreeCoin = 1,
    FreeDiamond = 2,
    AdsDiamond = 3,
    AdsCharacter = 4,
    AdsGift = 5,
    StarterPack = 6,
    NUM = 7
};

class PromoBonusStatus {
public:
    static inline eng::Event<> EventOnChanged;

    static bool Get(ePromoBonusType type);
    // Raises EventOnChanged; a type out of range does nothing.
    static void Set(ePromoBonusType type, bool status);
    static void ResetForTests() { sStatus.fill(true); }

private:
    static inline std::array<bool, static_cast<size_t>(ePromoBonusType::NUM)> sStatus = {
        true, true, true, true, true, true, true};
};
