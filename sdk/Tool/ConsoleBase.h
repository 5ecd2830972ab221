#pragma once
// The base of the on-screen consoles: buttons and fonts scaled to the screen's
// density, the styles they draw with, and the menu helpers menu-style consoles use.
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Gui.h"

namespace ZorvanSdk {

// Base styles a console may be given instead of the defaults.
struct GuiSkin {
    engine::gui::Style textArea, button, textField, label;
};

class ConsoleBase : public engine::Component {
public:
    // ---- process-wide, set when the class is first used ----
    static int ButtonHeight();
    static int MainWindowWidth();
    static int MainWindowFullWidth();
    static int MarginFix();
    static std::stack<std::string>& menuStack();
    static const std::vector<engine::Color>& fontColor();
    // Forget the first-use values (between tests).
    static void ResetStatics();

    // ---- scene data ----
    std::optional<GuiSkin> GUISkin;
    int DpiScalingFactor = 100;
    std::string status, lastResponse;
    engine::Vec2 scrollPosition{};
    std::string LastResponseTexture;  // carried; not shown
    float DpiScalingFactorEditor = 100;
    float FontScaleEditor = 1;
    float FontScale = 1;
    int _color = 0;

    // Screen dpi / DpiScalingFactor, computed once.
    float ScaleFactor();
    // ScaleFactor x 16 x FontScale, halves to even; never below 1.
    int FontSize();
    const engine::gui::Style& TextStyle();
    const engine::gui::Style& ButtonStyle();
    const engine::gui::Style& TextInputStyle();
    const engine::gui::Style& LabelStyle();

    // A layout button; true in the pass in which it was pressed.
    bool Button(const std::string& label);
    // Drops the styles so that they are rebuilt with the current size and colour.
    void Clear();
    void Nextcolor();
    // "Size +" and "Size -": the font grows or shrinks; buttons keep their height.
    void SizeUp();
    void SizeDown();

    // ---- menu helpers ----
    std::string LabelAndTextField(const std::string& label, const std::string& text);
    bool IsHorizontalLayout() const { return false; }  // landscape-left only; the desktop is portrait
    // Pushes this console's type name and loads the scene named after the target type.
    void SwitchMenu(const std::string& typeName);
    void GoBack();
    std::stack<std::string>& MenuStack() { return menuStack(); }
    std::string& Status() { return status; }
    std::string& LastResponse() { return lastResponse; }
    engine::Vec2& ScrollPosition() { return scrollPosition; }

    // The creation hook; empty here.
    virtual void OnCreate() {}
    void Awake() override { OnCreate(); }
    virtual std::string TypeName() const { return "ConsoleBase"; }

protected:
    // Touch and wheel scrolling of the console's text, once per pass.
    void ApplyDrag();

private:
    std::optional<float> scaleFactor_;
    std::optional<engine::gui::Style> textStyle_, buttonStyle_, textInputStyle_, labelStyle_;
    int64_t dragFrame_ = -1;
};

}  // namespace ZorvanSdk
