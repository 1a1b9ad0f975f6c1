// The game-wide enumerations shared by progress, content and modes, with their valid ranges
// (for reading data) and their names as text (analytics parameters).
#pragma once
#include <string>

#include "foundation/data/RecordIO.h"

enum class GameMode { VERSUS = 0, TOURNAMENT = 1, SURVIVAL = 2, TRAINING = 3, STORY = 4 };
enum class GameDifficult { EASY = 0, MEDIUM = 1, HARD = 2, NUM = 3 };
enum class CurrencyType { GOLD = 0, DIAMOND = 1, ADS = 2, WIN = 3, REAL_MONEY = 4, CASINO = 5 };
enum class RewardType { GOLD = 0, DIAMOND = 1, CHARACTER = 2, CUSTOM = 3 };
enum class CharacterRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3, NUM = 4 };
enum class BoosterType { POWER = 0, HP = 1, KI = 2, NUM = 3 };
enum class FighterUnlockReason { CHEAT = -1, FREE = 0, GOLD = 1, DIAMOND = 2, ADS = 3, IAP_PACK = 4, IAP_SINGLE = 5 };

constexpr int kGameModeCount = 5;
constexpr int kDifficultyCount = 3;
constexpr int kCurrencyTypeCount = 6;
constexpr int kRarityCount = 4;
constexpr int kBoosterCount = 3;

// NUM is a count, never a stored value.
template <> struct record::EnumRange<GameMode> { static constexpr int min = 0, max = 4; };
template <> struct record::EnumRange<GameDifficult> { static constexpr int min = 0, max = 2; };
template <> struct record::EnumRange<CurrencyType> { static constexpr int min = 0, max = 5; };
template <> struct record::EnumRange<RewardType> { static constexpr int min = 0, max = 3; };
template <> struct record::EnumRange<CharacterRarity> { static constexpr int min = 0, max = 3; };
template <> struct record::EnumRange<BoosterType> { static constexpr int min = 0, max = 2; };
template <> struct record::EnumRange<FighterUnlockReason> { static constexpr int min = -1, max = 5; };

// The name of `v` in `names` (listed from the value `first` on); a value outside prints as its number.
template <class E, size_t N>
std::string EnumName(E v, const char* const (&names)[N], int first = 0) {
    int i = static_cast<int>(v) - first;
    return i >= 0 && i < static_cast<int>(N) ? names[i] : std::to_string(static_cast<int>(v));
}

std::string ToString(GameMode v);
std::string ToString(GameDifficult v);
std::string ToString(CurrencyType v);
std::string ToString(RewardType v);
std::string ToString(CharacterRarity v);
std::string ToString(BoosterType v);
std::string ToString(FighterUnlockReason v);
