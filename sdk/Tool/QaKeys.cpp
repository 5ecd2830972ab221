/*
 * Polls four keys each frame and opens or toggles a tester tool for each. F1 and F2 are ignored
 * while there is no kernel, whereas F4 is a static call made without that check.
 */
#include "sdk/Tool/QaKeys.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "sdk/Kernel.h"
#include "sdk/Tool/FpsDebugController.h"

namespace ZorvanSdk {

QaKeys* QaKeys::Install() {
    if (QaKeys* k = engine::Engine::Get().FindObjectOfType<QaKeys>(true)) return k;
    engine::GameObject* go = engine::GameObject::Create("QaKeys");
    engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<QaKeys>();
}

void QaKeys::Update() {
    using engine::Input;
    using engine::KeyCode;
    Kernel* kernel = Kernel::kernel();
    if (Input::GetKeyDown(KeyCode::F1) && kernel) kernel->AddOnScreenDebugLog();
    if (Input::GetKeyDown(KeyCode::F2) && kernel) kernel->AddOnScreenDebugLog2();
    if (Input::GetKeyDown(KeyCode::F3)) {
        // The weak reference is empty once the overlay is destroyed by any route, so F3 then makes
        // a new one.
        if (engine::GameObject* f = fps_.get()) {
            engine::GameObject::Destroy(f);
        } else {
            engine::GameObject* go = engine::GameObject::Create("FpsDebugController", gameObject());
            go->AddComponent<FpsDebugController>();
            fps_ = go;
        }
    }
    if (Input::GetKeyDown(KeyCode::F4)) Kernel::ShowSdkInfo();
}

}  // namespace ZorvanSdk
