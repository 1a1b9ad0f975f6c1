// What a state or skill creates: a template at a time after the spawner began, at an offset in
// the owner's local frame (mirrored by facing). Template references are resource paths.
#pragma once
#include <string>

#include "engine/core/Math.h"

struct Projectile {
    std::string prefab;
    float timeCreate = 0;
    eng::Vector3 offset;
    bool isAutoDestroy = false;
    float startDelay = 0;  // only the immune skill controller reads it

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("prefab", prefab);
        ar("timeCreate", timeCreate);
        ar("offset", offset);
        ar("isAutoDestroy", isAutoDestroy);
        ar("startDelay", startDelay);
    }
};

struct ParticleEffect {
    std::string prefab;
    float timeCreate = 0;
    eng::Vector3 offset;
    bool isAutoDestroy = false;

    template <class Ar>
    void Serialize(Ar& ar) {
        ar("prefab", prefab);
        ar("timeCreate", timeCreate);
        ar("offset", offset);
        ar("isAutoDestroy", isAutoDestroy);
    }
};
