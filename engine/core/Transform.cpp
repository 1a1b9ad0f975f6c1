// World pose from the parent chain, and child list edits.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

// Computes world poses on demand by walking up the parent chain; only local values are stored, so
// moving a parent needs no update of its children. Setters convert a world value into the parent's
// space and store the result. SetParent relies on this: it reads the world pose, changes the
// links, then writes the pose back through the new parent.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion q) { localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q; }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scale, then rotate, then move: with scale 2, no rotation and position x = 1, local x = 3 becomes
// 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of a division by zero.
    auto inv = [](float s) { return s != 0 ? 1.f / s : 0.f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

// Changes the links alone; local pose, scene handle and active state are left to the caller.
void Transform::DetachRaw() {
    if (!parent_) return;
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // A cycle would make the walks up the parent chain endless.
    if (p && (p == this || p->IsChildOf(this))) {
        log::Error("cannot parent '", name(), "' under its own child");
        return;
    }
    GameObject* g = gameObject();
    if (p && p->gameObject()->isTemplate() != g->isTemplate()) {
        log::Error("cannot mix template and scene objects ('", name(), "')");
        return;
    }
    bool wasActive = g->activeInHierarchy();
    // Must be read before the links change, as these values come from the old chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachRaw();
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        // Children live in their parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->SetSceneHandle(p->gameObject()->sceneHandle());
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    // Otherwise the local values stay and the object moves to the same offset under its new
    // parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent of 2 gives local 3; under a zero parent the world value is
        // kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    bool isActive = g->activeInHierarchy();
    if (wasActive != isActive && !g->isTemplate()) g->SetActiveChangedFromParenting(isActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Matches one name per level among direct children. The first live match is final: if two children
// are called "A" and only the second has "B", "A/B" gives nullptr. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& ch = parent_->children_;
    return static_cast<int>(std::find(ch.begin(), ch.end(), this) - ch.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& ch = parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    // Clamped to the list without this child: moving a to 2 in [a, b, c] leaves [b, c] and gives
    // [b, c, a].
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
}

// The huge index is clamped to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Starts at this transform, so it counts as its own child.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

}  // namespace eng
