#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace engine {

struct EngineOptions {
    std::uint64_t seed = 1;
    // When set, the load phase of a frame waits for the preparation of every load in flight, so a
    // load completes at the first load phase after it starts (in the same frame when started
    // from the frame's code) whatever the machine is doing: runs under a seed repeat to the
    // frame. Front ends for a real player leave it off and let loads take the time they take.
    bool deterministicLoads = true;
    // Decides whether a link may be opened at all; by default only http and https.
    std::function<bool(const std::string&)> linkAllowed;
};

// The phases of a frame, in the order Step runs them.
enum class Phase {
    Idle,
    Starts,
    Physics,
    UiEvents,
    Update,
    DelayedCalls,
    Routines,
    Loads,
    Draw,
    EndOfFrame,
    SceneChange,
    Commit,
};

// The engine: the scenes, the frame loop and the services behaviours use. One per game; the front
// end creates it, adds the build list, calls Start once and then Step once per frame.
class Engine {
public:
    Engine(Store& store, Platform& platform, AdvertService& adverts, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager& Scenes() { return scenes_; }
    const Time& Clock() const { return time_; }
    Store& Prefs() { return store_; }
    Random& Rand() { return random_; }
    Log& Diagnostics() { return log_; }
    Input& Controls() { return input_; }
    AudioSystem& Audio() { return audio_; }
    AdvertService& Adverts() { return adverts_; }
    Phase CurrentPhase() const { return phase_; }
    const Scene* CurrentScene() const { return current_.get(); }

    void SetTimeScale(float scale);

    // Loads build index 0 at once.
    void Start();
    // Runs one frame that lasted `realDelta` seconds of real time (see Phase for the order).
    void Step(float realDelta);
    // Called in the draw phase; the desktop front end draws there.
    std::function<void()> onDraw;

    // Finders over the live objects of the current scene and of the objects kept across loads.
    // They see only objects active in the hierarchy. A name may be a path, "Parent/Child", which
    // matches the end of an object's path.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachLive([&](GameObject& object) {
            if (!found) found = object.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    // Walks every object active in the hierarchy, parents before children, in drawing order;
    // stops when `visit` returns false.
    void ForEachLive(const std::function<bool(GameObject&)>& visit) const;
    // The roots of the current scene, then those kept across loads.
    std::vector<GameObject*> Roots() const;

    // Keeps a root object (and everything under it) alive when a new scene replaces the current.
    void KeepAcrossLoads(GameObject& root);

    // Opens a link through the platform, if the link policy allows it.
    void OpenLink(const std::string& url);
    void Quit() { platform_.RequestQuit(); }

    // A physics contact begins between two objects; both hear of it in the next physics phase.
    void QueueContact(GameObject& a, GameObject& b);
    // A press of a button, handled in the next UI phase as if the player had pressed it.
    void QueuePress(Button& button);
    // The object a pointer at canvas position (x, y) would press: the topmost live object that
    // catches the pointer, or nullptr.
    GameObject* HitTest(float x, float y) const;
    // The input field a pointer press selected last, if it is still live.
    InputField* FocusedInput() const { return focused_.Get(); }

    // Behaviour lifecycle plumbing, used by GameObject and Behaviour.
    void ObjectActivated(GameObject& object);
    void ObjectDeactivated(GameObject& object);
    void ComponentAdded(GameObject& object, Component& component);
    void BehaviourEnabledChanged(Behaviour& behaviour);
    void StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(Behaviour& owner);
    void Schedule(Behaviour& owner, std::function<void()> call, double delay, double repeat);
    void CancelInvokes(Behaviour& owner);
    bool HasInvokes(const Behaviour& owner) const;
    void QueueDestroy(GameObject& object);
    void Unregister(Behaviour& behaviour);

private:
    struct RoutineEntry {
        Behaviour* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::function<void()> call;
        double until;
        double repeat;
        std::uint64_t frame;
        bool dead = false;
    };
    struct PendingContact {
        Ref<GameObject> a, b;
    };

    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void Register(Behaviour& behaviour);
    void RunStarts();
    void RunFixedSteps();
    void RunUiEvents();
    void RunUpdates();
    void RunInvokes();
    void RunRoutines(Wait::Kind kind);
    bool RoutineDue(const Wait& wait) const;
    void Resume(std::size_t index);
    void Compact();
    void ApplyDestroys();
    void DestroyTree(GameObject& object);
    void ChangeScene(std::unique_ptr<Scene> next);
    void Attach(Scene& scene);
    void Activate(const Ref<GameObject>& pressed);

    Store& store_;
    Platform& platform_;
    AdvertService& adverts_;
    EngineOptions options_;
    Time time_;
    Random random_;
    Log log_;
    Input input_;
    AudioSystem audio_;
    SceneManager scenes_;
    Phase phase_ = Phase::Idle;
    double fixedAccumulator_ = 0;

    std::vector<Behaviour*> live_;  // every registered behaviour, in registration order
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<RoutineEntry> routines_;
    std::vector<Routine::Handle>
        running_;  // routines resumed and not yet suspended, innermost last
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingContact> contacts_;
    std::vector<Ref<Button>> presses_;
    std::vector<Ref<GameObject>> destroys_;
    std::map<int, Ref<GameObject>> pointersDown_;  // what each held pointer went down on
    Ref<InputField> focused_;
    bool needsCompact_ = false;

    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> kept_;  // objects kept across loads
};

}  // namespace engine
