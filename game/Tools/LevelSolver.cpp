/*
 * Turns a level into a compact rule model, searches that model for a winning tap order and lists
 * what is wrong with the level as lines of text. Physics is used just once, in BuildModel, which
 * stands every car, garage and wall in a scene and records as bit sets which cars block which.
 * From then on Rules plays taps on plain SolverState values, and Searcher copies those states
 * freely as it goes depth first. Solve runs the search and then walks the winning order again to
 * measure how easily a player goes wrong. The tutorial flag is read by Rules::Start, so CheckLevel
 * sets it right after the model is built and before anything is played.
 */
#include "game/Tools/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "game/Board/BoardBuilder.h"
#include "game/Board/BoardLayout.h"
#include "game/SO/CarSO.h"
#include "game/Utils/Helper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

namespace game::levels {

// A negative garage number marks a car that stands on the board from the start; queued garage cars
// are left out of the count.
int LevelModel::boardCars() const {
    int n = 0;
    for (const SolverCar& c : cars) n += c.garage < 0 ? 1 : 0;
    return n;
}

// The released counts are not mixed in because they follow from the sets: a garage car that is out
// is either standing or done. A field left out can cost extra collisions but no wrong match, since
// the hash set also compares the states themselves.
size_t StateHash::operator()(const SolverState& s) const {
    uint64_t h = std::hash<CarSet>{}(s.standing);
    // Each step folds in the running value, so the order of the parked cars changes the hash. That
    // order is part of the state, because Board breaks ties by it.
    auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::hash<CarSet>{}(s.done));
    for (int i = 0; i < s.parkedCount; ++i) mix((uint64_t(s.parked[i].car) << 8) | s.parked[i].filled);
    // The cast to uint8_t turns a tutorialCar of -1 into 255. Without it the sign bits would
    // spread over the boarded count in the upper part.
    mix((uint64_t(s.boarded) << 16) | (uint64_t(uint8_t(s.tutorialCar)) << 8) | s.tutorialStep);
    return static_cast<size_t>(h);
}

// ---- rules ----

SolverState Rules::Start() const {
    // Queued garage cars are not standing yet; Tap is what lets them out.
    SolverState s;
    for (size_t i = 0; i < m_.cars.size(); ++i)
        if (m_.cars[i].garage < 0) s.standing.set(i);
    // Comes after the standing set is filled, as the first tutorial car is looked up among the
    // standing cars.
    if (m_.tutorial) AdvanceTutorial(s, true);
    return s;
}

// Does not test that the car itself stands; callers see to that. The blockers set is fixed and
// only the standing set changes: with blockers {2, 5} and cars 1 and 5 standing the car is stuck,
// and it is free once 5 has been tapped. A walled car stays stuck for the whole level.
bool Rules::IsFree(const SolverState& s, int car) const {
    const SolverCar& c = m_.cars[car];
    return s.parkedCount < kOpenBays && !c.walled && (c.blockers & s.standing).none();
}

// An empty result means the game is over, the bays are full or nothing can move. While a tutorial
// car is set, the list holds that car or nothing.
void Rules::LegalTaps(const SolverState& s, std::vector<int>& out) const {
    out.clear();
    if (s.outcome != Outcome::Playing || s.parkedCount >= kOpenBays) return;
    if (s.tutorialCar >= 0) {
        if (IsFree(s, s.tutorialCar)) out.push_back(s.tutorialCar);
        return;
    }
    for (size_t i = 0; i < m_.cars.size(); ++i)
        if (s.standing.test(i) && IsFree(s, static_cast<int>(i))) out.push_back(static_cast<int>(i));
}

// Returns false and leaves the state untouched when the tap is not allowed. True means the tap was
// carried out, even if it lost the level, so callers must look at the outcome as well. The order
// is fixed: the car leaves its spot, garages react, the car parks, the tutorial moves on,
// passengers board.
bool Rules::Tap(SolverState& s, int car) const {
    if (s.outcome != Outcome::Playing || car < 0 || car >= static_cast<int>(m_.cars.size())) return false;
    if (!s.standing.test(car)) return false;
    if (s.tutorialCar >= 0 && car != s.tutorialCar) return false;
    if (!IsFree(s, car)) return false;

    s.standing.reset(car);
    s.done.set(car);
    // The garages test their exits while the tapped car is already off its spot; a car
    // released now is still at scale zero inside its garage, so no other garage sees it.
    const CarSet seen = s.standing;
    // Each garage lets out at most one car per tap. All of them test against the same snapshot, so
    // the order of the garages does not affect who is released.
    for (size_t g = 0; g < m_.garages.size(); ++g) {
        const SolverGarage& garage = m_.garages[g];
        if (s.released[g] >= garage.cars.size()) continue;
        const int next = garage.cars[s.released[g]];
        const CarSet& exit = m_.cars[next].size == CarSize::Big10Slots ? garage.overExit10 : garage.overExit4;
        if ((exit & seen).none()) {
            s.standing.set(next);
            ++s.released[g];
        }
    }
    // IsFree has already made sure that a bay is open, so the index stays inside the array. The
    // new car goes last, which keeps the bays in parking order.
    s.parked[s.parkedCount++] = ParkedCar{static_cast<uint8_t>(car), 0};
    // Runs after the garages, so a car released by this very tap can be the next one the tutorial
    // asks for.
    if (s.tutorialCar >= 0) AdvanceTutorial(s, false);
    Board(s);
    return true;
}

// Stops at the first refused tap and leaves the state as it was after the last good one. A result
// smaller than taps.size() tells the caller where the order broke down.
int Rules::Play(SolverState& s, const std::vector<int>& taps) const {
    int taken = 0;
    for (int car : taps) {
        if (!Tap(s, car)) break;
        ++taken;
    }
    return taken;
}

// The front passenger takes the parked car of its colour holding most passengers (the
// earlier parked on a tie); a car whose last seat is booked frees its bay at once. With
// no such car and every open bay holding a parked car, the level is lost.
void Rules::Board(SolverState& s) const {
    const int total = static_cast<int>(m_.passengers.size());
    // One tap can seat many passengers. Say the queue is red, red, blue and a red car with 4 of 6
    // seats taken is parked: two passengers board, the car leaves and its bay opens. Blue then
    // finds no car, but with a bay open again the level goes on.
    while (s.boarded < total) {
        const ObjectColor want = m_.passengers[s.boarded];
        int best = -1;
        for (int i = 0; i < s.parkedCount; ++i) {
            if (m_.cars[s.parked[i].car].color != want) continue;
            if (best < 0 || s.parked[i].filled > s.parked[best].filled) best = i;
        }
        if (best < 0) {
            if (s.parkedCount >= kOpenBays) s.outcome = Outcome::Lost;
            break;
        }
        ++s.boarded;
        if (++s.parked[best].filled >= m_.cars[s.parked[best].car].seats) {
            // Closing the gap by shifting keeps the parking order that the tie rule above depends
            // on; moving the last car into the hole would change who is served first.
            std::copy(s.parked.begin() + best + 1, s.parked.begin() + s.parkedCount, s.parked.begin() + best);
            s.parked[--s.parkedCount] = ParkedCar{};  // equal states compare equal
        }
    }
    // When passengers run out while cars are still parked, the outcome stays Playing. The search
    // then finds no winning tap from there and counts the state as lost.
    if (s.outcome != Outcome::Playing || s.standing.any() || s.parkedCount > 0) return;
    for (size_t g = 0; g < m_.garages.size(); ++g)
        if (s.released[g] < m_.garages[g].cars.size()) return;
    s.outcome = Outcome::Won;
}

// The first car in play order that stands, has the step's group colour and has no car
// in its way (walls are not looked at, as in the game's own test). Garage cars count in
// model order, which is their release order within one garage.
int Rules::TutorialCar(const SolverState& s, int step) const {
    // Past the last passenger group there is no car to point at. The -1 lifts the restriction on
    // taps, and since Tap advances the tutorial only while a car is set, it stays lifted for the
    // rest of the level.
    if (step >= static_cast<int>(m_.groupColors.size())) return -1;
    const ObjectColor want = m_.groupColors[step];
    for (size_t i = 0; i < m_.cars.size(); ++i) {
        const SolverCar& c = m_.cars[i];
        if (s.standing.test(i) && c.color == want && (c.blockers & s.standing).none()) return static_cast<int>(i);
    }
    return -1;
}

// Start calls this with `starting` set, to choose the car of step 0 without counting a step; each
// later call comes from a tap and moves one step on.
void Rules::AdvanceTutorial(SolverState& s, bool starting) const {
    if (starting) {
        s.tutorialStep = 0;
    } else if (++s.tutorialStep >= kTutorialSteps) {
        s.tutorialCar = -1;  // the closing step: taps are free again
        return;
    }
    // Model numbers have to fit in int8_t here, with negative values kept for "no car", which puts
    // a bound on kMaxCars.
    s.tutorialCar = static_cast<int8_t>(TutorialCar(s, s.tutorialStep));
}

// ---- search ----

namespace {

// A position one tap ahead, kept with the tap that leads to it so the children can be sorted
// before any of them is searched.
struct Child {
    SolverState state;
    int car;
    long score;
};

// Depth-first search that remembers losing positions. After a win, path holds the taps from the
// start state given; after a failure it is empty again, and outOfBudget tells "not proven" from
// "cannot be won". One Searcher serves one model, since the remembered positions mean nothing for
// another.
class Searcher {
public:
    Searcher(const LevelModel& m, long budget) : rules_(m), budget_(budget) {}

    bool Run(const SolverState& start) { return Dfs(start); }
    // A fresh search from another state, keeping what is known to lose.
    bool RunFrom(const SolverState& start, long budget) {
        // The path and node count of the previous run are lost here, so a caller has to copy them
        // first, as Solve does.
        path.clear();
        nodes = 0;
        budget_ = budget;
        outOfBudget = false;
        return Dfs(start);
    }

    std::vector<int> path;
    long nodes = 0;
    bool outOfBudget = false;

private:
    // Ranks positions by open bays, then by passengers seated, then by cars free to move. With 3
    // bays open, 12 seated and 4 free cars the score is 300000 + 1200 + 4 = 301204. The order of
    // importance holds while fewer than 100 cars are free and fewer than 1000 passengers are
    // seated.
    long Score(const SolverState& s) const {
        int mobility = 0;
        for (size_t i = 0; i < rules_.model().cars.size(); ++i)
            if (s.standing.test(i) && rules_.IsFree(s, static_cast<int>(i))) ++mobility;
        return 100000L * (kOpenBays - s.parkedCount) + 100L * s.boarded + mobility;
    }

    // Every tap moves a car into the done set for good, so positions cannot repeat along one path
    // and the recursion is no deeper than the number of cars.
    bool Dfs(const SolverState& s) {
        if (s.outcome == Outcome::Won) return true;
        if (s.outcome == Outcome::Lost) return false;
        // Looked up before the budget test, so a position already known to lose costs no node.
        if (dead_.count(s)) return false;
        if (nodes >= budget_) {
            outOfBudget = true;
            return false;
        }
        ++nodes;

        std::vector<int> taps;
        rules_.LegalTaps(s, taps);
        std::vector<Child> children;
        children.reserve(taps.size());
        for (int car : taps) {
            // Tap changes the state in place, so each child works on its own copy.
            Child c{s, car, 0};
            rules_.Tap(c.state, car);
            // Lost children are dropped and a win ends the search at once, so only undecided
            // positions are scored and sorted.
            if (c.state.outcome == Outcome::Lost) continue;
            if (c.state.outcome == Outcome::Won) {
                path.push_back(car);
                return true;
            }
            c.score = Score(c.state);
            children.push_back(c);
        }
        // A stable sort keeps equal scores in model order, which makes the same level give the
        // same answer on each run.
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.score > b.score; });
        for (const Child& c : children) {
            path.push_back(c.car);
            if (Dfs(c.state)) return true;
            path.pop_back();
            // Has to return before the insert below: a position whose children were not all
            // searched is not proven lost, and remembering it would spoil every later RunFrom.
            if (outOfBudget) return false;
        }
        // Reached when every child has been ruled out, and also when there was no legal tap at
        // all.
        dead_.insert(s);
        return false;
    }

    Rules rules_;
    long budget_;
    // Holds proven losses only. Whether a position can still be won does not depend on how it was
    // reached, so the set stays valid across runs from different start states.
    std::unordered_set<SolverState, StateHash> dead_;
};

}  // namespace

// Three answers are possible: won with the taps, not won and exhausted, which proves that no order
// wins, or neither, which means that the node budget ran out before the question was settled.
SolveResult Solve(const LevelModel& model, const SolveOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    SolveResult r;
    Rules rules(model);
    const SolverState start = rules.Start();
    Searcher search(model, options.nodeBudget);
    r.won = search.Run(start);
    r.nodes = search.nodes;
    r.exhausted = !r.won && !search.outOfBudget;
    if (r.won) {
        // Copied now because the RunFrom calls below reuse and clear the search's path.
        r.taps = search.path;
        // Along the winning order, each open tap is tried: a dead end is one after
        // which no order wins any more. A search that runs out of its share counts as
        // no dead end.
        SolverState s = start;
        std::vector<int> open;
        long sum = 0, dead = 0;
        for (int car : r.taps) {
            rules.LegalTaps(s, open);
            // The winning tap is counted among the open ones. With 3, 2 and 1 open taps over three
            // moves the sum is 6 and the branching 2; if one of the three other taps is a dead
            // end, the rate is 1/6.
            sum += static_cast<long>(open.size());
            for (int other : open) {
                if (other == car) continue;
                SolverState child = s;
                rules.Tap(child, other);
                if (child.outcome == Outcome::Won) continue;
                if (child.outcome == Outcome::Lost) {
                    ++dead;
                    continue;
                }
                // The same Searcher is used on purpose: losses proven for one wrong tap shorten
                // the search for the next.
                const bool wins = search.RunFrom(child, options.deadEndBudget);
                dead += !wins && !search.outOfBudget ? 1 : 0;
            }
            // Played last, so that all the alternatives were tried from the position before this
            // tap.
            rules.Tap(s, car);
        }
        r.branching = r.taps.empty() ? 0 : static_cast<double>(sum) / r.taps.size();
        r.deadEndRate = sum > 0 ? static_cast<double>(dead) / sum : 0;
    }
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

// Translates model numbers back to places in the level data, garage number and index within its
// list. Numbers out of range are skipped, so the result can be shorter than the input.
std::vector<TapTarget> TapTargets(const LevelModel& model, const std::vector<int>& taps) {
    std::vector<TapTarget> out;
    out.reserve(taps.size());
    for (int car : taps) {
        if (car < 0 || car >= static_cast<int>(model.cars.size())) continue;
        out.push_back(TapTarget{model.cars[car].garage, model.cars[car].index});
    }
    return out;
}

// ---- geometry ----

namespace {

using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Vec2;

// The car's travel direction for a facing, as the car sets it (diagonals are not unit length).
Vec2 FacingVector(Direction d) {
    switch (d) {
        case Direction::Top: return {0, 1};
        case Direction::TopRight: return {1.261686f, 1};
        case Direction::Right: return {1, 0};
        case Direction::DownRight: return {1.261686f, -1};
        case Direction::Down: return {0, -1};
        case Direction::DownLeft: return {-1.261686f, -1};
        case Direction::Left: return {-1, 0};
        case Direction::TopLeft: return {-1.261686f, 1};
    }
    return {0, 1};
}

std::string Describe(const CarData& c) {
    return EnumName(c.eColor) + " " + EnumName(c.size) + " facing " + EnumName(c.direction);
}

// Both numbers count from 0 in the order of the level data, so a fault line leads straight to its
// entry.
std::string CarName(const SolverCar& c) {
    if (c.garage < 0) return "car " + std::to_string(c.index);
    return "garage " + std::to_string(c.garage) + " car " + std::to_string(c.index);
}

// Layers of their own, so the shapes can stand in a running game's world without the
// game's rays or contacts meeting them (and the other way round).
constexpr int kCarLayer = 29;
// Walls and garage bodies have a layer apart from the cars because the two mean different things
// to a ray: a car may leave later, an obstacle will not.
constexpr int kObstacleLayer = 30;
// For the garage exit areas. No query mask here includes this layer, so they can ask what they
// overlap without being found themselves.
constexpr int kInertLayer = 31;

// The standing shapes of one level, put together the way the board builds its cars and
// garages: the touch shape of the facing and size on a polygon collider, mirrored in x
// for right-facing cars, under the car layer's scale; garage bodies and walls as boxes.
class Scene {
public:
    // Keeps references to the layout and car table, so both must outlive the scene. A scale of
    // zero or less is read as 1.
    Scene(const LevelData& level, const BoardLayout& layout, const CarSO& so)
        : layout_(layout), so_(so), scale_(level.scaleFactor > 0 ? level.scaleFactor : 1.0f) {
        root_ = GameObject::Create("LevelCheck");
        container_ = GameObject::Create("Cars", root_);
        container_->transform().SetLocalScale({scale_, scale_, scale_});
        // Walls hang under the root and not under the car container, so the car layer's scale does
        // not shrink them.
        for (const engine::Rect& r : layout.obstacles) {
            GameObject* wall = GameObject::Create("Wall", root_);
            wall->transform().SetPosition({r.Center().x, r.Center().y, r.Center().y});
            Add(wall, kObstacleLayer, Box({0, 0}, {r.w, r.h}));
        }
    }
    ~Scene() {
        root_->SetActive(false);  // out of the world at once, before any physics step
        GameObject::Destroy(root_);
    }
    // The destructor destroys the whole object tree, so a copy would destroy it a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Corners run counter-clockwise from the lower left: centre (0, 0) and size (2, 4) give (-1,
    // -2), (1, -2), (1, 2), (-1, 2).
    static std::vector<Vec2> Box(Vec2 c, Vec2 size) {
        const Vec2 h = size * 0.5f;
        return {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    }

    PolygonCollider2D* Add(GameObject* go, int layer, std::vector<Vec2> points) {
        auto* c = go->AddComponent<PolygonCollider2D>(std::move(points));
        c->SetLayer(layer);
        c->isTrigger = true;
        return c;
    }

    // Null when the table has no shape for the facing and size.
    PolygonCollider2D* AddCar(const CarData& data, Vec2 at) {
        const ColliderConfig* cfg = so_.GetColliderConfig(data.direction, data.size);
        if (!cfg || cfg->touchCollider.size() < 3) return nullptr;
        GameObject* go = GameObject::Create("Car", container_);
        go->transform().SetPosition({at.x, at.y, at.y});
        const Vec2 dir = FacingVector(data.direction);
        go->transform().SetLocalScale({dir.x > 0 ? -1.0f : 1.0f, 1, 1});
        return Add(go, kCarLayer, cfg->touchCollider);
    }

    // Pointers into the scene's tree, usable only while the Scene lives.
    struct GarageParts {
        GameObject* root = nullptr;
        PolygonCollider2D* body = nullptr;
        PolygonCollider2D* exit4 = nullptr;
        PolygonCollider2D* exit10 = nullptr;
    };
    GarageParts AddGarage(const GarageInfo& info, const GarageTemplateLayout& tpl) {
        GarageParts g;
        g.root = GameObject::Create("Garage", container_);
        g.root->transform().SetLocalRotation(tpl.rotation);
        g.root->transform().SetPosition({info.position.x, info.position.y, info.position.y});
        g.body = Add(g.root, kObstacleLayer, Box({0, 0}, tpl.bodySize));
        g.body->isTrigger = false;
        // The exit object serves twice: its shape finds the cars standing in the way, and its
        // position is where BuildModel places the queued cars.
        auto exitArea = [&](Vec2 at, CarSize size) {
            GameObject* go = GameObject::Create("Exit", g.root);
            go->transform().SetLocalPosition({at.x, at.y, 0});
            PolygonCollider2D* c = Add(go, kInertLayer, BoardBuilder::ExitShape(so_, info.direction, size));
            c->SetEnabled(false);  // asked only by the exit test
            return c;
        };
        // This area stands for every size except Big10Slots. Rules::Tap and BuildModel make the
        // same choice, so the three places must change together.
        g.exit4 = exitArea(tpl.exit4, CarSize::Medium6Slots);
        g.exit10 = exitArea(tpl.exit10, CarSize::Big10Slots);
        return g;
    }

    // Takes each corner to world space first, so the layer scale, the mirroring and a garage's
    // rotation are all counted.
    bool InsideArea(const PolygonCollider2D& c) const {
        const engine::Transform& t = c.transform();
        for (Vec2 p : c.points())
            if (!layout_.boardArea.Contains(t.TransformPoint({p.x, p.y, 0}).xy())) return false;
        return true;
    }

private:
    const BoardLayout& layout_;
    const CarSO& so_;
    float scale_;
    GameObject* root_ = nullptr;
    GameObject* container_ = nullptr;
};

}  // namespace

// Null means the level cannot be modelled at all. A model that is returned may still come with
// faults, so callers need to read both. New faults are added to the caller's list, and repeats are
// removed from the whole of it.
std::shared_ptr<LevelModel> BuildModel(const LevelData& level, const BoardAssetsView& board,
                                       std::vector<std::string>& faults) {
    if (!board.layout || !board.carSO) {
        faults.push_back("no board layout or car table to check against");
        return nullptr;
    }
    const BoardLayout& L = *board.layout;
    const CarSO& so = *board.carSO;

    // Board and garage cars share one range of numbers, the bit positions in a CarSet, so they are
    // limited together and before any number is handed out.
    size_t total = level.carDatas.size();
    for (const auto& g : level.garageDatas) total += g->cars.size();
    if (total > static_cast<size_t>(kMaxCars)) {
        faults.push_back(std::to_string(total) + " cars; at most " + std::to_string(kMaxCars));
        return nullptr;
    }
    if (level.garageDatas.size() > static_cast<size_t>(kMaxGarages)) {
        faults.push_back(std::to_string(level.garageDatas.size()) + " garages; at most " + std::to_string(kMaxGarages));
        return nullptr;
    }
    // Filled in garage order, so templates[g] belongs to garageDatas[g] when the scene is built.
    std::vector<const GarageTemplateLayout*> templates;
    for (size_t g = 0; g < level.garageDatas.size(); ++g) {
        const Direction d = level.garageDatas[g]->direction;
        const GarageTemplateLayout* tpl = HasGarageTemplate(d) ? L.GarageFor(d) : nullptr;
        if (!tpl) {
            faults.push_back("garage " + std::to_string(g) + " faces " + EnumName(d) + ", which has no garage");
            return nullptr;
        }
        templates.push_back(tpl);
    }

    // Seats bound the queue; a larger one is a broken file, not a queue to lay out.
    long long riders = 0;
    // Summed in 64 bits so that huge counts in a broken file cannot overflow; negative ones count
    // as nothing here and are reported by BalanceFaults.
    for (const GuestData& g : level.guestDatas) riders += std::max(0, g.number);
    if (riders > static_cast<long long>(kMaxCars) * 10) {
        faults.push_back(std::to_string(riders) + " passengers; at most " + std::to_string(kMaxCars * 10));
        return nullptr;
    }
    auto model = std::make_shared<LevelModel>();
    // A group with no passengers still gets its colour entry, because tutorial steps follow groups
    // and not passengers.
    for (const GuestData& g : level.guestDatas) {
        model->groupColors.push_back(g.eColor);
        for (int k = 0; k < g.number; ++k) model->passengers.push_back(g.eColor);
    }

    // Inside a running game the shapes go into its world on layers nothing else uses; a
    // new engine would reset the game's input.
    std::unique_ptr<engine::Engine> own;
    if (!engine::Engine::Current()) own = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
    // Declared after `own`, so it is destroyed first and its objects are gone before a temporary
    // engine shuts down.
    Scene scene(level, L, so);
    // Runs parallel to model->cars. A null is pushed as well, to keep the indexes in step, and the
    // shapeless return below comes before any use of it.
    std::vector<PolygonCollider2D*> shapes;   // per model car
    std::unordered_map<const PolygonCollider2D*, int> owner;  // collider -> model car, -1 walls and garages
    bool shapeless = false;
    // The order of calls sets the model numbers: board cars first, then each garage's queue. With
    // 4 board cars and 2 cars in garage 0, model car 5 is garage 0, index 1.
    auto addCar = [&](const CarData& data, Vec2 at, int garage, int index) {
        SolverCar c;
        c.color = data.eColor;
        c.size = data.size;
        c.direction = data.direction;
        const CarSizeConfig* seats = so.GetCarSlot(data.size);
        c.seats = seats ? seats->SlotCount() : 0;
        c.garage = garage;
        c.index = index;
        c.spot = at;
        PolygonCollider2D* shape = scene.AddCar(data, at);
        if (!shape || c.seats <= 0) {
            faults.push_back((garage < 0 ? "car " + std::to_string(index) : "garage " + std::to_string(garage) + " car " +
                              std::to_string(index)) + " (" + Describe(data) + ") has no shape or seats in the car table");
            // Does not return yet, so that every car without a shape is listed in one go.
            shapeless = true;
        }
        // The car is pushed further down, so the current size is the number it is about to get.
        if (shape) owner[shape] = static_cast<int>(model->cars.size());
        shapes.push_back(shape);
        model->cars.push_back(c);
    };
    for (size_t i = 0; i < level.carDatas.size(); ++i)
        addCar(*level.carDatas[i], level.carDatas[i]->position.Value(), -1, static_cast<int>(i));

    std::vector<Scene::GarageParts> parts;
    for (size_t g = 0; g < level.garageDatas.size(); ++g) {
        const GarageInfo& info = *level.garageDatas[g];
        parts.push_back(scene.AddGarage(info, *templates[g]));
        // Walls are not entered in this map at all; the lookups below treat a missing entry the
        // same as -1.
        owner[parts.back().body] = -1;
        SolverGarage sg;
        for (size_t k = 0; k < info.cars.size(); ++k) {
            const CarData& queued = *info.cars[k];
            const PolygonCollider2D* exit = queued.size == CarSize::Big10Slots ? parts.back().exit10 : parts.back().exit4;
            sg.cars.push_back(static_cast<int>(model->cars.size()));
            // Queued cars are modelled at the exit, as if already released, so their blockers are
            // known beforehand. Their bits have no effect until Rules marks them as standing.
            addCar(queued, exit->transform().position().xy(), static_cast<int>(g), static_cast<int>(k));
        }
        model->garages.push_back(std::move(sg));
    }
    if (shapeless) return nullptr;
    const int boardCars = static_cast<int>(level.carDatas.size());

    // Placement.
    const uint32_t carMask = engine::Physics2D::LayerBit(kCarLayer);
    const uint32_t obstacleMask = engine::Physics2D::LayerBit(kObstacleLayer);
    std::vector<PolygonCollider2D*> found;
    for (size_t i = 0; i < model->cars.size(); ++i) {
        const SolverCar& c = model->cars[i];
        if (!scene.InsideArea(*shapes[i]))
            faults.push_back(CarName(c) + (c.garage < 0 ? "" : " (at its exit)") + " is not inside the board area");
        engine::Physics2D::OverlapCollider(shapes[i], carMask, found);
        for (PolygonCollider2D* other : found) {
            auto it = owner.find(other);
            // An overlap is seen from both sides. For cars 2 and 5 it is reported at i = 2 and
            // skipped at i = 5.
            if (it == owner.end() || it->second <= static_cast<int>(i)) continue;  // each pair once
            const SolverCar& d = model->cars[it->second];
            if (c.garage >= 0 && c.garage == d.garage) continue;  // one queue shares its exit
            faults.push_back(CarName(c) + " overlaps " + CarName(d));
        }
        engine::Physics2D::OverlapCollider(shapes[i], obstacleMask, found);
        for (PolygonCollider2D* other : found) {
            // A released car stands right in front of its own garage.
            if (c.garage >= 0 && other == parts[c.garage].body) continue;
            faults.push_back(CarName(c) + " overlaps a garage or wall");
        }
    }
    for (size_t g = 0; g < parts.size(); ++g) {
        if (!scene.InsideArea(*parts[g].body)) faults.push_back("garage " + std::to_string(g) + " is not inside the board area");
        engine::Physics2D::OverlapCollider(parts[g].body, obstacleMask, found);
        for (PolygonCollider2D* other : found)
            if (owner.count(other) && other != parts[g].body)
                for (size_t h = g + 1; h < parts.size(); ++h)
                    if (parts[h].body == other) faults.push_back("garages " + std::to_string(g) + " and " + std::to_string(h) + " overlap");
        for (PolygonCollider2D* area : {parts[g].exit4, parts[g].exit10}) {
            engine::Physics2D::OverlapCollider(area, carMask, found);
            CarSet& over = area == parts[g].exit4 ? model->garages[g].overExit4 : model->garages[g].overExit10;
            for (PolygonCollider2D* other : found) {
                auto it = owner.find(other);
                if (it == owner.end() || it->second < 0) continue;
                // Cars from garages are recorded too, including this garage's own, which share its
                // exit: the next in the queue stays inside until the one before it has been tapped
                // away.
                over.set(it->second);
                // Just board cars are a fault here, since they stand on the exit from the start.
                if (it->second < boardCars)
                    faults.push_back(CarName(model->cars[it->second]) + " stands on the exit of garage " + std::to_string(g));
            }
        }
    }

    // The tap's look-ahead: rays from the two front corners and their midpoint along the
    // facing, against cars and against walls and garages. Every shape a ray crosses is
    // collected, not only the first, since the first may leave before the car is tapped.
    for (size_t i = 0; i < model->cars.size(); ++i) {
        SolverCar& c = model->cars[i];
        const std::vector<Vec2> corners = Helper::GetFrontPointsCollider(*shapes[i], c.direction);
        if (corners.size() < 2) {
            faults.push_back(CarName(c) + " has no front edge");
            continue;
        }
        const Vec2 dir = FacingVector(c.direction);
        for (Vec2 local : {corners[0], corners[1], (corners[0] + corners[1]) * 0.5f}) {
            const Vec2 origin = shapes[i]->transform().TransformPoint({local.x, local.y, 0}).xy();
            for (uint32_t mask : {carMask, obstacleMask}) {
                // The rays start on the car's own edge, so its shape has to be ignored from the
                // beginning.
                engine::ColliderIgnoreList ignore{shapes[i]};
                // Each pass ignores one more collider and the loop ends when a ray meets nothing
                // new; the bound stops it if that should fail to happen.
                for (int guard = 0; guard <= kMaxCars + 64; ++guard) {
                    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, dir, mask, ignore);
                    if (!hit) break;
                    ignore.Add(hit.collider);
                    auto it = owner.find(hit.collider);
                    if (it == owner.end() || it->second < 0)
                        c.walled = true;
                    else if (it->second != static_cast<int>(i))
                        c.blockers.set(it->second);
                }
            }
        }
        // Cars of one queue never stand together.
        if (c.garage >= 0)
            for (int k : model->garages[c.garage].cars) c.blockers.reset(k);
    }
    // The same fault may be seen from both exits of a garage.
    std::vector<std::string> unique;
    for (std::string& f : faults)
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(std::move(f));
    faults = std::move(unique);
    return model;
}

namespace {

// Seats and passengers must match for each colour. A car leaves its bay only when full and a win
// needs empty bays, so one spare seat makes the level unwinnable: 16 red seats and 15 red
// passengers leave a car parked for good.
std::vector<std::string> BalanceFaults(const LevelData& level, const CarSO& so) {
    std::vector<std::string> faults;
    std::map<int, long long> seats, riders;
    auto count = [&](const CarData& c) {
        const CarSizeConfig* s = so.GetCarSlot(c.size);
        seats[ToInt(c.eColor)] += s ? s->SlotCount() : 0;
    };
    for (const auto& c : level.carDatas) count(*c);
    for (const auto& g : level.garageDatas)
        for (const auto& c : g->cars) count(*c);
    for (size_t i = 0; i < level.guestDatas.size(); ++i) {
        const GuestData& g = level.guestDatas[i];
        if (g.number < 1) faults.push_back("passenger group " + std::to_string(i) + " holds " + std::to_string(g.number));
        riders[ToInt(g.eColor)] += std::max(0, g.number);
    }
    // Merges both sides, so a colour that has only seats or only passengers appears with 0 on the
    // other side and is reported.
    std::map<int, std::pair<long long, long long>> all;
    for (auto [c, n] : seats) all[c].first = n;
    for (auto [c, n] : riders) all[c].second = n;
    for (auto [c, sr] : all)
        if (sr.first != sr.second)
            faults.push_back(EnumName(static_cast<ObjectColor>(c)) + ": " + std::to_string(sr.second) + " passengers for " +
                             std::to_string(sr.first) + " seats");
    for (const auto& c : level.carDatas)
        if (c->eColor == ObjectColor::None) faults.push_back("a car has no colour");
    return faults;
}

}  // namespace

// Plays the forced taps one by one and returns the first problem, or an empty string when all
// steps work. Needs model.tutorial to be set, otherwise Start chooses no car and step 1 fails.
std::string CheckTutorial(const LevelModel& model) {
    const size_t groups = model.groupColors.size();
    if (groups > static_cast<size_t>(kTutorialSteps))
        return "the tutorial level has " + std::to_string(groups) + " passenger groups; at most " +
               std::to_string(kTutorialSteps);
    Rules rules(model);
    SolverState s = rules.Start();
    for (size_t k = 0; k < groups; ++k) {
        const std::string step = "tutorial step " + std::to_string(k + 1) + " (" + EnumName(model.groupColors[k]) + ")";
        if (s.tutorialCar < 0) return step + " finds no free car of its colour";
        // TutorialCar does not look at walls, so a car can be chosen that Tap then refuses.
        if (!rules.Tap(s, s.tutorialCar)) return step + ": the car it points at cannot leave";
        if (s.outcome == Outcome::Lost) return step + " loses the level";
    }
    return {};
}

// Faults are gathered in order: loader limits, passenger balance, geometry, tutorial. A model can
// be present next to faults, so its presence alone does not mean that the level passed.
LevelCheck CheckLevel(const LevelData& level, int levelNumber, const BoardAssetsView& board) {
    LevelCheck out;
    if (!board.layout || !board.carSO) {
        out.faults.push_back("no board layout or car table to check against");
        return out;
    }
    // The limits the game's loader refuses a file on; the tool's own, tighter ones follow.
    out.faults = LevelLimitFaults(level);
    if (level.carDatas.empty() && level.garageDatas.empty()) out.faults.push_back("no cars");
    std::vector<std::string> balance = BalanceFaults(level, *board.carSO);
    out.faults.insert(out.faults.end(), balance.begin(), balance.end());
    out.model = BuildModel(level, board, out.faults);
    if (out.model) {
        // Only level 1 is played with forced taps; the flag has to be set before CheckTutorial,
        // and before the model is handed to Solve.
        out.model->tutorial = levelNumber == 1;
        if (out.model->tutorial)
            if (std::string t = CheckTutorial(*out.model); !t.empty()) out.faults.push_back(t);
    }
    return out;
}

LevelCheck CheckLevel(const std::string& text, const std::string& source, int levelNumber,
                      const BoardAssetsView& board) {
    LevelCheck out;
    // Parsed here first to report a syntax error or a wrong top-level type plainly; ParseLevelData
    // then reads the same text again.
    const engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) {
        out.faults.push_back(parsed.error);
        return out;
    }
    if (!parsed.value.is_object()) {
        out.faults.push_back("not a JSON object");
        return out;
    }
    // The loader leaves out what it cannot read, with an error line; for a level we ship
    // each of those is a fault.
    std::vector<std::string> lines;
    std::optional<LevelData> level = ParseLevelData(text, source, &lines);
    const std::string prefix = source + ": ";
    // Drops the leading source name that loader lines may carry: with source "a.json", "a.json:
    // bad size" becomes "bad size". Lines without it are kept whole.
    for (const std::string& l : lines) out.faults.push_back(l.rfind(prefix, 0) == 0 ? l.substr(prefix.size()) : l);
    if (!level) {
        if (out.faults.empty()) out.faults.push_back("not a level");
        return out;
    }
    // The loader's faults stay in front, followed by those found in the data it could read.
    LevelCheck rest = CheckLevel(*level, levelNumber, board);
    out.faults.insert(out.faults.end(), rest.faults.begin(), rest.faults.end());
    out.model = std::move(rest.model);
    return out;
}

}  // namespace game::levels
