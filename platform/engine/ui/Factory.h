#pragma once
// Building UI in code: objects with rectangles, canvases and the common widgets
// in the theme's look.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

class Canvas;
class Image;
class Text;
class Button;
class RectTransform;

// An object with a rectangle under parent (or a scene root).
GameObject* CreateUIObject(const std::string& name, GameObject* parent = nullptr);
// A root canvas with a scaler (scale with screen size at 1080x1920, matching
// width) and a raycaster.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
Image* CreateImage(const std::string& name, GameObject* parent, const std::string& sprite = "", Color color = Color::White());
Text* CreateText(const std::string& name, GameObject* parent, const std::string& text, float size,
                 Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
// A button sprite with a centred label child named "Text" (no label when empty).
Button* CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                     const std::string& sprite = "button", Color color = Color::White());
// Anchors, pivot, anchored position and size at once.
void Place(RectTransform* rt, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);

}  // namespace engine::ui
