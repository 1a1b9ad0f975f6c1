// The world owns every game object and runs the frame: hooks in creation order, routines,
// deferred destruction. One world per process; tests reset it between cases.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace eng {

class World {
public:
    static World& Get();

    // One frame of game logic (input hooks to deferred frees; render and end-of-frame hooks
    // follow when `render` is set).
    void Step(float unscaledDt, bool render = true);

    GameObject* NewObject(std::string name, int sceneHandle);
    GameObject* NewTemplateObject(std::string name);
    void DestroyObject(Object* o, float delay);
    // Delivers Awake/OnEnable (and queues Start) for a built tree.
    void Activate(GameObject* root);
    void OnActiveChanged(GameObject* root, bool nowActive);
    void OnBehaviourEnabled(Behaviour* b, bool enabled);
    void OnAttached(GameObject* g, Component* c);

    RoutineScheduler& routines() { return *routines_; }

    // Scenes.
    Scene* CreateScene(std::string name, int buildIndex, std::string path);
    Scene* GetScene(int handle) const;
    Scene* activeScene() const;
    void SetActiveScene(Scene* s) { active_ = s ? s->handle() : active_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    int dontDestroyHandle();
    void UnloadSceneObjects(Scene* s);
    void RemoveScene(Scene* s);

    // Application events to every behaviour of the loaded scenes.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<Component*>& sceneComponents() const { return components_; }
    // Live (not destroyed) scene objects; leak checks use it.
    size_t LiveObjectCount() const;
    // Runs the deferred OnDisable/OnDestroy and frees destroyed objects now.
    void Sweep();
    // Destroys everything (scenes, templates, routines, clocks); tests only.
    void ResetForTests();

private:
    World();
    void RunPendingStarts();
    void CallHook(Behaviour* b, void (Behaviour::*hook)());
    void CollectTree(GameObject* g, std::vector<GameObject*>& out);
    void ProcessDelayedDestroys();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponents_;
    struct Delayed {
        Ref<Object> obj;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    int nextScene_ = 1;
    int active_ = -1;
    int dontDestroy_ = -1;
    std::unique_ptr<RoutineScheduler> routines_;
};

}  // namespace eng
