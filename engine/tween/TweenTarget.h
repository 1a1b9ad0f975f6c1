// What a tween acts on, as an opaque token: an identity key (for killing by target) and a
// liveness check. A tween whose target reads as dead is killed without completing, so no
// setter ever runs on a destroyed object. The default token has no key and never dies.
#pragma once
#include <functional>
#include <utility>

namespace eng {

class TweenTarget {
public:
    TweenTarget() = default;
    explicit TweenTarget(const void* key, std::function<bool()> alive = {})
        : key_(key), alive_(std::move(alive)) {}

    const void* key() const { return key_; }
    bool alive() const { return !alive_ || alive_(); }

private:
    const void* key_ = nullptr;
    std::function<bool()> alive_;
};

}  // namespace eng
