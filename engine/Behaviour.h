#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class AudioSystem;
class Input;
class Log;
class Random;
class SceneManager;
class Store;
struct Time;

// What a behaviour hears of a physics contact: the other object and its tag.
struct Contact {
    Ref<GameObject> other;
    std::string otherTag;
};

// Game logic attached to an object. The engine calls the virtuals below; each says when.
//
// The first time the object is active in the hierarchy, OnCreate runs, then OnEnable; OnStart
// follows at the start of the next frame's update phase, before the first OnUpdate. Each later
// activation runs OnEnable again; each deactivation runs OnDisable and ends the behaviour's
// routines. OnDestroy runs once when the object dies, with its scene or on its own.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Once, the first time the object is active in the hierarchy.
    virtual void OnCreate() {}
    // Each time the behaviour becomes active and enabled, right after OnCreate the first time.
    virtual void OnEnable() {}
    // Once, at the start of the frame after the first OnEnable, before the first OnUpdate.
    virtual void OnStart() {}
    // Every frame while active and enabled, after the UI events of the frame.
    virtual void OnUpdate() {}
    // On every fixed step of scaled time (1/60 s), before OnUpdate; none while time is held.
    virtual void OnFixedUpdate() {}
    // Each time the behaviour stops being active and enabled; its routines have ended.
    virtual void OnDisable() {}
    // Once, when the object is destroyed, if OnCreate has run.
    virtual void OnDestroy() {}
    // When a physics contact between this object and another begins.
    virtual void OnContactBegin(const Contact&) {}

    // A behaviour can be switched off on its own, leaving its object active.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && Object().ActiveInHierarchy(); }

    // Starts a routine at once; it runs to its first wait before this call returns.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Calls `method` on this behaviour after `delay` scaled seconds, then every `repeat` seconds
    // if that is above 0. Dropped when the object is destroyed; kept while it is only inactive.
    template <class T>
    void Invoke(void (T::*method)(), double delay, double repeat = 0) {
        T* self = static_cast<T*>(this);
        Schedule([self, method] { (self->*method)(); }, delay, repeat);
    }
    // The same for an operation that takes one argument, which the call keeps until it is made.
    template <class T, class A>
    void Invoke(void (T::*method)(A), std::type_identity_t<A> argument, double delay,
                double repeat = 0) {
        T* self = static_cast<T*>(this);
        Schedule([self, method, argument] { (self->*method)(argument); }, delay, repeat);
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // The engine's services, for the game code.
    Engine& Game() const { return Object().Game(); }
    const Time& Clock() const;
    Store& Prefs() const;
    SceneManager& Scenes() const;
    Random& Rand() const;
    Log& Diagnostics() const;
    Input& Controls() const;
    AudioSystem& Audio() const;

private:
    friend class Engine;
    void Schedule(std::function<void()> call, double delay, double repeat);

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;  // enabled and active: OnEnable has run, OnDisable has not
    bool registered_ = false;
    std::size_t liveIndex_ = 0;
    std::uint64_t enabledInUpdate_ = 0;  // the frame whose update phase last enabled it, if any
};

}  // namespace engine
