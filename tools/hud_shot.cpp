// Pictures of the battle HUD at its moments, from a real battle played headless on the software
// renderer (the same pixels as a windowed software frame), for looking at the screens:
//   hud_shot <moment> <out.png> [width height] [stage]
// Moments: ready, fight, hits (a combo on the counter, the loss draining behind the HP bar),
// assist, notice, paused, controls, ko, win, lose, and the screens that follow: lose-screen (the
// revive countdown), win-screen (the doubled-reward offer), story-win (stars and the first-clear
// reward), booster, ads-question, and the enemy-team debug panel (enemy-team).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/ai/AIControl.h"
#include "battle/fighter/BaseCharacter.h"
#include "battle/fighter/NpcControl.h"
#include "battle/flow/BattleManager.h"
#include "battle/team/BattleInformation.h"
#include "battle_screens/BattleMenu.h"
#include "battle_screens/CheatNPCPopup.h"
#include "battle_screens/HitCountEffect.h"
#include "battle_screens/LosePopup.h"
#include "battle_screens/PausePopup.h"
#include "battle_screens/WinStoryPopup.h"
#include "dev/BattleDev.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Display.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "foundation/startup/GameManager.h"
#include "menus/AdsMessagePopup.h"
#include "modes/story/StoryMissions.h"
#include "modes/story/StoryModeMenu.h"

using namespace eng;

namespace {

// Battle time moves in these fixed steps, not by the clock, so a wait covers the same number of
// frames on a slow machine as on a fast one.
constexpr float kDt = 1.f / 45.f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(kDt, true);
}
// Rounds to the nearest whole frame: 0.45 s is 20.25 frames and becomes 20.
void Seconds(float s) {
    Frames(static_cast<int>(s / kDt + 0.5f));
}

// The condition is tested before each step, so one that already holds costs no frame. After
// `limit` frames, about 44 s of battle by default, it gives up and returns false.
template <class F>
bool Until(F done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
}

// Only fighters that are an NpcControl with an AIControl are affected; others in the list are
// passed over. Nothing here switches the AI back on, so a frozen side stays so for the rest of the
// run.
void Freeze(BattleInformation& side) {
    for (auto& f : side.CharacterList)
        if (auto* npc = dynamic_cast<NpcControl*>(f.get()))
            if (AIControl* ai = npc->GetAIControl<AIControl>())
                ai->SetEnabled(false), ai->isChangingState = true;
}

// This only sets the health. The fall and the screens after it play out in the frames the caller
// steps next.
void BeatTeam(BattleInformation& side) {
    Freeze(side);
    // The loop walks a copy of the list, so a change to CharacterList while health is being set
    // can't break the iteration.
    for (auto& f : std::vector<Ref<BaseCharacter>>(side.CharacterList))
        if (f && !f->isDead()) f->SetHP(0);
}

// Lands a few strikes on the computer's fighter, held still next to the player's.
void Combo(BattleManager* m, int hits) {
    Freeze(*m->NPCInfo);
    BaseCharacter* me = m->PlayerInfo->CurrentCharacter();
    BaseCharacter* enemy = m->NPCInfo->CurrentCharacter();
    // Without a current fighter on both sides there is nothing to strike, and the moment goes on
    // without a combo.
    if (!me || !enemy) return;
    Vector3 p = me->transform()->position();
    // The enemy is put 14 units along x from the player, at the same y and z, so the distance
    // doesn't depend on how the fight has gone so far.
    enemy->transform()->SetPosition({p.x + 14, p.y, p.z});
    BattleMenu* hud = BattleMenu::Current();
    // Ends as soon as the HUD's first counter reaches `hits`. The bound of 80 taps, 480 frames in
    // all, stops the loop if the strikes don't connect.
    for (int i = 0; i < 80 && hud && hud->HitCounts[0]->mCurrentHit < hits; ++i) {
        // Each tap is followed by six frames, about 0.13 s, so the battle can act on it before the
        // counter is read again.
        input::ScriptedInput::TapControl("ATK");
        Frames(6);
    }
}

}  // namespace

// Returns 2 for wrong usage or an unknown moment, 1 when a scene, the mission, the HUD or the
// saving fails, and 0 once the picture is written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hud_shot <moment> <out.png> [width height] [stage]\n");
        return 2;
    }
    std::string moment = argv[1], out = argv[2];
    bool story = moment == "story-win";
    // Width and height count only as a pair: with just one of them given, both defaults stay. The
    // stage comes after them, so it can't be given without a size.
    int w = argc > 4 ? std::atoi(argv[3]) : 1280, h = argc > 4 ? std::atoi(argv[4]) : 720;
    int stage = argc > 5 ? std::atoi(argv[5]) : 1;
    auto r = CreateSoftwareRenderer(w, h);
    // Graphics and the render pass get plain pointers while `r` keeps ownership, so `r` must live
    // until the last frame and the screenshot are done. Camera and UI are given the same size as
    // the picture, all before the first scene opens.
    Graphics::SetRenderer(r.get());
    InstallRenderPass(r.get());
    Camera::SetScreenSize(w, h);
    ui::Display::SetSize(w, h);
    if (!BattleDev::OpenStartScene()) return 1;
    GameData::I()->SetData("{}");
    BattleDev::SkipFirstBattles(story ? GameMode::STORY : GameMode::VERSUS);
    // Fixed teams keep the pictures comparable between runs. A story mission replaces the second
    // team below.
    GameManager::P1FighterID = {0, 2};
    GameManager::P2FighterID = {4, 5};
    if (story) {
        const StoryModeMission* mission = StoryMissions::Mission(4);
        if (!mission) return 1;
        StoryModeMenu::SetCurrentMission(mission);
        GameData::I()->SetStoryModeProgress(4);
        // The bound keeps the copy within the two slots filled above. A mission with a single
        // opponent leaves fighter 5 in the second slot.
        for (size_t i = 0; i < 2 && i < mission->CharacterIds.size(); ++i)
            GameManager::P2FighterID[i] = mission->CharacterIds[i];
    }
    // Loaded additively so the start scene opened above stays in place beside the battle. The
    // fighters and the mission are chosen before this point.
    if (!SceneManager::LoadScene(1, LoadSceneMode::Additive)) return 1;
    BattleManager* m = BattleManager::I();
    // The map has to be forced before the action phase starts.
    m->forcedMapIndex = stage;
    m->StartActionPhase();
    Frames(2);
    BattleMenu* hud = BattleMenu::Current();
    if (!hud) return 1;
    // Builds a condition for Until: the effect must be showing and have played for at least t
    // seconds. The inner lambda copies hud and t, because t is gone once fxTime returns.
    auto fxTime = [&](float t) {
        return [hud, t] {
            return hud->VFX_Fight->gameObject()->activeSelf() && hud->VFX_Fight->playbackTime() >= t;
        };
    };
    if (moment == "ready") {
        // This moment and the next come from the same effect, caught at 0.45 s and at 1.25 s.
        Until(fxTime(0.45f));
    } else if (moment == "fight") {
        Until(fxTime(1.25f));
    } else {
        // The other moments need a running battle, so they wait for the fight to start and half a
        // second more.
        Until([m] { return m->FightStarted(); });
        Seconds(0.5f);
        if (moment == "hits") {
            Combo(m, 4);
            // Only four frames pass, so the picture catches the bar while the loss is still
            // draining.
            Frames(4);
        } else if (moment == "assist") {
            Combo(m, 2);
            hud->NotifyAssistP1(2);
            Seconds(0.45f);
        } else if (moment == "notice") {
            Combo(m, 3);
            m->x2DamageTimeCount = 0.01f;
            Seconds(0.6f);
        } else if (moment == "paused" || moment == "controls") {
            Combo(m, 3);
            input::ScriptedInput::TapPath("UICanvas(Clone)/UI/Menu/BattleMenu(Clone)/PauseButton");
            // The popup needs these frames to open: the controls moment then looks for it as the
            // current menu.
            Frames(8);
            if (moment == "controls")
                if (auto* p = dynamic_cast<PausePopup*>(CanvasManager::GetCurrentMenu())) {
                    input::ScriptedInput::Tap(p->ButtonHelp->gameObject());
                    Frames(8);
                }
        } else if (moment == "ko" || moment == "win") {
            Combo(m, 3);
            BeatTeam(*m->NPCInfo);
            // Both moments follow the same knockout, one second in for the fall and three seconds
            // in for the win.
            Seconds(moment == "ko" ? 1.0f : 3.0f);
        } else if (moment == "lose") {
            BeatTeam(*m->PlayerInfo);
            Seconds(2.3f);
            // The effect is started by hand, so the 0.9 s that follow are counted from its
            // beginning.
            hud->PlayLoseEffect();
            Seconds(0.9f);
        } else if (moment == "lose-screen") {
            BeatTeam(*m->PlayerInfo);
            // Waits for the popup itself rather than a guessed time, then lets it run for 1.6 s.
            Until([] { return dynamic_cast<LosePopup*>(CanvasManager::GetCurrentMenu()) != nullptr; });
            Seconds(1.6f);
        } else if (moment == "win-screen" || story) {
            Combo(m, 3);
            if (story)  // a hard-won mission: both fighters standing, little HP left
                for (auto& f : m->PlayerInfo->CharacterList)
                    if (f) f->SetHP(f->maxHP / 8);
            // The player's health has to be lowered before this, since beating the enemy team
            // decides the battle.
            BeatTeam(*m->NPCInfo);
            Until([] {
                BaseUIMenu* top = CanvasManager::GetCurrentMenu();
                // rfind from position 0 is a starts-with test, so any menu whose identifier begins
                // with "Popup/Win" ends the wait.
                return top && top->UIIdentifier.rfind("Popup/Win", 0) == 0;
            });
            Seconds(0.4f);
        } else if (moment == "booster") {
            GameData::I()->GainBooster(BoosterType::POWER, 2);
            GameData::I()->GainBooster(BoosterType::HP, 1);
            // Using the HP booster just gained shows the popup with one booster in use and the
            // other still unused.
            GameData::I()->UseBooster(BoosterType::HP);
            CanvasManager::Push(GlobalInfo::UIPopupBooster);
            Frames(8);
        } else if (moment == "enemy-team") {
            if (auto* p = dynamic_cast<CheatNPCPopup*>(CanvasManager::Push(GlobalInfo::UIPopupCheatNPC))) {
                p->PickFighter(4);
                p->PickFighter(7);
                p->ChooseMap(1);
            }
            Frames(8);
        } else if (moment == "ads-question") {
            // Both callbacks are left empty, as no button is pressed before the picture is taken.
            BaseUIMenu* ask =
                CanvasManager::Push(GlobalInfo::UIPopupAdsMessage,
                                    {std::string("ADS"), std::string("Watch Ads Video to x2 reward!"),
                                     std::function<void()>{}, std::function<void()>{}});
            if (auto* a = dynamic_cast<AdsMessagePopup*>(ask)) a->SetReward(RewardType::GOLD, 120);
            Frames(8);
        } else {
            // The moment's name is checked only here, so a misspelt one is reported after the
            // battle has loaded and the fight has begun.
            std::fprintf(stderr, "unknown moment %s\n", moment.c_str());
            return 2;
        }
    }
    if (!SaveScreenshot(*r, out)) return 1;
    std::printf("%s\n", out.c_str());
    return 0;
}
