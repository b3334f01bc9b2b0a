#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    EndOfFrame,
    SceneChange,
    Commit,
};

// Why a control can or cannot be pressed now; see Engine::CanPress.
enum class PressCheck {
    Ok,
    Hidden,    // not live: switched off itself or under a parent that is, or not in a live scene
    Disabled,  // none of its controls is interactable (or it has no control at all)
    Covered,   // something else takes the pointer where the control would be pressed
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
    // How many calls set up to repeat (Invoke with a repeat) are live: what a screen shown again
    // and again must not add to.
    std::size_t RepeatingInvokes() const;

    // The screen the interface is laid out on: the canvas's size, its safe part and where it
    // lies on the screen. A front end sets it at the start and whenever the screen changes
    // shape (a resize, a rotation); every rectangle follows at once.
    const ScreenFit& Screen() const { return screen_; }
    void SetScreen(const ScreenFit& screen) { screen_ = screen; }

    // Loads build index 0 at once.
    void Start();
    // Runs one frame that lasted `realDelta` seconds of real time (see Phase for the order).
    void Step(float realDelta);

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
    // Whether the player can press `control` now: the one rule that every input route asks (the
    // pointer, presses queued by the console, the desktop's keyboard focus and its Enter and
    // Space), so that what one route refuses no other route can press. The answer is the first
    // of these that holds:
    //   - Hidden: the control is not active in the hierarchy, or its scene is not the live one;
    //   - Disabled: none of its Button, Toggle or InputField is interactable;
    //   - Covered: at the centre of its rectangle the pointer would press something else, that
    //     is HitTest there does not lead to the control: a panel that blocks the pointer (a
    //     loading overlay, a lock, a dialog's backdrop) or another control is drawn over that
    //     point. Pictures and texts drawn on the control itself do not cover it. A control
    //     without a rectangle has no place on the canvas, so nothing can cover it.
    // Otherwise it is Ok.
    PressCheck CanPress(const GameObject& control) const;
    // The same rule for a pointer at canvas position (x, y): there the control is covered when
    // the pointer at that point would press something else.
    PressCheck CanPressAt(const GameObject& control, float x, float y) const;
    // A press of a control (a button is pressed, a toggle switches, an input field takes the
    // typing), handled in the next UI phase as if the player had pressed it there. The rule of
    // CanPress is asked then, not now, as it is for the pointer: what the frame's starts close
    // or cover is refused, and `refused` (when given) hears why.
    void QueuePress(GameObject& control, std::function<void(PressCheck)> refused = {});
    void QueuePress(Button& button) { QueuePress(button.Object()); }
    // The object a pointer at canvas position (x, y) would press: the topmost live object that
    // catches the pointer, or nullptr. A press on a picture drawn on a control goes to the
    // control.
    GameObject* HitTest(float x, float y) const;
    // The input field a pointer press selected last, if it is still live.
    InputField* FocusedInput() const { return focused_.Get(); }
    // How many times objects have been switched on or off, or a scene came in: a front end that
    // keeps what it found on the screen needs to look again only when this has moved.
    std::uint64_t HierarchyChanges() const { return hierarchyChanges_; }

private:
    // The lifecycle plumbing: objects and behaviours report what happens to them here, and game
    // code reaches the same through their own operations (SetActive, StartRoutine, Invoke...).
    friend class GameObject;
    friend class Behaviour;
    // A tap on a button that cannot be pressed because it is not interactable: its whenLocked.
    void TellLocked(GameObject& control);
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
    struct PendingPress {
        Ref<GameObject> control;
        std::function<void(PressCheck)> refused;
    };
    struct Point {
        float x, y;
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
    // The rule of CanPress, with the point where coverage is judged (none for a control without
    // a rectangle).
    PressCheck CheckPress(const GameObject& control, std::optional<Point> at) const;
    // Presses whatever controls a live object carries that are interactable.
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
    ScreenFit screen_;
    double fixedAccumulator_ = 0;

    std::vector<Behaviour*> live_;  // every registered behaviour, in registration order
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<RoutineEntry> routines_;
    std::vector<Routine::Handle>
        running_;  // routines resumed and not yet suspended, innermost last
    std::vector<InvokeEntry> invokes_;
    std::vector<PendingContact> contacts_;
    std::vector<PendingPress> presses_;
    std::vector<Ref<GameObject>> destroys_;
    std::map<int, Ref<GameObject>> pointersDown_;  // what each held pointer went down on
    Ref<InputField> focused_;
    std::uint64_t hierarchyChanges_ = 0;
    bool needsCompact_ = false;

    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> kept_;  // objects kept across loads
};

}  // namespace engine
