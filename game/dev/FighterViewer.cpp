// The single-fighter viewer: a side of one, the stage, a camera that follows, and, while no
// fighter states are installed, a small driver that walks, jumps and plays the moves.
#include "dev/FighterViewer.h"

#include <sstream>

#include "battle/data/CharacterInfo.h"
#include "battle/fighter/BattleLink.h"
#include "battle/fighter/FighterSide.h"
#include "battle/fighter/PlayerControl.h"
#include "battle/input/Controller.h"
#include "battle/physics/FighterPhysicController.h"
#include "battle/stage/MapInfo.h"
#include "engine/app/App.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/GlobalInfo.h"
#include "foundation/data/ConfigDataManager.h"

namespace {

class ViewerSide : public FighterSide {
public:
    eng::Ref<BaseCharacter> fighter;
    BaseCharacter* CurrentCharacter() const override { return fighter.get(); }
    int AliveCount() const override { return fighter && !fighter->isDead() ? 1 : 0; }
    void SwitchCharacter(int, bool) override {}
};
// Fills the opponent's place: InitFighter gets a real side object, but its current fighter is null
// and its alive count 0.
class EmptySide : public FighterSide {
public:
    BaseCharacter* CurrentCharacter() const override { return nullptr; }
    int AliveCount() const override { return 0; }
    void SwitchCharacter(int, bool) override {}
};
class ViewerLink : public BattleLink {
public:
    FighterSide* side = nullptr;
    FighterSide* PlayerInfo() override { return side; }
};

// These live at file scope because the fighter and BattleLink are handed their addresses, which
// must stay valid after Start returns.
ViewerSide gSide;
EmptySide gNobody;
ViewerLink gLink;

// Plays the moves from the input snapshot while the fighter has no real states.
class ViewerDriver : public eng::Behaviour {
public:
    eng::Ref<BaseCharacter> fighter;
    void Update() override {
        BaseCharacter* f = fighter.get();
        CharacterInfo* lv = f ? f->currentPowerData() : nullptr;
        FighterPhysicController* ph = f ? f->physicHandler.get() : nullptr;
        if (!lv || !ph || !f->inputCtr) return;
        const Controller& in = *f->inputCtr;
        // The time left in which the current move keeps walking, guarding and idling from
        // replacing its animation. It may run below zero; Act sets it afresh.
        lock_ -= eng::Time::deltaTime();
        // Move presses are read before the lock is tested, so a new press cuts into a running
        // move. One move is taken per frame, in the order attack, ki, teleport, ultimate. The
        // combo index is not reset by time or by other moves: with three clips the presses play 0,
        // 1, 2, then 0 again.
        if (in.attack && !lv->ComboAtkAnim.empty()) {
            Act(*f, lv->ComboAtkAnim[combo_++ % lv->ComboAtkAnim.size()], 0.4f);
        } else if (in.ki) {
            Act(*f, "basic_attack_throw_01", 0.45f);
        } else if (in.teleport) {
            Act(*f, "teleport_in", 0.25f);
        } else if (in.ultimate) {
            Act(*f, lv->ultimateMoveData.SkillAnimation, 1.0f);
        }
        // A move started above returns here too, so its clip is not overwritten by idle or run in
        // the same frame.
        if (lock_ > 0) return;
        if (in.blockHold) return f->PlayAnimation("guard", true, false);
        if (in.charge) return f->PlayAnimation("charge", true, false);
        if (in.moveY > 0.5f && ph->IsGrounded()) {
            ph->Jump({in.moveX * GlobalInfo::CharacterJump.x, GlobalInfo::CharacterJump.y});
            f->PlayAnimation("jump", false, false);
        }
        // With no sideways input the last facing stays. The body is mirrored by a negative x
        // scale, and this also works in mid-air.
        if (in.moveX != 0) {
            f->isFacingRight = in.moveX > 0;
            f->bodyTrans()->SetLocalScale({f->isFacingRight ? 1.f : -1.f, 1, 1});
        }
        // In the air neither run nor idle may start, which leaves the jump clip playing, and no
        // walking distance is added to the jump.
        if (!ph->IsGrounded()) return;
        if (in.moveX != 0) {
            // Move takes this frame's distance: at a speed of 60 and a frame of 0.02 s, full input
            // gives 1.2 units.
            ph->Move({in.moveX * lv->moveSpd.x * eng::Time::deltaTime(), 0});
            f->PlayAnimation("run", true, false);
        } else {
            f->PlayAnimation("idle", true, false);
        }
    }

private:
    // The lock time is chosen by the caller and is not read from the clip, so a longer clip can be
    // replaced before it ends.
    void Act(BaseCharacter& f, const std::string& anim, float time) {
        f.PlayAnimation(anim, false, false);
        lock_ = time;
    }
    float lock_ = 0;
    size_t combo_ = 0;
};

// Runs in LateUpdate so the camera reads the position after the fighter's Update has moved it.
// Only x is copied, so height and depth stay as the rig was placed; with no target the rig stands
// still.
class CameraFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;
    void LateUpdate() override {
        if (eng::Transform* t = target.get()) {
            eng::Vector3 p = transform()->position();
            transform()->SetPosition({t->position().x, p.y, p.z});
        }
    }
};

// The option parser has checked the number already.
int IntOption(const char* name, int fallback) {
    // An absent option reads as empty text and gives the fallback. std::stoi throws on text that
    // is no number, so this relies on the parser's check.
    std::string v = eng::App::options().Get(name);
    return v.empty() ? fallback : std::stoi(v);
}

}  // namespace

bool FighterViewer::Requested() { return eng::App::options().Has("view-fighter"); }

bool FighterViewer::Start() {
    eng::App::SetEventSink([](const void* e) { eng::FeedSdlEvent(e); });
    eng::Input::EnsureHooks();
    ConfigDataManager* data = ConfigDataManager::I();
    data->Init(nullptr);
    if (!data->InitDone()) {
        eng::log::Error("fighter viewer: the content tables did not load: ", data->LoadError());
        return false;
    }
    GlobalInfo::PlayerMask = eng::LayerMask::NameToLayer("PLAYER");
    GlobalInfo::NPCMask = eng::LayerMask::NameToLayer("NPC");
    GlobalInfo::IgnoreRaycastMask = eng::LayerMask::NameToLayer("Ignore Raycast");

    int id = IntOption("view-fighter", 0);
    ConfigFighterRecord* rec = ConfigDataManager::configFighter->GetRecord(id);
    if (!rec) {
        eng::log::Error("fighter viewer: no fighter with id ", id);
        return false;
    }
    // The record lists level names separated by commas, so "a,b,c" loads three levels in that
    // order. Spaces are not trimmed. A level that fails to load is logged and left out, which
    // moves the later ones down one index; the start is given up only when none loads.
    BaseCharacter::LevelList levels;
    std::stringstream names(rec->level_data);
    for (std::string n; std::getline(names, n, ',');) {
        std::string error;
        if (auto lv = CharacterInfo::Load(n, &error)) levels.push_back(lv);
        else eng::log::Error("fighter viewer: ", error);
    }
    if (levels.empty()) return false;

    auto& maps = ConfigDataManager::configBattleMap->records;
    const int row = IntOption("stage", 0);
    // Rows count from 0: with 5 maps, row 4 is the last one accepted and 5 is refused.
    if (row >= static_cast<int>(maps.size())) {
        eng::log::Error("fighter viewer: --stage ", row, " is not a row of the stage table (", maps.size(),
                        " rows)");
        return false;
    }
    const ConfigBattleMapRecord& map = maps[static_cast<size_t>(row)];
    eng::GameObject* stageTpl = eng::Resources::LoadTemplate(GameConfig::MapPath(map.prefab));
    if (!stageTpl) return false;
    eng::GameObject* stage = eng::Instantiate(stageTpl, eng::Vector3{0, 0, 0}, eng::Quaternion{});
    MapInfo* info = stage->GetComponent<MapInfo>();

    // The camera hangs under the rig, and CameraFollow moves the rig alone, so the height of 36
    // and depth of -30 set here hold for the whole session.
    eng::GameObject* rig = eng::GameObject::Create("CameraRig");
    rig->transform()->SetPosition({0, 36, -30});
    eng::GameObject* camObj = eng::GameObject::Create("Main Camera", rig->transform());
    camObj->SetTag("MainCamera");
    camObj->AddComponent<eng::Camera>()->orthographicSize = 56;

    eng::GameObject* tpl = eng::Resources::LoadTemplate(GameConfig::PLAYER_PATH);
    if (!tpl) return false;
    // A stage without MapInfo spawns at height 0, one with MapInfo at its ground height, and a
    // player spawn point overrides both. The fighter is then created 9 units higher and at depth
    // 0, so a point at (-20, 4, 3) gives (-20, 13, 0).
    eng::Vector3 spawn{0, info ? info->ground : 0, 0};
    if (info && info->p1SpawmPoint) spawn = info->p1SpawmPoint->position();
    eng::GameObject* g = eng::Instantiate(tpl, eng::Vector3{spawn.x, spawn.y + 9, 0}, eng::Quaternion{});
    auto* fighter = g->GetComponent<PlayerControl>();
    // The side and the link are filled in before InitFighter and StartFight, so code that asks
    // either for the player's fighter during setup already finds it. InitFighter takes over the
    // level list; it is empty of use here afterwards.
    gSide.fighter = fighter;
    gLink.side = &gSide;
    BattleLink::Set(&gLink);
    fighter->InitFighter(id, &gSide, &gNobody, std::move(levels));
    fighter->isFacingRight = true;
    fighter->StartFight();
    // With real states installed the driver is left out, as both would move the same fighter and
    // choose its animations.
    if (!BaseCharacter::sPlayerStates) g->AddComponent<ViewerDriver>()->fighter = fighter;
    rig->AddComponent<CameraFollow>()->target = g->transform();
    eng::log::Info("fighter viewer: ", rec->name, " on ", map.name);
    return true;
}
