#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

// Something attached to a game object: a behaviour, a widget, an audio source. The object owns
// its components and they die with it.
class Component : public Trackable {
public:
    ~Component() override = default;
    GameObject& Object() const { return *object_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
};

// A node of a scene. It has a name, a tag, an active flag, a parent and ordered children, and
// components. The scene owns its root objects and every object owns its children, so an object
// lives exactly as long as its scene (or until it is destroyed). Hold a Ref<GameObject> to refer
// to one from anywhere else.
class GameObject : public Trackable {
public:
    GameObject(Scene& scene, std::string name, GameObject* parent);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    GameObject& SetTag(std::string tag) {
        tag_ = std::move(tag);
        return *this;
    }
    // "Parent/Child" from the root of the scene down to this object.
    std::string Path() const;

    // Whether the object itself is switched on, whatever its parents are.
    bool ActiveSelf() const { return activeSelf_; }
    // Whether the object and all its parents are switched on: only then do its behaviours run.
    bool ActiveInHierarchy() const;
    // Switches the object on or off. Behaviours below it are told at once (enabled, disabled), and
    // a behaviour switched on for the first time is created first.
    void SetActive(bool active);
    // Builder sugar: the object starts switched off.
    GameObject& Hidden() {
        SetActive(false);
        return *this;
    }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // A direct child by name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    GameObject& AddChild(std::string name);

    // Adds a component. A behaviour added to an object that is already live is created (and
    // enabled) at once, as if its object had just been activated.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component of type T, or nullptr. The answer is remembered until a component is
    // added, so that the drawing and the play, which ask every object for its pieces every
    // frame, do not walk the components with a dynamic_cast each time.
    template <class T>
    T* Get() const {
        const std::type_info* type = &typeid(T);
        if (lookups_)
            for (const Lookup& lookup : *lookups_)
                if (lookup.type == type) return static_cast<T*>(lookup.found);
        T* found = nullptr;
        for (const auto& component : components_)
            if ((found = dynamic_cast<T*>(component.get()))) break;
        if (!lookups_) lookups_ = std::make_unique<std::vector<Lookup>>();
        lookups_->push_back({type, found});
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Scene& OwnerScene() const { return *scene_; }
    Engine& Game() const;

    // Asks for the object to be destroyed at the end of the frame.
    void Destroy();

private:
    friend class Scene;
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);

    Scene* scene_;
    GameObject* parent_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // What Get found for each type asked so far (nullptr when there is none). Kept apart, made
    // on the first Get: most objects are never asked, and a larger object slows every frame's
    // walk over them.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::unique_ptr<std::vector<Lookup>> lookups_;
};

}  // namespace engine
