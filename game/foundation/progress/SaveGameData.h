// The player's progress record, field order = key order in the save. Fields marked "absent"
// start unset so the load repairs can tell a missing list from an empty one.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "foundation/GameEnums.h"
#include "foundation/data/RecordIO.h"
#include "foundation/progress/CharacterSaveInfo.h"

using UnlockProgress = record::PairDict<int, int>;
using ItemPurchaseData = record::PairDict<std::string, int>;

// Plain storage for everything the progress save holds, with defaults that describe a new player.
// Serialize names each field once for the record reader and writer, and GameData then repairs and
// changes the values. An unset list is created on load, and one of the wrong length is resized.
struct SaveGameData {
    // Keep this equal to GameData::CURRENT_SAVE_VERSION, or a new record would be treated as an
    // old save.
    int SAVE_VERSION = 4;
    int SoftCurrency = 0;
    int HardCurrency = 0;
    int WinRecord = 0;
    int LostRecord = 0;
    std::optional<std::vector<int>> BoosterNum;  // by BoosterType; 999999 = permanent
    // A deque so references handed out stay valid when entries are added.
    std::deque<CharacterSaveInfo> CharacterProgress;
    // Index 0 is the rarity that also refills by timer.
    std::optional<std::vector<int>> FreeChests;  // by CharacterRarity
    // Written together with the parsed copy in GameData; changing only the text has no effect
    // until the next load.
    std::string NextFreeChestTime;
    int MatchCount = 0;
    int LastBuySingleFighter = -1;
    UnlockProgress AdsUnlockProgress;
    // Counts missions passed, so it is also the index of the next one.
    int StoryModeProgress = 0;
    // One entry per story mission, from 0 to 3 after a load; 0 means not completed.
    std::optional<std::vector<uint8_t>> StoryModeCompleteRank;
    // Play counts by mission, the same length as the ranks.
    std::optional<std::vector<int16_t>> StoryModePlayTime;
    int StoryBonusClaimed = 0;
    std::vector<int> UnlockedFighter;
    bool RateStatus = false;
    bool SoundStatus = true;
    bool MusicStatus = true;
    bool VibrationStatus = true;
    GameMode CurrentGameMode = GameMode::STORY;
    std::optional<std::vector<GameDifficult>> ModeDifficult;
    // Two fighter ids; -1 stands for no pick.
    std::optional<std::vector<int>> LastSelectFighters;
    bool IsDoneTutorial = false;
    int TutorialStep = 0;
    int SessionNumber = 0;
    ItemPurchaseData PurchaseData;
    std::string NextFreeGoldTime;
    std::string NextFreeDiamondTime;
    int AdsGiftClaimed = 0;
    std::string NextCasinoTime;
    int CasinoSpinTime = 0;
    bool LocalPushHeroClaimed = false;

    // The quoted names are the keys in the save: renaming one cuts off values stored under the old
    // name, and a field without a line here is not saved. The order of calls sets the key order.
    template <class Ar>
    void Serialize(Ar& ar) {
        ar("SAVE_VERSION", SAVE_VERSION);
        ar("SoftCurrency", SoftCurrency);
        ar("HardCurrency", HardCurrency);
        ar("WinRecord", WinRecord);
        ar("LostRecord", LostRecord);
        ar("BoosterNum", BoosterNum);
        ar("CharacterProgress", CharacterProgress);
        ar("FreeChests", FreeChests);
        ar("NextFreeChestTime", NextFreeChestTime);
        ar("MatchCount", MatchCount);
        ar("LastBuySingleFighter", LastBuySingleFighter);
        ar("AdsUnlockProgress", AdsUnlockProgress);
        ar("StoryModeProgress", StoryModeProgress);
        ar("StoryModeCompleteRank", StoryModeCompleteRank);
        ar("StoryModePlayTime", StoryModePlayTime);
        ar("StoryBonusClaimed", StoryBonusClaimed);
        ar("UnlockedFighter", UnlockedFighter);
        ar("RateStatus", RateStatus);
        ar("SoundStatus", SoundStatus);
        ar("MusicStatus", MusicStatus);
        ar("VibrationStatus", VibrationStatus);
        ar("CurrentGameMode", CurrentGameMode);
        ar("ModeDifficult", ModeDifficult);
        ar("LastSelectFighters", LastSelectFighters);
        ar("IsDoneTutorial", IsDoneTutorial);
        ar("TutorialStep", TutorialStep);
        ar("SessionNumber", SessionNumber);
        ar("PurchaseData", PurchaseData);
        ar("NextFreeGoldTime", NextFreeGoldTime);
        ar("NextFreeDiamondTime", NextFreeDiamondTime);
        ar("AdsGiftClaimed", AdsGiftClaimed);
        ar("NextCasinoTime", NextCasinoTime);
        ar("CasinoSpinTime", CasinoSpinTime);
        ar("LocalPushHeroClaimed", LocalPushHeroClaimed);
    }
};
