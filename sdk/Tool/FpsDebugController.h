#pragma once
// The frame-rate overlay: the smoothed frame time and rate, the target frame rate,
// the vertical-sync count and the display's refresh rate in one line, with two
// optional buttons stepping the target frame rate and the vertical-sync count.
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/ui/Selectable.h"

namespace ZorvanSdk {

class FpsDebugController : public engine::Component {
public:
    int fps = 2;
    int vSync = 0;
    engine::ui::Button* changeFpsButton = nullptr;
    engine::ui::Button* changeVSyncButton = nullptr;
    bool setOnRootWhenEnable = false;
    float _deltaTime = 0;
    std::optional<engine::gui::Style> _style;
    engine::gui::GuiRect _rect, _rect2, _rect3;
    static inline std::string message = "null";
    static inline std::string message2 = "null";

    void ChangeFps();
    void ChangeVsync();
    void TestAspect() {}

    // The line the label shows now.
    std::string Text() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    static void SetLabel(engine::ui::Button* b, const std::string& text);
};

}  // namespace ZorvanSdk
