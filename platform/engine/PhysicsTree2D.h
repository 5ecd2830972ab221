#pragma once
// Four-wide bounding volume tree over boxes with layer masks, the broad phase of the
// 2D collision queries. Each node holds the boxes of up to four children side by side,
// so one visit tests all four. Leaves are ids 0..n-1 given at build time; moving a leaf
// means SetLeaf and then one Refit.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/PhysicsGeometry2D.h"

namespace engine::physics2d {

class BoxTree4 {
public:
    struct Leaf {
        Aabb box;
        uint32_t mask;  // 0: never found
        uint32_t id;
    };

    // Layers are kept apart near the top, so a one-layer query passes the others by
    // whole subtrees; below that the split is spatial (median along the longer side).
    void Build(std::vector<Leaf> leaves);
    void Clear();
    bool Empty() const { return nodes_.empty(); }

    void SetLeaf(uint32_t id, const Aabb& box, uint32_t mask);
    void SetLeafMask(uint32_t id, uint32_t mask);
    // Grows every node back around its children after SetLeaf calls.
    void Refit();
    // How much the inner boxes have grown by refits since the build (1 = not at all);
    // a tree whose leaves wandered far answers slower and is better rebuilt.
    float Growth() const { return builtArea_ > 0 ? LaneArea() / builtArea_ : 1.0f; }

    // f(id) for each leaf whose box overlaps `box` under `mask`.
    template <typename F>
    void Query(const Aabb& box, uint32_t mask, F&& f) const;

    // f(id) for each leaf the ray enters no later than `best`, nearer boxes first; f may
    // lower `best`, which prunes what is left. Boxes entered exactly at `best` are still
    // visited, so callers can settle ties.
    template <typename F>
    void Raycast(const Ray& ray, uint32_t mask, float& best, F&& f) const;

private:
    static constexpr int32_t kNoChild = INT32_MIN;  // empty lane; leaves are -(id + 1)
    struct alignas(16) Node {
        float minX[4], minY[4], maxX[4], maxY[4];
        uint32_t mask[4];
        int32_t child[4];
    };
    // Four lanes at once (GCC / Clang vector extensions: SSE on x86, NEON on ARM).
    using F4 = float __attribute__((vector_size(16)));
    using I4 = int32_t __attribute__((vector_size(16)));
    static F4 Load(const float* p) {
        F4 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static I4 LoadMask(const uint32_t* p) {
        I4 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static F4 Min(F4 a, F4 b) { return a < b ? a : b; }
    static F4 Max(F4 a, F4 b) { return a > b ? a : b; }
    struct Where {
        int32_t node = -1;
        int32_t lane = 0;
    };

    int32_t BuildNode(Leaf* first, size_t count, Aabb& box, uint32_t& mask);
    float LaneArea() const;
    void SetLane(Node& n, int lane, const Aabb& b, uint32_t mask, int32_t child);

    std::vector<Node> nodes_;  // children always after their parent
    std::vector<Where> where_;
    std::vector<Vec2> centre_;  // by id, for building
    float builtArea_ = 0;
};

template <typename F>
void BoxTree4::Query(const Aabb& b, uint32_t mask, F&& f) const {
    if (nodes_.empty()) return;
    int32_t stack[256];
    int top = 0;
    stack[top++] = 0;
    const I4 qmask = I4{} + static_cast<int32_t>(mask);
    while (top > 0) {
        const Node& n = nodes_[static_cast<size_t>(stack[--top])];
        I4 hit = (LoadMask(n.mask) & qmask) != 0;
        hit &= (Load(n.minX) <= b.maxX) & (Load(n.maxX) >= b.minX) & (Load(n.minY) <= b.maxY) & (Load(n.maxY) >= b.minY);
        for (int k = 0; k < 4; ++k) {
            if (!hit[k]) continue;
            if (n.child[k] >= 0)
                stack[top++] = n.child[k];
            else
                f(static_cast<uint32_t>(-(n.child[k] + 1)));
        }
    }
}

template <typename F>
void BoxTree4::Raycast(const Ray& r, uint32_t mask, float& best, F&& f) const {
    if (nodes_.empty()) return;
    struct Entry {
        int32_t node;
        float t;
    };
    Entry stack[256];
    int top = 0;
    stack[top++] = {0, 0.0f};
    const I4 qmask = I4{} + static_cast<int32_t>(mask);
    while (top > 0) {
        Entry e = stack[--top];
        if (e.t > best) continue;
        const Node& n = nodes_[static_cast<size_t>(e.node)];
        F4 x1 = (Load(n.minX) - r.o.x) * r.inv.x, x2 = (Load(n.maxX) - r.o.x) * r.inv.x;
        F4 y1 = (Load(n.minY) - r.o.y) * r.inv.y, y2 = (Load(n.maxY) - r.o.y) * r.inv.y;
        F4 lo = Max(Max(Min(x1, x2), Min(y1, y2)), F4{});
        F4 hi = Min(Max(x1, x2), Max(y1, y2));
        I4 hit = ((LoadMask(n.mask) & qmask) != 0) & (lo <= hi) & (lo <= best);
        // Lanes entered, nearest first.
        int order[4];
        int m = 0;
        for (int k = 0; k < 4; ++k) {
            if (!hit[k]) continue;
            int i = m++;
            while (i > 0 && lo[order[i - 1]] > lo[k]) {
                order[i] = order[i - 1];
                --i;
            }
            order[i] = k;
        }
        for (int i = 0; i < m; ++i) {
            int k = order[i];
            if (n.child[k] < 0 && lo[k] <= best) f(static_cast<uint32_t>(-(n.child[k] + 1)));
        }
        for (int i = m; i-- > 0;) {
            int k = order[i];
            if (n.child[k] >= 0 && lo[k] <= best) stack[top++] = {n.child[k], lo[k]};
        }
    }
}

}  // namespace engine::physics2d
