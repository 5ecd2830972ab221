#include "platform/engine/ui/Graphic.h"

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
    if (tris.size() < 3) return;
    ctx.pixels.clear();
    ctx.pixels.reserve(tris.size());
    for (const UIVertex& v : tris)
        ctx.pixels.push_back({ctx.localToScreen.Apply(v.position), Mul(v.color.ToColor(), ctx.multiplier)});
    ctx.target.FillTriangles(ctx.pixels);
}

void Graphic::Draw(DrawContext& ctx) const {
    BuildMesh(ctx.mesh);
    DrawTriangles(ctx, ctx.mesh);
}

bool Graphic::HitTest(Vec2 local) const {
    RectTransform* r = rectTransform();
    return r && r->rect().Contains(local);
}

// ---- Image ----

void Image::SetSprite(const std::string& name) {
    if (!name.empty() && !UiSprites::Find(name)) Debug::LogWarning("UI sprite not found: " + name);
    sprite_ = name;
}

Vec2 Image::nativeSize() const {
    const SpriteDef* d = sprite_.empty() ? nullptr : UiSprites::Find(sprite_);
    return d ? d->nativeSize : Vec2{0, 0};
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!r || !hasSprite()) return;
    r->SetAnchorMax(r->anchorMin());
    r->SetSizeDelta(nativeSize());
}

void Image::PopulateMesh(MeshBuilder& mb) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const SpriteDef* def = sprite_.empty() ? nullptr : UiSprites::Find(sprite_);
    if (def && preserveAspect && def->nativeSize.x > 0 && def->nativeSize.y > 0) {
        float ar = def->nativeSize.x / def->nativeSize.y;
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
    size_t first = mb.vertices().size();
    if (def)
        def->draw(mb, r, color());
    else
        mb.Quad(r, color());
    if (type == Type::Filled && fill_ < 1.0f) {
        // Clip the drawn shape, so a bar keeps its ends instead of squashing.
        std::vector<UIVertex> part(mb.vertices().begin() + first, mb.vertices().end());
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
        mb.vertices().resize(first);
        mb.vertices().insert(mb.vertices().end(), part.begin(), part.end());
    }
}

}  // namespace engine::ui
