/*
 * Matches the colour runs of the passenger queue with cars whose way is clear and returns the
 * recolours for the caller to apply in order. SettleShuffle hands the runs and cars to a Settler,
 * whose walk keeps or swaps cars run by run; a car that is used leaves its list, so it cannot
 * serve a second run. If the walk moves nothing, one garage car may trade colours with a clear car
 * instead. Every standing car outside a swap is finally set back to its origin colour.
 */
#include "game/Managers/ShuffleRules.h"

#include <algorithm>
#include <set>

#include "platform/engine/Log.h"

namespace game {

std::vector<ShuffleRun> CollapseRuns(const std::vector<ObjectColor>& colors) {
    std::vector<ShuffleRun> runs;
    for (ObjectColor c : colors) {
        if (!runs.empty() && runs.back().color == c)
            ++runs.back().length;
        else
            runs.push_back({c, 1});
    }
    return runs;
}

namespace {

using Cars = std::vector<const ShuffleCar*>;

// The car must be in the list: erasing at end() is undefined behaviour.
void Remove(Cars& list, const ShuffleCar* car) { list.erase(std::find(list.begin(), list.end(), car)); }

// The cars of M passing `keep`, stably sorted by seats (descending or ascending).
Cars Candidates(const Cars& m, bool atMost, int n) {
    // Both orders put the closest fit first: for n = 6 and seats 4, 6, 8, 10, "at most" gives 6, 4
    // and "above" gives 8, 10. Cars with equal seats keep their board order.
    Cars out;
    for (const ShuffleCar* c : m)
        if (atMost ? c->seats <= n : c->seats > n) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [atMost](const ShuffleCar* a, const ShuffleCar* b) {
        return atMost ? a->seats > b->seats : a->seats < b->seats;
    });
    return out;
}

// Compares the colour from before the shuffle, not the flicker colour, because a kept car is set
// back to exactly that colour at the end.
const ShuffleCar* FirstOfColor(const Cars& list, ObjectColor c) {
    for (const ShuffleCar* car : list)
        if (car->origin == c) return car;
    return nullptr;
}

std::string Names(const Cars& list) {
    std::string s;
    for (const ShuffleCar* c : list) s += (s.empty() ? "" : ", ") + c->name;
    return s;
}

class Settler {
public:
    Settler(std::vector<ShuffleRun> runs, const std::vector<ShuffleCar>& standing) : runs_(std::move(runs)) {
        // The lists hold pointers into the caller's vector, which must stay alive and unchanged
        // while the Settler is in use.
        for (const ShuffleCar& c : standing) (c.clear ? m_ : k_).push_back(&c);
    }

    void Walk() {
        for (int i = 0; i < static_cast<int>(runs_.size()); ++i) {
            // A copy, not a reference: the Try methods erase from runs_ and still read run.color
            // afterwards.
            const ShuffleRun run = runs_[i];
            const Step a = TryAtMost(i, run);
            if (a == Step::Stop) return;
            if (a == Step::Next) continue;
            if (a == Step::Removed) {
                // Erasing moves the next run into slot i, so the index steps back before the loop
                // advances it. At i = 0 it becomes -1 for a moment, hence the signed type.
                --i;
                continue;
            }
            const Step b = TryAbove(i, run);
            if (b == Step::Stop) return;
            if (b == Step::Removed) {
                --i;
                continue;
            }
            if (b == Step::Next) continue;
            if (moved_ == 0) return;  // nothing found for the first run that mattered
        }
    }

    const Cars& movable() const { return m_; }
    int moved() const { return moved_; }
    std::set<int>& visited() { return visited_; }
    std::vector<ShuffleOutcome::Recolor>& recolors() { return recolors_; }

private:
    // Next leaves the run in place and moves on, Removed means the run was erased, Stop ends the
    // walk, and NotFound lets the walk try larger cars or give up on this run.
    enum class Step { Next, Removed, Stop, NotFound };

    // Counts a kept car; the walk ends when the count is now exactly four.
    bool KeepStops() {
        ++moved_;
        return moved_ == 4;
    }

    // Car a is clear and b is blocked with origin c. For a red a, a blue b and a blue run, b turns
    // red and a turns blue, so the seats per colour stay equal. Marking both as visited keeps the
    // final restore from undoing the swap.
    void Swap(const ShuffleCar* a, const ShuffleCar* b, ObjectColor c) {
        engine::Debug::Log("abc change color of " + a->name + " and " + b->name);
        recolors_.push_back({b->id, a->origin});
        recolors_.push_back({a->id, c});
        visited_.insert(a->id);
        visited_.insert(b->id);
        Remove(m_, a);
        Remove(k_, b);
        ++moved_;
    }

    // A blocked car of the same seats whose colour before the shuffle is c.
    const ShuffleCar* Partner(const ShuffleCar* a, ObjectColor c) const {
        for (const ShuffleCar* b : k_)
            if (b->seats == a->seats && b->origin == c) return b;
        return nullptr;
    }

    // Serves the run with a car that it can fill. A clear car already of the run's colour wins
    // over any swap, even when a larger car could be swapped.
    Step TryAtMost(int i, const ShuffleRun& run) {
        const Cars a = Candidates(m_, true, run.length);
        if (a.empty()) return Step::NotFound;
        engine::Debug::Log("abc " + Names(a));
        if (const ShuffleCar* keep = FirstOfColor(a, run.color)) {
            engine::Debug::Log("abc existedCar index: " + std::to_string(keep->position));
            engine::Debug::Log(keep->name + " exists");
            // A 4-seat car on a run of 6 leaves a run of 2, which the walk passes and does not
            // visit again; a 6-seat car uses the run up and erases it.
            const bool removed = run.length == keep->seats;
            if (removed)
                runs_.erase(runs_.begin() + i);
            else
                runs_[i].length = run.length - keep->seats;
            Remove(m_, keep);
            if (KeepStops()) return Step::Stop;
            return removed ? Step::Removed : Step::Next;
        }
        for (const ShuffleCar* car : a)
            if (const ShuffleCar* b = Partner(car, run.color)) {
                runs_[i].length = run.length - car->seats;  // stays, even at 0
                Swap(car, b, run.color);
                return Step::Next;
            }
        return Step::NotFound;
    }

    // Reached only when no car within the run's length worked. The car has more seats than the run
    // has passengers, so the whole run is erased.
    Step TryAbove(int i, const ShuffleRun& run) {
        const Cars bList = Candidates(m_, false, run.length);
        if (const ShuffleCar* keep = FirstOfColor(bList, run.color)) {
            engine::Debug::Log(keep->name + " exists");
            runs_.erase(runs_.begin() + i);
            Remove(m_, keep);
            if (KeepStops()) return Step::Stop;
            return Step::Removed;
        }
        for (const ShuffleCar* car : bList)
            if (const ShuffleCar* b = Partner(car, run.color)) {
                runs_.erase(runs_.begin() + i);
                Swap(car, b, run.color);
                return Step::Removed;
            }
        return Step::NotFound;
    }

    std::vector<ShuffleRun> runs_;
    Cars m_, k_;
    std::set<int> visited_;
    std::vector<ShuffleOutcome::Recolor> recolors_;
    int moved_ = 0;
};

}  // namespace

ShuffleOutcome SettleShuffle(std::vector<ShuffleRun> runs, const std::vector<ShuffleCar>& standing,
                             const std::vector<std::vector<ShuffleQueued>>& garages) {
    ShuffleOutcome out;
    // With no passenger waiting there is no first run: nothing to hand out, and the
    // garage fallback has no colour to look for.
    const bool hasFirstRun = !runs.empty();
    // Read before the runs are moved into the Settler; the garage fallback still needs this
    // colour.
    const ObjectColor firstRun = hasFirstRun ? runs.front().color : ObjectColor::None;

    Settler s(std::move(runs), standing);
    s.Walk();
    out.moved = s.moved();
    out.recolors = std::move(s.recolors());
    std::set<int>& visited = s.visited();

    // Garage fallback: the first queued car of the first run's colour that finds a clear car of
    // the same size trades with it. The garage car takes the partner's origin colour and the
    // partner takes the run's. No clear car can have that origin here, since the walk would have
    // kept it. out.moved stays 0.
    if (out.moved == 0 && hasFirstRun) {
        const Cars& m = s.movable();  // still every clear car: nothing moved
        for (int gi = 0; gi < static_cast<int>(garages.size()) && !out.garage; ++gi) {
            for (const ShuffleQueued& g : garages[gi]) {
                if (g.color != firstRun) continue;
                const ShuffleCar* partner = nullptr;
                for (const ShuffleCar* a : m)
                    if (a->current != g.color && a->size == g.size && !visited.count(a->id)) {
                        partner = a;
                        break;
                    }
                if (!partner) continue;
                out.garage = ShuffleOutcome::GarageRecolor{gi, g.index, partner->origin};
                out.recolors.push_back({partner->id, firstRun});
                visited.insert(partner->id);
                break;
            }
        }
    }

    // Kept cars are restored here too: they are not in visited, and their origin is already the
    // colour their run asked for.
    for (const ShuffleCar& c : standing)
        if (!visited.count(c.id)) out.recolors.push_back({c.id, c.origin});
    engine::Debug::Log("abc movedCar: " + std::to_string(out.moved));
    return out;
}

}  // namespace game
