#pragma once
// Base of every kit service. The kernel registers a service under the type it
// names for itself (GetThisType), sets Initialized from forceInitialized at
// creation, and calls Register once, 1 s after it starts. A service that is not
// force-initialised sets Initialized itself when its start-up ends.
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeTag.h"

namespace ZorvanSdk {

class BaseService : public engine::Component {
    ENGINE_TYPE_TAG_ROOT(BaseService, "ZorvanSdk.BaseService")
public:
    // Scene data.
    bool forceInitialized = true;

    // The registry key: the service's own type unless it names a base type.
    virtual const engine::TypeTag& GetThisType() const { return GetType(); }
    virtual bool Initialized() const { return initialized_; }
    virtual void SetInitialized(bool v) { initialized_ = v; }
    virtual void ForceInit() { SetInitialized(forceInitialized); }
    // A service starts its work here.
    virtual void Register() {}
    virtual void OnKernelLoaded() {}

    // Register once.
    void CheckRegister();
    bool IsRegistered() const { return _register; }
    // Checks every frame whether the kernel is loaded, then calls OnKernelLoaded once.
    engine::Routine WaitForOnKernelLoaded();

protected:
    bool _register = false;

private:
    bool initialized_ = false;
};

}  // namespace ZorvanSdk
