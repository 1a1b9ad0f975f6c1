// Scene loading and unloading by build index.
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// Function-local statics: other files' static initialisers install the loader.
std::vector<std::string>& Build() {
    static std::vector<std::string> v;
    return v;
}
SceneManager::ContentLoader& Loader() {
    static SceneManager::ContentLoader l;
    return l;
}
// One queued load or unload. The op is shared with the caller, who polls it.
struct Pending {
    bool load;
    int index;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
};
std::deque<Pending>& PendingQueue() {
    static std::deque<Pending> q;
    return q;
}
}  // namespace

// Destroyed objects are filtered out because they can stay in the world's list for a while after
// being marked.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : World::Get().objects())
        if (g->sceneHandle() == handle_ && !g->transform()->parent() && !g->IsDestroyed())
            out.push_back(g.get());
    return out;
}

void SceneManager::SetBuildScenes(std::vector<std::string> paths) {
    Build() = std::move(paths);
}
const std::vector<std::string>& SceneManager::buildScenes() {
    return Build();
}
void SceneManager::SetContentLoader(ContentLoader loader) {
    Loader() = std::move(loader);
}

// The index is checked before anything is unloaded, so a bad one leaves the current scenes as they
// are. In Single mode a content failure comes later, when the old scenes are already gone.
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    World& w = World::Get();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(Build().size())) {
        log::Error("no scene with build index ", buildIndex);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Collected first because RemoveScene changes the list being walked.
        std::vector<Scene*> old;
        // Asked before the loop: the first ask creates a scene, which would move the list.
        const int keep = w.dontDestroyHandle();
        for (auto& s : w.scenes())
            if (s->handle() != keep) old.push_back(s.get());
        for (Scene* s : old) {
            w.UnloadSceneObjects(s);
            log::Info("scene unloaded: ", s->name());
            // Listeners run after the scene's objects are unloaded but before the Scene itself is
            // removed, so the pointer they get can still be read.
            sceneUnloaded(s);
            w.RemoveScene(s);
        }
        w.Sweep();
    }
    const std::string& path = Build()[static_cast<size_t>(buildIndex)];
    // "Scenes/Battle" has its last slash at 6, so the name starts at 7: "Battle". Without a slash,
    // npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    Scene* s = w.CreateScene(name, buildIndex, path);
    if (mode == LoadSceneMode::Single) w.SetActiveScene(s);
    // Objects made while loading belong to the new scene.
    Scene* prevActive = w.activeScene();
    w.SetActiveScene(s);
    // With no loader installed the load counts as failed and the new scene is removed again below.
    bool ok = Loader() ? Loader()(*s, path) : false;
    // An additive load hands the active role back before sceneLoaded fires; if no scene was
    // active, the new one keeps it.
    if (mode == LoadSceneMode::Additive && prevActive) w.SetActiveScene(prevActive);
    if (!ok) {
        log::Error("scene content could not be loaded: ", path);
        w.UnloadSceneObjects(s);
        w.RemoveScene(s);
        return nullptr;
    }
    log::Info("scene loaded: ", name, " (build index ", buildIndex, ")");
    sceneLoaded(s, mode);
    return s;
}

// Only queues the request. A bad index is not noticed here but when ProcessPending calls
// LoadScene.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    PendingQueue().push_back({true, buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // The mode is a filler; ProcessPending reads it for loads alone.
    PendingQueue().push_back({false, buildIndex, LoadSceneMode::Additive, op});
    return op;
}

// Unloads the first loaded scene with this index, and returns false when there is none.
bool SceneManager::UnloadScene(int buildIndex) {
    World& w = World::Get();
    Scene* s = GetSceneByBuildIndex(buildIndex);
    if (!s) return false;
    w.UnloadSceneObjects(s);
    log::Info("scene unloaded: ", s->name());
    sceneUnloaded(s);
    w.RemoveScene(s);
    return true;
}

void SceneManager::ProcessPending() {
    // Requests run in the order they were queued. Each is popped before it runs, and one queued by
    // a listener meanwhile is handled in this same call.
    while (!PendingQueue().empty()) {
        Pending p = PendingQueue().front();
        PendingQueue().pop_front();
        if (p.load)
            LoadScene(p.index, p.mode);
        else
            UnloadScene(p.index);
        // Set whatever LoadScene or UnloadScene returned: done means handled, not succeeded.
        p.op->isDone = true;
        p.op->progress = 1;
    }
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}
bool SceneManager::SetActiveScene(Scene* s) {
    if (!s || !s->isLoaded()) return false;
    World::Get().SetActiveScene(s);
    return true;
}
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& s : World::Get().scenes())
        if (s->buildIndex() == buildIndex && s->isLoaded()) return s.get();
    return nullptr;
}
// Returns the first match and, unlike the look-up by index, does not ask whether the scene is
// loaded.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::Get().scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}
int SceneManager::sceneCount() {
    // Asked before the loop: the first ask creates a scene, which would move the list.
    const int keep = World::Get().dontDestroyHandle();
    int n = 0;
    for (auto& s : World::Get().scenes())
        if (s->handle() != keep) ++n;
    return n;
}
// Build index -1 is outside the range LoadScene accepts.
Scene* SceneManager::CreateScene(const std::string& name) {
    return World::Get().CreateScene(name, -1, "");
}

}  // namespace eng
