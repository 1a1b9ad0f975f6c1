// The controller of the battle scene: builds the stage and both sides from the line-ups in
// GameManager, plays the start sequence, raises the global damage modifier every 35 s, pauses
// and resumes the sides, brings in survival waves, records the end of the battle and revives
// the player's side once. It owns both sides; everything it creates lives in the battle scene
// and goes when that scene unloads. While it lives it is the fighters' battle link.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/team/BattleInformation.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/framework/Singleton.h"

class BattleCamera;
class BattleFlowLink;
class CharacterIndicator;
class MapInfo;
struct StoryModeMission;

class BattleManager : public SingletonMono<BattleManager> {
public:
    static constexpr float kDamageStepTime = 35;

    eng::Ref<CharacterIndicator> P1Indicator;
    eng::Ref<CharacterIndicator> P2Indicator;
    std::unique_ptr<BattleInformation> PlayerInfo;
    std::unique_ptr<BattleInformation> NPCInfo;
    eng::Ref<MapInfo> currentMap;
    std::vector<int> remainFighters;
    int defeatNumber = 0;
    float x2DamageTimeCount = -1;
    bool IsReborned = false;
    // Development option and tests: this row of the map table instead of the draw (-1: draw).
    int forcedMapIndex = -1;

    // The story mission in play; the story menu installs its source.
    static inline std::function<const StoryModeMission*()> CurrentMission;

    BattleManager();
    ~BattleManager() override;

    float GlobalDamageModifier() const { return mGlobalDamageModifier; }

    void StartActionPhase();
    eng::Routine StartFight();
    void StartFightCallback();
    void OnDoneTutorial();
    void InitBattle();
    void CreatePlayer();
    void CreateNPC();
    void Init2ndTime(bool reinit);
    void BattleEnd(bool isWin);
    bool CheckEndSurvivalMode() const;
    void ShowNewEnemy();
    int GetDefeatNumber() const { return defeatNumber; }
    bool CanReborn() const { return !IsReborned; }
    void Reborn();
    void OnPause();
    void OnResume();
    int RemainFighter() const { return static_cast<int>(remainFighters.size()); }
    void Replay();

    BattleCamera* Camera() const { return mCamera.get(); }
    // Set when StartFightCallback has started the fighters (the HUD's pause button is live).
    bool FightStarted() const { return mFightStarted; }
    int StartFightCount() const { return mStartFightCount; }
    // The last BattleEnd: none yet (0), a player win (1) or loss (-1); a revive clears it.
    int Outcome() const { return mOutcome; }
    // The last start found a side without a fighter that could be built: no fight begins (it
    // could never end), and the error is logged.
    bool StartFailed() const { return mStartFailed; }
    // Pool rule: 50 + the sum of each fighter's current maxKI rounded half to even.
    static int PoolTotal(const BattleInformation& side);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(eng::Archive& ar) override;

private:
    eng::Routine CRStartActionPhase();
    eng::Routine CRShowNewEnemy();
    void FaceEachOther();
    void CreateSide(BattleInformation& side, BattleInformation& enemy, const std::array<int, 2>& ids,
                    const char* templatePath, bool player);
    void SetPool(BattleInformation& side);
    void UseBattleScene();

    float mGlobalDamageModifier = 1;
    bool mFightStarted = false;
    int mStartFightCount = 0;
    int mOutcome = 0;
    bool mStartFailed = false;
    eng::Ref<BattleCamera> mCamera;
    std::unique_ptr<BattleFlowLink> mLink;
};
