// Enum names as text; a value outside the enum prints as its number, like the platform does.
#include "foundation/GameEnums.h"

namespace {
template <class E, size_t N>
std::string Name(E v, const char* const (&names)[N], int first = 0) {
    int i = static_cast<int>(v) - first;
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::to_string(static_cast<int>(v));
}
}  // namespace

std::string ToString(GameMode v) { return Name(v, {"VERSUS", "TOURNAMENT", "SURVIVAL", "TRAINING", "STORY"}); }
std::string ToString(GameDifficult v) { return Name(v, {"EASY", "MEDIUM", "HARD", "NUM"}); }
std::string ToString(CurrencyType v) { return Name(v, {"GOLD", "DIAMOND", "ADS", "WIN", "REAL_MONEY", "CASINO"}); }
std::string ToString(RewardType v) { return Name(v, {"GOLD", "DIAMOND", "CHARACTER", "CUSTOM"}); }
std::string ToString(CharacterRarity v) { return Name(v, {"Common", "Rare", "Epic", "Legendary", "NUM"}); }
std::string ToString(BoosterType v) { return Name(v, {"POWER", "HP", "KI", "NUM"}); }
std::string ToString(FighterUnlockReason v) {
    return Name(v, {"CHEAT", "FREE", "GOLD", "DIAMOND", "ADS", "IAP_PACK", "IAP_SINGLE"}, -1);
}
