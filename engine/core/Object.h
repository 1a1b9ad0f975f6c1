// Base of every engine object (game objects, components) and the checked handle `Ref<T>`.
// A handle reads as absent (nullptr) from the moment its object is destroyed, although the
// memory is freed only at the end of the frame. Never keep raw pointers across frames: keep a Ref.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

struct LifeState {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsDestroyed() const { return !life_->alive; }
    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeState>& life() const { return life_; }

protected:
    friend class World;
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeState> life_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : ptr_(p) {   // NOLINT: implicit, handles are assigned from look-ups all the time
        if (p) life_ = static_cast<const Object*>(p)->life();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Same object (both absent counts as equal, like the engine's null comparison).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeState> life_;
};

// True when p is set and its object still lives (the engine's "is not null").
inline bool Alive(const Object* p) { return p && !p->IsDestroyed(); }

}  // namespace eng
