/*
 * Keeps the 2D polygon colliders of a scene in a searchable world, answers ray and overlap queries
 * on them, and once per fixed step reports new trigger contacts to the components involved. A
 * collider caches its outline in world space and rebuilds it when its points or a transform on its
 * parent chain change; a generation counter tells the world which leaves of its box tree are out
 * of date. Enabling registers a collider and disabling unregisters it, while its tree leaf stays
 * behind dormant for cheap reuse. Queries first bring the tree up to date, then also test the few
 * loose colliders not yet in it. The fixed step compares present shapes with those saved a step
 * earlier, updates the contact table, saves the new shapes and only then calls handlers, which may
 * change the world freely.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace engine {

using physics2d::Aabb;

namespace {

// Pre-incremented by the constructor, so the first collider gets serial 1. Serials give ties,
// result lists and trigger events a stable order that does not depend on the tree's layout.
uint64_t g_colliderSerial = 0;

// " on 'name'" once the collider sits on an object.
std::string On(const Component& c) { return c.gameObject() ? " on '" + c.name() + "'" : std::string(); }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool SerialLess(const PolygonCollider2D* a, const PolygonCollider2D* b) { return a->serial() < b->serial(); }

// A path too thin to enclose anything, judged in its own space so that large world
// coordinates do not drown the area in rounding.
bool LocalPathDegenerate(const std::vector<Vec2>& p) {
    // The limit scales with the square of the size: an extent of 10 gives 1e-5, an extent of 1000
    // gives 0.1. Points that all coincide give 0 on both sides, and the <= still counts them as
    // degenerate. The absolute value makes winding irrelevant.
    if (p.size() < 3) return true;
    Aabb b;
    for (Vec2 v : p) b.Add(v);
    float extent = std::max(b.maxX - b.minX, b.maxY - b.minY);
    return std::fabs(physics2d::SignedArea2(p.data(), p.size())) <= 1e-7f * extent * extent;
}

}  // namespace

// ---- PolygonCollider2D ----

PolygonCollider2D::PolygonCollider2D() : paths_(1), serial_(++g_colliderSerial) {}

// The delegated constructor has already made one empty path, so index 0 is in range here.
PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : PolygonCollider2D() { SetPath(0, std::move(points)); }

// A disabled collider has no world_ but may still own a dormant tree item, so both links are cut.
// Without the second, a later pass over items_ would follow a dangling pointer. The emptied item
// still counts as dormant until the next Build.
PolygonCollider2D::~PolygonCollider2D() {
    if (world_) world_->Unregister(this);
    if (treeWorld_ && treeItem_ >= 0) treeWorld_->items_[static_cast<size_t>(treeItem_)].collider = nullptr;
}

// Growing adds empty paths, which add nothing to the shape until they are set; shrinking drops the
// last ones.
void PolygonCollider2D::SetPathCount(int n) {
    if (n < 0) {
        Debug::LogWarning("PolygonCollider2D.SetPathCount: negative count " + std::to_string(n) + ", using 0");
        n = 0;
    }
    paths_.resize(static_cast<size_t>(n));
    PointsChanged();
}

// A bad index yields a shared empty path instead of failing. The reference to a real path holds
// only until the paths are next resized or replaced.
const std::vector<Vec2>& PolygonCollider2D::GetPath(int i) const {
    static const std::vector<Vec2> kNone;
    if (i < 0 || i >= pathCount()) return kNone;
    return paths_[static_cast<size_t>(i)];
}

// An index out of range changes nothing, whereas one non-finite point empties the whole path, so
// NaN and infinity stay out of the shape arithmetic.
void PolygonCollider2D::SetPath(int i, std::vector<Vec2> points) {
    if (i < 0 || i >= pathCount()) {
        Debug::LogWarning("PolygonCollider2D.SetPath" + On(*this) + ": path " + std::to_string(i) + " out of range (" +
                          std::to_string(pathCount()) + " paths)");
        return;
    }
    if (!std::all_of(points.begin(), points.end(), Finite)) {
        Debug::LogWarning("PolygonCollider2D.SetPath" + On(*this) + ": path " + std::to_string(i) +
                          " has a non-finite point; path left empty");
        points.clear();
    }
    paths_[static_cast<size_t>(i)] = std::move(points);
    PointsChanged();
}

void PolygonCollider2D::PointsChanged() {
    ++pointsVersion_;
    prevValid_ = false;  // no vertex-by-vertex sweep across a change of shape
    ChangeStamp::Bump();  // caches keyed on the stamp look again
}

// A negative layer_ means not fixed yet, and the object's own layer is read live until then. The
// result lies within 0..31 in either case, which the matrix lookup and the bit shifts rely on.
int PolygonCollider2D::layer() const {
    if (layer_ >= 0) return layer_;
    int l = gameObject() ? gameObject()->layer() : 0;
    return l >= 0 && l <= 31 ? l : 0;
}

void PolygonCollider2D::SetLayer(int l) {
    if (l < 0 || l > 31) {
        Debug::LogWarning("PolygonCollider2D.SetLayer" + On(*this) + ": layer " + std::to_string(l) +
                          " is outside 0..31; kept " + std::to_string(layer()));
        return;
    }
    // The new configVersion_ makes the next fixed step test this collider's pairs again even if it
    // stands still; the call below makes the tree take over the new mask.
    layer_ = l;
    ++configVersion_;
    if (treeWorld_) treeWorld_->LayerChanged(this);
}

void PolygonCollider2D::SetAttachedBody(GameObject* b) {
    attachedBody_ = WeakRef<GameObject>(b);
    ++configVersion_;
}

// The attached body counts only while it is alive and is this object or one of its ancestors.
// Otherwise, for instance after reparenting away from it, the collider's own object is the body.
// Colliders with the same body do not trigger each other.
GameObject* PolygonCollider2D::body() const {
    GameObject* own = gameObject();
    if (GameObject* b = attachedBody_.get())
        for (GameObject* g = own; g; g = g->parent())
            if (g == b) return b;
    return own;
}

// Returns the cached world outline, rebuilding it only when needed. Suppose it was built at stamp
// 10 and an unrelated object then moves, making the stamp 11: no transform on the chain has
// changed since 10, so the cache stands and is marked as checked up to 11. A shapeStamp_ of 0
// means never built.
const physics2d::WorldShape& PolygonCollider2D::RefreshShape() const {
    if (shapePointsVersion_ == pointsVersion_ && shapeStamp_ != 0) {
        // Something moved somewhere: redo only when it was on our own chain.
        bool moved = false;
        for (const GameObject* g = gameObject(); g && !moved; g = g->parent())
            moved = g->transform().lastChange() > shapeStamp_;
        if (!moved) {
            shapeStamp_ = ChangeStamp::value;
            return shape_;
        }
    }
    shapeStamp_ = ChangeStamp::value;
    shapePointsVersion_ = pointsVersion_;
    // Advances on each rebuild, even one that ends up empty, since the tree and the fixed step
    // notice changes by comparing this number.
    ++shapeGen_;
    shape_.Clear();
    if (!gameObject()) return shape_;
    Affine2 m = transform().LocalToWorldMatrix();
    shapeOrigin_ = {m.tx, m.ty};
    // Written as a negated comparison so that a NaN determinant also leaves the shape empty.
    if (!(std::fabs(m.Determinant()) > 1e-12f)) return shape_;  // zero scale: nothing to hit
    for (const auto& path : paths_) {
        if (LocalPathDegenerate(path)) continue;
        for (Vec2 p : path) {
            Vec2 w = m.Apply(p);
            shape_.pts.push_back(w);
            shape_.box.Add(w);
        }
        // Each entry is the end of a path within the shared point list: paths of 4 and 3 points
        // give ends 4 and 7. Skipped paths leave no entry, so in a non-empty shape the last end
        // equals the point count.
        shape_.ends.push_back(static_cast<uint32_t>(shape_.pts.size()));
    }
    return shape_;
}

// Fixes the layer for good, so a later SetLayer on the object no longer affects the collider. A
// layer set on the collider beforehand wins.
void PolygonCollider2D::Awake() {
    if (layer_ >= 0) return;
    int l = gameObject()->layer();
    if (l < 0 || l > 31) {
        Debug::LogWarning("PolygonCollider2D" + On(*this) + ": object layer " + std::to_string(l) +
                          " is outside 0..31; using 0");
        l = 0;
    }
    layer_ = l;
}

void PolygonCollider2D::OnEnable() { Physics2DWorld::Get().Register(this); }

void PolygonCollider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

// ---- ColliderIgnoreList ----

ColliderIgnoreList::ColliderIgnoreList(std::initializer_list<const PolygonCollider2D*> list) {
    for (const PolygonCollider2D* c : list) Add(c);
}

// Fills the inline slots first and spills to the vector only when they are full, so short lists
// allocate nothing. Null is dropped, so callers may pass an optional collider unchecked.
void ColliderIgnoreList::Add(const PolygonCollider2D* c) {
    if (!c) return;
    if (count_ < inline_.size())
        inline_[count_++] = c;
    else
        more_.push_back(c);
}

bool ColliderIgnoreList::ContainsMore(const PolygonCollider2D* c) const {
    return std::find(more_.begin(), more_.end(), c) != more_.end();
}

// ---- Physics2D ----

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask, const ColliderIgnoreList& ignore) {
    return Physics2DWorld::Get().Raycast(origin, direction, layerMask, ignore);
}
PolygonCollider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    return Physics2DWorld::Get().OverlapPoint(point, layerMask);
}
std::vector<PolygonCollider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    return Physics2DWorld::Get().OverlapPointAll(point, layerMask);
}
int Physics2D::OverlapCollider(const PolygonCollider2D* collider, uint32_t layerMask,
                               std::vector<PolygonCollider2D*>& results) {
    return Physics2DWorld::Get().OverlapCollider(collider, layerMask, results);
}
void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    Physics2DWorld::Get().SetLayerCollision(a, b, collide);
}
bool Physics2D::GetLayerCollision(int a, int b) { return Physics2DWorld::Get().GetLayerCollision(a, b); }

// ---- Physics2DWorld ----

namespace {
constexpr size_t kMaxLoose = 8;          // colliders tested one by one before a rebuild
constexpr float kMaxGrowth = 2.0f;       // inner boxes grown this much by refits: rebuild
constexpr float kTol = Physics2D::kTouchTolerance;
constexpr uint64_t kStaleGen = ~0ull;

// Queries come in bursts; finding the system by type each time costs more than a ray.
Engine* g_worldEngine = nullptr;
// Valid only together with g_worldEngine; Get looks the system up again when the current engine
// differs or the world is gone.
Physics2DWorld* g_world = nullptr;
}  // namespace

Physics2DWorld& Physics2DWorld::Get() {
    Engine& e = Engine::Get();
    if (g_worldEngine != &e || !g_world) {
        g_world = &e.System<Physics2DWorld>();
        g_worldEngine = &e;
    }
    return *g_world;
}

Physics2DWorld::Physics2DWorld() { layerMatrix_.fill(0xFFFFFFFFu); }

// Clears the cached pointer first, so that a new engine at the same address cannot be handed this
// dead world. Colliders may outlive the world, so their back links to it, from both the registry
// and the tree, are reset.
Physics2DWorld::~Physics2DWorld() {
    if (g_world == this) {
        g_world = nullptr;
        g_worldEngine = nullptr;
    }
    for (PolygonCollider2D* c : colliders_) {
        c->world_ = nullptr;
        c->contacts_.clear();
    }
    for (Item& it : items_)
        if (it.collider) {
            it.collider->treeWorld_ = nullptr;
            it.collider->treeItem_ = -1;
        }
}

// Does nothing if the collider is already registered here, and leaves another world before joining
// this one. The raised registration_ lets queued trigger events recognise a collider that left and
// came back.
void Physics2DWorld::Register(PolygonCollider2D* c) {
    if (c->world_ == this) return;
    if (c->world_) c->world_->Unregister(c);
    c->world_ = this;
    c->worldIndex_ = colliders_.size();
    ++c->registration_;
    c->prevValid_ = false;
    colliders_.push_back(c);
    if (c->treeWorld_ == this && c->treeItem_ >= 0) {
        // Back into its dormant item; the next refresh takes its current shape.
        Item& it = items_[static_cast<size_t>(c->treeItem_)];
        it.live = true;
        // No real generation is meant to equal this value, so the next EnsureTree rewrites the
        // leaf and restores the layer mask that Unregister cleared. Setting treeStamp_ to 0 forces
        // that pass, because change stamps start at 1.
        it.shapeGen = kStaleGen;
        --dormantItems_;
        treeStamp_ = 0;
    } else {
        loose_.push_back(c);
    }
}

// Safe to call twice, as OnDisable followed by the destructor may do. The last collider moves into
// the freed place, so removal takes constant time but the order of colliders_ is not stable.
void Physics2DWorld::Unregister(PolygonCollider2D* c) {
    if (c->world_ != this) return;
    size_t i = c->worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->world_ = nullptr;
    c->prevValid_ = false;
    if (c->treeWorld_ == this && c->treeItem_ >= 0) {
        items_[static_cast<size_t>(c->treeItem_)].live = false;
        // A mask of 0 shares no bit with a query mask, so the leaf can stay in the tree without
        // being reported.
        tree_.SetLeafMask(static_cast<uint32_t>(c->treeItem_), 0);
        ++dormantItems_;
    } else {
        loose_.erase(std::remove(loose_.begin(), loose_.end(), c), loose_.end());
    }
    while (!c->contacts_.empty()) RemoveContact(c->contacts_.back());
}

// Each contact is stored once and listed by both colliders. The slots record where its id sits in
// either list, read before the push, so that removal needs no search.
void Physics2DWorld::AddContact(PolygonCollider2D* a, PolygonCollider2D* b) {
    const auto id = static_cast<uint32_t>(contacts_.size());
    contacts_.push_back({a, b, static_cast<uint32_t>(a->contacts_.size()), static_cast<uint32_t>(b->contacts_.size()), false});
    a->contacts_.push_back(id);
    b->contacts_.push_back(id);
    contactIndex_[KeyOf(a, b)] = id;
}

// Takes the pair at `slot` out of c's list, moving c's last pair into its place.
void Physics2DWorld::DetachContact(PolygonCollider2D* c, uint32_t slot) {
    const uint32_t moved = c->contacts_.back();
    c->contacts_[slot] = moved;
    c->contacts_.pop_back();
    // The pair removed was the last in the list, so no other pair moved and no slot needs
    // correcting.
    if (slot == c->contacts_.size()) return;
    Contact& m = contacts_[moved];
    (m.a == c ? m.slotA : m.slotB) = slot;
}

void Physics2DWorld::RemoveContact(uint32_t id) {
    // A copy, because the place is overwritten below while its colliders are still needed. With
    // contacts 0 to 4, removing 1 moves 4 into place 1, and both lists and the index must then say
    // 1 instead of 4.
    const Contact k = contacts_[id];
    DetachContact(k.a, k.slotA);
    DetachContact(k.b, k.slotB);
    contactIndex_.erase(KeyOf(k.a, k.b));
    const auto last = static_cast<uint32_t>(contacts_.size() - 1);
    if (id != last) {
        const Contact& m = contacts_[id] = contacts_[last];
        m.a->contacts_[m.slotA] = id;
        m.b->contacts_[m.slotB] = id;
        contactIndex_[KeyOf(m.a, m.b)] = id;
    }
    contacts_.pop_back();
}

// Loose colliders need nothing here, since their layer is read afresh during each query.
void Physics2DWorld::LayerChanged(PolygonCollider2D* c) {
    if (c->treeWorld_ != this || c->treeItem_ < 0) return;
    items_[static_cast<size_t>(c->treeItem_)].shapeGen = kStaleGen;  // refresh its mask and the nodes'
    treeStamp_ = 0;
}

void Physics2DWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("Physics2D.SetLayerCollision: layers " + std::to_string(a) + ", " + std::to_string(b) +
                          " must be within 0..31");
        return;
    }
    // A new version makes the next fixed step treat all colliders as changed, so contacts between
    // layers that no longer collide are dropped. Both rows are written, keeping the matrix
    // symmetric: for layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2. The step may therefore
    // look at one side's row only.
    ++matrixVersion_;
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

// Must run before the tree is used. It rebuilds when asked to, at the ninth loose collider, or
// when too many items are dormant: with 100 items the limit is 25, so the 26th triggers it.
// Otherwise it refreshes changed leaves in place, and returns at once if nothing has changed since
// the last pass.
void Physics2DWorld::EnsureTree() {
    if (rebuild_ || loose_.size() > kMaxLoose || dormantItems_ > std::max<size_t>(16, items_.size() / 4)) {
        Build();
        return;
    }
    if (treeStamp_ == ChangeStamp::value) return;
    treeStamp_ = ChangeStamp::value;
    bool changed = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!it.live || !it.collider) continue;
        // Called before the generations are compared, because it is this call that may rebuild the
        // shape and advance shapeGen_.
        const auto& s = it.collider->WorldShape();
        if (it.collider->shapeGen_ == it.shapeGen) continue;
        it.shapeGen = it.collider->shapeGen_;
        tree_.SetLeaf(static_cast<uint32_t>(i), s.box.Expanded(kTol), Physics2D::LayerBit(it.collider->layer()));
        changed = true;
    }
    if (!changed) return;
    tree_.Refit();
    // Checked now and then: the sum runs over every node.
    if (++refitsSinceBuild_ % 16 == 0 && tree_.Growth() > kMaxGrowth) rebuild_ = true;
}

// Starts over from the registered colliders alone. Old links are cut first, so a dormant collider
// forgets its item and will join as loose when enabled again. Item index and leaf id are the same
// number, which the queries rely on to get from a leaf to its collider.
void Physics2DWorld::Build() {
    for (Item& it : items_)
        if (it.collider) {
            it.collider->treeWorld_ = nullptr;
            it.collider->treeItem_ = -1;
        }
    items_.clear();
    loose_.clear();
    dormantItems_ = 0;
    refitsSinceBuild_ = 0;
    rebuild_ = false;
    treeStamp_ = ChangeStamp::value;
    std::vector<physics2d::BoxTree4::Leaf> leaves;
    leaves.reserve(colliders_.size());
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        uint32_t id = static_cast<uint32_t>(items_.size());
        items_.push_back({c, c->shapeGen_, true});
        leaves.push_back({s.box.Expanded(kTol), Physics2D::LayerBit(c->layer()), id});
        c->treeWorld_ = this;
        c->treeItem_ = static_cast<int>(id);
    }
    tree_.Build(std::move(leaves));
}

template <typename F>
void Physics2DWorld::VisitBox(const Aabb& box, uint32_t mask, F&& f) {
    EnsureTree();
    tree_.Query(box, mask, [&](uint32_t id) { f(items_[id].collider); });
    // Loose colliders get the same layer test and the same box margin as the leaves, so results do
    // not depend on whether a collider has reached the tree yet.
    for (size_t i = 0; i < loose_.size(); ++i) {
        PolygonCollider2D* c = loose_[i];
        if (!(mask & Physics2D::LayerBit(c->layer()))) continue;
        const auto& s = c->WorldShape();
        if (!s.Empty() && s.box.Expanded(kTol).Overlaps(box)) f(c);
    }
}

// Returns the nearest hit, or an empty result for non-finite input. The direction is normalised,
// so the distance is in world units: a direction of (0, 5) hitting 3 units away gives 3, not 0.6.
RaycastHit2D Physics2DWorld::Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask, const ColliderIgnoreList& ignore) {
    RaycastHit2D hit;
    if (!Finite(origin) || !Finite(direction)) return hit;
    float len = direction.Length();
    if (!(len > 0)) {
        // No direction: the ray is its origin.
        Aabb at;
        at.Add(origin);
        VisitBox(at, layerMask, [&](PolygonCollider2D* c) {
            // Colliders that could not win the tie on serial are skipped before the exact
            // containment test.
            if (ignore.Contains(c) || (hit.collider && !SerialLess(c, hit.collider))) return;
            if (physics2d::ShapeContains(c->WorldShape(), origin)) hit.collider = c;
        });
        if (hit.collider) {
            hit.point = origin;
            hit.body = hit.collider->body();
        }
        return hit;
    }
    const physics2d::Ray ray(origin, direction / len);
    EnsureTree();

    float best = std::numeric_limits<float>::infinity();
    PolygonCollider2D* bestC = nullptr;
    auto test = [&](PolygonCollider2D* c) {
        if (ignore.Contains(c)) return;
        float t;
        if (!physics2d::ShapeRaycast(c->WorldShape(), ray, t)) return;
        // Equal distances go to the collider created first.
        if (t < best || (t == best && SerialLess(c, bestC))) {
            best = t;
            bestC = c;
        }
    };
    tree_.Raycast(ray, layerMask, best, [&](uint32_t id) { test(items_[id].collider); });
    for (PolygonCollider2D* c : loose_) {
        if (!(layerMask & Physics2D::LayerBit(c->layer()))) continue;
        const auto& s = c->WorldShape();
        float te;
        if (!s.Empty() && ray.EntersBox(s.box.Expanded(kTol), best, te)) test(c);
    }
    if (!bestC) return hit;
    hit.collider = bestC;
    hit.distance = best;
    hit.point = origin + ray.d * best;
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
    // Cleared before the early returns, so the caller does not read results of an earlier query.
    // The collider itself need not be registered to be used as the query shape.
    results.clear();
    if (!collider) return 0;
    const auto& query = collider->WorldShape();
    if (query.Empty()) return 0;
    VisitBox(query.box.Expanded(kTol), layerMask, [&](PolygonCollider2D* c) {
        if (c != collider && physics2d::ShapesOverlap(query, c->WorldShape())) results.push_back(c);
    });
    std::sort(results.begin(), results.end(), SerialLess);
    return static_cast<int>(results.size());
}

// Decides whether two colliders touch now or met on the way during this step. A new meeting queues
// an event, but only a present overlap is stored as a contact: a fast object that passes right
// through fires once and leaves no contact behind. A known pair that still overlaps is just
// confirmed, without a second event.
void Physics2DWorld::TestPair(PolygonCollider2D* a, PolygonCollider2D* b) {
    const auto& sa = a->WorldShape();
    const auto& sb = b->WorldShape();
    bool overlapping = physics2d::ShapesOverlap(sa, sb);
    bool met = overlapping;
    if (!met) {
        // Follow the one that moved more; the other counts as translated.
        PolygonCollider2D* m = a;
        PolygonCollider2D* o = b;
        // If a moved 3 and b moved 5, b's outline is swept point by point and a contributes only
        // its shift. If neither moved, the check below skips the sweep.
        if (!m->stepMoved_ || (o->stepMoved_ && o->stepMotion_ > m->stepMotion_)) std::swap(m, o);
        if (m->stepMoved_ && m->stepMotion_ > 0)
            met = physics2d::SweptOverlap(m->prevPts_, m->WorldShape(), o->stepMoved_ ? o->stepShift_ : Vec2{},
                                          o->WorldShape());
    }
    if (!met) return;
    // The lower serial goes first, so a pair has one form in the index whichever side found it,
    // and the sorting of events can rely on it.
    if (SerialLess(b, a)) std::swap(a, b);
    auto known = contactIndex_.find(KeyOf(a, b));
    if (known == contactIndex_.end()) {
        pending_.push_back({a, b, a->LifeToken(), b->LifeToken(), a->registration_, b->registration_});
        if (overlapping) AddContact(a, b);
    } else if (overlapping) {
        contacts_[known->second].stale = false;
    }
}

void Physics2DWorld::OnFixedStep() {
    EnsureTree();
    const bool everything = matrixVersion_ != matrixVersionSeen_;
    matrixVersionSeen_ = matrixVersion_;
    moved_.clear();
    fresh_.clear();
    triggers_.clear();
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        if (c->isTrigger && !s.Empty()) triggers_.push_back(c);
        // Equal path ends mean equal point counts, which makes indexing prevPts_ below valid. A
        // collider just registered or given new points has no valid previous shape and is not
        // swept.
        c->stepMoved_ = c->prevValid_ && c->prevGen_ != c->shapeGen_ && !s.Empty() && c->prevEnds_ == s.ends;
        c->stepSweep_ = s.box;
        c->stepMotion_ = 0;
        if (c->stepMoved_) {
            c->stepSweep_.Merge(c->prevBox_);
            c->stepShift_ = c->shapeOrigin_ - c->prevOrigin_;
            float m = 0;
            // The largest distance moved by any vertex, so turning in place counts as motion even
            // though stepShift_ is then zero.
            for (size_t i = 0; i < s.pts.size(); ++i) m = std::max(m, (s.pts[i] - c->prevPts_[i]).SqrLength());
            c->stepMotion_ = std::sqrt(m);
            moved_.push_back(c);
        }
        c->stepFresh_ = everything || !c->prevValid_ || c->prevGen_ != c->shapeGen_ ||
                        c->isTrigger != c->prevTrigger_ || c->configVersion_ != c->prevConfig_;
        // A collider whose shape became empty is not tested, but it remains stepFresh_, so its old
        // contacts are still marked for recheck and dropped.
        if (c->stepFresh_ && !s.Empty()) fresh_.push_back(c);
    }

    pending_.clear();
    // A pair where nothing moved or changed keeps last step's answer; the others stay
    // only when this step's tests find them touching again.
    recheck_.clear();
    for (PolygonCollider2D* c : colliders_)
        if (c->stepFresh_)
            for (uint32_t id : c->contacts_)
                if (!contacts_[id].stale) {
                    // The flag also prevents duplicates: a contact listed by two changed colliders
                    // enters recheck_ once.
                    contacts_[id].stale = true;
                    recheck_.push_back(id);
                }
    for (PolygonCollider2D* f : fresh_) {
        const uint32_t mask = layerMatrix_[static_cast<size_t>(f->layer())];
        const Aabb query = f->stepSweep_.Expanded(kTol);
        auto consider = [&](PolygonCollider2D* o) {
            if (o == f || (!f->isTrigger && !o->isTrigger)) return;
            if (o->stepFresh_ && SerialLess(o, f)) return;  // met from o's side
            if (!(mask & Physics2D::LayerBit(o->layer()))) return;
            if (o->WorldShape().Empty() || f->body() == o->body()) return;
            TestPair(f, o);
        };
        // A solid collider only ever pairs with a trigger: when those are few, walk them
        // instead of the whole tree.
        if (!f->isTrigger && triggers_.size() <= 64) {
            for (PolygonCollider2D* o : triggers_)
                if ((o->stepMoved_ ? o->stepSweep_.Expanded(kTol) : o->WorldShape().box).Overlaps(query)) consider(o);
            continue;
        }
        // Standing colliders through the tree; moved ones by their sweeps.
        VisitBox(query, mask, [&](PolygonCollider2D* o) {
            if (!o->stepMoved_) consider(o);
        });
        // The tree knows only where colliders are now. One that went from x = 0 to x = 10 has its
        // box near 10, and something it crossed at 5 is found only through its sweep.
        for (PolygonCollider2D* o : moved_)
            if (o->stepSweep_.Expanded(kTol).Overlaps(query)) consider(o);
    }
    // Highest place first: what moves into a freed place has already been decided on.
    std::sort(recheck_.begin(), recheck_.end(), std::greater<>());
    for (uint32_t id : recheck_)
        if (contacts_[id].stale) RemoveContact(id);

    // This step's places are where the next sweep starts.
    for (PolygonCollider2D* c : colliders_) {
        const auto& s = c->WorldShape();
        c->prevTrigger_ = c->isTrigger;
        c->prevConfig_ = c->configVersion_;
        if (c->prevValid_ && c->prevGen_ == c->shapeGen_) continue;
        c->prevValid_ = !s.Empty();
        c->prevGen_ = c->shapeGen_;
        c->prevPts_ = s.pts;
        c->prevEnds_ = s.ends;
        c->prevBox_ = s.box;
        c->prevOrigin_ = c->shapeOrigin_;
    }

    // Makes delivery order independent of tree traversal: pairs (3,7), (1,9), (3,5) are delivered
    // as (1,9), (3,5), (3,7).
    std::sort(pending_.begin(), pending_.end(), [](const Pending& x, const Pending& y) {
        return x.a->serial() != y.a->serial() ? x.a->serial() < y.a->serial() : x.b->serial() < y.b->serial();
    });
    auto alive = [](const Pending& p) {
        // The life tokens come first, because the pointers may be followed only while both are
        // valid. A collider disabled and enabled again by a handler has a new registration, so its
        // queued event is dropped; its contacts were removed too, and the next step tests it anew.
        return !p.lifeA.expired() && !p.lifeB.expired() && p.a->world_ && p.b->world_ &&
               p.a->registration_ == p.regA && p.b->registration_ == p.regB;
    };
    auto deliver = [](GameObject* go, const TriggerContact& contact) {
        // The pointers are copied because a handler that adds a component could reallocate the
        // object's own list during the loop.
        std::vector<Component*> comps;
        for (const auto& c : go->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnTriggerEnter2D(contact);
    };
    // Handlers may enable, disable, move or query; the list is ours.
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (const Pending& p : pending) {
        for (int side = 0; side < 2; ++side) {
            PolygonCollider2D* self = side == 0 ? p.a : p.b;
            PolygonCollider2D* other = side == 0 ? p.b : p.a;
            // Checked again for each side and before the body is told, since the handlers just
            // called may have disabled or destroyed either collider.
            if (!alive(p)) break;
            TriggerContact contact{other, self, other->gameObject(), other->body()};
            GameObject* own = self->gameObject();
            GameObject* bodyObj = self->body();
            deliver(own, contact);
            if (bodyObj != own && alive(p)) deliver(bodyObj, contact);
        }
    }
    pending.clear();
    if (pending_.empty()) pending_.swap(pending);  // keep the capacity
}

}  // namespace engine
