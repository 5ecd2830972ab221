#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

using physics2d::Aabb;

namespace {

uint64_t g_colliderSerial = 0;

std::string Where(const Component& c) { return c.gameObject() ? " on '" + c.name() + "'" : std::string(); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool SerialLess(const PolygonCollider2D* a, const PolygonCollider2D* b) { return a->serial() < b->serial(); }

// A path too thin to enclose anything, judged in its own space so that large world
// coordinates do not drown the area in rounding.
bool LocalPathDegenerate(const std::vector<Vec2>& p) {
    if (p.size() < 3) return true;
    Aabb b;
    for (Vec2 v : p) b.Add(v);
    float extent = std::max(b.maxX - b.minX, b.maxY - b.minY);
    return std::fabs(physics2d::SignedArea2(p.data(), p.size())) <= 1e-7f * extent * extent;
}

}  // namespace

// ---- PolygonCollider2D ----

PolygonCollider2D::PolygonCollider2D() : paths_(1), serial_(++g_colliderSerial) {}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : PolygonCollider2D() { SetPath(0, std::move(points)); }

PolygonCollider2D::~PolygonCollider2D() {
    if (world_) world_->Unregister(this);
}

void PolygonCollider2D::SetPathCount(int n) {
    if (n < 0) {
        Debug::LogWarning("PolygonCollider2D.SetPathCount: negative count " + std::to_string(n) + ", using 0");
        n = 0;
    }
    paths_.resize(static_cast<size_t>(n));
    PointsChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int i) const {
    static const std::vector<Vec2> kNone;
    if (i < 0 || i >= pathCount()) return kNone;
    return paths_[static_cast<size_t>(i)];
}

void PolygonCollider2D::SetPath(int i, std::vector<Vec2> points) {
    if (i < 0 || i >= pathCount()) {
        Debug::LogWarning("PolygonCollider2D.SetPath: path " + std::to_string(i) + " out of range (" +
                          std::to_string(pathCount()) + " paths)" + Where(*this));
        return;
    }
    if (!std::all_of(points.begin(), points.end(), Finite)) {
        Debug::LogWarning("PolygonCollider2D.SetPath: path " + std::to_string(i) + " has a non-finite point; path left empty" +
                          Where(*this));
        points.clear();
    }
    paths_[static_cast<size_t>(i)] = std::move(points);
    PointsChanged();
}

void PolygonCollider2D::PointsChanged() {
    ++pointsVersion_;
    prevValid_ = false;  // no vertex-by-vertex sweep across a change of shape
    if (world_) world_->MarkDirty();
}

int PolygonCollider2D::layer() const {
    if (layer_ >= 0) return layer_;
    return gameObject() ? gameObject()->layer() : 0;
}

void PolygonCollider2D::SetLayer(int l) {
    if (l < 0 || l > 31) {
        Debug::LogWarning("PolygonCollider2D.SetLayer: layer " + std::to_string(l) + " is outside 0..31; kept " +
                          std::to_string(layer()));
        return;
    }
    layer_ = l;
    if (world_) world_->MarkDirty();
}

void PolygonCollider2D::SetAttachedBody(GameObject* b) { attachedBody_ = WeakRef<GameObject>(b); }

GameObject* PolygonCollider2D::body() const {
    GameObject* own = gameObject();
    if (GameObject* b = attachedBody_.get())
        for (GameObject* g = own; g; g = g->parent())
            if (g == b) return b;
    return own;
}

const physics2d::WorldShape& PolygonCollider2D::WorldShape() const {
    if (shapeStamp_ == ChangeStamp::value && shapePointsVersion_ == pointsVersion_) return shape_;
    shapeStamp_ = ChangeStamp::value;
    shapePointsVersion_ = pointsVersion_;
    shape_.Clear();
    if (!gameObject()) return shape_;
    Affine2 m = transform().LocalToWorldMatrix();
    shapeOrigin_ = {m.tx, m.ty};
    if (!(std::fabs(m.Determinant()) > 1e-12f)) return shape_;  // zero scale: nothing to hit
    for (const auto& path : paths_) {
        if (LocalPathDegenerate(path)) continue;
        for (Vec2 p : path) {
            Vec2 w = m.Apply(p);
            shape_.pts.push_back(w);
            shape_.box.Add(w);
        }
        shape_.ends.push_back(static_cast<uint32_t>(shape_.pts.size()));
    }
    return shape_;
}

void PolygonCollider2D::Awake() {
    if (layer_ < 0) layer_ = gameObject()->layer();
}

void PolygonCollider2D::OnEnable() { Engine::Get().System<Physics2DWorld>().Register(this); }

void PolygonCollider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

// ---- ColliderIgnoreList ----

ColliderIgnoreList::ColliderIgnoreList(std::initializer_list<const PolygonCollider2D*> list) {
    for (const PolygonCollider2D* c : list) Add(c);
}

void ColliderIgnoreList::Add(const PolygonCollider2D* c) {
    if (!c) return;
    if (count_ < inline_.size())
        inline_[count_++] = c;
    else
        more_.push_back(c);
}

bool ColliderIgnoreList::Contains(const PolygonCollider2D* c) const {
    for (size_t i = 0; i < count_; ++i)
        if (inline_[i] == c) return true;
    return !more_.empty() && std::find(more_.begin(), more_.end(), c) != more_.end();
}

// ---- Physics2D ----

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask, const ColliderIgnoreList& ignore) {
    return Engine::Get().System<Physics2DWorld>().Raycast(origin, direction, layerMask, ignore);
}
PolygonCollider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    return Engine::Get().System<Physics2DWorld>().OverlapPoint(point, layerMask);
}
std::vector<PolygonCollider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    return Engine::Get().System<Physics2DWorld>().OverlapPointAll(point, layerMask);
}
int Physics2D::OverlapCollider(const PolygonCollider2D* collider, uint32_t layerMask,
                               std::vector<PolygonCollider2D*>& results) {
    return Engine::Get().System<Physics2DWorld>().OverlapCollider(collider, layerMask, results);
}
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    Engine::Get().System<Physics2DWorld>().SetLayerCollision(a, b, collide);
}
bool Physics2D::GetLayerCollision(int a, int b) { return Engine::Get().System<Physics2DWorld>().GetLayerCollision(a, b); }

// ---- Physics2DWorld ----

Physics2DWorld::Physics2DWorld() { layerMatrix_.fill(0xFFFFFFFFu); }

Physics2DWorld::~Physics2DWorld() {
    for (PolygonCollider2D* c : colliders_) c->world_ = nullptr;
}

void Physics2DWorld::Register(PolygonCollider2D* c) {
    if (c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    c->world_ = this;
    c->worldIndex_ = colliders_.size();
    ++c->registration_;
    c->prevValid_ = false;
    colliders_.push_back(c);
    MarkDirty();
}

void Physics2DWorld::Unregister(PolygonCollider2D* c) {
    if (c->world_ != this) return;
    size_t i = c->worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->world_ = nullptr;
    c->prevValid_ = false;
    uint64_t s = c->serial();
    for (auto it = contacts_.begin(); it != contacts_.end();)
        it = (it->first == s || it->second == s) ? contacts_.erase(it) : std::next(it);
    MarkDirty();
}

void Physics2DWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("Physics2D.SetLayerCollision: layers " + std::to_string(a) + ", " + std::to_string(b) +
                          " must be within 0..31");
        return;
    }
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
}

bool Physics2DWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[a] >> b) & 1u;
}

void Physics2DWorld::EnsureTree() {
    if (treeStamp_ == ChangeStamp::value && treeVersion_ == version_) return;
    treeStamp_ = ChangeStamp::value;
    treeVersion_ = version_;
    items_.clear();
    nodes_.clear();
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        if (!s.Empty()) items_.push_back({s.box.Expanded(Physics2D::kTouchTolerance), Physics2D::LayerBit(c->layer()), c});
    }
    if (items_.empty()) return;
    nodes_.reserve(items_.size() * 2);
    nodes_.emplace_back();
    BuildNode(0, 0, items_.size());
}

void Physics2DWorld::BuildNode(int ni, size_t first, size_t count) {
    Aabb box, centres;
    uint32_t mask = 0;
    for (size_t i = first; i < first + count; ++i) {
        const Aabb& b = items_[i].box;
        box.Merge(b);
        mask |= items_[i].mask;
        centres.Add({(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f});
    }
    nodes_[ni].box = box;
    nodes_[ni].mask = mask;
    if (count <= 2) {
        nodes_[ni].first = static_cast<uint32_t>(first);
        nodes_[ni].count = static_cast<uint32_t>(count);
        return;
    }
    bool alongX = centres.maxX - centres.minX >= centres.maxY - centres.minY;
    size_t mid = first + count / 2;
    auto begin = items_.begin() + static_cast<std::ptrdiff_t>(first);
    std::nth_element(begin, items_.begin() + static_cast<std::ptrdiff_t>(mid), begin + static_cast<std::ptrdiff_t>(count),
                     [alongX](const Item& a, const Item& b) {
                         return alongX ? a.box.minX + a.box.maxX < b.box.minX + b.box.maxX
                                       : a.box.minY + a.box.maxY < b.box.minY + b.box.maxY;
                     });
    int l = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    int r = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_[ni].left = l;
    nodes_[ni].right = r;
    BuildNode(l, first, mid - first);
    BuildNode(r, mid, first + count - mid);
}

template <typename F>
void Physics2DWorld::VisitBox(const Aabb& box, uint32_t mask, F&& f) {
    EnsureTree();
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!(n.mask & mask) || !n.box.Overlaps(box)) continue;
        if (n.left < 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if ((items_[i].mask & mask) && items_[i].box.Overlaps(box)) f(items_[i].collider);
        } else {
            stack[top++] = n.left;
            stack[top++] = n.right;
        }
    }
}

RaycastHit2D Physics2DWorld::Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask, const ColliderIgnoreList& ignore) {
    RaycastHit2D hit;
    if (!Finite(origin) || !Finite(direction)) return hit;
    float len = direction.Length();
    if (!(len > 0)) {
        // No direction: the ray is its origin.
        Aabb at;
        at.Add(origin);
        VisitBox(at, layerMask, [&](PolygonCollider2D* c) {
            if (ignore.Contains(c) || (hit.collider && !SerialLess(c, hit.collider))) return;
            if (physics2d::ShapeContains(c->WorldShape(), origin)) hit.collider = c;
        });
        if (hit.collider) {
            hit.point = origin;
            hit.body = hit.collider->body();
        }
        return hit;
    }
    Vec2 d = direction / len;
    EnsureTree();
    if (nodes_.empty()) return hit;

    float best = std::numeric_limits<float>::infinity();
    PolygonCollider2D* bestC = nullptr;
    struct Entry {
        int node;
        float t;
    };
    Entry stack[64];
    int top = 0;
    float t0;
    if (nodes_[0].box.RayEntry(origin, d, t0)) stack[top++] = {0, t0};
    while (top > 0) {
        Entry e = stack[--top];
        if (e.t > best) continue;
        const Node& n = nodes_[e.node];
        if (!(n.mask & layerMask)) continue;
        if (n.left < 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i) {
                const Item& it = items_[i];
                float te;
                if (!(it.mask & layerMask) || !it.box.RayEntry(origin, d, te) || te > best) continue;
                if (ignore.Contains(it.collider)) continue;
                float t;
                if (!physics2d::ShapeRaycast(it.collider->WorldShape(), origin, d, t)) continue;
                // Equal distances go to the collider created first.
                if (t < best || (t == best && SerialLess(it.collider, bestC))) {
                    best = t;
                    bestC = it.collider;
                }
            }
            continue;
        }
        float tl, tr;
        bool hl = nodes_[n.left].box.RayEntry(origin, d, tl);
        bool hr = nodes_[n.right].box.RayEntry(origin, d, tr);
        // Nearer child on top of the stack.
        if (hl && hr) {
            if (tl <= tr) {
                stack[top++] = {n.right, tr};
                stack[top++] = {n.left, tl};
            } else {
                stack[top++] = {n.left, tl};
                stack[top++] = {n.right, tr};
            }
        } else if (hl) {
            stack[top++] = {n.left, tl};
        } else if (hr) {
            stack[top++] = {n.right, tr};
        }
    }
    if (!bestC) return hit;
    hit.collider = bestC;
    hit.distance = best;
    hit.point = origin + d * best;
    hit.body = bestC->body();
    return hit;
}

PolygonCollider2D* Physics2DWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    PolygonCollider2D* found = nullptr;
    if (!Finite(point)) return found;
    Aabb at;
    at.Add(point);
    VisitBox(at, layerMask, [&](PolygonCollider2D* c) {
        if (found && !SerialLess(c, found)) return;
        if (physics2d::ShapeContains(c->WorldShape(), point)) found = c;
    });
    return found;
}

std::vector<PolygonCollider2D*> Physics2DWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<PolygonCollider2D*> out;
    if (!Finite(point)) return out;
    Aabb at;
    at.Add(point);
    VisitBox(at, layerMask, [&](PolygonCollider2D* c) {
        if (physics2d::ShapeContains(c->WorldShape(), point)) out.push_back(c);
    });
    std::sort(out.begin(), out.end(), SerialLess);
    return out;
}

int Physics2DWorld::OverlapCollider(const PolygonCollider2D* collider, uint32_t layerMask,
                                    std::vector<PolygonCollider2D*>& results) {
    results.clear();
    if (!collider) return 0;
    const auto& query = collider->WorldShape();
    if (query.Empty()) return 0;
    VisitBox(query.box.Expanded(Physics2D::kTouchTolerance), layerMask, [&](PolygonCollider2D* c) {
        if (c != collider && physics2d::ShapesOverlap(query, c->WorldShape())) results.push_back(c);
    });
    std::sort(results.begin(), results.end(), SerialLess);
    return static_cast<int>(results.size());
}

void Physics2DWorld::OnFixedStep() {
    struct Entry {
        PolygonCollider2D* c;
        Aabb sweep;
        Vec2 shift;    // origin motion since the last step
        float motion;  // largest vertex motion since the last step
        bool prevOk;
    };
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        if (s.Empty()) continue;
        Entry e{c, s.box, {0, 0}, 0.0f, c->prevValid_ && c->prevEnds_ == s.ends};
        if (e.prevOk) {
            e.shift = c->shapeOrigin_ - c->prevOrigin_;
            for (size_t i = 0; i < s.pts.size(); ++i) {
                e.sweep.Add(c->prevPts_[i]);
                e.motion = std::max(e.motion, (s.pts[i] - c->prevPts_[i]).SqrLength());
            }
            e.motion = std::sqrt(e.motion);
        }
        e.sweep = e.sweep.Expanded(Physics2D::kTouchTolerance);
        entries.push_back(e);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.sweep.minX < b.sweep.minX; });

    struct Pending {
        PolygonCollider2D* a;  // created first
        PolygonCollider2D* b;
        std::weak_ptr<void> lifeA, lifeB;
        uint64_t regA, regB;
    };
    std::vector<Pending> pending;
    std::set<std::pair<uint64_t, uint64_t>> now;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& ei = entries[i];
        for (size_t j = i + 1; j < entries.size() && entries[j].sweep.minX <= ei.sweep.maxX; ++j) {
            const Entry& ej = entries[j];
            if (!ei.sweep.Overlaps(ej.sweep)) continue;
            PolygonCollider2D* a = ei.c;
            PolygonCollider2D* b = ej.c;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!GetLayerCollision(a->layer(), b->layer())) continue;
            if (a->body() == b->body()) continue;
            const auto& sa = a->WorldShape();
            const auto& sb = b->WorldShape();
            bool overlapping = physics2d::ShapesOverlap(sa, sb);
            bool met = overlapping;
            if (!met) {
                // Follow the one that moved more; the other counts as translated.
                const Entry* m = &ei;
                const Entry* o = &ej;
                if (!m->prevOk || (o->prevOk && o->motion > m->motion)) std::swap(m, o);
                if (m->prevOk && m->motion > 0)
                    met = physics2d::SweptOverlap(m->c->prevPts_, m->c->WorldShape(), o->prevOk ? o->shift : Vec2{},
                                                  o->c->WorldShape());
            }
            if (!met) continue;
            if (SerialLess(b, a)) std::swap(a, b);
            std::pair<uint64_t, uint64_t> key{a->serial(), b->serial()};
            if (overlapping) now.insert(key);
            if (!contacts_.count(key)) pending.push_back({a, b, a->LifeToken(), b->LifeToken(), a->registration_, b->registration_});
        }
    }
    contacts_ = std::move(now);

    // This step's places are where the next sweep starts.
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        c->prevValid_ = !s.Empty();
        c->prevPts_ = s.pts;
        c->prevEnds_ = s.ends;
        c->prevOrigin_ = c->shapeOrigin_;
    }

    std::sort(pending.begin(), pending.end(), [](const Pending& x, const Pending& y) {
        return x.a->serial() != y.a->serial() ? x.a->serial() < y.a->serial() : x.b->serial() < y.b->serial();
    });
    auto alive = [](const Pending& p) {
        return !p.lifeA.expired() && !p.lifeB.expired() && p.a->world_ && p.b->world_ &&
               p.a->registration_ == p.regA && p.b->registration_ == p.regB;
    };
    auto deliver = [](GameObject* go, const TriggerContact& contact) {
        std::vector<Component*> comps;
        for (const auto& c : go->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnTriggerEnter2D(contact);
    };
    for (const Pending& p : pending) {
        for (int side = 0; side < 2; ++side) {
            PolygonCollider2D* self = side == 0 ? p.a : p.b;
            PolygonCollider2D* other = side == 0 ? p.b : p.a;
            if (!alive(p)) break;
            TriggerContact contact{other, self, other->gameObject(), other->body()};
            GameObject* own = self->gameObject();
            GameObject* bodyObj = self->body();
            deliver(own, contact);
            if (bodyObj != own && alive(p)) deliver(bodyObj, contact);
        }
    }
}

}  // namespace engine
