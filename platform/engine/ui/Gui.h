#pragma once
// The immediate-mode GUI that debug consoles, the frame-rate overlay and test
// panels draw from their OnGUI hook:
//
//   void OnGUI() override {
//       gui::Gui::BeginVertical();
//       gui::Gui::BeginHorizontal();
//       if (gui::Gui::Button("Clear", buttonStyle, {.minHeight = 48})) events.clear();
//       gui::Gui::EndHorizontal();
//       scroll = gui::Gui::BeginScrollView(scroll, {.minWidth = 540});
//       gui::Gui::TextArea(text, textStyle);
//       gui::Gui::EndScrollView();
//       gui::Gui::EndVertical();
//   }
//
// A backend carries it out: Dear ImGui in the window, a recorder headless.
// Without a backend every call does nothing and no button is ever pressed.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace engine::gui {

enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static Padding All(float v) { return {v, v, v, v}; }
};

struct Style {
    float fontSize = 14;
    Color textColor = Color::White();
    Align alignment = Align::UpperLeft;
    bool wordWrap = false;
    Padding padding{};
    bool stretchWidth = true;
    bool stretchHeight = false;
};

// Layout limits of one item; 0 means none.
struct Options {
    float minWidth = 0, maxWidth = 0;
    float minHeight = 0, maxHeight = 0;
    bool expandWidth = false, expandHeight = false;
};

struct GuiRect {
    float x = 0, y = 0, w = 0, h = 0;  // window pixels, top-left origin
};

class IGuiBackend {
public:
    virtual ~IGuiBackend() = default;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void BeginVertical() = 0;
    virtual void EndVertical() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    // True in the pass in which the button was pressed.
    virtual bool Button(const std::string& label, const Style& style, const Options& options) = 0;
    // A label at a fixed rectangle, outside the layout.
    virtual void Label(const GuiRect& rect, const std::string& text, const Style& style) = 0;
    // Returns the position to use this pass (moved by the user, or the one given).
    virtual Vec2 BeginScrollView(Vec2 position, const Options& options) = 0;
    virtual void EndScrollView() = 0;
    // Read-only text, wrapped when the style asks.
    virtual void TextArea(const std::string& text, const Style& style, const Options& options) = 0;
    // A one-line editable field in the layout; returns the text after this pass's edits.
    virtual std::string TextField(const std::string& text, const Style& /*style*/, const Options& /*options*/) {
        return text;
    }
    // A label in the layout, at most options.maxWidth wide.
    virtual void LayoutLabel(const std::string& /*text*/, const Style& /*style*/, const Options& /*options*/) {}
    // Movement of a pointer held down on the GUI this pass (window pixels, y down):
    // the GUI takes such drags, so the engine's pointer never sees them.
    virtual bool PointerDrag(Vec2& /*delta*/) const { return false; }
};

class Gui {
public:
    // For the current engine; not owned (clear it before the backend goes).
    static void SetBackend(IGuiBackend* backend);
    static IGuiBackend* backend();

    static void BeginVertical();
    static void EndVertical();
    static void BeginHorizontal();
    static void EndHorizontal();
    static bool Button(const std::string& label, const Style& style = {}, const Options& options = {});
    static void Label(const GuiRect& rect, const std::string& text, const Style& style = {});
    static Vec2 BeginScrollView(Vec2 position, const Options& options = {});
    static void EndScrollView();
    static void TextArea(const std::string& text, const Style& style = {}, const Options& options = {});
    static std::string TextField(const std::string& text, const Style& style = {}, const Options& options = {});
    static void LayoutLabel(const std::string& text, const Style& style = {}, const Options& options = {});
    static bool PointerDrag(Vec2& delta);
};

// Calls the backend's frame begin and end around the engine's GUI pass.
class GuiSystem : public EngineSystem {
public:
    IGuiBackend* backend = nullptr;
    void OnGuiBegin() override;
    void OnGuiEnd() override;
};

// Records every call of a pass and presses buttons by label for tests.
class RecordingGuiBackend : public IGuiBackend {
public:
    enum class Kind { Button, Label, TextArea, BeginVertical, EndVertical, BeginHorizontal, EndHorizontal, BeginScroll, EndScroll, TextField, LayoutLabel };
    struct Item {
        Kind kind;
        std::string text;
        Style style;
        Options options;
        GuiRect rect;  // labels
        Vec2 scroll;   // scroll views: the position returned
        int depth = 0;
        bool pressed = false;
    };

    // The next pass's first button with this label reports a press. A press no
    // button takes is dropped at the end of that pass with a log line.
    void Press(const std::string& label);
    // The next pass's scroll views (in order) return these positions.
    void ScrollTo(int viewIndex, Vec2 position);

    // The last completed pass.
    const std::vector<Item>& items() const { return last_; }
    std::vector<std::string> ButtonLabels() const;
    // Texts of labels and text areas, in order.
    std::vector<std::string> Texts() const;
    bool HasButton(const std::string& label) const;
    const Item* FindButton(const std::string& label) const;
    int passes() const { return passes_; }

    void BeginFrame() override;
    void EndFrame() override;
    void BeginVertical() override;
    void EndVertical() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    bool Button(const std::string& label, const Style& style, const Options& options) override;
    void Label(const GuiRect& rect, const std::string& text, const Style& style) override;
    Vec2 BeginScrollView(Vec2 position, const Options& options) override;
    void EndScrollView() override;
    void TextArea(const std::string& text, const Style& style, const Options& options) override;
    std::string TextField(const std::string& text, const Style& style, const Options& options) override;
    void LayoutLabel(const std::string& text, const Style& style, const Options& options) override;
    // One line per item of the last pass ("gui button: Clear", "gui text: ...").
    std::string Dump() const;

private:
    void Push(Item it);
    std::vector<Item> current_, last_;
    std::vector<std::string> pending_, armed_;
    std::vector<std::pair<int, Vec2>> scrollPending_, scrollArmed_;
    std::vector<Kind> open_;
    int scrollIndex_ = 0;
    int passes_ = 0;
};

}  // namespace engine::gui
