/*
 * Calls OnKernelLoaded directly from Start when the kernel is ready, else from a coroutine that
 * waits for it.
 */
#include "sdk/KernelLoadedView.h"

#include "sdk/Kernel.h"

namespace ZorvanSdk {

void KernelLoadedView::Start() {
    if (Kernel::IsReady())
        OnKernelLoaded();
    else
        StartCoroutine(WaitKernel());
}

engine::Routine KernelLoadedView::WaitKernel() {
    co_await engine::WaitUntil([] { return Kernel::IsReady(); });
    OnKernelLoaded();
}

}  // namespace ZorvanSdk
