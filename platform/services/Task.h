#pragma once
// A result that arrives later, in the shape of the outside clients' tasks: running,
// then completed with a value, faulted with inner errors, or cancelled. Stand-ins
// settle their tasks from the main-thread queue, so continuations run on the main
// thread and never inside the call that made the task.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

// One inner error of a faulted task. A client's own errors carry its error code
// (Firebase exceptions do); other errors have none.
struct TaskError {
    std::string type = "System.Exception";
    std::string message;
    std::optional<int> code;

    // The whole error as one text: type and message.
    std::string FullText() const { return type + ": " + message; }
};

// How a scripted call ends. NoAnswer leaves its task running for good.
enum class TaskOutcome { Success, Failure, Cancel, NoAnswer };
const char* ToString(TaskOutcome o);
// "success", "failure", "cancel", "no_answer"; nullopt for any other text.
std::optional<TaskOutcome> TaskOutcomeByName(const std::string& name);

struct TaskScript {
    TaskOutcome outcome = TaskOutcome::Success;
    std::vector<TaskError> errors;  // for Failure; one generic error when empty
};

template <typename T = std::monostate>
class Task {
public:
    Task() : s_(std::make_shared<State>()) {}

    TaskStatus Status() const { return s_->status; }
    // Ended, however it ended.
    bool IsCompleted() const { return s_->status != TaskStatus::Running; }
    bool IsFaulted() const { return s_->status == TaskStatus::Faulted; }
    bool IsCanceled() const { return s_->status == TaskStatus::Canceled; }
    bool IsCompletedSuccessfully() const { return s_->status == TaskStatus::Completed; }
    const T& Result() const { return s_->result; }
    // The flattened inner errors of a faulted task.
    const std::vector<TaskError>& Errors() const { return s_->errors; }

    // Runs fn once the task has ended; at once when it already has.
    void ContinueWith(std::function<void(const Task&)> fn) const {
        if (IsCompleted()) {
            fn(*this);
            return;
        }
        s_->continuations.push_back(std::move(fn));
    }

    // ---- the producer's side; a task ends once, later calls are ignored ----
    void SetResult(T value) const {
        if (IsCompleted()) return;
        s_->result = std::move(value);
        End(TaskStatus::Completed);
    }
    void SetFaulted(std::vector<TaskError> errors) const {
        if (IsCompleted()) return;
        s_->errors = std::move(errors);
        End(TaskStatus::Faulted);
    }
    void SetCanceled() const {
        if (IsCompleted()) return;
        End(TaskStatus::Canceled);
    }
    // Ends the task as the script says (NoAnswer: never).
    void Settle(const TaskScript& script, T value) const {
        switch (script.outcome) {
            case TaskOutcome::Success: SetResult(std::move(value)); break;
            case TaskOutcome::Failure:
                SetFaulted(script.errors.empty() ? std::vector<TaskError>{{"System.Exception", "scripted failure", {}}}
                                                 : script.errors);
                break;
            case TaskOutcome::Cancel: SetCanceled(); break;
            case TaskOutcome::NoAnswer: break;
        }
    }

private:
    struct State {
        TaskStatus status = TaskStatus::Running;
        T result{};
        std::vector<TaskError> errors;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    explicit Task(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void End(TaskStatus status) const {
        s_->status = status;
        auto pending = std::move(s_->continuations);
        s_->continuations.clear();
        const Task self(s_);
        for (auto& fn : pending) fn(self);
    }

    std::shared_ptr<State> s_;
};

}  // namespace services
