// Frame order, lifecycle delivery and deferred destruction.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// Drives the frame and the lifetime of game objects. Attaching or activating delivers Awake and
// OnEnable at once and queues Start in pendingStart_, which Step drains before the fixed steps,
// after each of them and after the updates. DestroyObject marks and queues; Sweep, late in the
// frame, runs OnDisable and OnDestroy and then frees the memory, so the raw pointers in
// components_ and behaviours_ hold through the update loops. The flags awoken_, enableDelivered_,
// startQueued_ and started_ record which hooks a behaviour has had. Templates stay out of all
// this.
World& World::Get() {
    static World* w = new World();  // never destroyed: objects may outlive static teardown order
    return *w;
}

World::World() : routines_(std::make_unique<RoutineScheduler>()) {}

// Contains a std::exception to the one hook that threw, so the rest of the frame goes on. Callers
// set their flag before calling, so a hook that threw is not retried.
void World::CallHook(Behaviour* b, void (Behaviour::*hook)()) {
    try {
        (b->*hook)();
    } catch (const std::exception& e) {
        log::Error("hook failed on '", b->name(), "': ", e.what());
    }
}

GameObject* World::NewObject(std::string name, int sceneHandle) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    g->name_ = std::move(name);
    g->scene_ = sceneHandle;
    GameObject* raw = g.get();
    objects_.push_back(std::move(g));
    raw->transform_ = raw->AddComponent<Transform>();
    return raw;
}

GameObject* World::NewTemplateObject(std::string name) {
    auto g = std::unique_ptr<GameObject>(new GameObject());
    g->name_ = std::move(name);
    // Has to be set before a component is attached, because OnAttached reads it to keep template
    // components out of components_ and behaviours_.
    g->isTemplate_ = true;
    GameObject* raw = g.get();
    templates_.push_back(std::move(g));
    raw->transform_ = raw->AddComponent<Transform>();
    return raw;
}

void World::OnAttached(GameObject* g, Component* c) {
    c->go_ = g;
    if (g->isTemplate_) return;
    components_.push_back(c);
    c->OnCreate();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    behaviours_.push_back(b);
    // An object still being built, or inactive, gets no hooks yet. awoken_ stays false, and
    // OnActiveChanged delivers Awake later.
    if (g->constructing_ || !g->activeInHierarchy()) return;
    b->awoken_ = true;
    CallHook(b, &Behaviour::Awake);
    // Awake may have destroyed or disabled the behaviour, switched its object off, or already led
    // to OnEnable, so all of that is tested again.
    if (!b->IsDestroyed() && b->enabled_ && g->activeInHierarchy() && !b->enableDelivered_) {
        b->enableDelivered_ = true;
        CallHook(b, &Behaviour::OnEnable);
    }
    // Queued even when the behaviour is disabled: RunPendingStarts then drops the entry and
    // OnBehaviourEnabled queues it again.
    if (!b->startQueued_) {
        b->startQueued_ = true;
        pendingStart_.push_back(b);
    }
}

// Depth first, parent before children, siblings in order: a root with children A and B, where A
// has child C, gives root, A, C, B. Hooks follow this order.
void World::CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* t : g->transform_->children()) CollectTree(t->gameObject(), out);
}

void World::Activate(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Cleared for the whole tree before the first hook runs, so an Awake that enables or adds a
    // behaviour elsewhere in the tree gets normal delivery there.
    for (GameObject* g : tree) g->constructing_ = false;
    OnActiveChanged(root, root->activeInHierarchy());
}

void World::OnActiveChanged(GameObject* root, bool nowActive) {
    // Hooks may destroy objects later in the list, so it holds Refs that are checked again on each
    // turn.
    std::vector<Ref<GameObject>> tree;
    {
        std::vector<GameObject*> raw;
        CollectTree(root, raw);
        for (auto* g : raw) tree.emplace_back(g);
    }
    for (auto& ref : tree) {
        GameObject* g = ref.get();
        if (!g || g->isTemplate_) continue;
        // A copy, since a hook may add components to this object and so reallocate the vector
        // being walked.
        std::vector<Ref<Behaviour>> bs;
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
        for (auto& br : bs) {
            Behaviour* b = br.get();
            if (!b) continue;
            if (!nowActive) {
                routines_->StopOwner(b);
                // Pairs each OnDisable with an earlier OnEnable; a behaviour that was disabled, or
                // not yet awake, gets none.
                if (b->enableDelivered_) {
                    b->enableDelivered_ = false;
                    CallHook(b, &Behaviour::OnDisable);
                }
                continue;
            }
            // Asked per object, because a child can be switched off by its own flag, and per
            // behaviour, because the previous hook may have switched the object off. The walk then
            // goes on with the next object.
            if (!g->activeInHierarchy()) break;
            if (!b->awoken_) {
                b->awoken_ = true;
                CallHook(b, &Behaviour::Awake);
            }
            if (br && b->enabled_ && g->activeInHierarchy() && !b->enableDelivered_) {
                b->enableDelivered_ = true;
                CallHook(b, &Behaviour::OnEnable);
            }
            if (br && !b->started_ && !b->startQueued_) {
                b->startQueued_ = true;
                pendingStart_.push_back(b);
            }
        }
    }
}

void World::OnBehaviourEnabled(Behaviour* b, bool enabled) {
    GameObject* g = b->gameObject();
    if (g->isTemplate_ || g->constructing_ || !g->activeInHierarchy() || b->IsDestroyed()) return;
    // Compares with what was delivered, not with the previous setting, so setting the same value
    // twice runs no second hook.
    if (enabled && !b->enableDelivered_) {
        if (!b->awoken_) {
            b->awoken_ = true;
            CallHook(b, &Behaviour::Awake);
        }
        b->enableDelivered_ = true;
        CallHook(b, &Behaviour::OnEnable);
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            pendingStart_.push_back(b);
        }
    } else if (!enabled && b->enableDelivered_) {
        b->enableDelivered_ = false;
        CallHook(b, &Behaviour::OnDisable);
    }
}

void World::RunPendingStarts() {
    // Starts may create objects that queue more starts: run until the queue is empty.
    while (!pendingStart_.empty()) {
        // Moved out so that a Start can append to pendingStart_ while this batch is walked. If
        // Start of A creates B, B is started by the next pass of the outer loop, within the same
        // call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the checks below; if it stayed set, a behaviour dropped as disabled
            // could not be queued again.
            b->startQueued_ = false;
            // The Update loop in Step may have started it while its entry was still waiting here.
            if (b->started_) continue;
            if (!b->isActiveAndEnabled()) continue;  // re-queued when it is enabled
            b->started_ = true;
            CallHook(b, &Behaviour::Start);
        }
    }
}

void World::Step(float unscaledDt, bool render) {
    FrameHooks::Run(FramePhase::Input);
    Time::BeginFrame(unscaledDt);
    SceneManager::ProcessPending();
    RunPendingStarts();

    int steps = Time::TakeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        Time::BeginFixedStep();
        Time::SetInFixedStep(true);
        // The count is fixed up front and the list is indexed, because a hook may append to it and
        // move its storage. With n = 3, a behaviour attached during the loop lands at index 3 and
        // waits for the next loop.
        size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (!b->IsDestroyed() && b->started_ && b->isActiveAndEnabled()) CallHook(b, &Behaviour::FixedUpdate);
        }
        FrameHooks::Run(FramePhase::FixedStep);
        Time::SetInFixedStep(false);
        // Lets behaviours created in this step receive FixedUpdate from the next step of the same
        // frame.
        RunPendingStarts();
    }

    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        // Reached when an earlier Update in this loop enabled a behaviour further on: it gets
        // Start and Update in this frame, and its queue entry is skipped later through started_.
        if (!b->started_) {
            b->started_ = true;
            CallHook(b, &Behaviour::Start);
            if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        }
        CallHook(b, &Behaviour::Update);
    }
    RunPendingStarts();

    routines_->ResumeAll();
    // Comes before the LateUpdate loop, so an object whose time is up gets no LateUpdate in this
    // frame.
    ProcessDelayedDestroys();
    FrameHooks::Run(FramePhase::AfterUpdate);
    FrameHooks::Run(FramePhase::AfterAnimations);

    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->IsDestroyed() && b->started_ && b->isActiveAndEnabled()) CallHook(b, &Behaviour::LateUpdate);
    }
    FrameHooks::Run(FramePhase::AfterLateUpdate);
    // Runs before the render hooks, so they no longer find the objects destroyed during the
    // updates. What a render hook destroys stays marked until the next sweep.
    Sweep();
    if (render) {
        FrameHooks::Run(FramePhase::Render);
        FrameHooks::Run(FramePhase::EndOfFrame);
    }
}

void World::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    double now = Time::timeExact();
    // Due entries leave delayed_ before anything is destroyed. The raw pointers stay usable
    // because destruction only marks, and an object listed twice is ignored the second time.
    std::vector<Object*> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->obj) {
            it = delayed_.erase(it);
        } else if (it->at <= now) {
            due.push_back(it->obj.get());
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (Object* o : due) DestroyObject(o, 0);
}

void World::DestroyObject(Object* o, float delay) {
    if (!o || o->IsDestroyed()) return;
    if (delay > 0) {
        // Holds the due time, not the remaining time: a delay of 2.5 asked for at 10.0 falls due
        // in the first frame at or past 12.5.
        delayed_.push_back({Ref<Object>(o), Time::timeExact() + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        if (g->isTemplate_) {
            log::Warning("template objects are not destroyed: '", g->name(), "'");
            return;
        }
        std::vector<GameObject*> tree;
        CollectTree(g, tree);
        for (GameObject* t : tree) {
            // A child destroyed earlier is already in destroyQueue_; adding it again would put it
            // through Sweep twice.
            if (t->IsDestroyed()) continue;
            t->MarkDestroyed();
            // Marked only, not queued one by one: Sweep reaches these components through their
            // object.
            for (auto& c : t->components_) c->MarkDestroyed();
            destroyQueue_.push_back(t);
        }
        return;
    }
    auto* c = static_cast<Component*>(o);
    // Tree walks dereference transform_ unchecked, so an object must keep its Transform for as
    // long as it lives.
    if (dynamic_cast<Transform*>(c)) {
        log::Error("a Transform cannot be destroyed on its own ('", c->name(), "')");
        return;
    }
    if (c->gameObject()->isTemplate_) return;
    c->MarkDestroyed();
    destroyComponents_.push_back(c);
}

void World::Sweep() {
    std::vector<GameObject*> freeObjects;
    std::vector<Component*> freeComponents;
    // OnDisable comes before OnDestroy, and a behaviour that was not awoken gets neither. Routines
    // are stopped last, which also catches one started by these hooks.
    auto finish = [this](Behaviour* b) {
        if (b->awoken_ && b->enableDelivered_) {
            b->enableDelivered_ = false;
            CallHook(b, &Behaviour::OnDisable);
        }
        if (b->awoken_) CallHook(b, &Behaviour::OnDestroy);
        routines_->StopOwner(b);
    };
    // OnDestroy may destroy more objects, so this repeats until both queues are empty. Nothing is
    // freed before then, and hooks can still reach the other dying objects.
    while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (GameObject* g : objs) {
            for (auto& c : g->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) finish(b);
            freeObjects.push_back(g);
        }
        for (Component* c : comps) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) finish(b);
            freeComponents.push_back(c);
        }
    }
    if (freeObjects.empty() && freeComponents.empty()) return;

    auto dead = [](const Component* c) { return c->IsDestroyed(); };
    // The raw lists are pruned while the components still exist, since the test reads them;
    // freeing first would leave dangling pointers here.
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    for (Component* c : freeComponents) {
        GameObject* g = c->gameObject();
        if (g->IsDestroyed()) continue;  // freed with its object below
        auto& v = g->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
    }
    for (GameObject* g : freeObjects) {
        Transform* p = g->transform_->parent_;
        // A surviving parent must forget the child before it is freed. A dying parent needs no
        // update, as its list goes with it.
        if (p && !p->gameObject()->IsDestroyed()) {
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), g->transform_), ch.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& g) { return g->IsDestroyed(); }),
                   objects_.end());
}

Scene* World::CreateScene(std::string name, int buildIndex, std::string path) {
    auto s = std::make_unique<Scene>();
    s->handle_ = nextScene_++;
    s->buildIndex_ = buildIndex;
    s->name_ = std::move(name);
    s->path_ = std::move(path);
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    // The new scene becomes active only when there is no active scene or the stored handle no
    // longer resolves.
    if (active_ < 0 || !GetScene(active_)) active_ = raw->handle_;
    return raw;
}

Scene* World::GetScene(int handle) const {
    for (auto& s : scenes_)
        if (s->handle_ == handle) return s.get();
    return nullptr;
}

Scene* World::activeScene() const {
    Scene* s = GetScene(active_);
    if (s) return s;
    // Does not return null: the failed lookup means CreateScene also makes the new scene active,
    // so the next call finds it.
    return const_cast<World*>(this)->CreateScene("Untitled", -1, "");
}

int World::dontDestroyHandle() {
    if (dontDestroy_ < 0) {
        // CreateScene would make this scene active if there were none. With active_ at -1 it would
        // become the new handle; restoring it keeps the persistent scene from being picked by
        // accident.
        int keepActive = active_;
        dontDestroy_ = CreateScene("DontDestroyOnLoad", -1, "")->handle_;
        active_ = keepActive;
    }
    return dontDestroy_;
}

void World::UnloadSceneObjects(Scene* s) {
    // Only roots are destroyed here, and their children follow through the tree walk. Marking
    // leaves objects_ unchanged, so the loop stays valid.
    for (auto& g : objects_)
        if (g->scene_ == s->handle_ && !g->transform_->parent_ && !g->IsDestroyed()) DestroyObject(g.get(), 0);
}

void World::RemoveScene(Scene* s) {
    s->loaded_ = false;
    // Copied because the erase below frees the scene; the caller's pointer is dangling after this
    // call.
    int h = s->handle_;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [h](auto& p) { return p->handle_ == h; }),
                  scenes_.end());
    if (active_ == h) {
        active_ = -1;
        for (auto& sc : scenes_)
            if (sc->handle_ != dontDestroy_) {
                active_ = sc->handle_;
                break;
            }
    }
}

namespace {
template <class F>
void ForEachLiveBehaviour(const std::vector<Behaviour*>& list, F f) {
    // Handlers may attach or destroy behaviours, so the walk uses a copy of Refs and asks each one
    // again before its call.
    std::vector<Ref<Behaviour>> snapshot(list.begin(), list.end());
    for (auto& r : snapshot)
        if (Behaviour* b = r.get())
            if (b->isActiveAndEnabled()) f(b);
}
}  // namespace

void World::BroadcastPause(bool paused) {
    ForEachLiveBehaviour(behaviours_, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
    ForEachLiveBehaviour(behaviours_, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
    ForEachLiveBehaviour(behaviours_, [](Behaviour* b) { b->OnApplicationQuit(); });
}

size_t World::LiveObjectCount() const {
    size_t n = 0;
    for (auto& g : objects_)
        if (!g->IsDestroyed()) ++n;
    return n;
}

void World::ResetForTests() {
    for (auto& g : objects_)
        if (!g->transform_->parent_) DestroyObject(g.get(), 0);
    // Hooks run while scenes and routines still exist; the clears below drop whatever those hooks
    // left behind. nextScene_ keeps counting, so an old handle does not match a new scene.
    Sweep();
    routines_->StopAllForTests();
    objects_.clear();  // templates stay: they are cached assets
    components_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    delayed_.clear();
    scenes_.clear();
    active_ = -1;
    dontDestroy_ = -1;
    Time::ResetForTests();
}

}  // namespace eng
