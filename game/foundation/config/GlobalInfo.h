// Game-wide constants, screen paths, layer numbers and the content that comes with the start
// scene (story chain, daily gifts, per-mode settings, icons, colours).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/GameEnums.h"
#include "foundation/config/StartSceneContent.h"
#include "foundation/framework/Singleton.h"

class GlobalInfo : public SingletonMono<GlobalInfo> {
public:
    // Creating the object brings the start-scene content, then the creation-time lookups.
    void Awake() override;

    static constexpr int MaxChar = 2;
    static constexpr float CharacterScale = 20.0f;
    static constexpr int SlowFXChance = 33;
    static constexpr float MinHitColliderX = 7.0f;
    static constexpr float AssistCooldownTime = 5.0f;
    static constexpr float x2DamageTime = 35.0f;
    static constexpr float IAPBonusMultiplier = 3.0f;
    static inline const eng::Vector3 CharacterOffset{0, -9, 0};
    static inline const eng::Vector2 CharacterJump{150, 335};

    // Layer numbers, not bit masks (-1 when the layer does not exist); set by Setup().
    static inline int PlayerMask = -1;
    static inline int NPCMask = -1;
    static inline int IgnoreRaycastMask = -1;

    static constexpr const char* UIDefaultPath = "UI/";
    static constexpr const char* UIFirstMenu = "FlashScreen";
    static constexpr const char* UIMenuMain = "MainMenu";
    static constexpr const char* UIMenuGameMode = "GameModeMenu";
    static constexpr const char* UIMenuChooseFighter = "ChooseFighter";
    static constexpr const char* UIMenuBattle = "BattleMenu";
    static constexpr const char* UIMenuPreBattle = "PreBattle";
    static constexpr const char* UIMenuShop = "ShopMenu";
    static constexpr const char* UIMenuTournament = "TournamentMenu";
    static constexpr const char* UIMenuIAPStore = "IAPStoreMenu";
    static constexpr const char* UIMenuCasino = "CasinoMenu";
    static constexpr const char* UIMenuCharacterUpgrade = "CharacterUpgradeMenu";
    static constexpr const char* UIMenuGachaShop = "GachaShopMenu";
    static constexpr const char* UIMenuStoryMode = "StoryModeMenu";
    static constexpr const char* UIPopupPause = "Popup/PausePopup";
    static constexpr const char* UIPopupWin = "Popup/WinPopup";
    static constexpr const char* UIPopupLose = "Popup/LosePopup";
    static constexpr const char* UIPopupMessage = "Popup/MessagePopup";
    static constexpr const char* UIPopupFighterMessage = "Popup/FighterMessagePopup";
    static constexpr const char* UIPopupBuyFighter = "Popup/BuyFighterPopup";
    static constexpr const char* UIPopupSetting = "Popup/SettingPopup";
    static constexpr const char* UIPopupDailyTask = "Popup/DailyTaskPopup";
    static constexpr const char* UIPopupReward = "Popup/RewardPopup";
    static constexpr const char* UIPopupIAPPack = "Popup/IAPPackPopup";
    static constexpr const char* UIPopupControl = "Popup/ControlPopup";
    static constexpr const char* UIPopupBooster = "Popup/BoosterPopup";
    static constexpr const char* UIPopupGoldIAP = "Popup/GoldIAPPopup";
    static constexpr const char* UIPopupDiamondIAP = "Popup/DiamondIAPPopup";
    static constexpr const char* UIPopupAdsMessage = "Popup/AdsMessagePopup";
    static constexpr const char* UIPopupRate = "Popup/RatePopup";
    static constexpr const char* UIPopupDailyGift = "Popup/DailyGiftPopup";
    static constexpr const char* UIPopupStoryLock = "Popup/StoryLockPopup";
    static constexpr const char* UIPopupSpecialPack = "Popup/SpecialPackPopup";
    static constexpr const char* UIPopupAdsGift = "Popup/AdsGiftPopup";
    static constexpr const char* UIPopupFirstPurchase = "Popup/FirstPurchasePopup";
    static constexpr const char* UIPopupAdsDiamond = "Popup/AdsDiamondPopup";
    static constexpr const char* UIPopupCasino10XSpin = "Popup/Casino10XSpinPopup";
    static constexpr const char* UIPopupPolicy = "Popup/PolicyPopup";
    static constexpr const char* UIPopupSuggestCharacter = "Popup/SuggestCharacterPopup";
    static constexpr const char* UIPopupCheatNPC = "Popup/CheatNPCPopup";
    static constexpr const char* UIPopupWinStory = "Popup/WinStoryPopup";

    static constexpr const char* STORY_PATH = "Config/ConfigStoryMode";
    static constexpr const char* DAILY_REWARD_PATH = "Config/ConfigDailyReward";
    static constexpr const char* GAME_MODE_PATH = "Config/ConfigGameMode";
    static constexpr const char* LOOK_PATH = "Config/GlobalInfo";

    // Start-scene content.
    ConfigStoryMode _ConfigStoryMode;
    ConfigDailyReward _ConfigDailyReward;
    std::vector<ConfigGameMode> _ConfigGameMode;  // indexed by GameMode
    std::string GreyMaterial;
    std::vector<std::string> RewardIcon;  // sprite paths by RewardType / CurrencyType number
    eng::Color TournamentWinColor;
    eng::Color TournamentLoseColor;
    std::vector<std::string> TournamentNodeStatus;  // 3 sprite paths
    std::vector<eng::Color> HeroBackgroundColor;     // by price kind

    ConfigStoryMode& GetConfigStoryMode() { return _ConfigStoryMode; }
    ConfigDailyReward& GetConfigDailyReward() { return _ConfigDailyReward; }
    // The entry of `mode`; an empty record when the content lacks it.
    ConfigGameMode& GetConfigGameMode(GameMode mode);

    // Reads the start-scene content; false with `error` naming the path and field at fault.
    bool LoadContent(std::string& error);
    // The content error of the load at creation ("" when the content loaded): the start-up
    // stops on it, before the save is read.
    const std::string& ContentError() const { return mContentError; }
    // What creating the object does: layer numbers, then mission ids.
    void Setup();
    // Reads the three layer numbers from the layer names (loaded with the first template).
    static void ReadLayerMasks();

private:
    ConfigGameMode mEmptyMode;
    std::string mContentError;
};
