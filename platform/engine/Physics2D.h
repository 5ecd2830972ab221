#pragma once
// Kinematic 2D collision: polygon colliders, ray / point / shape queries and
// trigger-enter contacts. No rigid bodies; things move by their transforms.
//
// Rules every query follows:
// - Shapes are the collider's paths through the whole transform chain, read at the
//   moment of the query (no deferred sync). Inside any path is inside; shapes are
//   closed, and points within Physics2D::kTouchTolerance of an edge count as on it, so
//   shapes laid edge to edge touch. A shape of zero area (zero scale) never hits.
// - Only enabled colliders on active objects take part (except as the query shape of
//   OverlapCollider). Triggers are found like any other collider.
// - Where several colliders tie, the one created first wins, and lists come in
//   creation order.
// - A hit or contact names the collider and its body: the object given by
//   SetAttachedBody while the collider's object is that object or below it, else the
//   collider's own object (a copy detached from its car answers for itself).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PhysicsGeometry2D.h"

namespace engine {

class Physics2DWorld;

class PolygonCollider2D : public Component {
public:
    PolygonCollider2D();
    explicit PolygonCollider2D(std::vector<Vec2> points);
    ~PolygonCollider2D() override;

    // Paths of local points; each a simple polygon, concave allowed. A path with a
    // non-finite point is refused (logged) and left empty.
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n);
    const std::vector<Vec2>& GetPath(int i) const;
    void SetPath(int i, std::vector<Vec2> points);
    // Path 0.
    const std::vector<Vec2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }

    bool isTrigger = false;

    // 0..31. Until set, the layer its object had when the collider woke.
    int layer() const;
    void SetLayer(int layer);

    void SetAttachedBody(GameObject* body);
    GameObject* attachedBody() const { return attachedBody_.get(); }
    // The attached body while this collider sits on it or below it, else its own object.
    GameObject* body() const;

    // Creation order; decides ties.
    uint64_t serial() const { return serial_; }
    // Registered with the world (enabled on an active object).
    bool registered() const { return world_ != nullptr; }

    // Current world shape (cached until something moves or the points change).
    const physics2d::WorldShape& WorldShape() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    void PointsChanged();

    std::vector<std::vector<Vec2>> paths_;
    int layer_ = -1;
    WeakRef<GameObject> attachedBody_;
    uint64_t serial_;

    Physics2DWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    uint64_t registration_ = 0;  // bumped on each registration

    mutable physics2d::WorldShape shape_;
    mutable Vec2 shapeOrigin_{};  // world position of the local origin
    mutable uint64_t shapeStamp_ = 0;
    mutable uint64_t shapePointsVersion_ = 0;
    uint64_t pointsVersion_ = 1;

    // Shape at the end of the previous fixed step, for sweeps.
    std::vector<Vec2> prevPts_;
    std::vector<uint32_t> prevEnds_;
    Vec2 prevOrigin_{};
    bool prevValid_ = false;
};

struct RaycastHit2D {
    PolygonCollider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;        // world units from the ray's origin
    GameObject* body = nullptr;  // see body() above

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return body ? &body->transform() : nullptr; }
};

// What OnTriggerEnter2D receives: the other side of the contact.
struct TriggerContact {
    PolygonCollider2D* collider = nullptr;     // the other collider
    PolygonCollider2D* ownCollider = nullptr;  // this side's collider of the pair
    GameObject* gameObject = nullptr;          // the other collider's object
    GameObject* body = nullptr;                // the other collider's body

    Transform& transform() const { return gameObject->transform(); }
    template <typename T>
    T* GetComponent() const {
        return gameObject ? gameObject->GetComponent<T>() : nullptr;
    }
};

// Colliders a query must skip, by identity. Null entries are ignored.
class ColliderIgnoreList {
public:
    ColliderIgnoreList() = default;
    ColliderIgnoreList(std::initializer_list<const PolygonCollider2D*> list);
    template <typename T>
    ColliderIgnoreList(const std::vector<T*>& list) {
        for (const T* c : list) Add(c);
    }
    void Add(const PolygonCollider2D* c);
    bool Contains(const PolygonCollider2D* c) const;

private:
    std::array<const PolygonCollider2D*, 8> inline_{};
    size_t count_ = 0;
    std::vector<const PolygonCollider2D*> more_;
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kTouchTolerance = physics2d::kTouchTolerance;
    static constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    // First collider along the ray (unbounded; direction need not be unit length, a zero
    // direction finds only colliders holding the origin). A collider holding the origin
    // is hit at distance 0 unless ignored.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask = kAllLayers,
                                const ColliderIgnoreList& ignore = {});
    static PolygonCollider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<PolygonCollider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    // Colliders other than `collider` overlapping its shape; `results` is replaced.
    // The query shape itself need not be enabled.
    static int OverlapCollider(const PolygonCollider2D* collider, uint32_t layerMask,
                               std::vector<PolygonCollider2D*>& results);

    // Which layer pairs report trigger contacts; all pairs do until told otherwise.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);
};

// Keeps the enabled colliders and finds trigger contacts after each fixed step.
//
// A pair reports OnTriggerEnter2D when at least one of the two is a trigger, their layers
// collide, they belong to different bodies, and they came to overlap during the step:
// overlapping now, or met on the way from their previous fixed-step places (a fast mover
// cannot skip a thin strip). A pair that keeps overlapping reports once; after
// separating it reports again. Disabling either collider drops the pair.
// Each side gets the contact on every enabled component of the collider's object, and
// of its body's object when that is another one; pairs go in creation order.
class Physics2DWorld : public EngineSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, uint32_t layerMask, const ColliderIgnoreList& ignore);
    PolygonCollider2D* OverlapPoint(Vec2 point, uint32_t layerMask);
    std::vector<PolygonCollider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask);
    int OverlapCollider(const PolygonCollider2D* collider, uint32_t layerMask,
                        std::vector<PolygonCollider2D*>& results);

    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    const std::vector<PolygonCollider2D*>& colliders() const { return colliders_; }
    size_t contactCount() const { return contacts_.size(); }

    void OnFixedStep() override;

private:
    friend class PolygonCollider2D;
    struct Item {
        physics2d::Aabb box;  // grown by the touch tolerance
        uint32_t mask;
        PolygonCollider2D* collider;
    };
    struct Node {
        physics2d::Aabb box;
        uint32_t mask = 0;  // layers below this node
        int32_t left = -1, right = -1;  // -1: a leaf holding items [first, first + count)
        uint32_t first = 0, count = 0;
    };

    void Register(PolygonCollider2D* c);
    void Unregister(PolygonCollider2D* c);
    void MarkDirty() { ++version_; }
    void EnsureTree();
    void BuildNode(int node, size_t first, size_t count);
    template <typename F>
    void VisitBox(const physics2d::Aabb& box, uint32_t mask, F&& f);

    std::vector<PolygonCollider2D*> colliders_;
    std::array<uint32_t, 32> layerMatrix_{};
    uint64_t version_ = 1;

    // Bounding volume tree over the non-empty shapes, rebuilt when anything moved.
    std::vector<Node> nodes_;
    std::vector<Item> items_;
    uint64_t treeStamp_ = 0, treeVersion_ = 0;

    // Overlapping pairs by serial (lower first).
    std::set<std::pair<uint64_t, uint64_t>> contacts_;
};

}  // namespace engine
