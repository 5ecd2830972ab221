/*
 * Applies an on or off value to a rect's position or an image's sprite, using one stored value per
 * state.
 */
#include "game/UI/ToggleScript.h"

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace game {

void ToggleScriptPos::OnChanged(bool value) {
    if (rectTransform) rectTransform->SetAnchoredPosition(value ? posOn : posOff);
}

void ToggleScriptSetImage::OnChanged(bool value) {
    if (!image) return;
    image->SetSprite(value ? imageOn : imageOff);
    // Follows the sprite change, so the size comes from the new picture.
    if (setNativeSize) image->SetNativeSize();
}

void ToggleScriptSetImage::SetSprite(const std::string& on, const std::string& off) {
    imageOn = on;
    imageOff = off;
}

}  // namespace game
