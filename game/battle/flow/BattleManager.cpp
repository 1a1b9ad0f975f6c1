// Battle set-up, start sequence, damage growth, survival waves, end and revive.
#include "battle/flow/BattleManager.h"

#include <sstream>

#include "battle/camera/BattleCamera.h"
#include "battle/data/AnimationIndex.h"
#include "battle/data/CharacterInfo.h"
#include "battle/effects/FighterEffectSpam.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/fighter/PlayerControl.h"
#include "battle/flow/BattleFlowLink.h"
#include "battle/flow/BattleServices.h"
#include "battle/stage/MapInfo.h"
#include "battle/team/CharacterIndicator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/Utility.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/save/SaveGameManager.h"
#include "foundation/sound/AudioHandle.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/startup/GameManager.h"
#include "modes/data/StoryModeMission.h"
#include "skills/SkillInstance.h"

// Runs a battle from set-up to revive, mostly as coroutines. The start phase waits for the config
// tables, builds both sides and then plays the intro, whose HUD callback releases the fighters.
// During the fight Update raises the damage modifier over time, while KOs arrive through the
// battle link installed in Awake and lead to an end or a new survival wave. The list of unused
// fighters is shared by set-up and waves, and decides both who can appear next and when a survival
// run is over.
KORVANE_COMPONENT(BattleManager);

// Defined here, where BattleFlowLink is a complete type, because destroying the owned link needs
// its full definition.
BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

void BattleManager::Serialize(eng::Archive& ar) {
    ar("P1Indicator", P1Indicator);
    ar("P2Indicator", P2Indicator);
}

void BattleManager::Awake() {
    mLink = std::make_unique<BattleFlowLink>(this);
    BattleLink::Set(mLink.get());
    GameManager::BattleExists = [] { return BattleManager::IsInstanceValid(); };
}

void BattleManager::OnDestroy() {
    // Clears the link only if it is still this manager's own, so one installed later by another
    // manager stays in place.
    if (&BattleLink::I() == mLink.get()) BattleLink::Set(nullptr);
}

// --- start ---

void BattleManager::StartActionPhase() {
    StartCoroutine(CRStartActionPhase());
}

eng::Routine BattleManager::CRStartActionPhase() {
    ConfigDataManager* data = ConfigDataManager::I();
    data->Init(nullptr);
    auto tablesReady = eng::WaitUntil([] { return ConfigDataManager::I()->InitDone(); });
    // Skips the wait when the tables are already loaded.
    if (!data->InitDone()) co_await tablesReady;

    // The menus give way to the battle HUD (when the screen stack and the HUD's screen exist).
    if (CanvasManager::IsInstanceValid()) {
        CanvasManager::PopAllLayer(eUILayer::Menu);
        if (eng::Resources::Exists(CanvasManager::DefaultDataPath + GlobalInfo::UIMenuBattle))
            CanvasManager::Push(GlobalInfo::UIMenuBattle);
    }
    InitBattle();
    // CreateSide leaves out fighters it cannot build, so a side can end up empty even when ids
    // were given.
    mStartFailed = PlayerInfo->Count() == 0 || NPCInfo->Count() == 0;
    if (mStartFailed) {
        eng::log::Error("battle: the ", PlayerInfo->Count() == 0 ? "player's" : "computer's",
                        " side has no fighter that can be built: the battle does not start");
        co_return;
    }
    co_await eng::NextFrame();

    if (CanvasManager::IsInstanceValid()) CanvasManager::PopAllLayer(eUILayer::AlwaysOnTop);
    BattleAds& ads = BattleAds::I();
    // The roll covers 0 to 99999, so half of the rolls pass. It is made only when the ad feature
    // is on.
    if (ads.PreBattleAdsFeature() && eng::Random::Range(0, 100000) <= 49999 &&
        GameManager::CanShowInterstitial()) {
        // The ad's own layer holds time still until it closes (R17).
        bool shown =
            ads.ShowInterstitial([] { eng::Time::ClearLayer(eng::TimeLayer::Interstitial); }, "PreBattle");
        // Set only when an ad was really shown, since the callback that clears the layer belongs
        // to that ad.
        if (shown) eng::Time::SetLayer(eng::TimeLayer::Interstitial, 0);
    }
    co_await eng::NextFrame();
    StartCoroutine(StartFight());
}

void BattleManager::UseBattleScene() {
    // Objects made at run time belong to the battle scene, so they go when it unloads.
    if (eng::Scene* own = gameObject()->scene()) eng::SceneManager::SetActiveScene(own);
}

void BattleManager::InitBattle() {
    UseBattleScene();
    BattleAds::I().HideBanner();
    BattleHud::ResetDefaults();
    ResetSkillStatics();  // no skill's "last created" or static flag survives from an earlier battle
    // The fighters are handed the addresses of these two side records. A survival wave therefore
    // refills the same NPCInfo rather than making a new one.
    PlayerInfo = std::make_unique<BattleInformation>();
    PlayerInfo->SetSide(true);
    PlayerInfo->mDelayHost = this;
    NPCInfo = std::make_unique<BattleInformation>();
    NPCInfo->SetSide(false);
    NPCInfo->mDelayHost = this;
    IsReborned = false;
    defeatNumber = 0;
    mGlobalDamageModifier = 1;
    mFightStarted = false;
    mOutcome = 0;

    GameData* game = GameData::I();
    auto& maps = ConfigDataManager::configBattleMap->records;
    if (!maps.empty()) {
        // The random row is only the default: a story mission's map replaces it, and a forced
        // index of 0 or more replaces both. The range check comes last so that it covers all three
        // sources.
        int row = eng::Random::Range(0, static_cast<int>(maps.size()));
        const StoryModeMission* mission = CurrentMission ? CurrentMission() : nullptr;
        if (game->CurrentGameMode() == GameMode::STORY && mission) row = mission->MapId;
        if (forcedMapIndex >= 0) row = forcedMapIndex;
        if (row < 0 || row >= static_cast<int>(maps.size())) {
            eng::log::Error("battle: map row ", row, " is outside the map table; row 0 is used");
            row = 0;
        }
        std::string path = GameConfig::MapPath(maps[static_cast<size_t>(row)].prefab);
        if (eng::GameObject* tpl = eng::Resources::LoadTemplate(path)) {
            eng::GameObject* stage = eng::Instantiate(tpl, eng::Vector3{0, 0, 0}, eng::Quaternion{});
            currentMap = stage->GetComponent<MapInfo>();
        } else {
            eng::log::Error("battle: no stage template at \"", path, "\"");
        }
    }

    // Works on a copy, so the fighters used up in this battle are available again in the next one.
    remainFighters = ConfigDataManager::availableFighters;
    CreatePlayer();
    CreateNPC();
    FaceEachOther();
    // Needs both sides built, since it compares their fighters and sums their KI.
    Init2ndTime(false);

    // Comes after the sides and the stage because the camera is given both.
    mCamera = eng::FindObjectOfType<BattleCamera>();
    if (BattleCamera* cam = mCamera.get()) {
        cam->SetSides(PlayerInfo.get(), NPCInfo.get());
        cam->Init(currentMap.get());
    }

    GameMode mode = game->CurrentGameMode();
    if (mode == GameMode::TRAINING || !game->IsDoneTutorial()) {
        // Any value of 0 or less makes Update return at once, so damage never grows in training or
        // in the tutorial battle.
        x2DamageTimeCount = -1;
    } else {
        x2DamageTimeCount = kDamageStepTime;
        if (game->GetMatchCount() == 2) BattleTutorial::I().TrackComeBack();
    }
}

void BattleManager::CreateSide(BattleInformation& side, BattleInformation& enemy,
                               const std::array<int, 2>& ids, const char* templatePath, bool player) {
    side.Reset();
    eng::Transform* spawn = nullptr;
    if (MapInfo* m = currentMap.get()) spawn = player ? m->p1SpawmPoint.get() : m->p2SpawmPoint.get();
    for (int id : ids) {
        // A negative id marks an empty team slot.
        if (id < 0) continue;
        auto it = std::find(remainFighters.begin(), remainFighters.end(), id);
        // The id is taken out before the fighter is built, so one that fails to build is still
        // used up. In a survival wave it has already been removed and nothing is found.
        if (it != remainFighters.end()) remainFighters.erase(it);
        ConfigFighterRecord* rec = ConfigDataManager::configFighter->GetRecord(id);
        if (!rec) {
            eng::log::Error("battle: no fighter record with id ", id);
            continue;
        }
        // Levels that cannot be loaded are left out (R22); a fighter needs its base level.
        BaseCharacter::LevelList levels;
        std::stringstream names(rec->level_data);
        // The names are separated by commas and keep their order. If the second of three fails to
        // load, the list holds the first and the third.
        for (std::string n; std::getline(names, n, ',');) {
            std::string error;
            if (auto lv = CharacterInfo::Load(n, &error))
                levels.push_back(lv);
            else
                eng::log::Error("battle: ", error);
        }
        eng::GameObject* tpl = eng::Resources::LoadTemplate(templatePath);
        if (!tpl || levels.empty()) {
            eng::log::Error("battle: fighter ", id, " cannot be built (template or base level missing)");
            continue;
        }
        eng::GameObject* g = eng::Instantiate(tpl);
        auto* f = g->GetComponent<BaseCharacter>();
        // A template without a fighter component is destroyed again and its slot is skipped.
        if (!f) {
            eng::Destroy(g);
            continue;
        }
        // Added before InitFighter, so the side already lists the fighter while it sets itself up.
        side.CharacterList.emplace_back(f);
        f->InitFighter(id, &side, &enemy, std::move(levels));
        if (spawn) g->transform()->SetPosition(spawn->position());
    }
    // Only the first fighter built starts in play; the others wait hidden until a switch.
    for (int i = 1; i < side.Count(); ++i)
        if (BaseCharacter* f = side.At(i)) f->HideCharacter();
    side.RefreshCharacterUI();
}

// Fighters come into a battle facing the other side, not only once their first idle frame runs.
void BattleManager::FaceEachOther() {
    for (BattleInformation* side : {PlayerInfo.get(), NPCInfo.get()})
        if (side)
            for (BaseCharacter* f : side->CharacterArray()) f->ForceFacingEnemy();
}

void BattleManager::CreatePlayer() {
    CreateSide(*PlayerInfo, *NPCInfo, GameManager::P1FighterID, GameConfig::PLAYER_PATH, true);
}

void BattleManager::CreateNPC() {
    CreateSide(*NPCInfo, *PlayerInfo, GameManager::P2FighterID, GameConfig::NPC_PATH, false);
}

int BattleManager::PoolTotal(const BattleInformation& side) {
    // Starts from 50 and adds each fighter's rounded maxKI at its current level: 100 and 120 give
    // a pool of 270.
    int total = 50;
    for (auto& f : side.CharacterList)
        if (CharacterInfo* lv = f ? f->currentPowerData() : nullptr)
            total += eng::Mathf::RoundToInt(lv->maxKI);
    return total;
}

void BattleManager::SetPool(BattleInformation& side) {
    int total = PoolTotal(side);
    side.TotalMaxKi = static_cast<float>(total);
    // The KI booster's full pool would otherwise be halved here, after the fighters loaded it.
    bool full = &side == PlayerInfo.get() && GameData::I()->IsBoosterEnabled(BoosterType::KI);
    // Integer division drops the half: a total of 275 starts at 137, or at 275 with the booster.
    float start = static_cast<float>(full ? total : total / 2);
    // Goes through the fighter in play when there is one; an empty side has its pool written
    // directly.
    if (BaseCharacter* f = side.CurrentCharacter())
        f->SetKI(start);
    else
        side.TotalKI = start;
}

void BattleManager::Init2ndTime(bool reinit) {
    bool mirror = false;
    for (auto& a : PlayerInfo->CharacterList)
        for (auto& b : NPCInfo->CharacterList)
            if (a && b && a->CharacterId == b->CharacterId) mirror = true;
    // The indicators are handed out only when the same character stands on both sides.
    if (mirror) {
        PlayerInfo->SetIndicator(P1Indicator.get());
        NPCInfo->SetIndicator(P2Indicator.get());
    }
    // In a new survival wave the player keeps the KI left from the last one, and only the new
    // opponents get a fresh pool.
    if (!reinit) SetPool(*PlayerInfo);
    SetPool(*NPCInfo);
}

eng::Routine BattleManager::StartFight() {
    ++mStartFightCount;
    mFightStarted = false;
    BaseCharacter* p1 = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr;
    BaseCharacter* p2 = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr;
    if (p1) p1->PlayAnimation(AnimationIndex::PREPARE, false, false);
    if (p2) p2->PlayAnimation(AnimationIndex::PREPARE, false, false);
    co_await eng::WaitForSeconds(0.5f);
    AudioManager::I()->PlayMusic(MusicIndex::BATTLE);
    co_await eng::WaitForSeconds(1.f);
    // Read again after the waits, because the fighter in play may have changed or gone in the
    // meantime.
    p1 = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr;
    p2 = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr;
    if (p1) {
        p1->PlayAnimation(AnimationIndex::INTRO, false, false);
        // The delayed call holds a checked reference, so a fighter destroyed within the half
        // second is skipped.
        eng::Ref<BaseCharacter> who = p1;
        StartCoroutine(Utility::CRDelayFunction(0.5f, [who] {
            BaseCharacter* f = who.get();
            FighterEffectSpam* fx = f ? f->effectSpam.get() : nullptr;
            if (AudioHandle* a = fx ? fx->audioHandle.get() : nullptr)
                a->PlaySound(SoundIndex::KI_CHARGE_START);
        }));
    }
    if (p2) p2->PlayAnimation(AnimationIndex::INTRO, false, false);
    // The HUD's callback can outlive this object, so it checks the reference before calling back.
    eng::Ref<BattleManager> self = this;
    StartCoroutine(BattleHud::I().ReadyFX([self] {
        if (BattleManager* m = self.get()) m->StartFightCallback();
    }));
}

void BattleManager::StartFightCallback() {
    GameData* game = GameData::I();
    BaseCharacter* p1 = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr;
    BaseCharacter* p2 = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr;
    // The flag is set and saved before the tutorial begins, so it is not offered again even if the
    // battle is left early. InitBattle has already read the old value, so damage growth stays off
    // for this battle.
    if (!game->IsDoneTutorial()) {
        game->SetIsDoneTutorial(true);
        SaveGameManager::I()->Save(true, true, true);
        BattleTutorial::I().SetupBattleTutorial(dynamic_cast<PlayerControl*>(p1),
                                                dynamic_cast<NpcControl*>(p2));
        BattleTutorial::I().StartTutorialMove();
    }
    if (p1) p1->StartFight();
    if (p2) p2->StartFight();
    BattleHud::I().SetPauseButtonActive(true);
    mFightStarted = true;
}

void BattleManager::OnDoneTutorial() {
    // Plays the whole start sequence again. The tutorial flag is set by now, so the callback goes
    // straight to releasing the fighters.
    StartCoroutine(StartFight());
}

// --- during the fight ---

void BattleManager::Update() {
    // The countdown runs on game time and restarts after each step. The modifier grows by one each
    // time, 1, 2, 3, rather than doubling.
    if (x2DamageTimeCount <= 0) return;
    x2DamageTimeCount -= eng::Time::deltaTime();
    if (x2DamageTimeCount <= 0) {
        // Raised first, so the HUD's notice names the new modifier.
        mGlobalDamageModifier += 1;
        x2DamageTimeCount = kDamageStepTime;
        BattleHud::I().Startx2DamageNotice();
    }
}

void BattleManager::OnPause() {
    if (PlayerInfo) PlayerInfo->AllPause();
    if (NPCInfo) NPCInfo->AllPause();
}

void BattleManager::OnResume() {
    if (PlayerInfo) PlayerInfo->AllResume();
    if (NPCInfo) NPCInfo->AllResume();
}

// --- end, waves, revive ---

void BattleManager::BattleEnd(bool isWin) {
    // 1 is a win and -1 a loss; 0, set by InitBattle and Reborn, means undecided.
    mOutcome = isWin ? 1 : -1;
    if (isWin) {
        ++defeatNumber;
        GameData::I()->WinBattle();
    } else {
        GameData::I()->LoseBattle();
    }
}

bool BattleManager::CheckEndSurvivalMode() const {
    // Counts table rows no longer in the unused list: 20 rows with 12 unused make 8, which is over
    // 7 and ends the run. The player's own fighters count too. With every row available and two
    // different fighters per side, 4 are gone at the start, 6 after the first new wave and 8 after
    // the second.
    int tableSize = ConfigDataManager::configFighter
                        ? static_cast<int>(ConfigDataManager::configFighter->records.size())
                        : 0;
    // No unused fighter left ends the run as a win too (R20).
    return tableSize - static_cast<int>(remainFighters.size()) > 7 || remainFighters.empty();
}

void BattleManager::ShowNewEnemy() {
    // Counts the beaten team here because BattleEnd, which counts the last one, is not called
    // between waves.
    ++defeatNumber;
    StartCoroutine(CRShowNewEnemy());
}

eng::Routine BattleManager::CRShowNewEnemy() {
    co_await eng::WaitForSeconds(1.f);
    // Copied before CreateNPC resets the list, since the beaten fighters stay in the scene until
    // the end of this routine.
    std::vector<eng::Ref<BaseCharacter>> oldTeam = NPCInfo->CharacterList;
    // Fewer than two unused fighters: the wave has what remains (R20).
    std::array<int, 2> ids{-1, -1};
    for (int& id : ids) {
        if (remainFighters.empty()) break;
        int i = eng::Random::Range(0, static_cast<int>(remainFighters.size()));
        id = remainFighters[static_cast<size_t>(i)];
        // Removed at once so that the second pick cannot repeat the first.
        remainFighters.erase(remainFighters.begin() + i);
    }
    GameManager::P2FighterID = ids;
    UseBattleScene();
    CreateNPC();
    Init2ndTime(true);
    BaseCharacter* npc = NPCInfo->CurrentCharacter();
    BaseCharacter* p1 = PlayerInfo->CurrentCharacter();
    if (npc && p1) {
        float camX = mCamera ? mCamera->transform()->position().x : 0.f;
        eng::Vector3 p = p1->transform()->position();
        // Mirrors the player's position around the camera: camera at 2 and player at -1 put the
        // opponent at 5. Height and depth are the player's.
        npc->transform()->SetPosition({2 * camX - p.x, p.y, p.z});
    }
    // Has to follow the move above, because the side each fighter must face depends on the final
    // positions.
    FaceEachOther();
    BattleHud::I().UpdateNewNPC();
    if (npc) npc->StartFight();
    co_await eng::WaitForSeconds(3.f);
    // Fighters already destroyed during the wait come back null and are skipped.
    for (auto& f : oldTeam)
        if (BaseCharacter* c = f.get()) eng::Destroy(c->gameObject());
}

void BattleManager::Reborn() {
    // Allows one revive per battle; InitBattle clears the flag.
    if (IsReborned) return;
    IsReborned = true;
    mOutcome = 0;
    if (PlayerInfo) PlayerInfo->AllReborn();
    if (BattleCamera* cam = mCamera.get()) cam->ResetShow();
    // The intro plays again, but the damage modifier and its countdown carry on from where they
    // were.
    StartCoroutine(StartFight());
}

void BattleManager::Replay() {
    eng::log::Error("TODO Replay");
}
