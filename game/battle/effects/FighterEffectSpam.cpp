// Effect instances of one fighter: placement in the fighter's mirrored frame, the x20 scale,
// dash trails and the wall-hit cool-down.
#include "battle/effects/FighterEffectSpam.h"

#include <set>

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/sound/AudioHandle.h"

using namespace eng;

namespace {
// Creates a fighter's effects from templates and places them around the fighter. Init must run
// first: it picks the reference transform and creates a marker below it. Offsets then take one of
// two routes: CalculatorSpawnPosition moves the marker and reads its world position, so mirroring
// comes from the hierarchy, while CalculatorSpawnPosition2 adds the offset in world space and
// leaves the mirroring to its caller. Stock effects are created through Make, and a missing
// template simply means no effect. Dash trails go into objectSpawn, which is emptied when the dash
// ends or the aura is hidden.
void Scale(Transform* t, float f, bool flipX = false) {
    // Multiplies the template's own scale instead of replacing it, so its proportions survive: 0.5
    // becomes 10 with a factor of 20.
    Vector3 s = t->localScale() * f;
    if (flipX) s.x = -s.x;
    t->SetLocalScale(s);
}
}  // namespace

void FighterEffectSpam::Init() {
    objectSpawn.clear();
    audioHandle = GetComponent<AudioHandle>();
    Transform* root = transform();
    _trans = root->childCount() > 0 ? root->GetChild(0) : root;
    // As a child of the reference transform the marker inherits its position, rotation and
    // mirrored scale, which is what turns a local offset into a world position.
    GameObject* marker = GameObject::Create("SpamEffPoint", _trans.get());
    marker->transform()->SetLocalPosition({0, 0, 0});
    marker->transform()->SetLocalScale({1, 1, 1});
    _tmpTrans = marker->transform();
}

GameObject* FighterEffectSpam::Make(const std::string& prefab) {
    // An empty path counts as an effect that is not configured, so it is skipped without a
    // warning.
    if (prefab.empty()) return nullptr;
    GameObject* tpl = Resources::LoadTemplate(prefab);
    if (!tpl) {
        // The set is static, so one missing path is reported once for all spawners together, not
        // once per fighter.
        static std::set<std::string> warned;
        if (warned.insert(prefab).second) log::Warning("effect template \"", prefab, "\" is missing; skipped");
        return nullptr;
    }
    return Instantiate(tpl);
}

Transform* FighterEffectSpam::SpawnPrefab(const std::string& prefab) {
    GameObject* g = Make(prefab);
    if (!g) return nullptr;
    Scale(g->transform(), kScale);
    return g->transform();
}

Transform* FighterEffectSpam::SpawnPrefab(const GameObject* tpl) {
    if (!tpl) return nullptr;
    GameObject* g = Instantiate(tpl);
    Scale(g->transform(), kScale);
    return g->transform();
}

void FighterEffectSpam::DespawnPrefab(Transform* instance) {
    if (instance) Destroy(instance->gameObject());
}

void FighterEffectSpam::DespawnPrefabs(const std::vector<Transform*>& list) {
    for (size_t i = 0, n = list.size(); i < n; ++i) DespawnPrefab(list[i]);
}

void FighterEffectSpam::Despawn(Transform* instance, float time) {
    if (instance) Destroy(instance->gameObject(), time);
}

Vector3 FighterEffectSpam::CalculatorSpawnPosition(Vector3 offset) {
    Transform* m = _tmpTrans.get();
    // Before Init there is no marker, so the offset is added to this object's position without any
    // mirroring.
    if (!m) return transform()->position() + offset;
    m->SetLocalPosition(offset);
    return m->position();
}

Vector3 FighterEffectSpam::CalculatorSpawnPosition2(Vector3 offset) const {
    Transform* t = _trans.get();
    return (t ? t->position() : transform()->position()) + offset;
}

bool FighterEffectSpam::Mirrored() const {
    Transform* t = _trans.get();
    // The world scale is tested, not the local one, so a flip made on a parent counts as well.
    return t && t->lossyScale().x < 0;
}

void FighterEffectSpam::ClearSpawned() {
    for (auto& r : objectSpawn)
        if (GameObject* g = r.get()) Destroy(g);
    objectSpawn.clear();
}

Transform* FighterEffectSpam::ShowAura(bool isShow, bool, Color, Color) {
    AudioHandle* a = audioHandle.get();
    if (isShow) {
        if (a) {
            a->PlaySound(SoundIndex::KI_CHARGE_START);
            a->PlaySound(SoundIndex::KI_CHARGE_LOOP);
        }
    } else {
        // Only the looping sound has to be stopped; the start sound is left to play out.
        if (a) a->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
        ClearSpawned();
    }
    return nullptr;
}

GameObject* FighterEffectSpam::ActiveSuperAuraFX() {
    // Set before the template is looked up, so the flag holds even when no aura can be shown.
    isSuperForm = true;
    GameObject* g = Make(superAuraFx.prefab);
    if (!g) return nullptr;
    Vector3 p = CalculatorSpawnPosition(superAuraFx.offset);
    g->transform()->SetPosition(p);
    if (Transform* m = _tmpTrans.get()) g->transform()->SetRotation(m->rotation());
    // The world pose is already set, so the parenting keeps it; from here on the aura moves with
    // the fighter.
    if (Transform* t = _trans.get()) g->transform()->SetParent(t, true);
    Scale(g->transform(), kScale);
    return g;
}

void FighterEffectSpam::ShowDash(bool show, bool forward) {
    if (!show) {
        ClearSpawned();
        return;
    }
    const FighterEffectItem& item = forward ? dashForwardFXPrefab : dashBackFXPrefab;
    GameObject* g = Make(item.prefab);
    if (!g) return;
    if (Transform* t = _trans.get()) g->transform()->SetParent(t, false);
    Scale(g->transform(), kScale);
    Vector3 off = item.offset;
    // The offset is about to be added in world space, so its x is flipped by hand: 3 becomes -3
    // for a mirrored fighter.
    if (Mirrored()) off.x = -off.x;
    g->transform()->SetPosition(CalculatorSpawnPosition2(off));
    // Remembered so that ShowDash(false) can destroy it.
    objectSpawn.push_back(g);
}

GameObject* FighterEffectSpam::SpawnSmokeFX() {
    GameObject* g = Make(smokeFXPrefab.prefab);
    if (!g) return nullptr;
    // No x20 here: the smoke keeps the scale of its template.
    g->transform()->SetPosition(CalculatorSpawnPosition(smokeFXPrefab.offset));
    return g;
}

void FighterEffectSpam::SpawnGroundSmashFX() {
    GameObject* g = Make(groundSmash.prefab);
    if (!g) return;
    Vector3 off = groundSmash.offset;
    if (Mirrored()) off.x = -off.x;
    g->transform()->SetPosition(CalculatorSpawnPosition2(off));
    Scale(g->transform(), kScale);
}

void FighterEffectSpam::SpawnBlockFX(Vector3 position) {
    GameObject* g = Make(blockFxPrefab.prefab);
    if (!g) return;
    g->transform()->SetPosition(position);
    Scale(g->transform(), kScale);
}

void FighterEffectSpam::SpawnWallHitFX(Vector3 position, Vector3 hitDirection) {
    if (mLastSpawnWallFX > Time::time()) return;
    // Holds the time from which the next spark is allowed: a hit at 10.0 blocks others until 10.5.
    // The starting value of -1 lets the first one through.
    mLastSpawnWallFX = Time::time() + 0.5f;
    GameObject* g = Make(wallHitFX.prefab);
    if (!g) return;
    Vector3 off = wallHitFX.offset;
    // A hit going right, or with no horizontal part, mirrors both offset and sprite: an offset x
    // of 2 lands 2 to the left of the position.
    bool flip = hitDirection.x >= 0;
    if (flip) off.x = -off.x;
    g->transform()->SetPosition(position + off);
    Scale(g->transform(), kScale, flip);
}

void FighterEffectSpam::SpawnJumpFX() {
    // The sound comes first, so a jump is heard even without a dust template.
    if (AudioHandle* a = audioHandle.get()) a->PlaySound(SoundIndex::JUMP);
    GameObject* g = Make(jumpFXPrefab.prefab);
    if (g) g->transform()->SetPosition(CalculatorSpawnPosition(jumpFXPrefab.offset));
}

GameObject* FighterEffectSpam::SpawnMoveFX(bool isFlip) {
    GameObject* g = Make(moveFXPrefab.prefab);
    if (!g) return nullptr;
    g->transform()->SetPosition(CalculatorSpawnPosition(moveFXPrefab.offset));
    Scale(g->transform(), kScale, isFlip);
    return g;
}

void FighterEffectSpam::Serialize(Archive& ar) {
    ar("ghostPrefab", ghostPrefab);
    ar("auraPrefab", auraPrefab);
    ar("auraPrefab2", auraPrefab2);
    ar("chargeKiGround1Prefab", chargeKiGround1Prefab);
    ar("chargeKiGround2Prefab", chargeKiGround2Prefab);
    ar("tranformAuraPrefab", tranformAuraPrefab);
    ar("superAuraFx", superAuraFx);
    ar("jumpFXPrefab", jumpFXPrefab);
    ar("moveFXPrefab", moveFXPrefab);
    ar("smokeFXPrefab", smokeFXPrefab);
    ar("dashForwardFXPrefab", dashForwardFXPrefab);
    ar("dashBackFXPrefab", dashBackFXPrefab);
    ar("groundSmash", groundSmash);
    ar("blockFxPrefab", blockFxPrefab);
    ar("wallHitFX", wallHitFX);
}

KORVANE_COMPONENT(FighterEffectSpam);
