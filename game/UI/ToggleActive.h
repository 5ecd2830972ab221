#pragma once
// An on/off look that shows an object while on (or while off, when inverted).
#include "game/UI/ToggleScript.h"
#include "platform/engine/Object.h"

namespace game {

class ToggleScriptActive : public ToggleScript {
public:
    engine::GameObject* target = nullptr;
    bool inverted = false;
    void OnChanged(bool value) override {
        if (target) target->SetActive(value != inverted);
    }
};

}  // namespace game
