/*
 * Turns UI elements into coloured triangles on the draw target. PopulateMesh makes the shape in
 * local rectangle space, mesh modifiers may change it, and the points then go through
 * localToScreen with the colour multiplied in. Draw either rebuilds all of this or reuses two
 * cached stages, the local mesh and its screen pixels. Image supplies the inputs that tell when
 * its mesh is stale, and skips meshes altogether when it has a texture. The caches are mutable and
 * filled from const calls, so one graphic must not be drawn by two threads at once.
 */
#include "platform/engine/ui/Graphic.h"

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSprites.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void Graphic::Awake() { EnsureRect(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetRect(gameObject()); }

void Graphic::PopulateMesh(MeshBuilder& mb) const {
    if (RectTransform* r = rectTransform()) mb.Quad(r->rect(), color_);
}

bool Graphic::HasMeshModifier() const {
    for (const auto& c : gameObject()->components())
        if (c->enabled() && !c->IsDestroyed() && dynamic_cast<IMeshModifier*>(c.get())) return true;
    return false;
}

// Old contents of out are dropped. Modifiers run in component order, each working on the triangles
// the one before it left, so reordering components can change the result.
void Graphic::BuildMesh(std::vector<UIVertex>& out) const {
    out.clear();
    MeshBuilder mb(out);
    PopulateMesh(mb);
    for (const auto& c : gameObject()->components()) {
        if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
        if (auto* m = dynamic_cast<IMeshModifier*>(c.get())) m->ModifyMesh(out);
    }
}

void Graphic::DrawTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris) const {
    DrawTriangles(ctx, tris, {0, 0}, Color::White());
}

// Uses ctx.pixels as scratch, so anything a caller left there is lost. Vertex channels go from
// 0..255 to 0..1 before the factors apply: a channel of 128 with a factor of 0.5 gives about 0.25.
void Graphic::DrawTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris, Vec2 offset, Color extra) const {
    if (tris.size() < 3) return;
    const Color mul = Mul(ctx.multiplier, extra);
    constexpr float s = 1.0f / 255.0f;
    ctx.pixels.clear();
    ctx.pixels.reserve(tris.size());
    for (const UIVertex& v : tris) {
        const Color32 k = v.color;
        ctx.pixels.push_back({ctx.localToScreen.Apply(v.position + offset),
                              {k.r * s * mul.r, k.g * s * mul.g, k.b * s * mul.b, k.a * s * mul.a}});
    }
    ctx.target.FillTriangles(ctx.pixels);
}

void Graphic::Draw(DrawContext& ctx) const {
    if (ctx.hasModifier || !CachesMesh()) {
        // Drops both cached stages, so the first cached draw after a modifier goes away starts
        // from a fresh mesh.
        meshValid_ = pixelsValid_ = false;
        BuildMesh(ctx.mesh);
        DrawTriangles(ctx, ctx.mesh);
        return;
    }
    // Static screens redraw from the cache; a move or fade only redoes the pixels.
    if (!meshValid_ || !MeshInputsSame()) {
        // Makes meshColor() return white for this build, because the colour is multiplied in at
        // the pixel stage below. It must be set back afterwards: BuildMesh relies on PopulateMesh
        // baking the real colour, and leaving it off would lose the colour there.
        bakeColor_ = false;
        meshCache_.clear();
        MeshBuilder mb(meshCache_);
        PopulateMesh(mb);
        bakeColor_ = true;
        SaveMeshInputs();
        meshValid_ = true;
        // The pixels derive from the mesh, so a new mesh makes them stale even when colour and
        // matrix are unchanged.
        pixelsValid_ = false;
    }
    Color mul = Mul(color_, ctx.multiplier);
    // Fading alpha from 1 to 0.5 changes only mul, so the loop recolours the kept mesh without
    // calling PopulateMesh. The matrix is compared byte by byte; any difference at all redoes the
    // pixels.
    if (!pixelsValid_ || !(mul == pixelMul_) || std::memcmp(&pixelMatrix_, &ctx.localToScreen, sizeof(Affine2)) != 0) {
        pixelCache_.clear();
        pixelCache_.reserve(meshCache_.size());
        for (const UIVertex& v : meshCache_) {
            const Color32 k = v.color;
            constexpr float s = 1.0f / 255.0f;
            pixelCache_.push_back({ctx.localToScreen.Apply(v.position),
                                   {k.r * s * mul.r, k.g * s * mul.g, k.b * s * mul.b, k.a * s * mul.a}});
        }
        pixelMul_ = mul;
        pixelMatrix_ = ctx.localToScreen;
        pixelsValid_ = true;
    }
    if (pixelCache_.size() >= 3) ctx.target.FillTriangles(pixelCache_);
}

// False means the extent is unknown, so a graphic that doesn't override this is not skipped when
// masked.
bool Graphic::DrawBounds(Rect&) const { return false; }

bool Image::DrawBounds(Rect& out) const {
    RectTransform* r = rectTransform();
    if (!r) return false;
    out = r->rect();
    return true;
}

// Tests the whole rectangle: the unfilled part of a bar and the margins left by preserveAspect
// count as hits too.
bool Graphic::HitTest(Vec2 local) const {
    RectTransform* r = rectTransform();
    return r && r->rect().Contains(local);
}

// ---- Image ----

void Image::SetSprite(const std::string& name) {
    // An unknown name is logged but still stored. The lookup is repeated when the mesh is built,
    // and while it fails the image draws a plain rectangle.
    if (!name.empty() && !UiSprites::Find(name)) Debug::LogWarning("UI sprite not found: " + name);
    sprite_ = name;
}

void Image::SetTexture(std::shared_ptr<const Texture2D> texture) {
    if (texture && !texture->valid()) {
        Debug::LogWarning("UI image '" + gameObject()->name() + "': a texture of " + std::to_string(texture->width) + "x" +
                          std::to_string(texture->height) + " with " + std::to_string(texture->pixels.size()) +
                          " bytes is not drawn");
        // A rejected texture counts as none, so the image goes back to drawing its sprite.
        texture = nullptr;
    }
    texture_ = std::move(texture);
    // The hash is taken once here and handed to the draw target with every draw, which is why
    // later changes to the pixels need another SetTexture.
    textureContent_ = texture_ ? texture_->ContentHash() : 0;
}

// The texture path always covers the full rectangle: fill, preserveAspect and mesh modifiers have
// no effect on it.
void Image::Draw(DrawContext& ctx) const {
    if (!texture_) {
        Graphic::Draw(ctx);
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();  // local space is y-up: the texture's first row is at the top
    const Color c = Mul(color(), ctx.multiplier);
    const auto at = [&](float x, float y) { return ctx.localToScreen.Apply({x, y}); };
    const TexturedVertex tl{at(r.x, r.y + r.h), {0, 0}, c}, tr{at(r.x + r.w, r.y + r.h), {1, 0}, c},
        br{at(r.x + r.w, r.y), {1, 1}, c}, bl{at(r.x, r.y), {0, 1}, c};
    // Two triangles sharing the diagonal from top left to bottom right.
    ctx.target.FillTexturedTriangles(texture_, textureContent_, {tl, tr, br, tl, br, bl});
}

Vec2 Image::nativeSize() const {
    const SpriteDef* d = sprite_.empty() ? nullptr : UiSprites::Find(sprite_);
    return d ? d->nativeSize : Vec2{0, 0};
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!r || !hasSprite()) return;
    // Anchors collapse before the size is set, so the size delta no longer adds to a stretched
    // span. A name with no definition gives a size of 0 by 0.
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta(nativeSize());
}

// Everything the cached mesh depends on. A new field that PopulateMesh reads must be added here
// and in MeshInputsSame, or changing it would leave the old shape on screen. Colour is left out
// because the cached mesh is white.
Image::MeshInputs Image::CurrentInputs() const {
    RectTransform* rt = rectTransform();
    return {rt ? rt->rect() : Rect{},
            sprite_.empty() ? nullptr : UiSprites::Find(sprite_),
            UiSprites::generation(),
            type,
            fillMethod,
            fillOrigin,
            fill_,
            preserveAspect};
}

bool Image::MeshInputsSame() const {
    MeshInputs now = CurrentInputs();
    return std::memcmp(&now.rect, &saved_.rect, sizeof(Rect)) == 0 && now.sprite == saved_.sprite &&
           now.spriteGeneration == saved_.spriteGeneration && now.type == saved_.type && now.method == saved_.method &&
           now.origin == saved_.origin && now.fill == saved_.fill && now.preserveAspect == saved_.preserveAspect;
}

void Image::SaveMeshInputs() const { saved_ = CurrentInputs(); }

void Image::PopulateMesh(MeshBuilder& mb) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const SpriteDef* def = sprite_.empty() ? nullptr : UiSprites::Find(sprite_);
    if (def && preserveAspect && def->nativeSize.x > 0 && def->nativeSize.y > 0) {
        float ar = def->nativeSize.x / def->nativeSize.y;
        // Fits the sprite inside the rectangle and centres it. For a 100x50 sprite the ratio is 2:
        // a 300x100 rectangle is too wide, so the width becomes 200 and x moves by 50; a 100x100
        // one is too tall, so the height becomes 50 and y moves by 25.
        if (r.w / r.h > ar) {
            float w = r.h * ar;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / ar;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    // Marks where this image's vertices begin, so that the clipping below leaves anything already
    // in the builder alone.
    size_t first = mb.vertices().size();
    if (def)
        def->draw(mb, r, meshColor());
    else
        mb.Quad(r, meshColor());
    if (type == Type::Filled && fill_ < 1.0f) {
        // Clip the drawn shape, so a bar keeps its ends instead of squashing.
        std::vector<UIVertex> part(mb.vertices().begin() + first, mb.vertices().end());
        // Each call keeps the side where the point's dot product with the direction is at most the
        // limit. With x 100, width 200 and fill 0.25, origin 0 keeps x up to 150; origin 1 negates
        // both sides, -x up to -250, and so keeps x from 250 to 300.
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0)
                ClipTriangles(part, {1, 0}, r.x + r.w * fill_);
            else
                ClipTriangles(part, {-1, 0}, -(r.x + r.w * (1 - fill_)));
        } else {
            if (fillOrigin == 0)
                ClipTriangles(part, {0, 1}, r.y + r.h * fill_);
            else
                ClipTriangles(part, {0, -1}, -(r.y + r.h * (1 - fill_)));
        }
        // Clipping can change the number of vertices, so the old range is cut off and the clipped
        // one appended.
        mb.vertices().resize(first);
        mb.vertices().insert(mb.vertices().end(), part.begin(), part.end());
    }
}

}  // namespace engine::ui
