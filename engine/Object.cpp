/*
 * Builds, switches and tears down the tree of game objects, and reports its changes to the engine.
 * Each change is made on the object first and then passed on through its scene, but only while
 * that scene is attached. Before that, switching and adding just record state, and Destroy does
 * nothing.
 */
#include "engine/Object.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {
    scene.Counted();
}

// Children and components go first, in reverse order of creation, so that nothing outlives what
// it was built on.
GameObject::~GameObject() {
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) {
        components_.pop_back();
        // A component that asked for its neighbours while it went must not be found later.
        lookups_.reset();
    }
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool parentsActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // Under a switched-off parent only the flag changes: nothing below becomes active or inactive,
    // so the engine has nothing to hear.
    if (!parentsActive || !scene_->Attached()) return;
    if (active)
        scene_->Game().ObjectActivated(*this);
    else
        scene_->Game().ObjectDeactivated(*this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Names are compared whole, so "A/B" is not followed as a path; among duplicates the earliest
    // child wins.
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(*scene_, std::move(name), this));
    return *children_.back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // A remembered nullptr would hide the new component from Get, so the answers are dropped
    // before the engine hears of it.
    lookups_.reset();
    if (scene_->Attached()) scene_->Game().ComponentAdded(*this, *components_.back());
}

Engine& GameObject::Game() const {
    return scene_->Game();
}

void GameObject::Destroy() {
    if (scene_->Attached()) scene_->Game().QueueDestroy(*this);
}

}  // namespace engine
