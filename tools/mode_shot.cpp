// Pictures of the mode screens in real states, drawn headless on the software renderer (the same
// pixels as a windowed software frame), for looking at the screens:
//   mode_shot <moment> <out.png> [width height]
// Moments: wheel (at rest), wheel-spin (mid-spin), wheel-claim (a spin-count fighter to claim),
// tenspin (the ten results), tasks, tasks-done, gift, gift-later (three days claimed),
// tournament (right after entry), tournament-won (after the first win), tournament-lost,
// tournament-champion.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dev/BattleDev.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Display.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/framework/ui/CanvasManager.h"
#include "foundation/progress/GameData.h"
#include "modes/casino/CasinoMenu.h"
#include "modes/daily/DailyTaskManager.h"
#include "modes/tournament/TournamentManager.h"

using namespace eng;

namespace {

// Steps the world at 45 frames a second, rounded to whole frames: 0.5 s is 22.5 and becomes 23,
// 1.6 s is 72.
void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 45.f + 0.5f); ++i) World::Get().Step(1.f / 45.f, true);
}

// Runs the button's click handlers directly, without going through input or a screen position. A
// null button is ignored.
void Press(eng::ui::Button* b) {
    if (b) b->onClick.Invoke();
}

// A server day for the daily state, so missions and the gift are those of a day.
void StartDay(DailyTaskManager* daily) {
    // The first day is 1 June at noon; the gift-later loop continues from the 2nd, so the two
    // dates must stay in step.
    daily->CheckReset(eng::DateTime::FromCivil(2026, 6, 1, 12));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mode_shot <moment> <out.png> [width height]\n");
        return 2;
    }
    std::string moment = argv[1], out = argv[2];
    int w = argc > 4 ? std::atoi(argv[3]) : 1280, h = argc > 4 ? std::atoi(argv[4]) : 720;
    auto r = CreateSoftwareRenderer(w, h);
    Graphics::SetRenderer(r.get());
    InstallRenderPass(r.get());
    Camera::SetScreenSize(w, h);
    ui::Display::SetSize(w, h);
    // A fixed seed, set before the first scene opens, makes random draws repeat from run to run.
    eng::Random::InitState(11);
    if (!BattleDev::OpenStartScene()) return 1;
    GameData* data = GameData::I();
    data->SetData("");
    // The currencies come after SetData so they are added on top of the data it puts in place.
    data->AddSoftCurrency(1250);
    data->AddHardCurrency(180);
    DailyTaskManager* daily = DailyTaskManager::I();
    daily->SetData("");
    StartDay(daily);
    TournamentManager* cup = TournamentManager::I();

    // Moments are grouped by how their name begins, so an unlisted name such as wheel-x gives the
    // plain wheel screen and not the error at the end.
    if (moment.rfind("wheel", 0) == 0 || moment == "tenspin") {
        if (moment == "wheel-claim")
            data->AddCasinoSpinTime(12);
        else
            data->AddCasinoSpinTime(4);
        // The spin count is set before the menu is pushed, so the menu opens with it.
        auto* wheel = dynamic_cast<CasinoMenu*>(CanvasManager::Push(GlobalInfo::UIMenuCasino));
        if (!wheel) return 1;
        Seconds(0.5f);
        if (moment == "wheel-spin") {
            Press(wheel->FreeButton.get());
            Seconds(1.6f);
        } else if (moment == "wheel") {
            data->UseFreeCasino(CasinoMenu::FreeCooldownTime - 75);
            // The free spin is used up while the menu is already open, so its buttons are
            // refreshed by hand.
            wheel->UpdateButtons();
            Seconds(0.3f);
        } else if (moment == "tenspin") {
            Press(wheel->HardCurrencyButton.get());
            // The wait is much longer than the 1.6 s of the mid-spin picture, because this one
            // should show the results.
            Seconds(6.5f);
        }
    } else if (moment.rfind("tasks", 0) == 0) {
        daily->UpdateMissionProgress(DailyTaskManager::VersusMissionId, 2);
        daily->UpdateMissionProgress(DailyTaskManager::SpinMissionId, 1);
        daily->UpdateMissionProgress(DailyTaskManager::TournamentMissionId, 3);
        // Progress comes before the claim. The list then holds missions in different states: some
        // under way, one claimed.
        daily->ClaimMisson(DailyTaskManager::TournamentMissionId, 1);
        if (moment == "tasks-done") {
            // Builds on the progress above: the versus mission goes from 2 by another 5 before the
            // claims, and the claim mission is advanced and claimed last.
            daily->UpdateMissionProgress(DailyTaskManager::VersusMissionId, 5);
            for (int id : {1, 4, 5, 1}) daily->ClaimMisson(id, 1);
            daily->UpdateMissionProgress(DailyTaskManager::ClaimMissionId, 5);
            daily->ClaimMisson(DailyTaskManager::ClaimMissionId, 1);
        }
        // Clears popups that are already open, so the one pushed next stands alone.
        CanvasManager::PopAllLayer(eUILayer::Popup);
        CanvasManager::Push(GlobalInfo::UIPopupDailyTask);
        Seconds(0.5f);
    } else if (moment.rfind("gift", 0) == 0) {
        if (moment == "gift-later")
            for (int d = 2; d <= 4; ++d) {
                // Each round claims the current day and then moves to the next. Three rounds claim
                // 1, 2 and 3 June and stop on the 4th with its gift still open; moving first would
                // leave the 1st unclaimed.
                daily->ClaimDailyReward(1);
                daily->CheckReset(eng::DateTime::FromCivil(2026, 6, d, 12));
            }
        CanvasManager::PopAllLayer(eUILayer::Popup);
        CanvasManager::Push(GlobalInfo::UIPopupDailyGift);
        Seconds(0.5f);
    } else if (moment.rfind("tournament", 0) == 0) {
        // The entry and the match results are recorded before the menu is pushed, so it opens on
        // the finished state.
        cup->EnterTournament({0, 2});
        if (moment == "tournament-won") cup->OnMatchResult(true);
        if (moment == "tournament-lost") {
            // A win goes in before the defeat, so the loss shows in the second match.
            cup->OnMatchResult(true);
            cup->OnMatchResult(false);
        }
        // Four wins in a row take the cup from entry to champion.
        if (moment == "tournament-champion")
            for (int i = 0; i < 4; ++i) cup->OnMatchResult(true);
        CanvasManager::Push(GlobalInfo::UIMenuTournament);
        Seconds(0.5f);
    } else {
        std::fprintf(stderr, "unknown moment %s\n", moment.c_str());
        return 2;
    }
    return SaveScreenshot(*r, out) ? 0 : 1;
}
