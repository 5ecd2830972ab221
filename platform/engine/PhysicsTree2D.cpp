/*
 * Builds and maintains a four-way bounding box tree in which each lane of a node carries a box, a
 * layer mask and a child. Build sorts the leaves by mask and cuts them recursively into up to four
 * parts per node, recording in where_ the lane each leaf id landed in. SetLeaf and SetLeafMask
 * then change a single lane through that record, and the lanes above it stay as they were until
 * Refit recomputes them. Refit keeps the tree's layout; only Build changes it.
 */
#include "platform/engine/PhysicsTree2D.h"

#include <algorithm>

namespace engine::physics2d {

namespace {

// Size of the first part when [first, first + count) is cut in two. Ranges come sorted
// by mask, so a range holding several masks is cut at the mask change nearest the middle;
// otherwise at the median centre along the longer side.
size_t Split(BoxTree4::Leaf* first, size_t count, const std::vector<Vec2>& centre) {
    // Example: 8 leaves with mask changes at 1 and 5 give gaps 3 and 1 from the middle 4, so the
    // cut is 5. With at least two leaves the cut leaves neither side empty.
    if (first[0].mask != first[count - 1].mask) {
        size_t half = count / 2, bestCut = 0, bestGap = count;
        for (size_t i = 1; i < count; ++i)
            if (first[i].mask != first[i - 1].mask) {
                size_t gap = i > half ? i - half : half - i;
                if (gap < bestGap) {
                    bestGap = gap;
                    bestCut = i;
                }
            }
        return bestCut;
    }
    Aabb spread;
    for (size_t i = 0; i < count; ++i) spread.Add(centre[first[i].id]);
    // The range holds a single mask here, so reordering it by centre cannot break the mask order
    // that later cuts rely on.
    size_t mid = count / 2;
    if (spread.maxX - spread.minX >= spread.maxY - spread.minY)
        std::nth_element(first, first + mid, first + count, [&centre](const BoxTree4::Leaf& a, const BoxTree4::Leaf& b) {
            return centre[a.id].x < centre[b.id].x;
        });
    else
        std::nth_element(first, first + mid, first + count, [&centre](const BoxTree4::Leaf& a, const BoxTree4::Leaf& b) {
            return centre[a.id].y < centre[b.id].y;
        });
    return mid;
}

// An unfilled box has its limits inverted at the float extremes, so multiplying its sides would
// overflow; it counts as zero instead.
float Area(const Aabb& b) { return b.Empty() ? 0.0f : (b.maxX - b.minX) * (b.maxY - b.minY); }

}  // namespace

void BoxTree4::Clear() {
    nodes_.clear();
    where_.clear();
}

void BoxTree4::SetLane(Node& n, int lane, const Aabb& b, uint32_t mask, int32_t child) {
    n.minX[lane] = b.minX;
    n.minY[lane] = b.minY;
    n.maxX[lane] = b.maxX;
    n.maxY[lane] = b.maxY;
    // An empty box gets mask 0 whatever the caller passes, which makes Refit pass over the lane.
    n.mask[lane] = b.Empty() ? 0 : mask;
    n.child[lane] = child;
}

void BoxTree4::Build(std::vector<Leaf> leaves) {
    Clear();
    if (leaves.empty()) return;
    uint32_t maxId = 0;
    for (const Leaf& l : leaves) maxId = std::max(maxId, l.id);
    // Indexed directly by leaf id, so memory grows with the largest id rather than the number of
    // leaves.
    where_.assign(maxId + 1, Where{});
    centre_.assign(maxId + 1, Vec2{});
    for (const Leaf& l : leaves)
        if (!l.box.Empty()) centre_[l.id] = {(l.box.minX + l.box.maxX) * 0.5f, (l.box.minY + l.box.maxY) * 0.5f};
    std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) { return a.mask < b.mask; });
    nodes_.reserve(leaves.size() / 2 + 2);
    Aabb box;
    uint32_t mask;
    BuildNode(leaves.data(), leaves.size(), box, mask);
    builtArea_ = LaneArea();
}

float BoxTree4::LaneArea() const {
    float a = 0;
    for (const Node& n : nodes_)
        for (int k = 0; k < 4; ++k)
            if (n.child[k] >= 0) a += Area({n.minX[k], n.minY[k], n.maxX[k], n.maxY[k]});
    return a;
}

int32_t BoxTree4::BuildNode(Leaf* first, size_t count, Aabb& box, uint32_t& mask) {
    int32_t ni = static_cast<int32_t>(nodes_.size());
    nodes_.emplace_back();
    for (int k = 0; k < 4; ++k) SetLane(nodes_.back(), k, Aabb{}, 0, kNoChild);

    size_t starts[5];
    int parts;
    if (count <= 4) {
        parts = static_cast<int>(count);
        for (size_t i = 0; i <= count; ++i) starts[i] = i;
    } else {
        size_t mid = Split(first, count, centre_);
        // Ten leaves of one mask give cuts 0, 2, 5, 7, 10. A side with a single leaf is not cut
        // again.
        size_t q1 = mid > 1 ? Split(first, mid, centre_) : mid;
        size_t q3 = mid + (count - mid > 1 ? Split(first + mid, count - mid, centre_) : 0);
        parts = 4;
        starts[0] = 0;
        starts[1] = q1;
        starts[2] = mid;
        starts[3] = q3;
        starts[4] = count;
    }
    box = Aabb{};
    mask = 0;
    for (int k = 0; k < parts; ++k) {
        Leaf* part = first + starts[k];
        size_t n = starts[k + 1] - starts[k];
        if (n == 0) continue;  // a part left empty by a lopsided cut at a layer change
        Aabb b;
        uint32_t m;
        int32_t child;
        if (n == 1) {
            b = part->box;
            m = part->mask;
            // Leaf ids are stored as negatives, offset by one so that id 0 becomes -1 and stays
            // distinct from node index 0.
            child = -static_cast<int32_t>(part->id) - 1;
            where_[part->id] = {ni, k};
        } else {
            child = BuildNode(part, n, b, m);
        }
        // The node is looked up again by index because the recursion may have grown nodes_ and
        // moved its elements.
        SetLane(nodes_[static_cast<size_t>(ni)], k, b, m, child);
        box.Merge(b);
        mask |= nodes_[static_cast<size_t>(ni)].mask[k];
    }
    return ni;
}

void BoxTree4::SetLeaf(uint32_t id, const Aabb& b, uint32_t mask) {
    if (id >= where_.size() || where_[id].node < 0) return;
    const Where& w = where_[id];
    Node& n = nodes_[static_cast<size_t>(w.node)];
    SetLane(n, w.lane, b, mask, n.child[w.lane]);
}

void BoxTree4::SetLeafMask(uint32_t id, uint32_t mask) {
    if (id >= where_.size() || where_[id].node < 0) return;
    nodes_[static_cast<size_t>(where_[id].node)].mask[where_[id].lane] = mask;
}

void BoxTree4::Refit() {
    // A parent is appended before its children, so walking backwards finishes each child before
    // its parent reads it.
    for (size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        for (int k = 0; k < 4; ++k) {
            if (n.child[k] < 0) continue;  // a leaf or an empty lane
            const Node& c = nodes_[static_cast<size_t>(n.child[k])];
            Aabb b;
            uint32_t m = 0;
            for (int j = 0; j < 4; ++j) {
                // Masked-out lanes add no box either, so ancestors shrink around what remains;
                // with all four out, the parent lane becomes empty with mask 0.
                if (!c.mask[j]) continue;
                b.Merge({c.minX[j], c.minY[j], c.maxX[j], c.maxY[j]});
                m |= c.mask[j];
            }
            SetLane(n, k, b, m, n.child[k]);
        }
    }
}

}  // namespace engine::physics2d
