// On the main skeleton's object of a fighter body: lets an animation event name any hit slot.
// The body's "redirect_hit" event carries the slot as its integer value.
#pragma once
#include <functional>

#include "battle/data/HitData.h"
#include "engine/core/Behaviour.h"

class RedirectHitDataIndex : public eng::Behaviour {
public:
    std::function<void(HitDataIndexName)> mCallback;

    void Init(std::function<void(HitDataIndexName)> callback) { mCallback = std::move(callback); }
    void SetHitDataIndex(HitDataIndexName index) {
        if (mCallback) mCallback(index);
    }
};
