#pragma once
// Drawable UI elements: the graphic base, images and the two masks.
#include <string>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/ui/Mesh.h"

namespace engine::ui {

class RectTransform;
class UiSystem;

// What a graphic draws with; built by the UI system per graphic.
struct DrawContext {
    IDrawTarget& target;
    UiSystem& ui;
    Affine2 localToScreen;  // the graphic's rectangle space to window pixels
    Color multiplier;       // selectable tint x canvas-group alpha
    float pixelScale;       // window pixels per local unit, vertically
    std::vector<UIVertex>& mesh;     // scratch
    std::vector<DrawVertex>& pixels; // scratch
};

class Graphic : public UIBehaviour {
public:
    void Awake() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    // Fades keep the colour.
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Set by a selectable's colour transition; multiplies the colour when drawn.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;

    // Triangles in local rectangle space with the mesh modifiers of this object applied.
    void BuildMesh(std::vector<UIVertex>& out) const;
    bool HasMeshModifier() const;
    virtual void PopulateMesh(MeshBuilder& mb) const;
    virtual void Draw(DrawContext& ctx) const;
    // Local point inside the graphic (raycasts).
    virtual bool HitTest(Vec2 local) const;

protected:
    void DrawTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const std::string& sprite() const { return sprite_; }
    // A name from UiSprites; empty draws a plain rectangle of the colour.
    void SetSprite(const std::string& name);
    bool hasSprite() const { return !sprite_.empty(); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: left / bottom, 1: right / top
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = mathf::Clamp01(f); }
    bool preserveAspect = false;

    // Size to the sprite's native size (anchors collapse to the lower anchor).
    void SetNativeSize();
    Vec2 nativeSize() const;

    void PopulateMesh(MeshBuilder& mb) const override;
    float preferredWidth() const override { return hasSprite() ? nativeSize().x : -1; }
    float preferredHeight() const override { return hasSprite() ? nativeSize().y : -1; }

private:
    std::string sprite_;
    float fill_ = 1.0f;
};

// Clips the children to the rectangle of the graphic on the same object.
class Mask : public UIBehaviour {
public:
    bool showMaskGraphic = true;
};

// Clips the children to this object's rectangle; needs no graphic.
class RectMask2D : public UIBehaviour {};

}  // namespace engine::ui
