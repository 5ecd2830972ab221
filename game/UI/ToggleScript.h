#pragma once
// Two-state looks switched together (see Helper::OnChanged).
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class ToggleScript : public engine::Component {
public:
    virtual void OnChanged(bool value) = 0;
};

class ToggleScriptPos : public ToggleScript {
public:
    engine::ui::RectTransform* rectTransform = nullptr;
    engine::Vec2 posOn{}, posOff{};
    void OnChanged(bool value) override;
};

class ToggleScriptSetImage : public ToggleScript {
public:
    engine::ui::Image* image = nullptr;
    std::string imageOn, imageOff;  // sprite names
    bool setNativeSize = false;
    void OnChanged(bool value) override;
    // Replaces both sprites; the image keeps what it shows until the next change.
    void SetSprite(const std::string& on, const std::string& off);
};

}  // namespace game
