#pragma once
// What every drawable (world sprites, UI widgets, debug overlays) draws through.
// Coordinates are window pixels: origin top-left, y down.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Texture2D.h"

namespace engine {

struct DrawVertex {
    Vec2 pos;
    Color color;
};

// A vertex of textured triangles: uv spans the texture from (0, 0) at its top-left
// corner to (1, 1); the colour multiplies the texels (tint and alpha).
struct TexturedVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

// A face of the bundled font. Italic is SDL_ttf's slant of the regular or bold face.
struct FontFace {
    bool bold = false;
    bool italic = false;
    constexpr FontFace(bool b = false, bool i = false) : bold(b), italic(i) {}
    bool operator==(const FontFace&) const = default;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner, size
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

class IDrawTarget {
public:
    virtual ~IDrawTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Color c) = 0;
    // Simple polygon, concave allowed.
    virtual void FillPolygon(const std::vector<Vec2>& pts, Color c) = 0;
    virtual void FillRoundedRect(PixelRect r, float radius, Color c) = 0;
    virtual void FillCircle(Vec2 center, float radius, Color c) = 0;
    virtual void DrawLine(Vec2 a, Vec2 b, float width, Color c) = 0;
    // Triangle list with per-vertex colour (gradients, vertex modifiers).
    virtual void FillTriangles(const std::vector<DrawVertex>& tris) = 0;
    // Triangles sampling `texture` (nearest texel). `content` is its ContentHash(): a
    // target that uploads textures keeps one copy per content. A target that draws no
    // textures fills the shape with the vertex colours.
    virtual void FillTexturedTriangles(const std::shared_ptr<const Texture2D>& texture, uint64_t content,
                                       const std::vector<TexturedVertex>& tris);
    // UTF-8 text in the bundled font; size in pixels. Text is measured by weight only:
    // italic slants the glyphs on the same advances, and the slant's overhang past
    // the last letter is left to the room drawn boxes keep around text.
    virtual Vec2 MeasureText(const std::string& text, float size, bool bold) = 0;
    virtual void DrawText(const std::string& text, Vec2 topLeft, float size, Color c, FontFace face) = 0;
    virtual void PushClip(PixelRect r) = 0;
    virtual void PopClip() = 0;
    // Drawing that goes past this interface (straight to the renderer). A target
    // that records the frame keeps fn to run in its turn and tells frames apart by
    // signature (none: it changes every frame); any other runs fn at once.
    virtual void Custom(const std::function<void()>& fn, std::optional<uint64_t> /*signature*/) { fn(); }
};

// Whatever draws registers a layer; the renderer calls them in ascending order each
// frame (world sprites 0, UI canvases 100 + sort order, debug GUI 10000).
class DrawLayers {
public:
    using Fn = std::function<void(IDrawTarget&)>;
    static void Add(int order, const void* owner, Fn fn);
    static void Remove(const void* owner);
    static void DrawAll(IDrawTarget& target);
    // The order drawn first; 0 when there is no layer.
    static int LowestOrder();
};

}  // namespace engine
