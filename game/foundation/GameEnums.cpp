// Enum names as text; a value outside the enum prints as its number, like the platform does.
#include "foundation/GameEnums.h"

std::string ToString(GameMode v) {
    return EnumName(v, {"VERSUS", "TOURNAMENT", "SURVIVAL", "TRAINING", "STORY"});
}
std::string ToString(GameDifficult v) {
    return EnumName(v, {"EASY", "MEDIUM", "HARD", "NUM"});
}
std::string ToString(CurrencyType v) {
    return EnumName(v, {"GOLD", "DIAMOND", "ADS", "WIN", "REAL_MONEY", "CASINO"});
}
std::string ToString(RewardType v) {
    return EnumName(v, {"GOLD", "DIAMOND", "CHARACTER", "CUSTOM"});
}
std::string ToString(CharacterRarity v) {
    return EnumName(v, {"Common", "Rare", "Epic", "Legendary", "NUM"});
}
std::string ToString(BoosterType v) {
    return EnumName(v, {"POWER", "HP", "KI", "NUM"});
}
std::string ToString(FighterUnlockReason v) {
    return EnumName(v, {"CHEAT", "FREE", "GOLD", "DIAMOND", "ADS", "IAP_PACK", "IAP_SINGLE"}, -1);
}
