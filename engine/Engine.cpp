#include "engine/Engine.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Waits of scaled time end when the clock is within this of their end, so that sixty frames of
// 1/60 s make one second despite rounding.
constexpr double TimeEpsilon = 1e-6;
constexpr double FixedStep = 1.0 / 60.0;
constexpr int MaxFixedStepsPerFrame = 8;

bool DefaultLinkAllowed(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// Calls `visit` on every behaviour of the object and of its children that are switched on.
template <class Visit>
void ForEachBehaviourBelow(GameObject& object, bool onlyActive, Visit&& visit) {
    if (onlyActive && !object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) visit(*behaviour);
    for (const auto& child : object.Children()) ForEachBehaviourBelow(*child, onlyActive, visit);
}

std::vector<Ref<Behaviour>> BehavioursBelow(GameObject& object, bool onlyActive) {
    std::vector<Ref<Behaviour>> found;
    ForEachBehaviourBelow(object, onlyActive, [&](Behaviour& b) { found.emplace_back(b); });
    return found;
}

bool PathEndsWith(const GameObject& object, std::string_view path) {
    const GameObject* at = &object;
    for (;;) {
        const auto slash = path.rfind('/');
        const std::string_view last =
            slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
}

}  // namespace

Engine::Engine(Store& store, Platform& platform, AdvertService& adverts, EngineOptions options)
    : store_(store),
      platform_(platform),
      adverts_(adverts),
      options_(std::move(options)),
      random_(options_.seed),
      scenes_(*this) {
    if (!options_.linkAllowed) options_.linkAllowed = DefaultLinkAllowed;
}

Engine::~Engine() {
    // Scenes end before the bookkeeping their behaviours unregister from.
    if (current_) ChangeScene(nullptr);
    if (kept_) {
        for (auto& root : kept_->roots_) DestroyTree(*root);
        kept_.reset();
    }
    for (auto& entry : routines_)
        if (entry.handle) entry.handle.destroy();
}

void Engine::SetTimeScale(float scale) {
    time_.timeScale = scale < 0 ? 0 : scale;
}

void Engine::Start() {
    kept_ = std::make_unique<Scene>(*this, -1, "kept across loads");
    kept_->attached_ = true;
    ChangeScene(scenes_.Build(0, nullptr));
}

void Engine::Step(float realDelta) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.deltaTime = realDelta * time_.timeScale;
    time_.time += time_.deltaTime;
    input_.BeginFrame();

    phase_ = Phase::Starts;
    RunStarts();
    phase_ = Phase::Physics;
    RunFixedSteps();
    phase_ = Phase::UiEvents;
    RunUiEvents();
    phase_ = Phase::Update;
    RunUpdates();
    phase_ = Phase::DelayedCalls;
    RunInvokes();
    phase_ = Phase::Routines;
    RunRoutines(Wait::Kind::Seconds);
    phase_ = Phase::Loads;
    scenes_.Poll(options_.deterministicLoads);
    phase_ = Phase::EndOfFrame;
    RunRoutines(Wait::Kind::EndOfFrame);
    phase_ = Phase::SceneChange;
    ApplyDestroys();
    bool changed = false;
    if (auto next = scenes_.TakePending()) {
        ChangeScene(std::move(next));
        changed = true;
    }
    Compact();
    phase_ = Phase::Commit;
    store_.Commit();
    // After the commit, so a backup holds what the scene that just ended saved.
    if (changed) store_.MayBackUp();
    phase_ = Phase::Idle;
}

// --- lifecycle -------------------------------------------------------------------------------

void Engine::Register(Behaviour& behaviour) {
    if (behaviour.registered_) return;
    behaviour.registered_ = true;
    behaviour.liveIndex_ = live_.size();
    live_.push_back(&behaviour);
}

void Engine::Unregister(Behaviour& behaviour) {
    // A behaviour that never came alive can still have delayed calls scheduled on it by others;
    // they must not outlive it.
    StopRoutines(behaviour);
    CancelInvokes(behaviour);
    if (!behaviour.registered_) return;
    live_[behaviour.liveIndex_] = nullptr;
    behaviour.registered_ = false;
    needsCompact_ = true;
}

void Engine::Enable(Behaviour& behaviour) {
    Ref<Behaviour> alive(behaviour);
    if (!behaviour.created_) {
        behaviour.created_ = true;
        Register(behaviour);
        behaviour.OnCreate();
        // OnCreate may have switched its own object off again.
        if (!alive || !behaviour.IsActiveAndEnabled()) return;
    }
    if (behaviour.running_) return;
    behaviour.running_ = true;
    if (phase_ == Phase::Update) behaviour.enabledInUpdate_ = time_.frameCount;
    if (!behaviour.started_) pendingStarts_.push_back(alive);
    behaviour.OnEnable();
}

void Engine::Disable(Behaviour& behaviour) {
    // Routines end even when OnEnable never ran: OnCreate may start some and then switch its own
    // object off.
    StopRoutines(behaviour);
    if (!behaviour.running_) return;
    behaviour.running_ = false;
    behaviour.OnDisable();
}

void Engine::ObjectActivated(GameObject& object) {
    ++hierarchyChanges_;
    // Collected first: a handler may rearrange the objects being walked.
    for (auto& behaviour : BehavioursBelow(object, true))
        if (behaviour && behaviour->IsActiveAndEnabled()) Enable(*behaviour);
}

void Engine::ObjectDeactivated(GameObject& object) {
    ++hierarchyChanges_;
    for (auto& behaviour : BehavioursBelow(object, false))
        if (behaviour && !behaviour->IsActiveAndEnabled()) Disable(*behaviour);
}

void Engine::ComponentAdded(GameObject& object, Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        if (object.ActiveInHierarchy() && behaviour->Enabled()) Enable(*behaviour);
}

void Engine::BehaviourEnabledChanged(Behaviour& behaviour) {
    if (behaviour.IsActiveAndEnabled())
        Enable(behaviour);
    else
        Disable(behaviour);
}

void Engine::RunStarts() {
    // Starts queued while starting wait for the next frame, like any other new behaviour.
    auto starts = std::exchange(pendingStarts_, {});
    for (auto& behaviour : starts) {
        if (!behaviour || behaviour->started_ || !behaviour->running_) continue;
        behaviour->started_ = true;
        behaviour->OnStart();
    }
}

void Engine::RunUpdates() {
    // Behaviours registered during this loop were not started yet, so they wait for next frame.
    // So do those started before but switched on again during this loop: one back-key press
    // must not both open a panel and reach the panel's own handler.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = live_[i];
        if (behaviour && behaviour->running_ && behaviour->started_ &&
            behaviour->enabledInUpdate_ != time_.frameCount)
            behaviour->OnUpdate();
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + TimeEpsilon >= FixedStep && steps < MaxFixedStepsPerFrame) {
        fixedAccumulator_ -= FixedStep;
        ++steps;
        const std::size_t count = live_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = live_[i];
            if (behaviour && behaviour->running_ && behaviour->started_) behaviour->OnFixedUpdate();
        }
    }
    // A long stall does not make the game run dozens of steps to catch up.
    if (steps == MaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    auto contacts = std::exchange(contacts_, {});
    for (auto& contact : contacts) {
        auto tell = [](GameObject& self, GameObject& other) {
            const Contact seen{Ref<GameObject>(other), other.Tag()};
            for (auto& behaviour : BehavioursBelow(self, true)) {
                // Only the behaviours on the object itself hear of its contacts.
                if (behaviour && &behaviour->Object() == &self && behaviour->running_)
                    behaviour->OnContactBegin(seen);
            }
        };
        if (!contact.a || !contact.b) continue;
        if (!contact.a->ActiveInHierarchy() || !contact.b->ActiveInHierarchy()) continue;
        tell(*contact.a, *contact.b);
        if (contact.a && contact.b) tell(*contact.b, *contact.a);
    }
}

void Engine::QueueContact(GameObject& a, GameObject& b) {
    contacts_.push_back({a, b});
}

// --- routines and delayed calls -------------------------------------------------------------

void Engine::StartRoutine(Behaviour& owner, Routine routine) {
    if (!owner.IsActiveAndEnabled()) return;  // a routine lives only while its behaviour does
    routines_.push_back({&owner, routine.Release()});
    Resume(routines_.size() - 1);
}

void Engine::Resume(std::size_t index) {
    // The vector may grow while the routine runs; hold the handle, not a reference to the entry.
    Routine::Handle handle = routines_[index].handle;
    running_.push_back(handle);
    handle.resume();
    running_.pop_back();
    RoutineEntry& entry = routines_[index];
    if (entry.dead || handle.done()) {
        handle.destroy();
        entry.handle = nullptr;
        entry.dead = true;
        needsCompact_ = true;
        return;
    }
    Wait& wait = handle.promise().wait;
    wait.frame = time_.frameCount;
    wait.phase = static_cast<int>(phase_);
    wait.until = time_.time + wait.seconds;
}

void Engine::StopRoutines(Behaviour& owner) {
    for (auto& entry : routines_) {
        if (entry.owner != &owner || entry.dead) continue;
        entry.dead = true;
        needsCompact_ = true;
        // A routine that is running (it stopped itself by switching its own object off, or a
        // routine it started did) is still on the stack; Resume destroys it once it suspends.
        if (std::find(running_.begin(), running_.end(), entry.handle) == running_.end()) {
            entry.handle.destroy();
            entry.handle = nullptr;
        }
    }
}

bool Engine::RoutineDue(const Wait& wait) const {
    const bool laterFrame = time_.frameCount > wait.frame;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return laterFrame;
        case Wait::Kind::Seconds:
            return laterFrame && time_.time + TimeEpsilon >= wait.until;
        case Wait::Kind::EndOfFrame:
            return laterFrame || wait.phase < static_cast<int>(Phase::EndOfFrame);
        case Wait::Kind::None:
            return laterFrame;
    }
    return false;
}

void Engine::RunRoutines(Wait::Kind kind) {
    // The routine phase serves seconds and next-frame waits; the end of the frame its own.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        const Wait& wait = routines_[i].handle.promise().wait;
        const bool endOfFrame = wait.kind == Wait::Kind::EndOfFrame;
        if ((kind == Wait::Kind::EndOfFrame) != endOfFrame) continue;
        if (RoutineDue(wait)) Resume(i);
    }
}

void Engine::Schedule(Behaviour& owner, std::function<void()> call, double delay, double repeat) {
    invokes_.push_back({&owner, std::move(call), time_.time + delay, repeat, time_.frameCount});
}

void Engine::CancelInvokes(Behaviour& owner) {
    for (auto& entry : invokes_)
        if (entry.owner == &owner) entry.dead = true;
    needsCompact_ = true;
}

bool Engine::HasInvokes(const Behaviour& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.owner == &owner && !e.dead; });
}

std::size_t Engine::RepeatingInvokes() const {
    return static_cast<std::size_t>(
        std::count_if(invokes_.begin(), invokes_.end(),
                      [](const InvokeEntry& e) { return e.repeat > 0 && !e.dead; }));
}

void Engine::RunInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        InvokeEntry& entry = invokes_[i];
        if (entry.dead || time_.frameCount <= entry.frame) continue;
        if (time_.time + TimeEpsilon < entry.until) continue;
        if (entry.repeat > 0) {
            entry.until += entry.repeat;
            entry.frame = time_.frameCount;  // at most one call a frame
        } else {
            entry.dead = true;
            needsCompact_ = true;
        }
        // The call may schedule more; copy it out of the vector before it can move.
        auto call = entry.call;
        call();
    }
}

// --- UI events ------------------------------------------------------------------------------

void Engine::QueuePress(GameObject& control, std::function<void(PressCheck)> refused) {
    presses_.push_back({Ref<GameObject>(control), std::move(refused)});
}

PressCheck Engine::CanPress(const GameObject& control) const {
    const auto* rect = control.Get<UiRect>();
    if (!rect) return CheckPress(control, std::nullopt);
    const Rect area = rect->Canvas();
    return CheckPress(control, Point{area.x + area.w / 2, area.y + area.h / 2});
}

PressCheck Engine::CanPressAt(const GameObject& control, float x, float y) const {
    return CheckPress(control, Point{x, y});
}

PressCheck Engine::CheckPress(const GameObject& control, std::optional<Point> at) const {
    if (!control.ActiveInHierarchy() || !control.OwnerScene().Attached()) return PressCheck::Hidden;
    const auto* button = control.Get<Button>();
    const auto* toggle = control.Get<Toggle>();
    const auto* input = control.Get<InputField>();
    if (!(button && button->interactable) && !(toggle && toggle->interactable) &&
        !(input && input->interactable))
        return PressCheck::Disabled;
    if (at && HitTest(at->x, at->y) != &control) return PressCheck::Covered;
    return PressCheck::Ok;
}

void Engine::Activate(const Ref<GameObject>& pressed) {
    if (!pressed) return;
    if (auto* button = pressed->Get<Button>(); button && button->interactable) button->Press();
    if (!pressed) return;
    if (auto* toggle = pressed->Get<Toggle>(); toggle && toggle->interactable)
        toggle->SetIsOn(!toggle->IsOn());
    if (!pressed) return;
    if (auto* input = pressed->Get<InputField>(); input && input->interactable) focused_ = *input;
}

void Engine::RunUiEvents() {
    for (const auto& event : input_.PointerEvents()) {
        GameObject* hit = HitTest(event.x, event.y);
        if (event.kind == Input::PointerEvent::Kind::Down) {
            pointersDown_[event.pointer] = hit;
            if (focused_ && hit != &focused_->Object()) {
                focused_->EndEdit();
                focused_.Reset();
            }
        } else if (event.kind == Input::PointerEvent::Kind::Up) {
            // A press counts when the pointer comes up over the object it went down on; other
            // fingers held meanwhile do not change what this one went down on.
            const auto held = pointersDown_.find(event.pointer);
            if (held == pointersDown_.end()) continue;
            const Ref<GameObject> down = held->second;
            pointersDown_.erase(held);
            if (!hit || down.Get() != hit) continue;
            const PressCheck check = CanPressAt(*hit, event.x, event.y);
            if (check == PressCheck::Ok)
                Activate(down);
            else if (check == PressCheck::Disabled)
                TellLocked(*hit);
        }
    }
    // Judged in turn: a press that shows an overlay covers what the next press of the frame
    // would have reached.
    auto presses = std::exchange(presses_, {});
    for (auto& press : presses) {
        const PressCheck check = press.control ? CanPress(*press.control) : PressCheck::Hidden;
        if (check == PressCheck::Ok) {
            Activate(press.control);
            continue;
        }
        // Only a locked button the pointer could reach tells why: one under a dialog or an
        // overlay is out of the player's reach.
        if (check == PressCheck::Disabled) {
            const auto* rect = press.control->Get<UiRect>();
            const Rect area = rect ? rect->Canvas() : Rect{};
            if (!rect || HitTest(area.x + area.w / 2, area.y + area.h / 2) == press.control.Get())
                TellLocked(*press.control);
        }
        if (press.refused) press.refused(check);
    }
}

void Engine::TellLocked(GameObject& control) {
    auto* button = control.Get<Button>();
    if (button && !button->Chosen() && button->whenLocked) {
        const auto tell = button->whenLocked;
        tell();
    }
}

GameObject* Engine::HitTest(float x, float y) const {
    GameObject* top = nullptr;
    ForEachLive([&](GameObject& object) {
        const auto* rect = object.Get<UiRect>();
        if (!rect || !rect->Canvas().Contains(x, y)) return true;
        const auto* image = object.Get<Image>();
        if ((image && image->blocksPointer) || object.Get<Button>() || object.Get<Toggle>() ||
            object.Get<InputField>())
            top = &object;  // later in drawing order is on top
        return true;
    });
    // The press goes to the control, not to the image of a child drawn on it.
    for (GameObject* at = top; at; at = at->Parent())
        if (at->Get<Button>() || at->Get<Toggle>() || at->Get<InputField>()) return at;
    return top;
}

// --- finders --------------------------------------------------------------------------------

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (const Scene* scene : {current_.get(), kept_.get()})
        if (scene)
            for (const auto& root : scene->roots_) roots.push_back(root.get());
    return roots;
}

void Engine::ForEachLive(const std::function<bool(GameObject&)>& visit) const {
    bool going = true;
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        if (!going || !object.ActiveSelf()) return;
        if (!visit(object)) {
            going = false;
            return;
        }
        for (const auto& child : object.Children()) walk(*child);
    };
    for (GameObject* root : Roots()) walk(*root);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    ForEachLive([&](GameObject& object) {
        if (PathEndsWith(object, nameOrPath)) found = &object;
        return found == nullptr;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachLive([&](GameObject& object) {
        if (object.Tag() == tag) found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachLive([&](GameObject& object) {
        if (object.Tag() == tag) found.push_back(&object);
        return true;
    });
    return found;
}

// --- scenes and destruction -----------------------------------------------------------------

void Engine::KeepAcrossLoads(GameObject& root) {
    if (root.Parent() || &root.OwnerScene() == kept_.get()) return;
    Scene& from = root.OwnerScene();
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(),
                           [&](const auto& r) { return r.get() == &root; });
    if (it == from.roots_.end()) return;
    std::function<void(GameObject&)> move = [&](GameObject& object) {
        object.scene_ = kept_.get();
        for (auto& child : object.children_) move(*child);
    };
    move(root);
    kept_->roots_.push_back(std::move(*it));
    from.roots_.erase(it);
}

void Engine::QueueDestroy(GameObject& object) {
    destroys_.emplace_back(object);
}

void Engine::DestroyTree(GameObject& object) {
    // The objects stay switched on as they die, so ObjectDeactivated would find every behaviour
    // still active and enabled and tell none of them; each is disabled here directly.
    for (auto& behaviour : BehavioursBelow(object, false))
        if (behaviour) Disable(*behaviour);
    for (auto& behaviour : BehavioursBelow(object, false)) {
        if (!behaviour) continue;
        if (behaviour->created_) behaviour->OnDestroy();
        if (behaviour) Unregister(*behaviour);
    }
    if (focused_ && !focused_->Object().ActiveInHierarchy()) focused_.Reset();
}

void Engine::ApplyDestroys() {
    auto destroys = std::exchange(destroys_, {});
    for (auto& object : destroys) {
        if (!object) continue;
        DestroyTree(*object);
        if (!object) continue;
        auto& siblings = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
        std::erase_if(siblings, [&](const auto& o) { return o.get() == object.Get(); });
    }
}

void Engine::ChangeScene(std::unique_ptr<Scene> next) {
    if (current_) {
        for (auto& root : current_->roots_) DestroyTree(*root);
        current_.reset();
    }
    pointersDown_.clear();
    focused_.Reset();
    presses_.clear();
    contacts_.clear();
    current_ = std::move(next);
    if (current_) Attach(*current_);
}

void Engine::Attach(Scene& scene) {
    scene.attached_ = true;
    ++hierarchyChanges_;
    // Collect the roots first: a behaviour coming alive may add objects to the scene.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : scene.roots_) roots.emplace_back(*root);
    for (auto& root : roots)
        if (root && root->ActiveSelf()) ObjectActivated(*root);
}

void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::size_t kept = 0;
    for (Behaviour* behaviour : live_) {
        if (!behaviour) continue;
        behaviour->liveIndex_ = kept;
        live_[kept++] = behaviour;
    }
    live_.resize(kept);
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead && !e.handle; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

void Engine::OpenLink(const std::string& url) {
    if (!options_.linkAllowed(url)) {
        log_.Write("refused to open link: " + url);
        return;
    }
    platform_.OpenUrl(url);
}

}  // namespace engine
