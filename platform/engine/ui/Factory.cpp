/*
 * Builds UI objects in code by stacking components on a new GameObject. The widget and canvas
 * functions start from CreateUIObject, and CreateButton is itself made from CreateImage and
 * CreateText. The returned component pointer gives access to the object through gameObject(), so
 * callers can go on to Place it.
 */
#include "platform/engine/ui/Factory.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSprites.h"

namespace engine::ui {

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* go = CreateUIObject(name, parent);
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    go->AddComponent<GraphicRaycaster>();
    return c;
}

Image* CreateImage(const std::string& name, GameObject* parent, const std::string& sprite, Color color) {
    GameObject* go = CreateUIObject(name, parent);
    Image* img = go->AddComponent<Image>();
    // With no sprite set, the image draws as a plain rectangle in its colour.
    if (!sprite.empty()) img->SetSprite(sprite);
    img->SetColor(color);
    return img;
}

Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float size, Color color,
                 TextAnchor alignment) {
    GameObject* go = CreateUIObject(name, parent);
    Text* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->alignment = alignment;
    return t;
}

Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label, const std::string& sprite,
                     Color color) {
    Image* img = CreateImage(name, parent, sprite, color);
    GameObject* go = img->gameObject();
    // A starting size only; a later Place or SetSizeDelta on the same rectangle replaces it.
    GetRect(go)->SetSizeDelta({320, 120});
    Button* b = go->AddComponent<Button>();
    // The button needs to know its graphic, here the image on its own object rather than the
    // label.
    b->targetGraphic = img;
    if (!label.empty()) {
        Text* t = CreateText("Text", go, label, UiTheme::type().body, UiTheme::palette().textLight);
        t->fontStyle = FontStyle::Bold;
        // The label fills the button, so it stays centred when the button is resized.
        GetRect(t->gameObject())->Stretch();
    }
    return b;
}

// Both anchors get the same point, so the rectangle is pinned there instead of stretching with its
// parent. A null rectangle is ignored.
void Place(RectTransform* rt, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    if (!rt) return;
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

}  // namespace engine::ui
