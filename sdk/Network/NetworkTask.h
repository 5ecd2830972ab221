#pragma once
// The result of a backend call: a shared handle that ends once, on the main thread,
// always on a later frame than the call. Result() is empty for "nothing" (a failed
// call, an empty or "null" answer); a faulted task carries an error instead. A
// faulted task that nobody looked at writes its error once when its last handle goes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace ZorvanNetwork {

template <typename T>
class Task {
public:
    Task() : s_(std::make_shared<State>()) {}

    bool IsDone() const { return s_->done; }
    bool IsFaulted() const { return s_->faulted; }
    const std::optional<T>& Result() const { return s_->result; }
    const std::string& Error() const {
        s_->observed = true;
        return s_->error;
    }
    // fn runs once, on the main thread, when the task has ended (on a later frame
    // when it already has).
    void Then(std::function<void(const Task&)> fn) const {
        s_->observed = true;
        if (!s_->done) {
            s_->thens.push_back(std::move(fn));
            return;
        }
        Task self = *this;
        engine::Engine::Get().Post([self, fn = std::move(fn)] { fn(self); });
    }

    // co_await from an engine routine; resumes with Result().
    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> s;
            engine::WaitUntil wait;
            bool await_ready() const { return s->done; }
            void await_suspend(engine::Routine::Handle h) { wait.await_suspend(h); }
            std::optional<T> await_resume() const {
                s->observed = true;
                return s->result;
            }
        };
        std::shared_ptr<State> s = s_;
        return Awaiter{s, engine::WaitUntil([s] { return s->done; })};
    }

    // ---- the producer's side; a task ends once ----
    void Complete(std::optional<T> value) const {
        if (s_->done) return;
        s_->result = std::move(value);
        End();
    }
    void Fault(std::string error) const {
        if (s_->done) return;
        s_->faulted = true;
        s_->error = std::move(error);
        End();
    }

private:
    struct State {
        bool done = false, faulted = false, observed = false;
        std::optional<T> result;
        std::string error;
        std::vector<std::function<void(const Task&)>> thens;
        ~State() {
            if (faulted && !observed) engine::Debug::LogError("NetworkManager: a failed call nobody read: " + error);
        }
    };
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void End() const {
        s_->done = true;
        auto thens = std::move(s_->thens);
        s_->thens.clear();
        for (auto& fn : thens) fn(*this);
    }
    std::shared_ptr<State> s_;
};

}  // namespace ZorvanNetwork
