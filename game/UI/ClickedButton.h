#pragma once
// The feel of a pressed button: a sound on click, an optional click report, and a
// scale on hover and press on unscaled time.
#include <string>

#include "game/Configs/GameConfigs.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UiBase.h"

namespace game {

class ClickedButton : public engine::ui::UIBehaviour,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
public:
    KeySound key = KeySound::None;
    engine::Vec3 hoverScale{1.1f, 1.1f, 1.1f};
    engine::Vec3 clickScale{0.9f, 0.9f, 0.9f};
    engine::Vec3 defaultScale{1, 1, 1};
    bool isScale = true;
    float duration = 0.09f;
    bool tracking = false;
    std::string iconName, screen, placement;

    void OnPointerClick(const engine::ui::PointerEventData& e) override;
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;
    void OnPointerEnter(const engine::ui::PointerEventData& e) override;
    void OnPointerExit(const engine::ui::PointerEventData& e) override;

private:
    void ScaleTo(engine::Vec3 to);
};

}  // namespace game
