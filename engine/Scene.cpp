#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {
namespace {

// A build without threads (the browser's) prepares a scene on the game thread, when the load is
// polled; everywhere else a worker thread prepares it while the frames go on.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch PreparePolicy = std::launch::deferred;
#else
constexpr std::launch PreparePolicy = std::launch::async;
#endif

}  // namespace

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::Root(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name), nullptr));
    return *roots_.back();
}

void Scene::Counted() {
    ++objects_;
    // Building is the work of a load, so objects built against the count of the last build of
    // this scene is an honest measure. Held below 1: the load is done only once it is activated.
    if (load_ && expectedObjects_ > 0) {
        const float fraction = static_cast<float>(objects_) / static_cast<float>(expectedObjects_);
        load_->progress_.store(std::min(fraction, 0.99f), std::memory_order_relaxed);
    }
}

int SceneManager::Add(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return Count() - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[i].name == name) return i;
    return -1;
}

std::unique_ptr<Scene> SceneManager::Build(int index, AsyncLoad* load) const {
    const Entry& entry = entries_.at(index);
    auto scene = std::make_unique<Scene>(engine_, index, entry.name);
    scene->load_ = load;
    scene->expectedObjects_ = entry.lastObjectCount->load();
    entry.builder(*scene);
    scene->load_ = nullptr;
    entry.lastObjectCount->store(scene->ObjectCount());
    return scene;
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= Count()) {
        engine_.Diagnostics().Write("no scene at build index " + std::to_string(index));
        return;
    }
    pendingIndex_ = index;
    pending_.reset();
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        engine_.Diagnostics().Write("no scene named \"" + std::string(name) + "\"");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int index) {
    if (index < 0 || index >= Count()) {
        engine_.Diagnostics().Write("no scene at build index " + std::to_string(index));
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->index_ = index;
    // The future of std::async waits for the worker when dropped, so no worker outlives us.
    load->prepared_ =
        std::async(PreparePolicy, [this, index, raw = load.get()] { return Build(index, raw); });
    loading_.push_back(load);
    return load;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        engine_.Diagnostics().Write("no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

void SceneManager::Poll(bool wait) {
    for (auto& load : loading_) {
        const auto status = load->prepared_.wait_for(std::chrono::seconds(0));
        // A deferred preparation runs when waited for, so it is ready at its first poll.
        if (wait || status == std::future_status::deferred) {
            load->prepared_.wait();
        } else if (status != std::future_status::ready) {
            continue;
        }
        pending_ = load->prepared_.get();
        pendingIndex_ = -1;
        load->progress_ = 1;
        load->done_ = true;
    }
    std::erase_if(loading_, [](const auto& load) { return load->done_; });
}

std::unique_ptr<Scene> SceneManager::TakePending() {
    if (pendingIndex_ >= 0) {
        const int index = std::exchange(pendingIndex_, -1);
        return Build(index, nullptr);
    }
    return std::move(pending_);
}

int SceneManager::ActiveIndex() const {
    const Scene* scene = engine_.CurrentScene();
    return scene ? scene->BuildIndex() : -1;
}

const std::string& SceneManager::ActiveName() const {
    static const std::string none;
    const Scene* scene = engine_.CurrentScene();
    return scene ? scene->Name() : none;
}

}  // namespace engine
