/*
 * Stores the consent callbacks before starting the prompt coroutine, so an IeAsk override finds
 * them already set.
 */
#include "sdk/AskScripts.h"

namespace ZorvanSdk {

void AskScriptBase::Ask(std::function<void()> onComplete, std::function<void(bool)> onUpdateStatus) {
    OnConsent = std::move(onComplete);
    OnUpdateStatus = std::move(onUpdateStatus);
    StartCoroutine(IeAsk());
}

engine::Routine AskGDPRScript::IeAsk() { co_await engine::NextFrame{}; }

}  // namespace ZorvanSdk
