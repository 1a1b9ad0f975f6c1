// Scenes and the scene manager: a start scene (build index 0) and additive loads on top of it
// (the battle, build index 1). A scene's content is a JSON asset listed in the build table; the
// assets module installs the loader that turns it into objects.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class GameObject;

class Scene {
public:
    int handle() const { return handle_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class SceneManager;
    int handle_ = 0;
    int buildIndex_ = -1;
    std::string name_, path_;
    bool loaded_ = false;
};

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    // Asset paths of the scenes by build index ("Scenes/Start", "Scenes/Battle").
    static void SetBuildScenes(std::vector<std::string> assetPaths);
    static const std::vector<std::string>& buildScenes();
    // Loads now. Returns nullptr (and logs) when the index or its content is missing.
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the start of the next frame; the operation reads done once loaded.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static bool UnloadScene(int buildIndex);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* s);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    // A fresh empty scene (tests and tools).
    static Scene* CreateScene(const std::string& name);

    // Turns a scene asset into objects; installed by the assets module.
    using ContentLoader = std::function<bool(Scene& scene, const std::string& assetPath)>;
    static void SetContentLoader(ContentLoader loader);

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

    // Runs queued async loads; called by the frame loop.
    static void ProcessPending();
};

}  // namespace eng
