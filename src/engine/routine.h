// Resumable routines as C++20 coroutines. A routine is started by name on a component
// and resumed by the engine after a frame, at the end of a frame, or after game time.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !h_ || h_.done(); }
    void Resume() {
        if (!done()) h_.resume();
    }
    RoutineWait& wait() { return h_.promise().wait; }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = w; }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }
// Game-time seconds: stands still while the time scale is 0.
inline detail::WaitAwaiter Seconds(float s) { return {{WaitKind::Seconds, s}}; }
inline detail::WaitAwaiter SecondsRealtime(float s) { return {{WaitKind::SecondsRealtime, s}}; }

}  // namespace eng
