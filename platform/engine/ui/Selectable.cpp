/*
 * Interactive controls built on Selectable, which tracks hover and press and tints a graphic
 * accordingly. Pointer, key and setter calls change a control's state, then its visuals are
 * refreshed, and listeners are told last, so they see a finished state. The setters without
 * notification take the same path minus the event. InputField also shares its focus with the UI
 * system, and Dropdown builds its open list as separate objects under the root canvas, which it
 * has to remove itself.
 */
#include "platform/engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Factory.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

// ---- Selectable ----

void Selectable::Awake() {
    EnsureRect(gameObject());
    // A graphic assigned beforehand wins over the one on this object.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // The release must be announced here, or listeners of onPressed would never hear the end of a
    // press cut short by disabling.
    if (pressed_) SetPressed(false);
    hovered_ = false;
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableFor(gameObject()); }

void Selectable::SetPressed(bool p) {
    // Only real changes are raised, so pointer up after pointer exit does not report a second
    // release.
    if (p == pressed_) return;
    pressed_ = p;
    onPressed.Raise(p);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}
// Does not ask IsInteractable, so a control that was disabled during the press is still released.
void Selectable::OnPointerUp(const PointerEventData&) { SetPressed(false); }
void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    SetPressed(false);
}

void Selectable::UpdateVisual() {
    if (!colorTint || !targetGraphic || targetGraphic->IsDestroyed()) return;
    Color c = colors.normal;
    // The order is the priority: disabled hides pressed, and pressed hides highlighted.
    if (!IsInteractable())
        c = colors.disabled;
    else if (pressed_)
        c = colors.pressed;
    else if (hovered_)
        c = colors.highlighted;
    targetGraphic->SetTint(c);
}

// ---- Button ----

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
    // Setting the current state again raises nothing, which also stops two toggles that set each
    // other from looping.
    if (on == isOn_) return;
    isOn_ = on;
    UpdateVisual();
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisual();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateVisual() {
    Selectable::UpdateVisual();
    if (graphic && !graphic->IsDestroyed()) graphic->SetEnabled(isOn_);
}

// ---- Slider ----

float Slider::Clamp(float v) const {
    // A maximum below the minimum counts as equal to it: with 10 and 5 the value is held at 10
    // before any rounding.
    float hi = std::max(min_, max_);
    v = mathf::Clamp(v, min_, hi);
    return whole_ ? mathf::RoundToEven(v) : v;
}

void Slider::Set(float v, bool notify) {
    // NaN compares false against both bounds, so it is turned away before clamping; the old value
    // stays and no event is raised.
    if (std::isnan(v)) {
        Debug::LogWarning("Slider '" + gameObject()->name() + "': value is not a number, kept " + std::to_string(value_));
        return;
    }
    float c = Clamp(v);
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
    min_ = v;
    // Fits the kept value into the new range and reports it if it moved: with value 3 and maximum
    // 10, a minimum of 5 raises 5.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    float range = std::max(min_, max_) - min_;
    return range > 0 ? (value_ - min_) / range : 0.0f;
}

// For 10..20 a fraction of 0.25 sets 12.5, which whole numbers then round.
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (std::max(min_, max_) - min_) * mathf::Clamp01(n)); }

// The position is expressed through anchors, so fill and handle follow when their parent is
// resized. At 0.3 the fill spans 0..0.3 along the axis, or 0.7..1 when reversed, and the full
// parent across it.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (fillRect && !fillRect->IsDestroyed()) {
        Vec2 lo{0, 0}, hi{1, 1};
        Image* img = fillRect->gameObject()->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            // The image cuts itself by its fill amount, so its rectangle keeps the full anchors;
            // shrinking both would apply the fraction twice.
            img->SetFillAmount(n);
        } else if (reverse) {
            setAxis(lo, 1 - n);
        } else {
            setAxis(hi, n);
        }
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect && !handleRect->IsDestroyed()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet in one point along the axis, so the handle's length there comes from
        // its own size, not from the parent's.
        setAxis(lo, reverse ? 1 - n : n);
        setAxis(hi, reverse ? 1 - n : n);
        handleRect->SetAnchors(lo, hi);
    }
}

// ---- InputField ----

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::OnDestroy() {
    // Uses Current, which may be null, unlike the Get in ActivateInputField. No onEndEdit is
    // raised here.
    if (UiSystem* s = UiSystem::Current()) s->ClearFocus(this);
}

// Returns the part of the input that may be appended to text_, whose length already counts towards
// the limit. With limit 5 and text abc, defg gives de. For integers a minus passes only as the
// very first character, so -12-3 typed into an empty field gives -123.
std::string InputField::Filter(const std::string& in) const {
    std::string out;
    size_t count = Utf8Length(text_);
    for (const std::string& ch : Utf8Chars(in)) {
        unsigned char c0 = static_cast<unsigned char>(ch[0]);
        if (c0 < 0x20 || c0 == 0x7F) continue;  // single line: no control characters
        if (contentType == ContentType::IntegerNumber) {
            bool digit = ch.size() == 1 && c0 >= '0' && c0 <= '9';
            bool minus = ch == "-" && count == 0 && out.empty() && text_.empty();
            if (!digit && !minus) continue;
        }
        // Stops outright, since no later character could fit either. A limit of zero or less means
        // no limit.
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& t) {
    std::string old = text_;
    SetTextWithoutNotify(t);
    // Compares the filtered result, so input that filters down to the same text raises nothing.
    if (text_ != old) onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    // Emptied first because Filter counts text_ against the limit and allows a minus only in an
    // empty field.
    text_.clear();
    text_ = Filter(t);
    UpdateVisual();
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    UiSystem::Get().SetFocus(this);
    UpdateVisual();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything is called, so a nested call returns at the guard and onEndEdit is
    // raised once.
    focused_ = false;
    if (UiSystem* s = UiSystem::Current()) s->ClearFocus(this);
    UpdateVisual();
    onEndEdit.Raise(text_);
}

void InputField::AppendText(const std::string& utf8) {
    if (!focused_) return;
    std::string add = Filter(utf8);
    if (add.empty()) return;
    text_ += add;
    UpdateVisual();
    onValueChanged.Raise(text_);
}

void InputField::ProcessKey(Key k) {
    if (!focused_) return;
    switch (k) {
        case Key::Backspace:
            if (!text_.empty()) {
                // Takes off a whole code point; removing a single byte could leave broken UTF-8
                // behind.
                Utf8PopBack(text_);
                UpdateVisual();
                onValueChanged.Raise(text_);
            }
            break;
        case Key::Enter:
            // Enter raises onSubmit first and onEndEdit after it, through the deactivation. Escape
            // raises only onEndEdit and keeps the typed text.
            onSubmit.Raise(text_);
            DeactivateInputField();
            break;
        case Key::Escape: DeactivateInputField(); break;
    }
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

std::string InputField::DisplayText() const {
    // One star per code point, not per byte, so the length shown matches what was typed. The caret
    // is added to the displayed string alone and never enters text_.
    std::string shown = contentType == ContentType::Password ? std::string(Utf8Length(text_), '*') : text_;
    return focused_ ? shown + "|" : shown;
}

void InputField::UpdateVisual() {
    Selectable::UpdateVisual();
    if (textComponent && !textComponent->IsDestroyed()) {
        textComponent->richText = false;  // typed '<' stays a letter
        textComponent->SetText(DisplayText());
    }
    if (placeholder && !placeholder->IsDestroyed()) placeholder->SetEnabled(text_.empty() && !focused_);
}

// ---- Dropdown ----

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker are children of the root canvas, not of this object, so disabling the
    // dropdown would otherwise leave them on screen.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::AddOptions(const std::vector<std::string>& opts) {
    options_.insert(options_.end(), opts.begin(), opts.end());
    UpdateVisual();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Goes back to the first entry without raising onValueChanged.
    value_ = 0;
    UpdateVisual();
}

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2. Without options the upper bound is held at 0, so clamp gets
    // a valid range; selectedText then returns an empty string.
    int hi = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, hi);
    bool changed = v != value_;
    value_ = v;
    UpdateVisual();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

std::string Dropdown::selectedText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return {};
    return options_[value_];
}

void Dropdown::UpdateVisual() {
    Selectable::UpdateVisual();
    if (captionText && !captionText->IsDestroyed()) captionText->SetText(selectedText());
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (isExpanded() || options_.empty()) return;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) {
        Debug::LogWarning("Dropdown '" + gameObject()->name() + "' is not under a canvas");
        return;
    }
    GameObject* root = canvas->rootCanvas()->gameObject();
    RectTransform* self = GetRect(gameObject());
    const Palette& pal = UiTheme::palette();

    // A transparent button over the whole root canvas, sorted one step below the list: a click
    // beside the list lands here and closes it.
    GameObject* blocker = CreateUIObject("Blocker", root);
    GetRect(blocker)->Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->SetOverrideSorting(true);
    bc->SetSortingOrder(8999);
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });

    // The list hangs below the dropdown, as wide as it, one row per option.
    GameObject* list = CreateUIObject("Dropdown List", root);
    auto* lc = list->AddComponent<Canvas>();
    lc->SetOverrideSorting(true);
    lc->SetSortingOrder(9000);  // above every screen, below the debug GUI (10000)
    list->AddComponent<GraphicRaycaster>();
    Image* bg = list->AddComponent<Image>();
    bg->SetSprite("pill");
    bg->SetColor(pal.panel);
    RectTransform* lr = GetRect(list);
    auto corners = self->GetWorldCorners();
    // Corners 0, 3 and 1 are lower-left, lower-right and upper-left. Taking them into the root's
    // space first gives width and row height in the units the list uses, whatever the scale in
    // between.
    Vec3 ll = root->transform().InverseTransformPoint({corners[0], 0});
    Vec3 lrc = root->transform().InverseTransformPoint({corners[3], 0});
    Vec3 ul = root->transform().InverseTransformPoint({corners[1], 0});
    float w = std::fabs(lrc.x - ll.x), rowH = std::fabs(ul.y - ll.y);
    lr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the list's upper-left corner, so placing it at ll makes the list grow downwards
    // from the dropdown's lower edge. Local points count from the root's pivot, which the centre
    // anchors match when that pivot is the middle.
    lr->SetPivot({0, 1});
    lr->SetSizeDelta({w, rowH * options_.size()});
    lr->SetAnchoredPosition({ll.x, ll.y});
    for (size_t i = 0; i < options_.size(); ++i) {
        // The row of the current value gets the darker panelShade colour slot. Rows are placed
        // from the top down: at a height of 40, row 2 starts at -80.
        Button* item = CreateButton("Item " + std::to_string(i) + ": " + options_[i], list, "", "square",
                                    static_cast<int>(i) == value_ ? pal.panelShade : pal.panel);
        Place(GetRect(item->gameObject()), {0, 1}, {0, 1}, {0, -rowH * i}, {w, rowH});
        // The label follows the row height but not below 12: a row of 40 gives 18, a row of 20
        // gives 12 instead of 9.
        Text* t = CreateText("Item Label", item->gameObject(), options_[i], std::max(12.0f, rowH * 0.45f), pal.text,
                             TextAnchor::MiddleLeft);
        GetRect(t->gameObject())->Stretch();
        GetRect(t->gameObject())->SetOffsetMin({16, 0});
        // Captured by value, since the loop variable is gone by the time the row is clicked.
        int index = static_cast<int>(i);
        item->onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
    }
    list_ = list;
    blocker_ = blocker;
}

void Dropdown::Hide() {
    // Either object may already be gone, in which case get() gives null. The references are reset
    // afterwards, so a repeated call from OnDisable and then OnDestroy does nothing more.
    if (GameObject* l = list_.get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.get()) GameObject::Destroy(b);
    list_ = {};
    blocker_ = {};
}

}  // namespace engine::ui
