// Skeleton posing: setup pose, skins, attachments and world transforms.
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace eng::anim {

// Holds one instance's pose and turns it into matrices. Setup values come from the shared
// SkeletonData, ApplyAnimation overwrites what the animation keys, and UpdateWorldTransform then
// combines the bone locals down the hierarchy. Changes to a local do not reach the matrices, or
// the helpers that read them, until that last step runs. Slots resolve attachment names through
// the current skin and then skins[0], so the skin has to be set before slots are reset.
float Bone::WorldRotation() const { return std::atan2(c, a) * Mathf::Rad2Deg; }
// Lengths carry no sign: a bone with scaleX -1 reports 1 here, and the mirroring shows only in the
// matrix itself.
Vector2 Bone::WorldScale() const { return {std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)}; }
Vector2 Bone::LocalToWorld(Vector2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }

// Bones and slots keep raw pointers into the shared data, which data_ keeps alive. The data needs
// at least one skin, because skins[0] is taken unconditionally.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    for (const auto& b : data_->bones) { Bone bone; bone.data = &b; bones_.push_back(bone); }
    for (const auto& s : data_->slots) { Slot slot; slot.data = &s; slots_.push_back(slot); }
    for (const auto& s : data_->slots) drawOrder_.push_back(s.index);
    // Must precede SetToSetupPose, which reads skin_ for both colours and attachments.
    skin_ = &data_->skins[0];
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

// An override replaces the setup colour rather than multiplying it; the current skin's entry wins,
// then the default skin's, then the slot's own colour.
void Skeleton::SetSlotColorsToSetup() {
    for (auto& s : slots_) {
        s.color = s.data->color;
        if (auto it = skin_->colors.find(s.data->index); it != skin_->colors.end()) s.color = it->second;
        else if (auto d = data_->skins[0].colors.find(s.data->index); d != data_->skins[0].colors.end()) s.color = d->second;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    SetSlotColorsToSetup();
    for (auto& s : slots_) SetAttachment(s.data->index, s.data->attachment);
}

// One forward pass is enough because parents are stored before children, so a parent's matrix is
// already fresh when read. With a parent at (10, 0) turned 90 degrees (a=0, b=-1, c=1, d=0), a
// child at local (5, 0) lands at (10, 5).
void Skeleton::UpdateWorldTransform() {
    for (auto& b : bones_) {
        float r = b.rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.data->parent < 0) {
            b.a = la; b.b = lb; b.c = lc; b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const Bone& p = bones_[b.data->parent];
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}
const Bone* Skeleton::FindBone(const std::string& name) const {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}
Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(const std::string& name) {
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // A name found in neither skin leaves a null attachment but stays stored, so a later skin that
    // has it shows it again.
    for (auto& s : slots_) s.attachment = s.attachmentName.empty() ? nullptr : GetAttachment(s.data->index, s.attachmentName);
    // Also discards slot colours set since the last reset, including those from an animation.
    SetSlotColorsToSetup();
    return true;
}

const AttachmentData* Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (const AttachmentData* a = skin_->Find(slot, name)) return a;
    return data_->skins[0].Find(slot, name);
}

bool Skeleton::SetAttachment(int slot, const std::string& name) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    Slot& s = slots_[slot];
    if (name.empty()) {
        s.attachmentName.clear();
        s.attachment = nullptr;
        return true;
    }
    const AttachmentData* a = GetAttachment(slot, name);
    if (!a) return false;
    // The name is stored next to the pointer so that SetSkin can look it up again.
    s.attachmentName = name;
    s.attachment = a;
    return true;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& name) {
    // An unknown slot name becomes -1, which the index overload rejects.
    return SetAttachment(data_->FindSlot(slotName), name);
}

void Skeleton::ClearAttachments() {
    for (auto& s : slots_) {
        s.attachmentName.clear();
        s.attachment = nullptr;
    }
}

// ---- animation sampling ----

namespace {

template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Last key with key.time <= time (0 when time is before the first key).
    size_t lo = 0, hi = keys.size();
    // Keys must be sorted by time. For keys at 0, 1, 2 and time 1.5, mid 1 moves lo to 1, mid 2
    // moves hi to 2, and 1 is returned. Among keys with equal times the last one wins.
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time) lo = mid; else hi = mid;
    }
    return lo;
}

template <class Key>
float Fraction(const std::vector<Key>& keys, size_t i, float time) {
    // Returns 0 on the last key and before the first, so values hold at both ends. The samplers
    // read key i + 1 only for a non-zero fraction, which keeps them inside the vector.
    if (i + 1 >= keys.size() || time <= keys[i].time) return 0;
    float span = keys[i + 1].time - keys[i].time;
    if (span <= 0) return 1;
    return keys[i].curve.Apply((time - keys[i].time) / span);
}

float Sample(const std::vector<FloatKey>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float f = Fraction(keys, i, time);
    return f == 0 ? keys[i].value : Mathf::LerpUnclamped(keys[i].value, keys[i + 1].value, f);
}

Vector2 Sample(const std::vector<Vec2Key>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float f = Fraction(keys, i, time);
    if (f == 0) return {keys[i].x, keys[i].y};
    return {Mathf::LerpUnclamped(keys[i].x, keys[i + 1].x, f), Mathf::LerpUnclamped(keys[i].y, keys[i + 1].y, f)};
}

Color Sample(const std::vector<ColorKey>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float f = Fraction(keys, i, time);
    if (f == 0) return keys[i].color;
    const Color& a = keys[i].color;
    const Color& b = keys[i + 1].color;
    return {Mathf::LerpUnclamped(a.r, b.r, f), Mathf::LerpUnclamped(a.g, b.g, f), Mathf::LerpUnclamped(a.b, b.b, f),
            Mathf::LerpUnclamped(a.a, b.a, f)};
}

}  // namespace

// Values are set from the setup pose, not added to the current one, so repeated calls do not
// accumulate. Untouched channels keep what they had, and world matrices are left for the caller to
// update.
void ApplyAnimation(const AnimationData& animation, Skeleton& skeleton, float time) {
    for (const auto& tl : animation.bones) {
        Bone& bone = skeleton.bones()[tl.bone];
        if (!tl.rotate.empty()) bone.rotation = bone.data->rotation + Sample(tl.rotate, time);
        if (!tl.translate.empty()) {
            Vector2 t = Sample(tl.translate, time);
            bone.x = bone.data->x + t.x;
            bone.y = bone.data->y + t.y;
        }
        if (!tl.scale.empty()) {
            Vector2 s = Sample(tl.scale, time);
            bone.scaleX = bone.data->scaleX * s.x;
            bone.scaleY = bone.data->scaleY * s.y;
        }
    }
    for (const auto& tl : animation.slots) {
        if (!tl.attachment.empty()) {
            const auto& key = tl.attachment[KeyAt(tl.attachment, time)];
            // KeyAt also gives 0 before the first key. With a first key at 0.5 and time 0.2 this
            // test fails, and the slot keeps its present attachment.
            if (time >= key.time) skeleton.SetAttachment(tl.slot, key.name);
        }
        // Replaces the slot colour outright, skin override included; before the first key it
        // already takes that key's colour.
        if (!tl.color.empty()) skeleton.slots()[tl.slot].color = Sample(tl.color, time);
    }
}

}  // namespace eng::anim
