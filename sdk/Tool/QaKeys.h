#pragma once
// The testers' keys (only with --qa): F1 the analytics console, F2 the logger
// console, F3 the frame-rate overlay on or off, F4 the SDK inspector. Kept across
// scenes.
#include "platform/engine/Object.h"

namespace ZorvanSdk {

class QaKeys : public engine::Component {
public:
    // Makes the kept object once; later calls return it.
    static QaKeys* Install();
    void Update() override;
    // The overlay F3 shows, or null.
    engine::GameObject* fpsOverlay() const { return fps_.get(); }

private:
    engine::WeakRef<engine::GameObject> fps_;
};

}  // namespace ZorvanSdk
