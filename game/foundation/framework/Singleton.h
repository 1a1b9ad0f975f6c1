// The three ways a manager is reached statically:
// - Singleton<T>: a plain object made on first use, kept for the run.
// - SingletonMono<T>: a scene component found (active objects of the loaded scenes) or created
//   on first use as "[@TypeName]"; reads as empty once its object is destroyed.
// - ManualSingletonMono<T>: the first created object of the type registers itself; never
//   searched or created.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

template <class T>
class Singleton {
public:
    static T* instance() {
        static T* one = new T();  // never freed: other singletons may use it during exit
        return one;
    }
    static T* I() { return instance(); }

protected:
    Singleton() = default;
};

template <class T>
class SingletonMono : public eng::Behaviour {
public:
    static T* instance() {
        if (!singleton_) {
            T* found = eng::FindObjectOfType<T>();
            if (!found) {
                eng::GameObject* g = eng::GameObject::Create("[@" + eng::TypeName<T>() + "]");
                found = g->AddComponent<T>();
            }
            singleton_ = found;
        }
        return singleton_.get();
    }
    static T* I() { return instance(); }
    static bool IsInstanceValid() { return static_cast<bool>(singleton_); }

protected:
    static inline eng::Ref<T> singleton_;
};

template <class T>
class ManualSingletonMono : public eng::Behaviour {
public:
    static T* instance() { return instance_.get(); }
    static T* I() { return instance(); }

    void OnCreate() override {
        if (!instance_) instance_ = dynamic_cast<T*>(this);
    }

private:
    static inline eng::Ref<T> instance_;
};
