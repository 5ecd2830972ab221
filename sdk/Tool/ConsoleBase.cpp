/*
 * Gives immediate-mode consoles scaled widgets, cached styles, scrolling and navigation between
 * scenes. Screen measures, colours and the menu stack are shared by all consoles and built on
 * first use, while each console owns its scale, styles and scroll position. A style is reused
 * until Clear, so a new font size or colour shows only after that call. The menu stack is static
 * so that it outlives the scene loads made by SwitchMenu and GoBack.
 */
#include "sdk/Tool/ConsoleBase.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/services/DeviceInfo.h"

namespace ZorvanSdk {

namespace gui = engine::gui;

namespace {
struct Shared {
    int buttonHeight = 0, mainWindowWidth = 0, mainWindowFullWidth = 0, marginFix = 0;
    std::stack<std::string> menuStack;
    std::vector<engine::Color> fontColor;
};

std::optional<Shared>& SharedState() {
    static std::optional<Shared> s;
    return s;
}

// Measures the screen once, on first use by any console; a later resize is not seen until
// ResetStatics. A height of 1920 gives a button height of 48, before ScaleFactor.
Shared& S() {
    auto& s = SharedState();
    if (!s) {
        Shared v;
        const int w = services::DeviceInfo::ScreenWidth(), h = services::DeviceInfo::ScreenHeight();
        v.buttonHeight = h / 40;
        v.mainWindowWidth = w;
        v.mainWindowFullWidth = w;
        // Five entries, matching the modulus 5 in TextStyle and Nextcolor; adding or removing a
        // colour means changing both.
        v.fontColor = {engine::Color(1, 1, 1, 1), engine::Color(0, 1, 0, 1), engine::Color(1, 235.0f / 255, 4.0f / 255, 1),
                       engine::Color(1, 0, 0, 1), engine::Color(0, 1, 1, 1)};
        s = std::move(v);
    }
    return *s;
}

constexpr float kMinFontScale = 0.2f;
constexpr int kMinDpiScaling = 10;
constexpr float kWheelStep = 40;
}  // namespace

int ConsoleBase::ButtonHeight() { return S().buttonHeight; }
int ConsoleBase::MainWindowWidth() { return S().mainWindowWidth; }
int ConsoleBase::MainWindowFullWidth() { return S().mainWindowFullWidth; }
int ConsoleBase::MarginFix() { return S().marginFix; }
std::stack<std::string>& ConsoleBase::menuStack() { return S().menuStack; }
const std::vector<engine::Color>& ConsoleBase::fontColor() { return S().fontColor; }
// Destroys the shared values: the menu history is lost, and references taken from menuStack() or
// fontColor() dangle.
void ConsoleBase::ResetStatics() { SharedState().reset(); }

float ConsoleBase::ScaleFactor() {
    // The floor of 1 rules out division by zero. A dpi of 320 and a factor of 100 give 3.2. Clear
    // leaves this value cached, which is why SizeUp and SizeDown do not alter button heights.
    if (!scaleFactor_) scaleFactor_ = services::DeviceInfo::ScreenDpi() / static_cast<float>(std::max(1, DpiScalingFactor));
    return *scaleFactor_;
}

int ConsoleBase::FontSize() {
    // At scale 3.2, FontScale 1 gives 51.2, so size 51.
    const float size = std::nearbyint(ScaleFactor() * 16.0f * FontScale);
    return std::max(1, static_cast<int>(size));
}

const gui::Style& ConsoleBase::TextStyle() {
    if (!textStyle_) {
        gui::Style s = GUISkin ? GUISkin->textArea : gui::Style{};
        s.alignment = gui::Align::UpperLeft;
        s.wordWrap = true;
        s.padding = gui::Padding::All(10);
        s.stretchHeight = true;
        s.stretchWidth = false;
        s.fontSize = static_cast<float>(FontSize());
        const auto& colors = fontColor();
        // The double remainder keeps the index in 0 to 4 for a negative _color too: -1 becomes 4,
        // the last colour.
        s.textColor = colors[static_cast<size_t>(((_color % 5) + 5) % 5)];
        textStyle_ = s;
    }
    return *textStyle_;
}

const gui::Style& ConsoleBase::ButtonStyle() {
    if (!buttonStyle_) {
        gui::Style s = GUISkin ? GUISkin->button : gui::Style{.alignment = gui::Align::MiddleCenter};
        s.fontSize = static_cast<float>(FontSize());
        buttonStyle_ = s;
    }
    return *buttonStyle_;
}

const gui::Style& ConsoleBase::TextInputStyle() {
    if (!textInputStyle_) {
        gui::Style s = GUISkin ? GUISkin->textField : gui::Style{};
        s.fontSize = static_cast<float>(FontSize());
        textInputStyle_ = s;
    }
    return *textInputStyle_;
}

const gui::Style& ConsoleBase::LabelStyle() {
    if (!labelStyle_) {
        gui::Style s = GUISkin ? GUISkin->label : gui::Style{};
        s.fontSize = static_cast<float>(FontSize());
        labelStyle_ = s;
    }
    return *labelStyle_;
}

bool ConsoleBase::Button(const std::string& label) {
    gui::Options o;
    o.minHeight = static_cast<float>(ButtonHeight()) * ScaleFactor();
    o.maxWidth = static_cast<float>(MainWindowWidth());
    return gui::Gui::Button(label, ButtonStyle(), o);
}

void ConsoleBase::Clear() {
    textStyle_.reset();
    buttonStyle_.reset();
    textInputStyle_.reset();
    labelStyle_.reset();
}

void ConsoleBase::Nextcolor() { _color = (_color + 1) % 5; }

// The floors keep the text readable and the scale finite: without them a few presses
// shrink the font to nothing.
void ConsoleBase::SizeUp() {
    DpiScalingFactor += 10;
    FontScale += 0.2f;
    FontScaleEditor += 0.2f;
    DpiScalingFactorEditor += 10;
    Clear();
}

void ConsoleBase::SizeDown() {
    DpiScalingFactor = std::max(kMinDpiScaling, DpiScalingFactor - 10);
    FontScale = std::max(kMinFontScale, FontScale - 0.2f);
    FontScaleEditor = std::max(kMinFontScale, FontScaleEditor - 0.2f);
    DpiScalingFactorEditor = std::max(static_cast<float>(kMinDpiScaling), DpiScalingFactorEditor - 10);
    Clear();
}

// The caller must store the returned string and pass it in on the next pass, or the typing is
// lost.
std::string ConsoleBase::LabelAndTextField(const std::string& label, const std::string& text) {
    gui::Gui::BeginHorizontal();
    gui::Gui::LayoutLabel(label, LabelStyle(), {.maxWidth = 200 * ScaleFactor()});
    std::string out = gui::Gui::TextField(text, TextInputStyle());
    gui::Gui::EndHorizontal();
    return out;
}

void ConsoleBase::SwitchMenu(const std::string& typeName) {
    // TypeName() is virtual, so a derived console pushes its own name; that must also be its
    // scene's name, because GoBack loads it.
    menuStack().push(TypeName());
    engine::Engine::Get().LoadScene(typeName);
}

void ConsoleBase::GoBack() {
    if (menuStack().empty()) return;
    // Copied before pop, which destroys the string that top() refers to.
    const std::string previous = menuStack().top();
    menuStack().pop();
    engine::Engine::Get().LoadScene(previous);
}

void ConsoleBase::ApplyDrag() {
    // Once per frame, however many passes draw the console.
    const int64_t frame = engine::Time::frameCount();
    if (frame == dragFrame_) return;
    dragFrame_ = frame;
    engine::Vec2 d{};
    // A press's own jump to the pointer is no movement.
    if (engine::Input::touchCount() > 0 && !engine::Input::GetMouseButtonDown() && engine::Input::mouseDelta().y != 0)
        scrollPosition.y += -engine::Input::mouseDelta().y;  // the content follows the pointer
    else if (gui::Gui::PointerDrag(d))
        scrollPosition.y += -d.y;
    // Wheel scrolling stops at the top: from 30, a wheel value of 1 gives -10, held at 0, and a
    // value of -1 gives 70.
    if (float wheel = engine::Input::mouseScrollDelta(); wheel != 0)
        scrollPosition.y = std::max(0.0f, scrollPosition.y - wheel * kWheelStep);
}

}  // namespace ZorvanSdk
