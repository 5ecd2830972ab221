#pragma once
// The look of code-drawn screens: one palette, type sizes at the 1080x1920
// reference resolution, and sprites drawn with triangles into a rectangle.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Mesh.h"

namespace engine::ui {

struct Palette {
    Color backdrop = Color::Hex(0x1E2740);
    Color panel = Color::Hex(0xFFFFFF);
    Color panelShade = Color::Hex(0xD9DFEC);
    Color header = Color::Hex(0x4F7CFF);
    Color primary = Color::Hex(0x3CC46B);    // main buttons
    Color secondary = Color::Hex(0x4F7CFF);
    Color accent = Color::Hex(0xFF9F1C);
    Color danger = Color::Hex(0xF0544F);
    Color disabled = Color::Hex(0xA8B0C0);
    Color text = Color::Hex(0x2B2D42);
    Color textLight = Color::Hex(0xFFFFFF);
    Color textDim = Color::Hex(0x7A8499);
    Color coin = Color::Hex(0xFFC83D);
    Color coinDark = Color::Hex(0xD99100);
    Color dim = Color(0, 0, 0, 0.6f);  // popup backdrop and dim mask
};

struct TypeSizes {  // canvas units at 1080x1920: 27 / 18 / 14 px at 540x960
    float title = 54, body = 36, small = 28;
};

class UiTheme {
public:
    static const Palette& palette();
    static const TypeSizes& type();
    static float cornerRadius() { return 24; }
};

struct SpriteDef {
    Vec2 nativeSize;
    // Draws the sprite into r; tint multiplies the sprite's own colours.
    std::function<void(MeshBuilder&, const Rect& r, Color tint)> draw;
};

// Sprites by name. Built in: square, circle, panel, panel_dark, button, pill,
// bar_bg, bar_fill, coin, ads, noads, magnet, vip, shuffle, sort, plus, close,
// check, lock, star, home, shop, settings, replay, arrow, hand.
class UiSprites {
public:
    static void Register(const std::string& name, SpriteDef def);
    static const SpriteDef* Find(const std::string& name);
    static std::vector<std::string> Names();
    // Rises with every registration (cached meshes compare it).
    static uint64_t generation();
    // The sprite's triangles for a w x h rectangle with its lower-left corner at
    // the origin, built once per size and tint.
    static const std::vector<UIVertex>& Cached(const SpriteDef& def, float w, float h, Color tint);
};

}  // namespace engine::ui
