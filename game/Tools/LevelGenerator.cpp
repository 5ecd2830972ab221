/*
 * Builds a puzzle level from a number and a seed. PlanFor turns the number into sizes, shares and
 * limits; Maker then lays out garages and cars, picks facings, deals colours and has QueueWriter
 * play the level through while it writes the passenger queue, so the queue comes out of a line of
 * taps that wins. GenerateLevel repeats this with fresh seeds, checks and solves each result, and
 * keeps the one whose dead-end rate lies closest to the target. One random stream runs through all
 * steps of a Maker, so adding or moving a draw changes everything made after it.
 */
#include "game/Tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "game/Board/BoardLayout.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Random.h"

namespace game::levels {

using engine::Vec2;
using Polygon = std::vector<Vec2>;

namespace {

constexpr float kPlaceGap = 0.1f;   // space kept between outlines while packing
constexpr float kCheckGap = 0.04f;  // what must remain after positions are rounded
// Fits tests positions that are already rounded, so kPlaceGap holds for the values that get
// stored.
constexpr float kEdgeMargin = 0.05f;

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// For these three facings CarOutline negates the x of each collider point.
bool Mirrored(Direction d) {
    return d == Direction::TopRight || d == Direction::Right || d == Direction::DownRight;
}

// Half a turn, which needs the eight direction values to run in order around the circle: 6 becomes
// (6 + 4) % 8 = 2. Applied twice it gives the start value back.
Direction Opposite(Direction d) { return static_cast<Direction>((ToInt(d) + 4) % 8); }

// ---- outlines ----

Polygon CarOutline(const CarSO& so, Direction d, CarSize size, Vec2 pos, float scale) {
    // Stays empty when the car has no collider for this facing and size. InsideArea refuses an
    // empty outline, so such a car finds no place. Mirroring reverses the order of turning, which
    // Separation does not mind because it compares both ways round.
    Polygon out;
    const ColliderConfig* cfg = so.GetColliderConfig(d, size);
    if (!cfg) return out;
    for (Vec2 p : cfg->touchCollider) out.push_back(pos + Vec2{Mirrored(d) ? -p.x : p.x, p.y} * scale);
    return out;
}

// The corners run around the box, since Separation takes each pair of neighbouring points as an
// edge.
Polygon Box(Vec2 c, Vec2 size) {
    const Vec2 h = size * 0.5f;
    return {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
}

// Largest gap between the projections of two convex outlines on the edge normals of
// either: at least that much space separates them (negative: they overlap).
float Separation(const Polygon& a, const Polygon& b) {
    // Two unit boxes centred at x = 0 and x = 1.5 give 1.0 - 0.5 = 0.5 on the x axis; at x = 0.8
    // they give 0.3 - 0.5 = -0.2. One axis with a gap is enough to part convex shapes, hence the
    // maximum over all axes. Corner to corner the result can be less than the true distance, which
    // errs towards more space.
    float best = -1e9f;
    for (const Polygon* p : {&a, &b}) {
        const size_t n = p->size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 e = (*p)[(i + 1) % n] - (*p)[i];
            const Vec2 axis = Vec2{-e.y, e.x}.Normalized();
            float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
            for (Vec2 q : a) {
                const float v = Vec2::Dot(q, axis);
                amin = std::min(amin, v);
                amax = std::max(amax, v);
            }
            for (Vec2 q : b) {
                const float v = Vec2::Dot(q, axis);
                bmin = std::min(bmin, v);
                bmax = std::max(bmax, v);
            }
            best = std::max(best, std::max(bmin - amax, amin - bmax));
        }
    }
    return best;
}

// Testing the corners is enough because the area is a rectangle. An empty outline counts as
// outside.
bool InsideArea(const Polygon& p, const engine::Rect& area, float margin) {
    for (Vec2 q : p)
        if (q.x < area.x + margin || q.x > area.x + area.w - margin || q.y < area.y + margin ||
            q.y > area.y + area.h - margin)
            return false;
    return !p.empty();
}

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

// ---- plan ----

struct Piece {
    CarSize size = CarSize::Small4Slots;
    Direction facing = Direction::Top;  // one of the outline's two facings
    Vec2 pos;
};

struct GaragePiece {
    const GarageTemplateLayout* tpl = nullptr;
    Vec2 pos;
    std::vector<Polygon> reserved;  // body and the cars standing at its exits
};

// Turns counter-clockwise for positive degrees, with y up: (1, 0) by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float deg) {
    const float r = deg * engine::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The exit offset is turned and scaled before it is added to the garage position. Small and medium
// cars share exit4; big ones use exit10.
Vec2 ExitPoint(const GarageTemplateLayout& t, Vec2 pos, float scale, CarSize size) {
    return pos + Rotate(size == CarSize::Big10Slots ? t.exit10 : t.exit4, t.rotation) * scale;
}

class Maker {
public:
    // Keeps references to the plan and the board and follows board.carSO and board.layout at once,
    // so both pointers must be set and both objects must outlive the Maker. GenerateLevel checks
    // the pointers first.
    Maker(const LevelPlan& plan, const BoardAssetsView& board, uint32_t seed)
        : plan_(plan), board_(board), so_(*board.carSO), layout_(*board.layout), rng_(seed) {}

    std::optional<LevelData> Make();

    std::vector<int> plannedTaps;  // the planned play-through

private:
    // One draw is cut into bands. With bigShare 0.1 and mediumShare 0.25, a draw of 0.05 is big,
    // 0.3 medium and 0.4 small, so the two shares together should not pass 1.
    CarSize PickSize() {
        const float r = rng_.Value();
        if (r < plan_.bigShare) return CarSize::Big10Slots;
        if (r < plan_.bigShare + plan_.mediumShare) return CarSize::Medium6Slots;
        return CarSize::Small4Slots;
    }
    // Returns one facing for each outline; ChooseFacings may later turn the car to the opposite
    // one.
    Direction PickOutline() {
        const float r = rng_.Value();
        if (r < plan_.diagonalShare) return rng_.Value() < 0.5f ? Direction::TopLeft : Direction::TopRight;
        if (r < plan_.diagonalShare + plan_.sidewaysShare) return Direction::Left;
        return Direction::Top;
    }

    bool PlaceGarages();
    void PlaceCars();
    bool Fits(const Polygon& p) const;
    bool ChooseFacings(LevelData& level);
    void DealColors(LevelData& level);
    bool WriteQueue(LevelData& level);

    const LevelPlan& plan_;
    const BoardAssetsView& board_;
    const CarSO& so_;
    const BoardLayout& layout_;
    engine::Random rng_;
    std::vector<GaragePiece> garages_;
    // Runs in step with placed_: placed_[q] is the scaled outline of pieces_[q] on the board.
    // PlaceCars adds to both together, and its neighbour search relies on that.
    std::vector<Piece> pieces_;
    std::vector<Polygon> placed_;
    std::vector<ObjectColor> palette_;
};

// Garages must already be in garages_ when cars are tested, because their bodies and exit spaces
// count as taken here.
bool Maker::Fits(const Polygon& p) const {
    if (!InsideArea(p, layout_.boardArea, kEdgeMargin)) return false;
    for (const Polygon& q : placed_)
        if (Separation(p, q) < kPlaceGap) return false;
    for (const GaragePiece& g : garages_)
        for (const Polygon& q : g.reserved)
            if (Separation(p, q) < kPlaceGap) return false;
    return true;
}

// Each garage gets 40 tries; if one finds no place the whole layout fails, and Make returns
// nothing.
bool Maker::PlaceGarages() {
    const engine::Rect& a = layout_.boardArea;
    const float s = plan_.scale;
    for (int i = 0; i < plan_.garages; ++i) {
        bool placed = false;
        for (int attempt = 0; attempt < 40 && !placed; ++attempt) {
            // Top is listed twice, so it comes up in two draws out of six. No garage faces
            // downwards.
            static constexpr Direction kFacings[] = {Direction::Top, Direction::Top, Direction::Left, Direction::Right,
                                                     Direction::TopLeft, Direction::TopRight};
            const Direction facing = kFacings[rng_.Range(0, 6)];
            const GarageTemplateLayout* tpl = layout_.GarageFor(facing);
            if (!tpl) continue;
            const Vec2 half = tpl->bodySize * (0.5f * s);
            // Against the side it turns its back to, so its cars drive into the board.
            Vec2 pos;
            const float m = kEdgeMargin + 0.05f;
            switch (facing) {
                // The body sits at the low y edge for Top and for both diagonals. Left and Right
                // garages stand at the opposite side, at most 60% of the way up the board.
                case Direction::Top: pos = {rng_.Range(a.x + half.x + m, a.x + a.w - half.x - m), a.y + half.y + m}; break;
                case Direction::Left: pos = {a.x + a.w - half.x - m, rng_.Range(a.y + half.y + m, a.y + a.h * 0.6f)}; break;
                case Direction::Right: pos = {a.x + half.x + m, rng_.Range(a.y + half.y + m, a.y + a.h * 0.6f)}; break;
                case Direction::TopLeft: pos = {rng_.Range(a.x + a.w * 0.55f, a.x + a.w - half.x - m), a.y + half.y + m}; break;
                // Of the facings drawn above, TopRight is the one that ends here. It stays in the
                // left 45% of the width, as TopLeft stays right of 55%, which leaves room for the
                // slanted way out.
                default: pos = {rng_.Range(a.x + half.x + m, a.x + a.w * 0.45f), a.y + half.y + m}; break;
            }
            pos = {Round2(pos.x), Round2(pos.y)};
            GaragePiece g{tpl, pos, {}};
            // The body must stay at index 0: the checks below treat the entries from 1 on as cars
            // standing at the exits.
            g.reserved.push_back(Box(pos, tpl->bodySize * s));
            for (CarSize size : {CarSize::Medium6Slots, CarSize::Big10Slots})
                g.reserved.push_back(CarOutline(so_, facing, size, ExitPoint(*tpl, pos, s, size), s));
            bool ok = true;
            // Exit cars must keep the edge margin, while the body may reach the edge itself. A
            // missing collider gives an empty outline, which fails here and rejects the spot.
            for (size_t r = 1; r < g.reserved.size(); ++r) ok = ok && InsideArea(g.reserved[r], a, kEdgeMargin);
            ok = ok && InsideArea(g.reserved[0], a, 0);
            // Garages keep twice the car gap from each other, 0.2, counting bodies and exit spaces
            // alike. A garage's own body and exits are not compared, since they may touch.
            for (const GaragePiece& other : garages_)
                for (const Polygon& p : other.reserved)
                    for (const Polygon& q : g.reserved) ok = ok && Separation(p, q) >= kPlaceGap * 2;
            if (!ok) continue;
            garages_.push_back(std::move(g));
            placed = true;
        }
        if (!placed) return false;
    }
    return true;
}

// Starts inside out so that the first point sets all four sides.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Bounds BoundsOf(const Polygon& p) {
    Bounds b;
    for (Vec2 v : p) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

// Testing Top and Left is enough because pieces_ holds facings from PickOutline, or Top, and not
// their opposites.
bool Upright(Direction outline) { return outline == Direction::Top || outline == Direction::Left; }

// Packs outlines around the middle of the board: each new car is tried next to a car
// already placed, mostly one of its own kind (side by side, end to end, edges lined
// up) and at a few random spots; the fitting spot nearest the middle wins, with a
// little noise.
void Maker::PlaceCars() {
    const engine::Rect& a = layout_.boardArea;
    const float s = plan_.scale;
    const Vec2 middle = {a.x + a.w * 0.5f, a.y + a.h * 0.55f};
    static const Vec2 kAxes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The four axes, then unit vectors along the slanted directions and across them, in both
    // mirror images. Unit length makes the step along u a distance on the board.
    static const Vec2 kAll[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6212f, 0.7837f}, {-0.6212f, -0.7837f},
                                {0.7837f, -0.6212f}, {-0.7837f, 0.6212f}, {0.7837f, 0.6212f},
                                {-0.7837f, -0.6212f}, {0.6212f, -0.7837f}, {-0.6212f, 0.7837f}};
    for (int i = 0; i < plan_.cars; ++i) {
        bool placed = false;
        for (int retry = 0; retry < 3 && !placed; ++retry) {
            // The third try falls back to a small Top car. If that fails too the car is skipped,
            // so the level can hold fewer cars than planned.
            const CarSize size = retry == 2 ? CarSize::Small4Slots : PickSize();
            const Direction facing = retry == 2 ? Direction::Top : PickOutline();
            // The outline at the origin; adding a spot to its points gives the car's outline
            // there.
            const Polygon unit = CarOutline(so_, facing, size, {0, 0}, s);
            const Bounds ub = BoundsOf(unit);
            std::vector<Vec2> spots;
            for (int k = 0; k < 6; ++k)
                spots.push_back({rng_.Range(a.x + 0.5f, a.x + a.w - 0.5f), rng_.Range(a.y + 0.5f, a.y + a.h - 0.5f)});
            if (pieces_.empty()) spots.push_back(middle);
            // Indexes of placed cars with the same outline, chosen as neighbour seven times in ten
            // to form rows.
            std::vector<size_t> kin;
            for (size_t q = 0; q < pieces_.size(); ++q)
                if (pieces_[q].facing == facing) kin.push_back(q);
            for (int k = 0; k < 40 && !pieces_.empty(); ++k) {
                const size_t q = !kin.empty() && rng_.Value() < 0.7f
                                     ? kin[rng_.Range(0, static_cast<int>(kin.size()))]
                                     : static_cast<size_t>(rng_.Range(0, static_cast<int>(pieces_.size())));
                const bool square = Upright(facing) && Upright(pieces_[q].facing);
                const Vec2 u = square ? kAxes[rng_.Range(0, 4)] : kAll[rng_.Range(0, 12)];
                // Smallest step along u at which the two outlines stand apart by the gap.
                float lo = 0, hi = 4.0f * s;
                // Bisection: 18 halvings shrink the range 4 * scale to less than 0.00002. hi moves
                // to distances tested as clear and lo to those too close, so hi is the end to use.
                for (int it = 0; it < 18; ++it) {
                    const float mid = (lo + hi) * 0.5f;
                    Polygon p = unit;
                    for (Vec2& v : p) v += pieces_[q].pos + u * mid;
                    (Separation(p, placed_[q]) >= kPlaceGap ? hi : lo) = mid;
                }
                const Vec2 base = pieces_[q].pos + u * hi;
                // Rounding can later push this spot a hair towards its neighbour and below the
                // gap; Fits then refuses it, one reason for trying many spots.
                spots.push_back(base);
                if (!square) continue;
                // Line the edges up with the neighbour's.
                const Bounds qb = BoundsOf(placed_[q]);
                // For a step to the side, x is kept and y is set so that the lower or the upper
                // edges line up. With the neighbour's lower edge at 1.0 and the unit's at -0.5,
                // the new centre is at 1.5. The exact compare with 0 works because u comes from
                // kAxes here.
                if (u.y == 0) {
                    spots.push_back({base.x, qb.y0 - ub.y0});
                    spots.push_back({base.x, qb.y1 - ub.y1});
                } else {
                    spots.push_back({qb.x0 - ub.x0, base.y});
                    spots.push_back({qb.x1 - ub.x1, base.y});
                }
            }
            float bestScore = 1e9f;
            Vec2 best;
            for (Vec2 spot : spots) {
                // Rounded before the test, so that the position checked is the position written to
                // the level.
                spot = {Round2(spot.x), Round2(spot.y)};
                Polygon p = unit;
                for (Vec2& v : p) v += spot;
                if (!Fits(p)) continue;
                const Vec2 off = spot - middle;
                // Squared distance from the middle, with height weighing more, so the pack grows
                // wider than tall. One unit sideways costs 1.0 and one unit up 1.3; the noise of
                // up to 0.8 can swap the two.
                const float score = off.x * off.x + 1.3f * off.y * off.y + rng_.Range(0.0f, 0.8f);
                if (score < bestScore) {
                    bestScore = score;
                    best = spot;
                }
            }
            // Still at its start value of 1e9 when no spot fitted.
            if (bestScore < 1e8f) {
                Polygon p = unit;
                for (Vec2& v : p) v += best;
                pieces_.push_back({size, facing, best});
                placed_.push_back(std::move(p));
                placed = true;
            }
        }
    }
}

// Gives each car the one of its two facings that keeps every car reachable: cars are
// taken off one at a time, each with a facing whose way is clear of the cars still on
// the board, and the cars it must wait for are those taken off before it. Harder plans
// prefer facings that wait on more cars. A car that cannot be taken off is dropped.
bool Maker::ChooseFacings(LevelData& level) {
    const int n = static_cast<int>(pieces_.size());
    std::vector<std::string> faults;
    std::array<std::shared_ptr<LevelModel>, 2> models;
    // Builds the level twice, all cars with the first facing and then all with the opposite one.
    // Car i's blockers are later read from the model of its own side, which counts on the facing
    // of the other cars making no difference to them.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < n; ++i)
            level.carDatas[i]->direction = side == 0 ? pieces_[i].facing : Opposite(pieces_[i].facing);
        faults.clear();
        models[side] = BuildModel(level, board_, faults);
        if (!models[side] || !faults.empty()) return false;
    }
    CarSet boardBits, garageBits;
    // The model lists the board cars first, in carDatas order, and the garage cars from index n
    // on.
    for (int i = 0; i < static_cast<int>(models[0]->cars.size()); ++i) (i < n ? boardBits : garageBits).set(i);

    CarSet remaining = boardBits, removed;
    std::vector<int> facingSide(n, -1);
    for (;;) {
        int bestCar = -1, bestSide = 0;
        double bestScore = -1e18;
        for (int i = 0; i < n; ++i) {
            if (!remaining.test(i)) continue;
            for (int side = 0; side < 2; ++side) {
                const SolverCar& c = models[side]->cars[i];
                // A car can go when no car still on the board stands in its way. Garage cars do
                // not bar it here; they cost points instead.
                if (c.walled || (c.blockers & remaining).any()) continue;
                // The number of cars already taken off that this one had to wait for. chainBias
                // sets its weight: 0 gives -1 per car, 0.5 gives 0 and 1 gives +1. With 0.75 and
                // two waits that is 0.5 * 2 = 1, less 3 if a garage car is in the way, plus noise
                // up to 1.2.
                const double waits = static_cast<double>((c.blockers & removed).count());
                const double garage = (c.blockers & garageBits).any() ? 1.0 : 0.0;
                // Cars with a way out now are taken first; which ones, and their facing,
                // lean towards waiting on others as the plan gets harder.
                const double score = (plan_.chainBias * 2 - 1) * waits - 3 * garage + rng_.Range(0.0f, 1.2f);
                if (score > bestScore) {
                    bestScore = score;
                    bestCar = i;
                    bestSide = side;
                }
            }
        }
        // No car is left, or those left block each other or are walled in whichever way they face.
        if (bestCar < 0) break;
        facingSide[bestCar] = bestSide;
        remaining.reset(bestCar);
        removed.set(bestCar);
    }
    // Drop the cars that could not be taken off, keeping file order.
    std::vector<std::shared_ptr<CarData>> kept;
    for (int i = 0; i < n; ++i) {
        // Dropping these cannot upset the kept cars: each of those was taken off while no
        // remaining car blocked it, and these remained to the end.
        if (facingSide[i] < 0) continue;
        // Both cases must be written, because the model loop left each car with its opposite
        // facing.
        level.carDatas[i]->direction = facingSide[i] == 0 ? pieces_[i].facing : Opposite(pieces_[i].facing);
        kept.push_back(level.carDatas[i]);
    }
    level.carDatas = std::move(kept);
    return !level.carDatas.empty();
}

// Needs the final car list, so it runs after ChooseFacings has dropped cars. With 7 cars and 3
// colours, the first three entries of the deal are the three colours, the other four are random,
// and the shuffle then spreads them over board and garage cars.
void Maker::DealColors(LevelData& level) {
    static constexpr ObjectColor kAll[] = {ObjectColor::Red,   ObjectColor::Blue,   ObjectColor::Green,
                                           ObjectColor::Yellow, ObjectColor::Purple, ObjectColor::Orange,
                                           ObjectColor::Pink,  ObjectColor::OceanBlue, ObjectColor::Brown,
                                           ObjectColor::Grey,  ObjectColor::Black};
    std::vector<ObjectColor> all(std::begin(kAll), std::end(kAll));
    std::shuffle(all.begin(), all.end(), rng_.generator());
    std::vector<std::shared_ptr<CarData>> cars = level.carDatas;
    // These are shared pointers, so setting a colour below changes the cars in the level.
    for (const auto& g : level.garageDatas) cars.insert(cars.end(), g->cars.begin(), g->cars.end());
    // No more colours than cars, or some colour would have no car.
    const int k = std::max(1, std::min<int>(plan_.colors, static_cast<int>(cars.size())));
    palette_.assign(all.begin(), all.begin() + std::min<int>(k, static_cast<int>(all.size())));
    // Every colour of the palette at least once, the rest at random.
    std::vector<ObjectColor> deal;
    for (size_t i = 0; i < cars.size(); ++i)
        deal.push_back(i < palette_.size() ? palette_[i] : palette_[rng_.Range(0, static_cast<int>(palette_.size()))]);
    std::shuffle(deal.begin(), deal.end(), rng_.generator());
    for (size_t i = 0; i < cars.size(); ++i) cars[i]->eColor = deal[i];
}

// ---- the planned play-through ----

class QueueWriter {
public:
    QueueWriter(LevelModel& model, const LevelPlan& plan, engine::Random& rng)
        : m_(model), rules_(model), plan_(plan), rng_(rng) {}

    bool Run();
    std::vector<int> taps;

private:
    struct Route {
        ObjectColor color = ObjectColor::None;
        std::vector<int> taps;  // helpers first, then the car of that colour
    };

    // Looks at the colour alone and not at seats, which relies on a full car having left its bay.
    bool Boardable(const SolverState& s, ObjectColor c) const {
        for (int i = 0; i < s.parkedCount; ++i)
            if (m_.cars[s.parked[i].car].color == c) return true;
        return false;
    }
    // i is a place in s.parked, not a car number.
    int FreeSeats(const SolverState& s, int i) const {
        return m_.cars[s.parked[i].car].seats - s.parked[i].filled;
    }
    // Seats one passenger of colour c (it must be able to board).
    void Seat(ObjectColor c) {
        // The passenger joins the queue first so that Board has someone to seat.
        m_.passengers.push_back(c);
        rules_.Board(s_);
    }
    void SeatAllOf(int parkedIndex) {
        const ObjectColor c = m_.cars[s_.parked[parkedIndex].car].color;
        // The car number is kept because places in s_.parked can shift as cars leave. The loop
        // ends when this car is gone from its bay.
        const int car = s_.parked[parkedIndex].car;
        while (s_.done.test(car) && InBay(car)) Seat(c);
    }
    bool InBay(int car) const {
        for (int i = 0; i < s_.parkedCount; ++i)
            if (s_.parked[i].car == car) return true;
        return false;
    }
    std::optional<Route> FindRoute(ObjectColor color, int maxHelpers) const;
    void SeatAfterParking();

    LevelModel& m_;
    Rules rules_;
    const LevelPlan& plan_;
    engine::Random& rng_;
    // The play so far. FindRoute works on copies; seating and the taps in Run change it for good.
    SolverState s_;
};

// Shortest tap sequence (helpers of other colours, which wait in bays) after which a
// car of `color` is free, then that car. Breadth first over states at rest.
std::optional<QueueWriter::Route> QueueWriter::FindRoute(ObjectColor color, int maxHelpers) const {
    struct Node {
        SolverState s;
        std::vector<int> taps;
    };
    std::deque<Node> open{{s_, {}}};
    std::vector<Route> found;
    size_t expanded = 0;
    std::vector<int> legal;
    // The cap on expanded states bounds the time; reaching it counts as no route.
    while (!open.empty() && expanded < 4000) {
        Node node = std::move(open.front());
        open.pop_front();
        ++expanded;
        rules_.LegalTaps(node.s, legal);
        std::vector<int> targets;
        for (int car : legal)
            if (m_.cars[car].color == color) targets.push_back(car);
        // States come out in order of tap count, so the first one with a free car of the colour
        // has the fewest helpers. If one is free already, the route is a single tap.
        if (!targets.empty()) {
            const int pick = targets[rng_.Range(0, static_cast<int>(targets.size()))];
            Route r{color, node.taps};
            r.taps.push_back(pick);
            return r;
        }
        // With maxHelpers 0 just the present state is looked at.
        if (static_cast<int>(node.taps.size()) >= maxHelpers) continue;
        // Shuffled so that equally short routes do not favour low car numbers.
        std::shuffle(legal.begin(), legal.end(), rng_.generator());
        for (int car : legal) {
            Node next{node.s, node.taps};
            rules_.Tap(next.s, car);
            // A helper tap that ends the game cannot be part of a route.
            if (next.s.outcome != Outcome::Playing) continue;
            next.taps.push_back(car);
            open.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

// A car of the waited-for colour has parked and taken the front passenger: seat more,
// leaving cars part full now and then, and make sure a bay stays open for the next car.
void QueueWriter::SeatAfterParking() {
    bool anyFuture = false;
    for (size_t i = 0; i < m_.cars.size(); ++i) anyFuture = anyFuture || !s_.done.test(i);
    if (!anyFuture) {
        // Everything has been tapped: seat the rest, in an order that mixes colours a little.
        while (s_.parkedCount > 0 && s_.outcome == Outcome::Playing) {
            const int i = rng_.Range(0, s_.parkedCount);
            // Between 1 and 4 passengers at a time, but no more than the car has seats. Boardable
            // is asked again before each one, since the last seat can send the car away.
            const int chunk = std::max(1, std::min(FreeSeats(s_, i), rng_.Range(1, 5)));
            const ObjectColor c = m_.cars[s_.parked[i].car].color;
            for (int k = 0; k < chunk && Boardable(s_, c); ++k) Seat(c);
        }
        return;
    }
    // Each parked car is seated fully, in part, or left waiting.
    std::vector<int> order(s_.parkedCount);
    // Holds car numbers, because bay places shift when a full car leaves during the loop.
    for (int i = 0; i < s_.parkedCount; ++i) order[i] = s_.parked[i].car;
    std::shuffle(order.begin(), order.end(), rng_.generator());
    for (int car : order) {
        if (!InBay(car)) continue;
        int idx = 0;
        while (s_.parked[idx].car != car) ++idx;
        const int free = FreeSeats(s_, idx);
        const ObjectColor c = m_.cars[car].color;
        // Seats 0 to free - 1 passengers, so a split car stays in its bay: with 6 free seats at
        // least one remains empty.
        if (rng_.Value() < plan_.splitChance && free > 1) {
            const int part = rng_.Range(0, free);
            for (int k = 0; k < part; ++k) Seat(c);
        } else if (rng_.Value() < 0.85 - 0.35 * plan_.difficulty || s_.parkedCount > plan_.bayBudget - 1) {
            // Reached with a chance of 0.85 at difficulty 0 and 0.5 at difficulty 1, or for
            // certain when the bay budget is used up. Otherwise the car waits as it is.
            SeatAllOf(idx);
        }
    }
    // Room for the next car and for the helpers it may need.
    while (s_.parkedCount > std::max(0, plan_.bayBudget - 1)) {
        // The fullest car needs the fewest passengers to leave. With a bayBudget of 3 this goes on
        // until at most two cars are parked.
        int fullest = 0;
        for (int i = 1; i < s_.parkedCount; ++i)
            if (FreeSeats(s_, i) < FreeSeats(s_, fullest)) fullest = i;
        SeatAllOf(fullest);
    }
}

// Writes the queue and the taps side by side: choose a colour to wait for, tap the route to it,
// seat some passengers, repeat. The guard ends a play that makes no headway, which counts as a
// failure.
bool QueueWriter::Run() {
    m_.passengers.clear();
    s_ = rules_.Start();
    for (int guard = 0; guard < 1000; ++guard) {
        if (s_.outcome == Outcome::Won) return true;
        if (s_.outcome == Outcome::Lost) return false;
        // The colours the front passenger may wait for: cars not yet tapped whose colour
        // no parked car takes now.
        std::set<ObjectColor> colors;
        // A colour that a parked car takes is left out, since its passenger would board at once
        // and ask for no tap.
        for (size_t i = 0; i < m_.cars.size(); ++i)
            if (!s_.done.test(i) && !Boardable(s_, m_.cars[i].color)) colors.insert(m_.cars[i].color);
        if (colors.empty()) {
            // Every colour still to come has a car waiting in a bay: seat one of those fully.
            if (s_.parkedCount == 0) return false;
            SeatAllOf(rng_.Range(0, s_.parkedCount));
            continue;
        }
        // One bay is held back for the car of the waited-for colour. With bayBudget 4 and one car
        // parked, at most two helpers fit: 1 + 2 + 1 = 4.
        const int room = kOpenBays - 1 - s_.parkedCount;
        const int budget = std::min(plan_.bayBudget - 1 - s_.parkedCount, room);
        const int depth = std::min(budget, plan_.helperDepth);
        std::vector<Route> routes;
        for (ObjectColor c : colors)
            if (auto r = FindRoute(c, std::max(0, depth))) routes.push_back(*r);
        if (routes.empty()) {
            // With nothing parked there is no bay to free, so looking again would change nothing.
            if (s_.parkedCount == 0) return false;
            SeatAllOf(rng_.Range(0, s_.parkedCount));  // free a bay and look again
            continue;
        }
        // How many cars to clear first: up to the plan's depth, at random, leaning deep.
        const int want = static_cast<int>(std::round(depth * std::sqrt(rng_.Value())));
        // The shuffle decides between routes equally far from the wanted depth, as the stable sort
        // keeps its order. The square root above leans deep: for depth 2, about 44% of draws want
        // two helpers, 50% one and 6% none.
        std::shuffle(routes.begin(), routes.end(), rng_.generator());
        std::stable_sort(routes.begin(), routes.end(), [want](const Route& a, const Route& b) {
            return std::abs(static_cast<int>(a.taps.size()) - 1 - want) < std::abs(static_cast<int>(b.taps.size()) - 1 - want);
        });
        const Route& route = routes.front();
        // Must come before the taps, so that the last car of the route finds its passenger
        // waiting.
        m_.passengers.push_back(route.color);  // the front now waits for this colour
        for (int car : route.taps) {
            if (!rules_.Tap(s_, car)) return false;
            taps.push_back(car);
        }
        if (s_.outcome == Outcome::Lost) return false;
        SeatAfterParking();
    }
    return false;
}

// Joins neighbours of equal colour and keeps the order: Red, Red, Blue, Red becomes Red 2, Blue 1,
// Red 1.
std::vector<GuestData> Groups(const std::vector<ObjectColor>& queue) {
    std::vector<GuestData> out;
    for (ObjectColor c : queue) {
        if (!out.empty() && out.back().eColor == c)
            ++out.back().number;
        else
            out.push_back(GuestData{c, 1});
    }
    return out;
}

bool Maker::WriteQueue(LevelData& level) {
    std::vector<std::string> faults;
    // A new model is needed, because facings, colours and perhaps the number of cars have changed
    // since ChooseFacings built its own.
    std::shared_ptr<LevelModel> model = BuildModel(level, board_, faults);
    if (!model || !faults.empty()) return false;
    QueueWriter writer(*model, plan_, rng_);
    if (!writer.Run()) return false;
    plannedTaps = writer.taps;
    level.guestDatas = Groups(model->passengers);
    return true;
}

// The order matters: garages claim their space before cars are packed, facings settle which cars
// stay before colours are dealt, and the queue is written last because it needs all of these.
std::optional<LevelData> Maker::Make() {
    LevelData level;
    level.eDifficulty = plan_.eDifficulty;
    level.scaleFactor = plan_.scale < 0.999f ? plan_.scale : 0.0f;
    level.bgTheme = static_cast<BgTheme>(rng_.Range(0, 4));
    level.bgThemeEvent = static_cast<BgThemeEvent>(rng_.Range(0, 2));
    if (!PlaceGarages()) return std::nullopt;
    PlaceCars();
    if (pieces_.size() < 2) return std::nullopt;
    // carDatas must follow the order of pieces_, since ChooseFacings pairs the two by index.
    for (const Piece& p : pieces_) {
        auto car = std::make_shared<CarData>();
        car->size = p.size;
        car->direction = p.facing;
        car->position = {p.pos.x, p.pos.y};
        level.carDatas.push_back(car);
    }
    for (const GaragePiece& g : garages_) {
        auto info = std::make_shared<GarageInfo>();
        info->position = {g.pos.x, g.pos.y};
        info->direction = g.tpl->direction;
        // One less to one more than planned, but at least one car: a garageQueue of 1 gives 1, 1
        // or 2.
        const int queued = std::max(1, plan_.garageQueue + rng_.Range(-1, 2));
        for (int k = 0; k < queued; ++k) {
            auto car = std::make_shared<CarData>();
            car->size = PickSize();
            car->direction = g.tpl->direction;  // it drives out the way its garage faces
            info->cars.push_back(car);
        }
        level.garageDatas.push_back(info);
    }
    if (!ChooseFacings(level)) return std::nullopt;
    DealColors(level);
    if (!WriteQueue(level)) return std::nullopt;
    return level;
}

// Level 1 teaches the tap: three small cars, one standing in front of another, and a
// passenger group per car in the order the tutorial walks them.
LevelData TutorialLevel() {
    LevelData level;
    auto car = [](ObjectColor c, float x, float y) {
        auto d = std::make_shared<CarData>();
        d->eColor = c;
        d->direction = Direction::Top;
        d->size = CarSize::Small4Slots;
        d->position = {x, y};
        return d;
    };
    // Blue and Red share x = -0.8 and both face Top, with Red ahead, so Blue is blocked until Red
    // has gone. The queue asks for Red first, and each group of 4 fills one small car.
    level.carDatas = {car(ObjectColor::Blue, -0.8f, -2.4f), car(ObjectColor::Red, -0.8f, -0.6f),
                      car(ObjectColor::Yellow, 0.8f, -1.5f)};
    level.guestDatas = {{ObjectColor::Red, 4}, {ObjectColor::Blue, 4}, {ObjectColor::Yellow, 4}};
    return level;
}

}  // namespace

LevelPlan PlanFor(int number, double boardArea) {
    LevelPlan p;
    p.number = number;
    // From level 10 on, multiples of 10 are SuperHard and the other multiples of 5 are Hard; level
    // 5 stays Normal.
    const bool superHard = number >= 10 && number % 10 == 0;
    const bool hard = number >= 10 && number % 5 == 0 && !superHard;
    p.eDifficulty = superHard ? Difficulty::SuperHard : hard ? Difficulty::Hard : Difficulty::Normal;
    // Rises from 0 at level 1 to 1 at level 200. Level 20 gets 0.095 + 0.1 = 0.195 and level 21
    // drops to 0.101 - 0.03 = 0.071.
    const double base = Clamp01((number - 1) / 199.0);
    // Hard levels step up; the level after a SuperHard one eases off.
    double d = base + (superHard ? 0.1 : hard ? 0.05 : 0.0) - (number > 10 && number % 10 == 1 ? 0.03 : 0.0);
    d = Clamp01(d);
    p.difficulty = d;

    // The first levels return early, so whatever is not set here keeps the defaults of LevelPlan.
    if (number <= 2) {
        p.cars = 4;
        p.colors = 2;
        p.bayBudget = 3;
        return p;
    }
    // From 5 cars at d = 0 to 36 at d = 1. Exponents below 1 make the early levels grow faster: d
    // = 0.5 already gives 23 cars.
    p.cars = static_cast<int>(std::lround(5 + 31 * std::pow(d, 0.8)));
    p.colors = std::min(10, static_cast<int>(std::lround(2 + 7.5 * std::pow(d, 0.65))));
    // The shares must leave room for the remainder in PickSize and PickOutline. At d = 1 medium
    // and big take 0.55, leaving 0.45 for small cars; sideways and diagonal take 0.7, leaving 0.3
    // for upright ones.
    p.mediumShare = number < 4 ? 0.0 : 0.15 + 0.2 * d;
    p.bigShare = number < 7 ? 0.0 : 0.05 + 0.15 * d;
    p.sidewaysShare = number < 4 ? 0.0 : 0.15 + 0.2 * d;
    p.diagonalShare = number < 8 ? 0.0 : 0.1 + 0.25 * d;
    if (number >= 12) {
        // Levels 12 to 24 have one garage on every third level. From 25 on there is at least one,
        // a second above d = 0.45 and a third above 0.8 on even levels.
        p.garages = number < 25 ? (number % 3 == 0 ? 1 : 0) : 1 + (d > 0.45 ? 1 : 0) + (d > 0.8 && number % 2 == 0 ? 1 : 0);
        p.garageQueue = 1 + static_cast<int>(std::lround(3 * d));
    }
    // Smaller cars once the board would be more than about half full.
    const double area = boardArea * 0.5;
    const double need = p.cars * (1.6 + 0.8 * p.mediumShare + 1.6 * p.bigShare) + p.garages * 5.0;
    // Rounded down to steps of 0.05 and held between 0.65 and 1. An area of 25 with a need of 32
    // gives a root of 0.884 and a scale of 0.85.
    p.scale = static_cast<float>(std::clamp(std::floor(std::sqrt(area / need) * 20.0) / 20.0, 0.65, 1.0));
    p.bayBudget = std::min(kOpenBays, 2 + static_cast<int>(std::lround(2.6 * std::pow(d, 0.6))) + (superHard ? 1 : 0));
    // At most bayBudget - 1, because the car the helpers make way for needs a bay as well.
    p.helperDepth = std::min(p.bayBudget - 1, static_cast<int>(std::lround(0.3 + 3 * d)));
    p.chainBias = d;
    p.splitChance = 0.15 + 0.45 * d;
    return p;
}

// Runs from 0 to 0.6; difficulty 0.5 gives about 0.34.
double TargetDeadEndRate(double difficulty) { return 0.6 * std::pow(difficulty, 0.8); }

std::optional<GeneratedLevel> GenerateLevel(int number, uint32_t seed, const BoardAssetsView& board,
                                            const GenerateOptions& options) {
    if (!board.layout || !board.carSO) return std::nullopt;
    const LevelPlan base = PlanFor(number, double(board.layout->boardArea.w) * board.layout->boardArea.h);
    std::optional<GeneratedLevel> best;
    double bestMiss = 1e9;
    // Unsigned arithmetic wraps, so large seeds are fine. The level number is mixed in to give
    // each level its own stream of tries.
    engine::Random seeds(seed * 2654435761u + static_cast<uint32_t>(number) * 40503u);
    // Hard levels get more tries: they are meant to sit on the curve, not below it.
    const int candidates = number == 1 ? 1
                           : std::max(1, options.candidates) * (base.eDifficulty == Difficulty::Normal ? 1 : 2);
    for (int c = 0; c < candidates; ++c) {
        // Candidates differ in how many bays the planned play-through may fill.
        LevelPlan plan = base;
        // In turn the candidates use the base budget, one bay less and one more, within 2 and
        // kOpenBays. Levels below 10 keep the base.
        if (number >= 10) plan.bayBudget = std::clamp(base.bayBudget + (c % 3 == 1 ? -1 : c % 3 == 2 ? 1 : 0), 2, kOpenBays);
        // The budget may just have shrunk, so the helper limit is cut to match it.
        plan.helperDepth = std::min(plan.helperDepth, plan.bayBudget - 1);
        // A try that cannot be made, fails the check or is not won by the solver moves on to the
        // next seed. The first that passes ends this candidate.
        for (int attempt = 0; attempt < options.attempts; ++attempt) {
            const uint32_t trySeed = static_cast<uint32_t>(seeds.Range(0, 0x7FFFFFFF));
            LevelData data;
            if (number == 1) {
                data = TutorialLevel();
            } else {
                Maker maker(plan, board, trySeed);
                std::optional<LevelData> made = maker.Make();
                if (!made) continue;
                data = std::move(*made);
            }
            LevelCheck check = CheckLevel(data, number, board);
            if (!check.ok()) continue;
            // Solve reads the model made by CheckLevel, so the check has to pass first. The solver
            // must find a win of its own; the planned taps are not used here.
            SolveResult result = Solve(*check.model, options.solve);
            if (!result.won) continue;
            GeneratedLevel g;
            g.number = number;
            g.data = std::move(data);
            g.result = std::move(result);
            g.cars = static_cast<int>(check.model->cars.size());
            g.garages = static_cast<int>(check.model->garages.size());
            std::set<ObjectColor> colors;
            for (const SolverCar& car : check.model->cars) colors.insert(car.color);
            g.colors = static_cast<int>(colors.size());
            // Measured against the base difficulty, so candidates with different bay budgets
            // compete for the same target.
            const double miss = std::fabs(g.result.deadEndRate - TargetDeadEndRate(base.difficulty));
            // On a tie the earlier candidate stays.
            if (miss < bestMiss) {
                bestMiss = miss;
                best = std::move(g);
            }
            break;
        }
    }
    // Empty when no candidate passed, which callers must handle.
    return best;
}

}  // namespace game::levels
