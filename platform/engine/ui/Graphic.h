#pragma once
// Drawable UI elements: the graphic base, images and the two masks.
#include <memory>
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
    bool hasModifier;       // a mesh modifier sits on the graphic's object
    std::vector<UIVertex>& mesh;     // scratch
    std::vector<DrawVertex>& pixels; // scratch
};

class Graphic : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kGraphic; }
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

    // Local box holding everything drawn, when known: masked graphics whose box
    // is off the mask are skipped.
    virtual bool DrawBounds(Rect& out) const;

protected:
    void DrawTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris) const;
    // Local triangles moved by offset, with an extra colour factor.
    void DrawTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris, Vec2 offset, Color mul) const;
    // The colour PopulateMesh bakes into vertices: white while the mesh is cached
    // (the colour is then applied when drawn, so fades keep the mesh).
    Color meshColor() const { return bakeColor_ ? color_ : Color::White(); }
    // A graphic whose mesh depends only on state it can compare cheaply opts in
    // to caching: MeshInputsSame tells whether the last mesh still holds,
    // SaveMeshInputs records the state it was built from.
    virtual bool CachesMesh() const { return false; }
    virtual bool MeshInputsSame() const { return false; }
    virtual void SaveMeshInputs() const {}

private:
    mutable bool bakeColor_ = true;
    mutable bool meshValid_ = false, pixelsValid_ = false;
    mutable std::vector<UIVertex> meshCache_;
    mutable std::vector<DrawVertex> pixelCache_;
    mutable Affine2 pixelMatrix_{};
    mutable Color pixelMul_{};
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
    // Pixels drawn over the whole rectangle in place of the sprite, tinted by the
    // colour. They are read when given: give the texture again after changing them.
    void SetTexture(std::shared_ptr<const Texture2D> texture);
    const std::shared_ptr<const Texture2D>& texture() const { return texture_; }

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
    void Draw(DrawContext& ctx) const override;
    float preferredWidth() const override { return hasSprite() ? nativeSize().x : -1; }
    float preferredHeight() const override { return hasSprite() ? nativeSize().y : -1; }
    bool DrawBounds(Rect& out) const override;

protected:
    bool CachesMesh() const override { return true; }
    bool MeshInputsSame() const override;
    void SaveMeshInputs() const override;

private:
    struct MeshInputs {
        Rect rect;
        const void* sprite;
        uint64_t spriteGeneration;
        Type type;
        FillMethod method;
        int origin;
        float fill;
        bool preserveAspect;
    };
    MeshInputs CurrentInputs() const;
    std::string sprite_;
    std::shared_ptr<const Texture2D> texture_;
    uint64_t textureContent_ = 0;
    float fill_ = 1.0f;
    mutable MeshInputs saved_{};
};

// Clips the children to the rectangle of the graphic on the same object.
class Mask : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kMask; }
    bool showMaskGraphic = true;
};

// Clips the children to this object's rectangle; needs no graphic.
class RectMask2D : public UIBehaviour {
public:
    uint32_t uiKinds() const override { return kRectMask; }
};

}  // namespace engine::ui
