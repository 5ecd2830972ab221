/*
 * Flattens the live canvas trees into sorted draw units, then uses those lists for layout, drawing
 * and hit tests. Drawing walks units and items forwards while raycasts walk them backwards, so
 * what is painted last is hit first. EnsureLists rebuilds the lists only when they are marked
 * dirty or ChangeStamp has moved, and code that reads them calls it first or runs under a caller
 * that did. Pointer events are dispatched at frame begin, followed by queued keys. Layout
 * refreshes the world-to-screen mapping and places root canvases before it resolves sizes, because
 * both placement and drawing use the sampled matrix w2s_.
 */
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// Recovers a matrix by probing the origin and the two unit points, so the result matches f
// everywhere only if f is affine. For f(x, y) = (100x + 540, 960 - 100y) the probes give o = (540,
// 960), ex = (100, 0), ey = (0, -100).
Affine2 Sample(const std::function<Vec2(Vec2)>& f) {
    Vec2 o = f({0, 0}), ex = f({1, 0}) - o, ey = f({0, 1}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet get size zero instead of a negative one: x spans 0..10 and
    // 20..25 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Accepts null, so optional entries such as an item's own mask or a layout node's fitter can be
// passed without a test.
bool Usable(const Component* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); }

// Every live receiver of H on one object.
template <typename H>
std::vector<H*> Receivers(GameObject* go) {
    // Collected into a separate vector, so a handler that adds or removes components does not
    // disturb a walk over go->components().
    std::vector<H*> out;
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components())
        if (Usable(c.get()))
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// The first object from go upwards with a receiver of H.
template <typename H>
GameObject* FindReceiver(GameObject* go) {
    // Events bubble: an object whose handlers are all disabled counts as having none, and the
    // search moves on to its parent.
    for (GameObject* g = go; g; g = g->parent())
        if (!Receivers<H>(g).empty()) return g;
    return nullptr;
}

// Calls every receiver on this one object without bubbling; a null go yields an empty list and
// nothing happens.
template <typename H, typename F>
void Execute(GameObject* go, F&& fn) {
    for (H* h : Receivers<H>(go)) fn(h);
}

// The separator keeps text and size apart. Without it "Lv1" at size 2 and "Lv" at size 12 would
// both begin "Lv12.000000" and share a cache entry.
std::string MeasureKey(const std::string& text, float size, bool bold) {
    std::string k = text;
    k += '\x1f';
    k += std::to_string(size);
    k += bold ? 'b' : 'r';
    return k;
}

}  // namespace

UiSystem::UiSystem() {
    // The lambda captures this, so the query must be cleared before the object goes away; the
    // destructor does that.
    Input::SetPointerOverUIQuery([this] { return IsPointerOverUI(); });
    RefreshMapping();
}

UiSystem::~UiSystem() {
    // The registered draw callbacks hold this as well, so they are removed under the same owner
    // key they were added with.
    DrawLayers::Remove(this);
    Input::SetPointerOverUIQuery(nullptr);
}

UiSystem& UiSystem::Get() { return Engine::Get().System<UiSystem>(); }

// Unlike Get(), this tolerates the absence of an engine and returns null, which InjectText and
// InjectKey rely on.
UiSystem* UiSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

// ---- screen and mapping ----

void UiSystem::SetScreenSize(int w, int h) {
    // A zero or negative size keeps the previous one, so canvases are never laid out against an
    // empty screen.
    if (w <= 0 || h <= 0) {
        Debug::LogWarning("UI: ignored screen size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    screen_ = {static_cast<float>(w), static_cast<float>(h)};
    // Must precede placement: the default mapping depends on the screen height, and
    // PlaceRootCanvas inverts it.
    RefreshMapping();
    for (Canvas* c : canvases_)
        if (c->gameObject()->activeInHierarchy() && c->isRootCanvas()) PlaceRootCanvas(c);
}

void UiSystem::SetWorldScreenMapping(std::function<Vec2(Vec2)> w2s, std::function<Vec2(Vec2)> s2w) {
    worldToScreen_ = std::move(w2s);
    screenToWorld_ = std::move(s2w);
    RefreshMapping();
}

void UiSystem::RefreshMapping() {
    // The two functions count only as a pair; if either is empty both are dropped and the default
    // applies.
    if (worldToScreen_ && screenToWorld_) {
        w2s_ = Sample(worldToScreen_);
    } else {
        worldToScreen_ = nullptr;
        screenToWorld_ = nullptr;
        // Default world: one unit per pixel, y up, origin at the lower left. With height 1920,
        // world y 0 maps to screen y 1920 and world y 1920 to screen y 0.
        w2s_ = {1, 0, 0, -1, 0, screen_.y};
    }
}

// With a custom mapping this calls the function itself, so it follows changes at once, while w2s_
// holds the values sampled at the last refresh.
Vec2 UiSystem::WorldToScreen(Vec2 w) const { return worldToScreen_ ? worldToScreen_(w) : w2s_.Apply(w); }
Vec2 UiSystem::ScreenToWorld(Vec2 s) const { return screenToWorld_ ? screenToWorld_(s) : w2s_.Inverse().Apply(s); }

Vec2 UiSystem::ScreenToLocal(const RectTransform& rt, Vec2 screen) const {
    return rt.transform().WorldToLocalMatrix().Apply(ScreenToWorld(screen));
}

Vec2 UiSystem::LocalToScreen(const RectTransform& rt, Vec2 local) const {
    return WorldToScreen(rt.transform().LocalToWorldMatrix().Apply(local));
}

// The axis-aligned box around the four mapped corners, so a rotated rectangle yields a box larger
// than itself.
PixelRect UiSystem::ScreenRect(const RectTransform& rt) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 c : rt.GetWorldCorners()) {
        Vec2 p = WorldToScreen(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 UiSystem::ScreenCenter(const RectTransform& rt) const { return WorldToScreen(rt.WorldCenter()); }

void UiSystem::PlaceRootCanvas(Canvas* c) {
    RectTransform* rt = c->rectTransform();
    if (!rt) return;
    auto* scaler = c->gameObject()->GetComponent<CanvasScaler>();
    // An enabled CanvasScaler overrides the factor stored on the canvas; without one the canvas
    // keeps its own.
    float scale = scaler && scaler->enabled() ? scaler->ComputeScale(screen_) : c->scaleFactor();
    c->SetScaleFactor(scale);
    // Read back so that the matrix and the size below use the factor the canvas actually holds.
    scale = c->scaleFactor();
    // Canvas units (origin at the centre, y up) to pixels, then to the world.
    Affine2 px{scale, 0, 0, -scale, screen_.x * 0.5f, screen_.y * 0.5f};
    // With the default mapping, a 1080x1920 screen and scale 1, the two y flips cancel: the result
    // has unit scale, no rotation and its origin at world (540, 960).
    Affine2 world = w2s_.Inverse() * px;
    float sx = std::sqrt(world.a * world.a + world.b * world.b);
    float sy = std::sqrt(world.c * world.c + world.d * world.d);
    // Column lengths lose the sign, so a mirrored mapping is recognised by its negative
    // determinant and carried as a negative y scale.
    if (world.Determinant() < 0) sy = -sy;
    float rot = std::atan2(world.b, world.a) * kRad2Deg;
    Transform& t = c->transform();
    GameObject* parent = c->gameObject()->parent();
    Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
    // The parent's scale multiplies the local one, so it is divided out; a zero parent scale skips
    // the division.
    Vec3 wantScale{ps.x != 0 ? sx / ps.x : sx, ps.y != 0 ? sy / ps.y : sy, t.localScale().z};
    Vec3 pos = t.position();
    // Position, scale and rotation are written only when they differ, so a canvas already in place
    // is not moved again on every layout. Rotation gets a tolerance because atan2 rounds.
    if (pos.x != world.tx || pos.y != world.ty) t.SetPosition({world.tx, world.ty, pos.z});
    if (t.localScale() != wantScale) t.SetLocalScale(wantScale);
    if (std::fabs(t.rotation() - rot) > 1e-4f) t.SetRotation(rot);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1080x1920 screen at scale 2 gives a 540x960 canvas.
    rt->SetSizeDelta({screen_.x / scale, screen_.y / scale});
    rt->Sync();
}

// ---- text metrics ----

void UiSystem::SetTextMeasure(MeasureFn fn) {
    measure_ = std::move(fn);
    // Cached sizes came from the previous function, so they are dropped, and the version rises to
    // mark earlier measurements as outdated.
    measureCache_.clear();
    ++metricsVersion_;
}

Vec2 UiSystem::MeasureText(const std::string& text, float size, bool bold) {
    std::string k = MeasureKey(text, size, bold);
    auto it = measureCache_.find(k);
    if (it != measureCache_.end()) return it->second;
    // Bounds memory for text that keeps changing, such as counters: past 20000 entries the whole
    // cache is emptied and refills on demand.
    if (measureCache_.size() > 20000) measureCache_.clear();
    Vec2 v = measure_ ? measure_(text, size, bold) : FixedMetrics(text, size, bold);
    measureCache_.emplace(std::move(k), v);
    return v;
}

// ---- lists ----

void UiSystem::RegisterCanvas(Canvas* c) {
    // Registering twice keeps a single entry, so a canvas is not visited twice in a rebuild.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    dirty_ = true;
}

void UiSystem::UnregisterCanvas(Canvas* c) {
    // The list holds raw pointers, so a canvas has to be unregistered before it is freed.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    dirty_ = true;
}

void UiSystem::EnsureLists() {
    if (!dirty_ && builtStamp_ == ChangeStamp::value) return;
    Rebuild();
}

// Returns an index rather than a reference, because nested canvases append more units during the
// walk and the vector may reallocate.
int UiSystem::NewUnit(Canvas* c) {
    units_.push_back({c, c->sortingOrder(), c->sequence(), {}, {}});
    return static_cast<int>(units_.size()) - 1;
}

void UiSystem::Rebuild() {
    units_.clear();
    layoutNodes_.clear();
    scrollRects_.clear();
    selectables_.clear();
    for (Canvas* c : canvases_) {
        // Nested canvases are skipped here because Visit reaches them from their root.
        if (c->IsDestroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy() || !c->isRootCanvas()) continue;
        Visit(c->gameObject(), c, NewUnit(c), -1);
    }
    // Sorting has to wait until all visits are done, since Visit addresses units by index. Mask
    // indices are local to a unit and survive the move.
    std::stable_sort(units_.begin(), units_.end(),
                     [](const Unit& a, const Unit& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    dirty_ = false;
    builtStamp_ = ChangeStamp::value;
}

// Walks parents before children, so children paint over their parent. unit and mask are passed by
// value, so a change made here reaches the descendants but not the siblings.
void UiSystem::Visit(GameObject* go, Canvas* root, int unit, int mask) {
    if (go->IsDestroyed() || !go->activeSelf()) return;
    Graphic* graphic = nullptr;
    bool modified = false;
    Mask* m = nullptr;
    RectMask2D* rm = nullptr;
    LayoutNode node{go, nullptr, nullptr, nullptr};
    const RectTransform* own = GetRect(go);
    for (const auto& up : go->components()) {
        Component* c = up.get();
        if (c == own || c->IsDestroyed()) continue;
        auto* ub = dynamic_cast<UIBehaviour*>(c);
        uint32_t k = ub ? ub->uiKinds() : 0;
        // Catches mesh modifiers that are not UIBehaviours and therefore report no kind bits.
        if (!ub && dynamic_cast<IMeshModifier*>(c)) modified = true;
        if (k & UIBehaviour::kCanvas) {
            auto* cv = static_cast<Canvas*>(ub);
            if (!cv->enabled()) return;  // a switched-off canvas hides its tree
            // A nested canvas with its own sorting starts a new unit, and the mask reset means
            // masks above it no longer clip its content.
            if (cv != root && cv->overrideSorting()) {
                unit = NewUnit(cv);
                mask = -1;
            }
        }
        if ((k & UIBehaviour::kGraphic) && !graphic) graphic = static_cast<Graphic*>(ub);
        if (k & UIBehaviour::kMask) m = static_cast<Mask*>(ub);
        if (k & UIBehaviour::kRectMask) rm = static_cast<RectMask2D*>(ub);
        if (k & UIBehaviour::kLayoutGroup) node.group = static_cast<LayoutGroup*>(ub);
        if (k & UIBehaviour::kSizeFitter) node.fitter = static_cast<ContentSizeFitter*>(ub);
        if (k & UIBehaviour::kAspectFitter) node.aspect = static_cast<AspectRatioFitter*>(ub);
        if (k & UIBehaviour::kScrollRect) scrollRects_.push_back(static_cast<ScrollRect*>(ub));
        if (k & UIBehaviour::kSelectable) selectables_.push_back(static_cast<Selectable*>(ub));
        if (k & UIBehaviour::kMeshModifier) modified = true;
    }
    // Recorded before the mask index is updated below, so a mask's own graphic is clipped by the
    // masks above it but not by itself.
    if (graphic) units_[unit].items.push_back({graphic, mask, m, modified});
    if (node.group || node.fitter || node.aspect) layoutNodes_.push_back(node);
    if (m || rm) {
        if (RectTransform* rt = GetRect(go)) {
            // Each mask stores the index of the one enclosing it, forming a chain that ends at -1.
            // If an object has both kinds, Mask supplies the entry.
            units_[unit].masks.push_back({m ? static_cast<Component*>(m) : rm, rt, mask});
            mask = static_cast<int>(units_[unit].masks.size()) - 1;
        }
    }
    for (const auto& ch : go->children()) Visit(ch.get(), root, unit, mask);
}

// ---- layout ----

void UiSystem::OnLayout() { Layout(); }

void UiSystem::Layout() {
    RefreshMapping();
    for (Canvas* c : canvases_)
        if (!c->IsDestroyed() && c->gameObject()->activeInHierarchy() && c->isRootCanvas()) PlaceRootCanvas(c);
    EnsureLists();
    // Runs ahead of the size passes, so they see whatever the visual update changes.
    for (Selectable* s : selectables_)
        if (Usable(s)) s->UpdateVisual();
    auto live = [](const Component* c) { return Usable(c); };
    // Sizes bottom-up, then placement top-down; widths first, since wrapped text
    // heights depend on them.
    for (auto it = layoutNodes_.rbegin(); it != layoutNodes_.rend(); ++it)
        if (live(it->group)) it->group->CalculateLayoutInputHorizontal();
    // Parents come first in the list, so a group has already set its children's widths when their
    // nodes run. Within a node the group goes last, as it arranges children inside the size the
    // fitters settled.
    for (auto& n : layoutNodes_) {
        if (live(n.fitter)) n.fitter->SetLayoutHorizontal();
        if (live(n.aspect)) n.aspect->UpdateRect();
        if (live(n.group)) n.group->SetLayoutHorizontal();
    }
    for (auto it = layoutNodes_.rbegin(); it != layoutNodes_.rend(); ++it)
        if (live(it->group)) it->group->CalculateLayoutInputVertical();
    for (auto& n : layoutNodes_) {
        if (live(n.fitter)) n.fitter->SetLayoutVertical();
        if (live(n.aspect)) n.aspect->UpdateRect();
        if (live(n.group)) n.group->SetLayoutVertical();
    }
    // Clamping needs the final content sizes. A rect being dragged is left out so that the clamp
    // does not work against the drag.
    for (ScrollRect* s : scrollRects_)
        if (live(s) && !s->isDragging()) s->Clamp();
    SyncDrawLayers();
}

// ---- drawing ----

void UiSystem::SyncDrawLayers() {
    std::vector<int> orders = sortOrders();
    // Layers are registered again only when the set of orders changes, not on every layout.
    if (orders == registeredOrders_) return;
    DrawLayers::Remove(this);
    // The callback captures the order and not a unit, so it stays valid when units_ is rebuilt.
    // Sorting order 5 lands on draw layer 105.
    for (int o : orders) DrawLayers::Add(100 + o, this, [this, o](IDrawTarget& t) { DrawOrder(t, o); });
    registeredOrders_ = orders;
}

std::vector<int> UiSystem::sortOrders() {
    EnsureLists();
    // Units are sorted by order, so comparing with the last entry removes all duplicates: 0, 0, 5
    // becomes 0, 5.
    std::vector<int> out;
    for (const Unit& u : units_)
        if (out.empty() || out.back() != u.order) out.push_back(u.order);
    return out;
}

void UiSystem::Draw(IDrawTarget& target) {
    EnsureLists();
    for (Unit& u : units_) DrawUnit(target, u);
}

void UiSystem::DrawOrder(IDrawTarget& target, int order) {
    // The window decides the screen size; a resize shows fully from the next layout.
    if (target.Width() > 0 && target.Height() > 0 &&
        (target.Width() != static_cast<int>(screen_.x) || target.Height() != static_cast<int>(screen_.y)))
        SetScreenSize(target.Width(), target.Height());
    // Comes after the possible resize, which moves canvases and can make the lists stale.
    EnsureLists();
    for (Unit& u : units_)
        if (u.order == order) DrawUnit(target, u);
}

// Steps over masks disabled since the lists were built and returns the nearest usable one, or -1.
// With a chain 2, 1, 0 and mask 1 disabled, starting at 1 yields 0.
int UiSystem::LiveMask(const Unit& u, int idx) const {
    while (idx >= 0 && !Usable(u.masks[idx].mask)) idx = u.masks[idx].parent;
    return idx;
}

void UiSystem::DrawUnit(IDrawTarget& target, Unit& u) {
    std::vector<PixelRect> clips(u.masks.size());
    std::vector<char> known(u.masks.size(), 0);
    // Intersects a mask's box with those of its live ancestors and remembers the result for this
    // draw. The recursion ends because a parent's index is always lower than its child's.
    std::function<PixelRect(int)> clipOf = [&](int i) -> PixelRect {
        if (known[i]) return clips[i];
        PixelRect r = ScreenRect(*u.masks[i].rect);
        int p = LiveMask(u, u.masks[i].parent);
        if (p >= 0) r = Intersect(r, clipOf(p));
        clips[i] = r;
        known[i] = 1;
        return r;
    };
    int pushed = -1;
    for (const Item& it : u.items) {
        Graphic* g = it.graphic;
        // A mask with showMaskGraphic off hides only its own graphic; the objects under it are
        // still drawn and clipped.
        if (!Usable(g) || (Usable(it.ownMask) && !it.ownMask->showMaskGraphic)) continue;
        float alpha = CanvasGroup::AlphaFor(g->gameObject());
        if (alpha <= 0) continue;
        int clip = LiveMask(u, it.mask);
        Affine2 l2s = w2s_ * g->transform().LocalToWorldMatrix();
        Rect r;
        // Graphics that report no bounds are not culled and rely on the clip alone.
        if (clip >= 0 && g->DrawBounds(r)) {
            // Off the mask (rows scrolled away): nothing to draw.
            Vec2 c[4] = {l2s.Apply({r.x, r.y}), l2s.Apply({r.x + r.w, r.y}), l2s.Apply({r.x, r.y + r.h}),
                         l2s.Apply({r.x + r.w, r.y + r.h})};
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (Vec2 p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            PixelRect cr = clipOf(clip);
            if (x1 < cr.x || x0 > cr.x + cr.w || y1 < cr.y || y0 > cr.y + cr.h) continue;
        }
        // At most one clip is on the target's stack, since clipOf already includes the ancestors.
        // Neighbouring items with the same mask share one push.
        if (clip != pushed) {
            if (pushed >= 0) target.PopClip();
            if (clip >= 0) target.PushClip(clipOf(clip));
            pushed = clip;
        }
        Color tint = g->tint();
        // The length of the mapped unit vector is the number of pixels per local unit, measured
        // along y.
        Vec2 up = l2s.ApplyVector({0, 1});
        DrawContext ctx{target, *this, l2s, tint.WithAlpha(tint.a * alpha), up.Length(), it.modified, meshScratch_, pixelScratch_};
        g->Draw(ctx);
    }
    if (pushed >= 0) target.PopClip();
}

// ---- raycasts ----

bool UiSystem::RaycasterAllows(const Unit& u) const {
    // The nearest canvas object that carries a raycaster decides. A canvas without one defers to
    // the canvases above it, and if none has one the unit receives no hits.
    for (GameObject* g = u.canvas->gameObject(); g; g = g->parent()) {
        if (!g->GetComponent<Canvas>()) continue;
        if (auto* r = g->GetComponent<GraphicRaycaster>()) return r->enabled();
    }
    return false;
}

bool UiSystem::HitItem(const Unit& u, const Item& it, Vec2 screen) const {
    Graphic* g = it.graphic;
    if (!Usable(g) || !g->raycastTarget()) return false;
    RectTransform* rt = g->rectTransform();
    // Testing in the graphic's local space makes rotation and scale count correctly.
    if (!rt || !g->HitTest(ScreenToLocal(*rt, screen))) return false;
    // Every live mask in the chain must contain the point, so scrolled-away content cannot be hit.
    // Masks are tested in their own space too, not by the screen box used for clipping.
    for (int m = LiveMask(u, it.mask); m >= 0; m = LiveMask(u, u.masks[m].parent))
        if (!u.masks[m].rect->rect().Contains(ScreenToLocal(*u.masks[m].rect, screen))) return false;
    return CanvasGroup::BlocksRaycastsFor(g->gameObject());
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 screen) {
    EnsureLists();
    std::vector<GameObject*> out;
    for (auto u = units_.rbegin(); u != units_.rend(); ++u) {
        if (!Usable(u->canvas) || !RaycasterAllows(*u)) continue;
        for (auto it = u->items.rbegin(); it != u->items.rend(); ++it)
            if (HitItem(*u, *it, screen)) out.push_back(it->graphic->gameObject());
    }
    return out;
}

// Takes the same order as RaycastAll but stops at the first hit, so its result equals that list's
// first element.
GameObject* UiSystem::RaycastTop(Vec2 screen) {
    EnsureLists();
    for (auto u = units_.rbegin(); u != units_.rend(); ++u) {
        if (!Usable(u->canvas) || !RaycasterAllows(*u)) continue;
        for (auto it = u->items.rbegin(); it != u->items.rend(); ++it)
            if (HitItem(*u, *it, screen)) return it->graphic->gameObject();
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUI() { return RaycastTop(Input::mousePosition()) != nullptr; }

// The chain is stored innermost first, so the front is the object that was hit; it reads as null
// once that object is gone.
GameObject* UiSystem::hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

// ---- pointer routing ----

void UiSystem::OnFrameBegin() {
    // Pointer events go first, so a press that changes the focus takes effect before this frame's
    // keys are delivered.
    for (const PointerEvent& e : Input::FrameEvents()) DispatchPointer(e);
    ProcessKeyboard();
}

// Compares the old and new ancestor chains, so shared parents get no event. Moving between two
// buttons on one panel exits the first and enters the second, while the panel stays hovered. Exits
// run innermost first, enters outermost first.
void UiSystem::UpdateHover(Vec2 pos, GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* g = hit; g; g = g->parent()) now.push_back(g);
    std::vector<GameObject*> before;
    for (auto& w : hoverChain_)
        if (GameObject* g = w.get()) before.push_back(g);
    PointerEventData d;
    d.position = pos;
    d.hit = hit;
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
    hoverChain_.clear();
    for (GameObject* g : now) hoverChain_.emplace_back(g);
}

void UiSystem::DispatchPointer(const PointerEvent& e) {
    EnsureLists();
    Vec2 pos = e.position;
    PointerEventData d;
    d.position = pos;
    // Measured from the previous event of any kind, not from the press.
    d.delta = pos - lastPointer_;
    d.pressPosition = press_.pressPos;
    lastPointer_ = pos;
    switch (e.kind) {
        case PointerEventKind::Move: {
            GameObject* hit = RaycastTop(pos);
            UpdateHover(pos, hit);
            d.hit = hit;
            if (!press_.active) break;
            GameObject* drag = press_.drag.get();
            if (!drag) break;
            d.press = press_.press.get();
            // Distance is taken from the press point, so small moves add up: with a threshold of
            // 10, steps to 4 and 8 do nothing and a step to 12 starts the drag. Starting it gives
            // up the click, and the same move also delivers OnDrag.
            if (!press_.dragging && Vec2::Distance(pos, press_.pressPos) >= dragThreshold) {
                press_.dragging = true;
                press_.eligibleForClick = false;
                d.dragging = true;
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
            }
            if (press_.dragging) {
                d.dragging = true;
                Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(d); });
            }
            break;
        }
        case PointerEventKind::Down: {
            GameObject* hit = RaycastTop(pos);
            UpdateHover(pos, hit);
            if (InputField* f = focused()) {
                bool inside = false;
                // Children of the field count as inside, so pressing its text keeps the field
                // focused.
                for (GameObject* g = hit; g; g = g->parent()) inside |= g == f->gameObject();
                if (!inside) f->DeactivateInputField();
            }
            press_ = {};
            press_.active = true;
            press_.pressPos = press_.lastPos = pos;
            press_.eligibleForClick = true;
            d.hit = hit;
            d.pressPosition = pos;
            GameObject* down = FindReceiver<IPointerDownHandler>(hit);
            GameObject* click = FindReceiver<IPointerClickHandler>(hit);
            // Without a down handler the click receiver stands in as the pressed object, so it
            // still gets OnPointerUp.
            press_.press = down ? down : click;
            press_.click = click;
            // Looked up separately because it may be a different object, such as a scrolling list
            // around the button that takes the click.
            press_.drag = FindReceiver<IDragHandler>(hit);
            d.press = press_.press.get();
            if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
            break;
        }
        case PointerEventKind::Up: {
            if (!press_.active) break;
            GameObject* hit = RaycastTop(pos);
            d.hit = hit;
            d.press = press_.press.get();
            d.dragging = press_.dragging;
            if (GameObject* p = press_.press.get())
                Execute<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
            GameObject* click = press_.click.get();
            // The release must resolve to the same click receiver as the press, though the graphic
            // under the pointer may be another child of it. A press that became a drag never
            // clicks.
            if (press_.eligibleForClick && click && FindReceiver<IPointerClickHandler>(hit) == click)
                Execute<IPointerClickHandler>(click, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
            if (press_.dragging)
                if (GameObject* drag = press_.drag.get())
                    Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); });
            press_ = {};
            // Casts again instead of reusing hit, because the handlers above may have closed or
            // moved what was under the pointer.
            UpdateHover(pos, RaycastTop(pos));
            break;
        }
        case PointerEventKind::Wheel: {
            GameObject* hit = RaycastTop(pos);
            d.hit = hit;
            d.scrollDelta = e.wheel;
            if (GameObject* s = FindReceiver<IScrollHandler>(hit))
                Execute<IScrollHandler>(s, [&](IScrollHandler* h) { h->OnScroll(d); });
            break;
        }
    }
}

void UiSystem::OnCancelObject(GameObject*) { dirty_ = true; }

// ---- keyboard ----

void UiSystem::InjectText(const std::string& utf8) {
    // Text only joins the queue here and is delivered by ProcessKeyboard; with no current system
    // it is dropped. Key::Enter merely fills the slot, as text events do not read the key.
    if (UiSystem* s = Current()) s->keys_.push_back({true, utf8, Key::Enter});
}

void UiSystem::InjectKey(Key k) {
    if (UiSystem* s = Current()) s->keys_.push_back({false, {}, k});
}

InputField* UiSystem::focused() const { return dynamic_cast<InputField*>(focus_.get()); }

void UiSystem::SetFocus(InputField* f) {
    InputField* cur = focused();
    // The old field is closed before focus_ changes, so it is still the focused one while it shuts
    // down.
    if (cur && cur != f) cur->DeactivateInputField();
    focus_ = f;
}

void UiSystem::ClearFocus(InputField* f) {
    // Only the current holder can clear the focus, so a late call from an earlier field leaves the
    // new one alone.
    if (focused() == f) focus_ = {};
}

void UiSystem::ProcessKeyboard() {
    while (!keys_.empty()) {
        // Taken off the queue before it is handled, so a handler may queue more input, which this
        // same loop then delivers. The focus is read anew for each event because a key can end or
        // move it.
        KeyEvent k = std::move(keys_.front());
        keys_.pop_front();
        InputField* f = focused();
        if (!f || !f->isActiveAndEnabled()) continue;  // typing with no field focused goes nowhere
        if (k.isText)
            f->AppendText(k.text);
        else
            f->ProcessKey(k.key);
    }
}

}  // namespace engine::ui
