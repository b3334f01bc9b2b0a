#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class AsyncLoad;
class Engine;

// One scene: the root objects it owns. A scene is built detached (possibly off the game thread,
// for an asynchronous load) and only comes alive when the engine attaches it: until then no
// behaviour of it is created, enabled or called.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    Engine& Game() const { return *engine_; }
    bool Attached() const { return attached_; }

    // Adds a root object.
    GameObject& Root(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    void Counted();  // one more object built: moves the load's progress on

    Engine* engine_;
    int buildIndex_;
    std::string name_;
    bool attached_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::size_t objects_ = 0;
    // While built for an asynchronous load: where progress goes, and how many objects the last
    // build of this scene made (0: not known yet).
    AsyncLoad* load_ = nullptr;
    std::size_t expectedObjects_ = 0;
};

// Builds the content of a scene: objects, widgets, behaviours and their scene data. Builders may
// run off the game thread, so they only construct: no store reads, no random draws, no engine
// calls; behaviours do that when they come alive.
using SceneBuilder = std::function<void(Scene&)>;

// A scene load running in the background. The new scene is prepared off the game thread and
// replaces the current one, on the game thread, as soon as it is ready.
class AsyncLoad {
public:
    // How much of the preparation is done, 0 to 1; 1 once done.
    float Progress() const { return progress_.load(std::memory_order_relaxed); }
    // Whether the new scene has been activated (it replaces the old one at the end of this frame).
    bool IsDone() const { return done_; }
    int BuildIndex() const { return index_; }

private:
    friend class SceneManager;
    friend class Scene;
    std::atomic<float> progress_{0};
    bool done_ = false;
    int index_ = -1;
    std::future<std::unique_ptr<Scene>> prepared_;
};

// The build list and scene changes.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // Appends a scene to the build list; returns its build index.
    int Add(std::string name, SceneBuilder builder);
    int Count() const { return static_cast<int>(entries_.size()); }
    // The build index of a scene name, or -1.
    int IndexOf(std::string_view name) const;
    const std::string& NameOf(int index) const { return entries_.at(index).name; }

    // Replaces the current scene once the code of the current frame has run. Code after the call
    // still runs. An index or name the build does not hold is logged and ignored.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Starts preparing a scene in the background; it replaces the current one when ready. Returns
    // nullptr (and logs) for an index or name the build does not hold.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);

    // The scene loaded now.
    int ActiveIndex() const;
    const std::string& ActiveName() const;

private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder builder;
        std::shared_ptr<std::atomic<std::size_t>> lastObjectCount =
            std::make_shared<std::atomic<std::size_t>>(0);
    };
    std::unique_ptr<Scene> Build(int index, AsyncLoad* load) const;
    // Engine side, once a frame: finishes loads that are ready; waits for them when `wait`.
    void Poll(bool wait);
    // Engine side, at the end of the frame: the scene that should replace the current one.
    std::unique_ptr<Scene> TakePending();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<AsyncLoad>> loading_;
    int pendingIndex_ = -1;           // an immediate load requested this frame
    std::unique_ptr<Scene> pending_;  // or a scene prepared in the background
};

}  // namespace engine
