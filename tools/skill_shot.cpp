// Renders skills mid-flight in a real battle: the battle scene on a stage with the caster's side
// against a computer side held still, the caster at a power level entering its ultimate, strong
// attack, counter or charge (with a full pool the charge powers up), and PNGs taken at the given
// game times after the entry. For looking at explosions, rockets, bullets, their hits, and the
// ki-coloured charge and transformation auras as a player sees them.
// skill_shot <caster id> <level 0-2> <ultimate|super|counter|charge|transform> <seconds[,...]>
//            [out prefix] [enemy id] [stage row]
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ai/AIControl.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/team/BattleInformation.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"

using namespace eng;

namespace {
constexpr float kDt = 1.f / 45.f;

void Frame(bool render = false) {
    World::Get().Step(kDt, render);
}

std::vector<float> Times(const std::string& text) {
    std::vector<float> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(std::strtof(part.c_str(), nullptr));
    return out;
}

void Hold(BattleInformation& side) {
    for (auto& f : side.CharacterList)
        if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
            if (AIControl* ai = npc->GetAIControl<AIControl>())
                ai->SetEnabled(false), ai->isChangingState = true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: skill_shot <caster id> <level 0-2> <ultimate|super|counter|charge|transform> "
                     "<seconds[,...]> "
                     "[out prefix] [enemy id] [stage row]\n");
        return 2;
    }
    int caster = std::atoi(argv[1]);
    int level = std::atoi(argv[2]);
    std::string kind = argv[3];
    std::vector<float> times = Times(argv[4]);
    std::string prefix = argc > 5 ? argv[5] : "skill_shot";
    int enemy = argc > 6 ? std::atoi(argv[6]) : (caster + 4) % 16;
    int stage = argc > 7 ? std::atoi(argv[7]) : 0;

    log::SetConsoleLevel(log::Level::Warning);
    Random::InitState(3);
    auto renderer = CreateSoftwareRenderer(1280, 720);
    InstallRenderPass(renderer.get());
    Camera::SetScreenSize(1280, 720);
    ConfigDataManager* data = ConfigDataManager::I();
    data->Init(nullptr);
    if (!data->InitDone()) {
        std::fprintf(stderr, "content tables did not load: %s\n", data->LoadError().c_str());
        return 1;
    }
    GlobalInfo::PlayerMask = LayerMask::NameToLayer("PLAYER");
    GlobalInfo::NPCMask = LayerMask::NameToLayer("NPC");
    GlobalInfo::IgnoreRaycastMask = LayerMask::NameToLayer("Ignore Raycast");
    GameData* game = GameData::I();
    game->SetData("{}");
    game->SetIsDoneTutorial(true);
    game->StartBattle();
    game->StartBattle();
    game->SetCurrentGameMode(GameMode::VERSUS);
    GameManager::P1FighterID = {caster, -1};
    GameManager::P2FighterID = {enemy, -1};
    SceneManager::SetBuildScenes({"Scenes/Start", "Scenes/Battle"});
    SceneManager::SetActiveScene(SceneManager::CreateScene("ShotStart"));
    if (!SceneManager::LoadScene(1, LoadSceneMode::Additive)) return 1;
    BattleManager* m = BattleManager::I();
    m->forcedMapIndex = stage;
    m->StartActionPhase();
    for (int i = 0; i < 600 && !m->FightStarted(); ++i) Frame();
    if (!m->FightStarted()) return 1;
    Hold(*m->NPCInfo);
    BaseCharacter* f = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* target = m->NPCInfo->CurrentCharacter();
    for (int i = 0; i < level; ++i) f->PowerUpLevel();
    // Close enough for a strong attack or a counter to reach.
    float gap = kind == "ultimate" ? 70.f : 40.f;
    Vector3 t = target->transform()->position();
    f->transform()->SetPosition({t.x - gap, f->transform()->position().y, 0});
    for (int i = 0; i < 20; ++i) Frame();
    f->SetKI(kind == "charge" ? 0.f : f->maxKI());
    BasicState* state = kind == "super"                           ? f->superSkillState
                        : kind == "counter"                       ? f->counterState
                        : kind == "charge" || kind == "transform" ? f->chargeEnergyState
                                                                  : f->ultimateSkillState;
    // The player's charge lasts while its button is held.
    if (state == f->chargeEnergyState) {
        Input::EnsureHooks();
        input::TouchControls::ScriptHold("CHARGE", true);
    }
    f->ChangeState(state);
    double start = Time::timeExact();
    int shot = 0;
    for (float at : times) {
        while (Time::timeExact() - start < at - 1e-4) Frame();
        Frame(true);
        std::string out = prefix + "_" + std::to_string(shot++) + ".png";
        if (!SaveScreenshot(*renderer, out)) return 1;
        std::printf("%s (%.2f s)\n", out.c_str(), Time::timeExact() - start);
    }
    return 0;
}
