#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

// What a suspended routine is waiting for. The awaitables below only say what they want; the
// scheduler stamps the wait with the clock and frame at which the routine suspended.
struct Wait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0;       // for Seconds: scaled seconds to wait
    double until = 0;         // stamped: scaled time at which a Seconds wait is over
    std::uint64_t frame = 0;  // stamped: frame in which the routine suspended
    int phase = 0;            // stamped: frame phase in which the routine suspended
};

// A routine: a C++20 coroutine owned by a behaviour, started with Behaviour::StartRoutine. It runs
// at once up to its first co_await, then resumes on the game thread when its wait is over. It ends
// when its body returns, or when its behaviour's object is deactivated or destroyed.
//
//     engine::Routine Blink() {
//         for (;;) {
//             co_await engine::WaitSeconds(0.5f);
//             light->SetActive(!light->ActiveSelf());
//         }
//     }
class Routine {
public:
    struct promise_type {
        Wait wait;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to a scheduler, which then destroys it.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for `seconds` of scaled game time; at time scale 0 it never ends. Even a wait of zero
// lasts until the next frame.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {Wait{.kind = Wait::Kind::Seconds, .seconds = seconds}};
}
// Waits until the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {Wait{.kind = Wait::Kind::NextFrame}};
}
// Waits until the end of the current frame, after drawing; from the end of a frame, the end of
// the next one.
inline detail::WaitAwaiter EndOfFrame() {
    return {Wait{.kind = Wait::Kind::EndOfFrame}};
}

}  // namespace engine
