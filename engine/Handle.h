#pragma once

#include <cassert>
#include <memory>

namespace engine {

// Anything a checked weak handle can point at. The object owns a small shared "life" cell that
// names it while it lives and is cleared when it dies; handles share the cell, so asking a handle
// whether its target still lives never touches freed memory.
class Trackable {
public:
    Trackable() : life_(std::make_shared<Trackable*>(this)) {}
    virtual ~Trackable() { *life_ = nullptr; }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<Trackable*> life_;
};

// A checked weak handle. It never keeps its target alive and reports when the target is gone,
// for instance when the scene that owned it has been unloaded. Dereferencing an empty or dead
// handle is a programming error and stops the game in debug builds.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            life_ = static_cast<const Trackable*>(target)->life_;
            target_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : life_(other.life_), target_(other.target_) {}

    // The target, or nullptr when the handle is empty or the target has died.
    T* Get() const { return life_ && *life_ ? target_ : nullptr; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const {
        assert(Alive() && "dereferencing a dead or empty handle");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Ref(); }

    // Two handles are equal when they were made from the same object, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.life_ == b.life_; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Trackable*> life_;
    T* target_ = nullptr;
};

}  // namespace engine
