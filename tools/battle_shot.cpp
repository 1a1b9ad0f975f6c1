// Plays one battle headless through the game's own development battle (the scripted player
// against the computer) and saves pictures of the moments a player judges a battle by: the
// start, a melee exchange with its sparks, an ultimate with its aura, a fighter in the air, and
// the KO with the winner's pose.
//   battle_shot <out-dir> [--p1 0,2] [--p2 4,5] [--stage N] [--seed N] [--difficulty HARD]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/fighter/BaseCharacter.h"
#include "battle/flow/BattleManager.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/states/UltimateSkillState.h"
#include "battle/team/BattleInformation.h"
#include "dev/BattleDev.h"
#include "engine/app/App.h"
#include "engine/app/Options.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "foundation/startup/CommandLine.h"

namespace {

// Progress of one battle's pictures. Each flag is set just before its Save call, so a moment is
// attempted once even if writing the file fails.
struct Shots {
    std::string dir;
    bool start = false, melee = false, ultimate = false, air = false, ko = false;
    // Time at which an outcome was first seen; -1 until then.
    double endAt = -1;
    // Frames left before the melee picture; -1 while no countdown runs.
    int meleeFrames = -1;

    // Prints the path only after the picture was written, so the output lists the files that
    // really exist.
    void Save(const char* name) {
        std::string path = dir + "/" + name + ".png";
        if (eng::Renderer* r = eng::Graphics::renderer(); r && eng::SaveScreenshot(*r, path))
            std::printf("%s\n", path.c_str());
    }

    // Runs at the end of each frame and checks every moment on its own, so the pictures can come
    // in any order after the start. Nothing is looked at until the battle has started and both
    // sides have a current character.
    void Frame() {
        BattleManager* m = BattleManager::IsInstanceValid() ? BattleManager::I() : nullptr;
        if (!m || !m->FightStarted() || !m->PlayerInfo || !m->NPCInfo) return;
        BaseCharacter* p = m->PlayerInfo->CurrentCharacter();
        BaseCharacter* n = m->NPCInfo->CurrentCharacter();
        if (!p || !n) return;
        double now = eng::Time::timeExact();
        if (!start) {
            start = true;
            Save("start");
        }
        // True when a is in its combo attack while b is in one of the two hit states; the caller
        // asks it both ways round.
        auto struck = [](BaseCharacter* a, BaseCharacter* b) {
            return a->stateID() == StateID::AtkComboStateID &&
                   (b->stateID() == StateID::HitNormalStateID || b->stateID() == StateID::HitHardStateID);
        };
        // The countdown puts the picture two frames after the hit is seen: that frame takes it
        // from 2 to 1, the next from 1 to 0, and the one after finds 0 and saves. It ends at -1
        // again, so only the melee flag keeps it from restarting.
        if (!melee && meleeFrames < 0 && (struck(p, n) || struck(n, p))) meleeFrames = 2;
        if (!melee && meleeFrames >= 0 && meleeFrames-- == 0) {
            melee = true;
            Save("melee");
        }
        // The first ultimate a second after it began: its aura and skill objects are out.
        for (BattleInformation* side : {m->PlayerInfo.get(), m->NPCInfo.get()})
            for (BaseCharacter* f : side->CharacterArray()) {
                // The cast gives null for any other state. All characters of both sides are
                // searched, not just the current ones.
                auto* u = dynamic_cast<CharacterUltimateSkillState*>(f->currentState);
                if (!ultimate && u && u->RunTime() >= 1.0f) {
                    ultimate = true;
                    Save("ultimate");
                }
            }
        // Being off the ground is not enough: the fighter must also be above y 45, so low hops are
        // passed over.
        auto high = [](BaseCharacter* f) {
            auto* ph = f->physicHandler.get();
            return ph && !ph->IsGrounded() && f->transform()->position().y > 45;
        };
        if (!air && (high(p) || high(n))) {
            air = true;
            Save("air");
        }
        // Only the first frame with an outcome sets the time. With an outcome at 30.0, the KO
        // picture comes on the first frame later than 31.6.
        if (m->Outcome() != 0 && endAt < 0) endAt = now;
        if (!ko && endAt >= 0 && now - endAt > 1.6) {
            ko = true;
            Save("ko");
            // The printed positions and states let the picture be checked against where the
            // fighters really stood.
            for (BaseCharacter* f : {p, n}) {
                auto* ph = f->physicHandler.get();
                eng::Vector3 pos = f->transform()->position();
                std::printf("  %s at (%.1f, %.1f), state %d, %s\n", f == p ? "player" : "computer", pos.x,
                            pos.y, int(f->stateID()), ph && ph->IsGrounded() ? "on the floor" : "in the air");
            }
        }
    }
};
Shots gShots;

}  // namespace

// The first argument is taken as the output folder whatever it looks like, so options must follow
// it. Returns 2 on bad usage, otherwise what App::Run returns.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: battle_shot <out-dir> [--p1 0,2] [--p2 4,5] [--stage N] [--seed N] "
                     "[--difficulty HARD]\n");
        return 2;
    }
    gShots.dir = argv[1];
    std::filesystem::create_directories(gShots.dir);
    std::vector<std::string> args = {"battle_shot",  "--headless",
                                     "--battle",     "--ki",
                                     "--screenshot", gShots.dir + "/last.png",
                                     "--frames",     "40000",
                                     "--data-dir",   gShots.dir + "/data"};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    // These pointers refer to the strings inside args, so args must not grow or change once they
    // are collected.
    std::vector<const char*> cargs;
    for (auto& a : args) cargs.push_back(a.c_str());
    eng::AppOptions options;
    std::string error;
    if (!command_line::Parse(int(cargs.size()), cargs.data(), options, error)) {
        std::fprintf(stderr, "battle_shot: %s\n", error.c_str());
        return 2;
    }
    // Added before App::Run, which holds control until the run is over. The hook captures nothing
    // and reaches its state through the global gShots.
    eng::FrameHooks::Add(
        eng::FramePhase::EndOfFrame, 0, [] { gShots.Frame(); }, "battle_shot");
    return eng::App::Run(options, [] { return BattleDev::Start(); });
}
