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
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PhysicsGeometry2D.h"
#include "platform/engine/PhysicsTree2D.h"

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
    const physics2d::WorldShape& WorldShape() const {
        if (shapeStamp_ == ChangeStamp::value && shapePointsVersion_ == pointsVersion_) return shape_;
        return RefreshShape();
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    void PointsChanged();
    const physics2d::WorldShape& RefreshShape() const;

    std::vector<std::vector<Vec2>> paths_;
    int layer_ = -1;
    WeakRef<GameObject> attachedBody_;
    uint64_t serial_;

    Physics2DWorld* world_ = nullptr;      // registered here
    Physics2DWorld* treeWorld_ = nullptr;  // holds a tree item for it (kept while disabled)
    size_t worldIndex_ = 0;
    int treeItem_ = -1;          // -1: none (loose while registered)
    uint64_t registration_ = 0;  // bumped on each registration

    mutable physics2d::WorldShape shape_;
    mutable Vec2 shapeOrigin_{};       // world position of the local origin
    mutable uint64_t shapeStamp_ = 0;  // ChangeStamp at which shape_ was known current
    mutable uint64_t shapePointsVersion_ = 0;
    mutable uint64_t shapeGen_ = 0;  // bumped whenever shape_ is redone
    uint64_t pointsVersion_ = 1;

    // Shape at the end of the previous fixed step, for sweeps.
    std::vector<Vec2> prevPts_;
    std::vector<uint32_t> prevEnds_;
    physics2d::Aabb prevBox_;
    Vec2 prevOrigin_{};
    uint64_t prevGen_ = 0;
    bool prevValid_ = false;

    bool prevTrigger_ = false;
    uint64_t configVersion_ = 0, prevConfig_ = 0;  // layer and body settings

    // Places in the world's contact list of the pairs this collider is in, so dropping
    // the collider costs only its own pairs.
    std::vector<uint32_t> contacts_;

    // Motion over the current fixed step, filled by the trigger pass.
    bool stepFresh_ = false;  // moved or changed: its pairs need testing
    bool stepMoved_ = false;
    physics2d::Aabb stepSweep_;
    Vec2 stepShift_{};
    float stepMotion_ = 0;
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
    bool Contains(const PolygonCollider2D* c) const {
        for (size_t i = 0; i < count_; ++i)
            if (inline_[i] == c) return true;
        return !more_.empty() && ContainsMore(c);
    }

private:
    bool ContainsMore(const PolygonCollider2D* c) const;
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
    // The current engine's world, made on first use.
    static Physics2DWorld& Get();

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
        PolygonCollider2D* collider;  // null once destroyed
        uint64_t shapeGen;            // the shape its tree box was taken from
        bool live;                    // false while the collider is disabled
    };

    void Register(PolygonCollider2D* c);
    void Unregister(PolygonCollider2D* c);
    void LayerChanged(PolygonCollider2D* c);
    void EnsureTree();
    void Build();
    void TestPair(PolygonCollider2D* a, PolygonCollider2D* b);
    // Calls f(collider) for every collider whose box may meet `box` under `mask`.
    template <typename F>
    void VisitBox(const physics2d::Aabb& box, uint32_t mask, F&& f);

    std::vector<PolygonCollider2D*> colliders_;
    std::array<uint32_t, 32> layerMatrix_{};

    // Bounding volume tree over the colliders present at its last build. Moves refit
    // it; a disabled collider leaves a dormant item that comes back when re-enabled
    // (the tap toggles colliders), colliders new since the build are tested one by one
    // in `loose_`, until enough pile up for a rebuild.
    physics2d::BoxTree4 tree_;
    std::vector<Item> items_;  // by tree leaf id
    std::vector<PolygonCollider2D*> loose_;
    size_t dormantItems_ = 0;
    int refitsSinceBuild_ = 0;
    bool rebuild_ = true;
    uint64_t treeStamp_ = 0;

    // Overlapping pairs, the collider created first as `a`, in no order. Each side keeps
    // the pair's place in its own list (`slotA`, `slotB`), and the index finds a pair by
    // its serials, so adding, finding and dropping one are constant time.
    struct Contact {
        PolygonCollider2D* a;
        PolygonCollider2D* b;
        uint32_t slotA, slotB;
        bool stale;  // one side moved or changed this step and the pair is not yet seen again
    };
    struct PairKey {
        uint64_t sa, sb;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>{}(k.sa * 0x9E3779B97F4A7C15ull ^ k.sb); }
    };
    static PairKey KeyOf(const PolygonCollider2D* a, const PolygonCollider2D* b) { return {a->serial(), b->serial()}; }
    void AddContact(PolygonCollider2D* a, PolygonCollider2D* b);
    void RemoveContact(uint32_t id);
    void DetachContact(PolygonCollider2D* c, uint32_t slot);
    std::vector<Contact> contacts_;
    std::unordered_map<PairKey, uint32_t, PairHash> contactIndex_;
    std::vector<uint32_t> recheck_;  // pairs marked stale this step
    uint64_t matrixVersion_ = 1, matrixVersionSeen_ = 0;

    // Scratch of the trigger pass.
    struct Pending {
        PolygonCollider2D* a;  // created first
        PolygonCollider2D* b;
        std::weak_ptr<void> lifeA, lifeB;
        uint64_t regA, regB;
    };
    std::vector<Pending> pending_;
    std::vector<PolygonCollider2D*> moved_, fresh_, triggers_;
};

}  // namespace engine
