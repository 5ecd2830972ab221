#pragma once
// Base of views that act once the kernel is loaded: OnKernelLoaded is called once,
// in the start hook when the kernel is already loaded, else on the frame it loads.
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ZorvanSdk {

class KernelLoadedView : public engine::Component {
public:
    void Start() override;
    // Subclasses override and call the base.
    virtual void OnKernelLoaded() {}

private:
    engine::Routine WaitKernel();
};

}  // namespace ZorvanSdk
