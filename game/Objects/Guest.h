#pragma once
// Placeholder of the passenger figure: only what the car calls on it. The passenger
// queue replaces this with the real figure.
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

namespace game {

class Guest : public engine::Component {
public:
    static inline engine::Event<Guest*> OnReadyToEnterCar;
    // Back to the object pool (harmless when already back).
    void Destroy();
};

}  // namespace game
