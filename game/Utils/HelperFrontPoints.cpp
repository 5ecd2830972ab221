/*
 * Picks a collider's two front points by choosing a comparison for the facing, sorting a copy of
 * the points and keeping the first two. The collider overload passes its own points to the list
 * overload.
 */
#include <algorithm>

#include "game/Utils/Helper.h"
#include "platform/engine/Physics2D.h"

namespace game {

std::vector<engine::Vec2> Helper::GetFrontPointsCollider(const std::vector<engine::Vec2>& points,
                                                         Direction direction) {
    using engine::Vec2;
    bool (*before)(const Vec2&, const Vec2&) = nullptr;
    switch (direction) {
        case Direction::Top: before = [](const Vec2& a, const Vec2& b) { return a.y > b.y; }; break;
        case Direction::TopRight:
        case Direction::TopLeft:
            // Smallest x first, and the higher point first where x is equal: (0,0), (0,2), (1,1)
            // gives (0,2), (0,0).
            before = [](const Vec2& a, const Vec2& b) { return a.x != b.x ? a.x < b.x : a.y > b.y; };
            break;
        case Direction::Right:
        case Direction::Left: before = [](const Vec2& a, const Vec2& b) { return a.x < b.x; }; break;
        case Direction::DownRight:
        case Direction::DownLeft:
            before = [](const Vec2& a, const Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
            break;
        case Direction::Down: before = [](const Vec2& a, const Vec2& b) { return a.y < b.y; }; break;
        default: return {};
    }
    std::vector<Vec2> sorted = points;
    // The sort must be stable: Right and Left compare x alone, so points with equal x keep their
    // list order and the result stays predictable.
    std::stable_sort(sorted.begin(), sorted.end(), before);
    if (sorted.size() > 2) sorted.resize(2);
    return sorted;
}

std::vector<engine::Vec2> Helper::GetFrontPointsCollider(const engine::PolygonCollider2D& collider,
                                                         Direction direction) {
    return GetFrontPointsCollider(collider.points(), direction);
}

}  // namespace game
