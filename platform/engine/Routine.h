#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame.
//
//   engine::Routine Blink(...) {
//       co_await engine::WaitForSeconds(0.5f);   // scaled time
//       co_await engine::NextFrame{};
//   }
//   component->StartCoroutine(Blink(...));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

enum class WaitKind { None, NextFrame, ScaledUntil, RealUntil, Predicate, EndOfFrame, Routine };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::function<bool()> predicate;
        std::shared_ptr<RoutineState> waitFor;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_ = nullptr;
};

// Shared between the scheduler and handles held by game code.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    std::string name;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;  // inside resume right now
    int64_t suspendedFrame = 0;
    uint64_t suspendedPass = 0;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    // True when no routine is held or it has ended.
    bool Empty() const { return !s_ || s_->finished; }
    bool Running() const { return !Empty(); }
    const std::shared_ptr<RoutineState>& state() const { return s_; }
    void Reset() { s_.reset(); }

    // co_await handle: wait until that routine ends.
    bool await_ready() const noexcept { return Empty(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().waitFor = s_;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> s_;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Resume after the frame's drawing state is settled (after layout, before destroys).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Scaled seconds: stands still at time scale 0.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds: runs on whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once a frame after the frame hooks; resumes as soon as it holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Predicate;
        h.promise().predicate = std::move(pred);
    }
    void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> p) {
    return WaitUntil([p = std::move(p)] { return !p(); });
}

}  // namespace engine
