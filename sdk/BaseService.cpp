/*
 * Registers a service at most once and polls per frame for the kernel.
 */
#include "sdk/BaseService.h"

#include "sdk/Kernel.h"

namespace ZorvanSdk {

void BaseService::CheckRegister() {
    if (_register) return;
    // Set before Register, so a nested CheckRegister returns at once.
    _register = true;
    Register();
}

engine::Routine BaseService::WaitForOnKernelLoaded() {
    while (!Kernel::IsReady()) co_await engine::NextFrame{};
    OnKernelLoaded();
}

}  // namespace ZorvanSdk
