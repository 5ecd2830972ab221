#pragma once
// Vertices of UI graphics. Every graphic yields a triangle list in its local
// rectangle space with 8-bit colours per vertex; mesh modifiers on the same
// object may rewrite it before it is drawn.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/UiBase.h"

namespace engine::ui {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;
    // Rounds to the nearest 8-bit value, clamped.
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct UIVertex {
    Vec2 position;
    Color32 color;
};

// Appends shapes as triangles. Curves follow the engine's segment rule, taking a
// canvas unit as pixelsPerUnit pixels (canvases here draw at about 1:1).
class MeshBuilder {
public:
    explicit MeshBuilder(std::vector<UIVertex>& out, float pixelsPerUnit = 1) : out_(out), ppu_(pixelsPerUnit) {}
    std::vector<UIVertex>& vertices() { return out_; }

    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col);
    void Quad(const Rect& r, Color col);
    // Corners: lower-left, lower-right, upper-right, upper-left.
    void Quad(const Rect& r, Color ll, Color lr, Color ur, Color ul);
    void RoundedRect(const Rect& r, float radius, Color col);
    void Circle(Vec2 c, float radius, Color col);
    void Ring(Vec2 c, float outer, float inner, Color col);
    // Convex polygon, any winding.
    void Convex(const std::vector<Vec2>& pts, Color col);
    void Line(Vec2 a, Vec2 b, float width, Color col);

private:
    std::vector<UIVertex>& out_;
    float ppu_;
};

// Rewrites a graphic's triangle list (gradients, tints).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<UIVertex>& triangles) = 0;
};

// Convenience base for modifier components.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    uint32_t uiKinds() const override { return kMeshModifier; }
};

// Keeps the part of a triangle list on one side of a line: points p with
// dot(p, normal) <= limit survive.
void ClipTriangles(std::vector<UIVertex>& tris, Vec2 normal, float limit);

}  // namespace engine::ui
