// The player's progress and every operation that reads or changes it; the save section
// "SaveGameData". Main thread only. Every change marks the section for the next save. Amounts
// saturate instead of overflowing; "use" operations refuse negative amounts; indices out of
// range do nothing.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/GameEnums.h"
#include "engine/core/DateTime.h"
#include "foundation/framework/Singleton.h"
#include "foundation/progress/SaveGameData.h"
#include "foundation/save/ISaveData.h"

class GameData : public Singleton<GameData>, public ISaveData {
public:
    using DateTime = eng::DateTime;
    GameData() = default;
    static constexpr int CURRENT_SAVE_VERSION = 4;
    static constexpr int FreeChestCooldownTime = 86400;
    static constexpr int MaxAdsGift = 3;
    static constexpr int PermanentBooster = 999999;
    static constexpr const char* SAVE_KEY = "SaveGameData";

    static inline eng::Event<> EventOnSoftCurrencyChanged;
    static inline eng::Event<> EventOnHardCurrencyChanged;
    static inline eng::Event<> EventOnCharacterUnlocked;
    static inline eng::Event<> EventOnCasinoSpineUpdated;
    static inline eng::Event<> EventOnAdsGiftClaimed;

    // ISaveData
    nlohmann::ordered_json GetData() override;
    void SetData(const std::string& data) override;
    // A text that lacks a field every saved record holds, or has a value of the wrong type or
    // out of range, is damaged (SetData still takes what it can when no better copy exists).
    std::string ReadError(const std::string& data) const override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool changed) override { mDataChanged = changed; }

    const SaveGameData& Data() const { return mData; }

    // Currencies
    int GetSoftCurrency() const { return mData.SoftCurrency; }
    void AddSoftCurrency(int amount);
    bool UseSoftCurrency(int amount);
    int GetHardCurrency() const { return mData.HardCurrency; }
    void AddHardCurrency(int amount);
    bool UseHardCurrency(int amount);

    // Fighters. The returned entry stays valid for the run.
    CharacterSaveInfo& GetCharacterProgress(int id);
    bool IsUnlockedFighter(int id);
    bool UnlockFighter(int id, FighterUnlockReason reason, const std::string& location);
    std::vector<int> GetUnlockedFighters() const;
    bool AddAdsUnlockProgress(int id, const std::string& location);
    int GetAdsUnlockProgress(int id) const;
    std::vector<int>& LastSelectFighter();
    void SetLastSelectFighter(const std::vector<int>& newData);
    void SetLastBuySingleFighter(int id);
    int GetLastBuySingleFighter() const { return mData.LastBuySingleFighter; }

    // Rewards: the callback runs exactly once for the four reward types, at once or when the
    // reward popup closes.
    void ClaimReward(RewardType rewardType, int amount, const std::string& location, bool hasPopup,
                     std::function<void()> callback);

    // Boosters
    int GetBoosterNum(BoosterType type) const;
    void GainBooster(BoosterType type, int amount);
    bool HasBooster(BoosterType type) const;
    bool IsPermanentBooster(BoosterType type) const;
    bool IsBoosterEnabled(BoosterType type) const;
    void UseBooster(BoosterType type);
    void ResetCurrentBooster();

    // Free gifts and timers
    DateTime NextCasinoTime() const { return mNextCasinoTime; }
    void UseFreeCasino(int cooldownTime);
    DateTime NextFreeGoldTime() const { return mNextFreeGoldTime; }
    void UseFreeGold(int cooldownTime);
    DateTime NextFreeDiamondTime() const { return mNextFreeDiamondTime; }
    void UseFreeDiamond(int cooldownTime);
    DateTime NextChestTime() const { return mNextChestTime; }
    int GetFreeChestAmount(CharacterRarity rarity) const;
    void UseFreeChest(CharacterRarity rarity);
    void AddFreeChest(CharacterRarity rarity, int amount);
    int GetAdsGiftClaimed() const { return mData.AdsGiftClaimed; }
    bool CanClaimAdsGift() const { return mData.AdsGiftClaimed < MaxAdsGift; }
    void ClaimOneAdsGift();

    // Lucky wheel
    int CasinoSpinTime() const { return mData.CasinoSpinTime; }
    void AddCasinoSpinTime(int amount);

    // Story
    int GetStoryModeProgress() const { return mData.StoryModeProgress; }
    void SetStoryModeProgress(int newProgress);
    uint8_t GetStoryMissionRank(int missionId) const;
    void SetStoryMissionRank(int missionId, uint8_t newRank);
    int16_t GetStoryMissionPlayTime(int missionId) const;
    void AddStoryMissionPlayTime(int missionId);

    // Counters
    void StartBattle();
    void WinBattle();
    void LoseBattle();
    int GetWinCount() const { return mData.WinRecord; }
    int GetMatchCount() const { return mData.MatchCount; }
    void IncreaseCurrentSession();
    int GetCurrentSessionNumber() const { return mData.SessionNumber; }

    // Purchases
    int GetPurchaseTime(const std::string& packName) const;
    void PurchasePackage(const std::string& packName);

    // Tutorial
    bool IsDoneTutorial() const { return mData.IsDoneTutorial; }
    void SetIsDoneTutorial(bool done);
    int GetTutorialStep() const { return mData.TutorialStep; }
    void CompleteTutorial(int step);

    // Settings, mode and flags
    bool GetSoundStatus() const { return mData.SoundStatus; }
    void SetSoundStatus(bool on);
    bool GetMusicStatus() const { return mData.MusicStatus; }
    void SetMusicStatus(bool on);
    bool GetVibrationStatus() const { return mData.VibrationStatus; }
    void SetVibrationStatus(bool on);
    bool RateStatus() const { return mData.RateStatus; }
    void SetRateStatus(bool rated);
    GameMode CurrentGameMode() const { return mData.CurrentGameMode; }
    void SetCurrentGameMode(GameMode mode);
    GameDifficult GetDifficulty(GameMode mode) const;
    void SetDifficulty(GameMode mode, GameDifficult newDifficulty);
    bool LocalPushHeroClaimed() const { return mData.LocalPushHeroClaimed; }
    void SetLocalPushHeroClaimed(bool claimed);

private:
    void Mark() { mDataChanged = true; }
    void RangeCheck();
    void RepairTimes();
    int StoryMissionCount() const;

    SaveGameData mData;
    bool mDataChanged = false;
    std::array<bool, kBoosterCount> mBoosterStates{};
    DateTime mNextCasinoTime{};
    DateTime mNextFreeGoldTime{};
    DateTime mNextFreeDiamondTime{};
    DateTime mNextChestTime{};
};
