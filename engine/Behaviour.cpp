/*
 * Hands a behaviour's requests to its engine, naming the behaviour as owner, so routines and
 * delayed calls live in the engine's lists.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

Behaviour::~Behaviour() {
    // The engine's live list holds raw pointers; DestroyTree has usually unregistered already,
    // clearing the flag.
    if (registered_) Game().Unregister(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before the scene is attached only the flag changes; Attach later enables whatever is active.
    if (Object().OwnerScene().Attached()) Game().BehaviourEnabledChanged(*this);
}

void Behaviour::StartRoutine(Routine routine) {
    Game().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopAllRoutines() {
    Game().StopRoutines(*this);
}
// Even a zero delay waits for the next frame.
void Behaviour::Schedule(std::function<void()> call, double delay, double repeat) {
    Game().Schedule(*this, std::move(call), delay, repeat);
}
void Behaviour::CancelInvoke() {
    Game().CancelInvokes(*this);
}
// Already false inside a one-shot's own call, which is marked dead first.
bool Behaviour::IsInvoking() const {
    return Game().HasInvokes(*this);
}

const Time& Behaviour::Clock() const {
    return Game().Clock();
}
Store& Behaviour::Prefs() const {
    return Game().Prefs();
}
SceneManager& Behaviour::Scenes() const {
    return Game().Scenes();
}
Random& Behaviour::Rand() const {
    return Game().Rand();
}
Log& Behaviour::Diagnostics() const {
    return Game().Diagnostics();
}
Input& Behaviour::Controls() const {
    return Game().Controls();
}
AudioSystem& Behaviour::Audio() const {
    return Game().Audio();
}

}  // namespace engine
