#pragma once
// Interactive widgets: buttons, toggles, the display slider, text input and
// the drop-down list.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Events.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEvents.h"

namespace engine::ui {

class Text;
class RectTransform;

// Click listeners of a button, called in the order added.
class ClickEvent {
public:
    SubscriptionId AddListener(std::function<void()> fn) { return ev_.Subscribe(std::move(fn)); }
    void RemoveListener(SubscriptionId id) { ev_.Unsubscribe(id); }
    void RemoveAllListeners() { ev_.Clear(); }
    // Replaces every listener by this one.
    SubscriptionId SetListener(std::function<void()> fn) {
        ev_.Clear();
        return ev_.Subscribe(std::move(fn));
    }
    void Invoke() { ev_.Raise(); }
    size_t listenerCount() const { return ev_.Count(); }

private:
    Event<> ev_;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    uint32_t uiKinds() const override { return kSelectable; }
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted = Color(0.96f, 0.96f, 0.96f, 1);
        Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
        Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
    };

    void Awake() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    Graphic* targetGraphic = nullptr;  // the graphic on the same object unless set
    ColorBlock colors;
    bool colorTint = true;
    // The pressed feel: true when pressed, false when released or left.
    Event<bool> onPressed;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    // Brings the visuals up to date; the UI system calls it before each layout.
    virtual void UpdateVisual();

private:
    void SetPressed(bool p);
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ClickEvent onClick;
    void OnPointerClick(const PointerEventData& e) override;
    // What a tap does: calls the listeners when active and interactable.
    bool Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic = nullptr;  // shown while on
    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& e) override;
    void UpdateVisual() override;

private:
    bool isOn_ = true;
};

// A bar showing a value; it takes no input.
class Slider : public UIBehaviour {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped to the range (rounded half to even with whole numbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

enum class Key { Backspace, Enter, Escape };

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Password };

    void OnDisable() override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;  // shown while the text is empty

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    // Keyboard input while focused (the UI system routes it here).
    void AppendText(const std::string& utf8);
    void ProcessKey(Key k);

    void OnPointerClick(const PointerEventData& e) override;
    void UpdateVisual() override;
    // What the text component shows: the text, masked for passwords, with a caret while focused.
    std::string DisplayText() const;

private:
    std::string Filter(const std::string& in) const;
    std::string text_;
    bool focused_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    void OnDisable() override;
    void OnDestroy() override;

    const std::vector<std::string>& options() const { return options_; }
    void AddOptions(const std::vector<std::string>& opts);
    void ClearOptions();
    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    // The chosen option's text; empty without options.
    std::string selectedText() const;
    Text* captionText = nullptr;
    Event<int> onValueChanged;

    bool isExpanded() const { return list_.get() != nullptr; }
    // Opens the list above everything: a full-screen blocker that closes it and
    // one button per option, named "Item <i>: <text>".
    void Show();
    void Hide();
    GameObject* listObject() const { return list_.get(); }

    void OnPointerClick(const PointerEventData& e) override;
    void UpdateVisual() override;

private:
    void Set(int v, bool notify);
    std::vector<std::string> options_;
    int value_ = 0;
    WeakRef<GameObject> list_;
    WeakRef<GameObject> blocker_;
};

}  // namespace engine::ui
