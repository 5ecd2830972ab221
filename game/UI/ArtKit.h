#pragma once
// What the code-drawn screen art shares: the drawing types, the tint rule and the
// two ways of naming a part of a rectangle.
#include "platform/engine/Math.h"
#include "platform/engine/ui/Mesh.h"
#include "platform/engine/ui/UiSprites.h"

namespace game::art {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::ui::MeshBuilder;
using engine::ui::SpriteDef;
using engine::ui::UiSprites;

// A sprite's own colour under the tint its image asks for.
inline Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// The part of r from fractions (u0, v0) to (u1, v1) of its size.
inline Rect Span(const Rect& r, float u0, float v0, float u1, float v1) {
    return {r.x + r.w * u0, r.y + r.h * v0, r.w * (u1 - u0), r.h * (v1 - v0)};
}

// The part of r at fractions (x, y) of its size, w and h of it wide and high.
inline Rect Part(const Rect& r, float x, float y, float w, float h) { return {r.x + r.w * x, r.y + r.h * y, r.w * w, r.h * h}; }

}  // namespace game::art
