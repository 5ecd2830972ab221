#pragma once
// Consent prompts run before the services start. Only the stub exists: nothing
// calls Ask, and the services keep the consent of the services settings.
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace ZorvanSdk {

class AskScriptBase : public engine::Component {
public:
    std::function<void()> OnConsent;
    std::function<void(bool)> OnUpdateStatus;

    // Keeps both callbacks and starts the prompt.
    virtual void Ask(std::function<void()> onComplete, std::function<void(bool)> onUpdateStatus);
    virtual engine::Routine IeAsk() = 0;
    virtual bool Ready() const = 0;
};

class AskGDPRScript : public AskScriptBase {
public:
    bool showAttAfter = false;
    bool canStartIfGDPRLoadFail = false;

    // One frame, then done without calling either callback.
    engine::Routine IeAsk() override;
    bool Ready() const override { return true; }
};

class GDPRScript : public engine::Component {};

}  // namespace ZorvanSdk
