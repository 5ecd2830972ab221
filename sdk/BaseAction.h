#pragma once
// One-delegate event holders: an event that can be handed around as a value,
// subscribed to (Action += ...), raised by its owner and emptied in one call.
#include <functional>
#include <string>

#include "platform/engine/Events.h"

namespace ZorvanSdk {

class IAction {
public:
    virtual ~IAction() = default;
    virtual void Destroy() = 0;
};

// BaseAction<> has no argument, BaseAction<T> one. Both start empty.
template <typename T = void>
class BaseAction : public IAction {
public:
    engine::Event<T> Action;

    void Destroy() override { Action.Clear(); }
    // The owner's raise: nothing when nobody listens.
    void Invoke(T value) {
        if (!Action.Empty()) Action.Raise(value);
    }
};

template <>
class BaseAction<void> : public IAction {
public:
    engine::Event<> Action;

    void Destroy() override { Action.Clear(); }
    void Invoke() {
        if (!Action.Empty()) Action.Raise();
    }
};

// Start with a shared placeholder listener, so raising a holder nobody joined is
// harmless and visible on the console.
class BooleanAction : public BaseAction<bool> {
public:
    BooleanAction();
};

class IntAction : public BaseAction<int> {
public:
    IntAction();
};

}  // namespace ZorvanSdk
