/*
 * Draws a one-line frame-time readout and lets two buttons step through frame-rate and vsync
 * settings. Update smooths the frame time, Text joins it with the engine's current settings, and
 * OnGUI draws the result. The button labels are written only at Start and on a press, so a setting
 * changed elsewhere appears in the line but not on the buttons.
 */
#include "sdk/Tool/FpsDebugController.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/DeviceInfo.h"

namespace ZorvanSdk {

namespace {
std::string Fill(const char* format, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}
}  // namespace

void FpsDebugController::SetLabel(engine::ui::Button* b, const std::string& text) {
    if (!b) return;
    if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true)) t->SetText(text);
}

void FpsDebugController::OnEnable() {
    if (setOnRootWhenEnable && gameObject()->parent()) gameObject()->SetParent(nullptr);
}

void FpsDebugController::Start() {
    auto& settings = engine::Engine::Get().settings();
    if (changeFpsButton) {
        changeFpsButton->onClick.AddListener([this] { ChangeFps(); });
        SetLabel(changeFpsButton, Fill("fps (%d)", settings.targetFrameRate));
    }
    if (changeVSyncButton) {
        changeVSyncButton->onClick.AddListener([this] { ChangeVsync(); });
        SetLabel(changeVSyncButton, Fill("vsync (%d)", settings.vSyncCount));
    }
    const float w = static_cast<float>(services::DeviceInfo::ScreenWidth());
    const float h = static_cast<float>(services::DeviceInfo::ScreenHeight()) * 2 / 100;
    _rect = {20, 0, w, h};
    _rect2 = {20, 50, w, h};
    _rect3 = {20, 100, w, h};
}

// Each frame moves the average a tenth of the way to the new time, so a single slow frame barely
// shows. Unscaled time keeps slow motion or a pause from distorting it. From 0, frames of 16 ms
// give 1.6 and then 3.04, so the first readings look too fast.
void FpsDebugController::Update() { _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f; }

std::string FpsDebugController::Text() const {
    const auto& settings = engine::Engine::Get().settings();
    char tail[128];
    std::snprintf(tail, sizeof tail, "targetFR=%d/vSyncCount=%d/refresh-rate=", settings.targetFrameRate, settings.vSyncCount);
    std::string line = tail + std::to_string(services::DeviceInfo::RefreshRate());
    // No frame yet: the rate is shown as 0 rather than divided by zero.
    const double ms = _deltaTime * 1000.0;
    const double rate = _deltaTime > 0 ? 1.0 / _deltaTime : 0.0;
    char head[64];
    std::snprintf(head, sizeof head, "%.1f ms (%.0f fps)/", ms, rate);
    return head + line;
}

void FpsDebugController::OnGUI() {
    if (!_style) {
        engine::gui::Style s;
        s.alignment = engine::gui::Align::UpperLeft;
        // Takes 1.5% of the height, cut to a whole number: 1920 gives 28.
        s.fontSize = static_cast<float>(static_cast<int>(services::DeviceInfo::ScreenHeight() * 1.5f / 100));
        s.textColor = engine::Color(0, 1, 0.5f, 1);
        _style = s;
    }
    engine::gui::Gui::Label(_rect3, Text(), *_style);
}

void FpsDebugController::ChangeFps() {
    auto& settings = engine::Engine::Get().settings();
    // From fps = -1, presses set 30, 60, 90, 120, 30 and then -1, after which the cycle repeats.
    ++fps;
    if (fps == 5) {
        fps = -1;
        settings.targetFrameRate = -1;  // the label keeps what it showed
        return;
    }
    settings.targetFrameRate = (fps % 4) * 30 + 30;
    SetLabel(changeFpsButton, Fill("fps (%d)", settings.targetFrameRate));
}

void FpsDebugController::ChangeVsync() {
    auto& settings = engine::Engine::Get().settings();
    ++vSync;
    // Only the remainder is used, so the setting cycles through 0 to 3 while vSync keeps counting.
    settings.vSyncCount = vSync % 4;
    SetLabel(changeVSyncButton, Fill("vsync (%d)", settings.vSyncCount));
}

}  // namespace ZorvanSdk
