// The generator and the level set it made: difficulty rising with the level number,
// the tutorial level, Hard and SuperHard levels, garages from level 12, and levels that
// come out the same for the same seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/Board/BoardBuilder.h"
#include "game/Tools/LevelGenerator.h"
#include "game/Tools/LevelSolver.h"

namespace {

using namespace game;
using namespace game::levels;

// Loaded on the first call and held by the static pointer until the process ends, so references
// and pointers into it stay good in every test here.
const BoardAssets& Assets() {
    static std::shared_ptr<const BoardAssets> a = BoardAssets::Load();
    return *a;
}
BoardAssetsView View() { return {&Assets().layout, &Assets().carSO}; }

// One level file with its check and its solution. `model` can be null, and `result` keeps its
// default values when the level fails its check.
struct Shipped {
    LevelData data;
    std::shared_ptr<LevelModel> model;
    SolveResult result;
};

// The shipped set, checked and solved once.
const std::vector<Shipped>& Set() {
    // The lambda runs on the first call only, so the tests share one pass of reading, checking and
    // solving.
    static const std::vector<Shipped> set = [] {
        std::vector<Shipped> out;
        // Stops at the first number without a file, so level n sits at index n - 1. With 57.json
        // missing the set ends at 56 entries, even if 58.json exists.
        for (int n = 1;; ++n) {
            const std::filesystem::path p =
                std::filesystem::path(CURBSIDE_SOURCE_DIR) / "assets" / "Levels" / (std::to_string(n) + ".json");
            std::ifstream in(p);
            if (!in) break;
            std::stringstream ss;
            ss << in.rdbuf();
            Shipped s;
            // A file that does not parse still takes its slot as an empty level. Skipping it would
            // shift each later level to the wrong index.
            s.data = ParseLevelData(ss.str(), p.string()).value_or(LevelData{});
            LevelCheck check = CheckLevel(s.data, n, View());
            s.model = check.model;
            if (check.ok()) s.result = Solve(*check.model);
            out.push_back(std::move(s));
        }
        return out;
    }();
    return set;
}

// Takes level numbers, both ends included: Mean(2, 26) averages the 25 entries at indexes 1 to 25.
// `to` must not pass the size of the set, as the index is unchecked.
double Mean(int from, int to, const std::function<double(const Shipped&)>& f) {
    double sum = 0;
    for (int n = from; n <= to; ++n) sum += f(Set()[n - 1]);
    return sum / (to - from + 1);
}

TEST(ShippedLevels, TwoHundredWinnableLevelsGrowingHarder) {
    // An ASSERT, because the loops below index up to level 200.
    ASSERT_EQ(Set().size(), 200u);
    for (size_t i = 0; i < Set().size(); ++i) EXPECT_TRUE(Set()[i].result.won) << "level " << i + 1;
    auto cars = [](const Shipped& s) { return static_cast<double>(s.model ? s.model->cars.size() : 0); };
    auto colors = [](const Shipped& s) {
        std::set<ObjectColor> c;
        if (s.model)
            for (const SolverCar& car : s.model->cars) c.insert(car.color);
        return static_cast<double>(c.size());
    };
    auto deadEnds = [](const Shipped& s) { return s.result.deadEndRate; };
    // Averages over stretches of 25 levels rise from one stretch to the next.
    for (int from = 2; from + 49 <= 200; from += 25) {
        // `from` runs 2, 27, ... 127: first levels 2-26 against 27-51, last 127-151 against
        // 152-176. Level 1 and levels 177 to 200 enter no average.
        SCOPED_TRACE("levels " + std::to_string(from) + " to " + std::to_string(from + 49));
        EXPECT_LT(Mean(from, from + 24, cars), Mean(from + 25, from + 49, cars));
        EXPECT_LE(Mean(from, from + 24, colors), Mean(from + 25, from + 49, colors));
        // The dead-end rate may dip a little between stretches: 0.30 followed by 0.29 passes, 0.27
        // fails.
        EXPECT_LE(Mean(from, from + 24, deadEnds), Mean(from + 25, from + 49, deadEnds) + 0.02);
    }
    // Early levels forgive: no tap along the way loses them.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Set()[n - 1].result.deadEndRate, 0.0) << "level " << n;
}

TEST(ShippedLevels, TutorialHardLevelsAndGarages) {
    const Shipped& first = Set()[0];
    EXPECT_LE(first.data.guestDatas.size(), 4u);
    EXPECT_TRUE(first.data.garageDatas.empty());
    ASSERT_TRUE(first.model);
    EXPECT_EQ(CheckTutorial(*first.model), "");
    for (int n = 1; n <= 200; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelData& d = Set()[n - 1].data;
        // The test for tens comes first because 20 is also a multiple of 5. So 5 is Normal, 10 and
        // 20 are SuperHard, and 15 is Hard.
        const Difficulty want = n >= 10 && n % 10 == 0 ? Difficulty::SuperHard
                                : n >= 10 && n % 5 == 0 ? Difficulty::Hard
                                                        : Difficulty::Normal;
        EXPECT_EQ(d.eDifficulty, want);
        if (n < 12) {
            EXPECT_TRUE(d.garageDatas.empty());
        }
        EXPECT_GE(d.scaleFactor, 0.0f);
        EXPECT_LE(d.scaleFactor, 1.0f);
    }
    int withGarages = 0;
    for (int n = 12; n <= 200; ++n) withGarages += Set()[n - 1].data.garageDatas.empty() ? 0 : 1;
    // Of the 189 levels from 12 on, at most 38 may go without a garage.
    EXPECT_GT(withGarages, 150);
}

TEST(Generator, SameSeedSameLevelAndEveryLevelPassesItsChecks) {
    for (int n : {1, 2, 14, 60, 130}) {
        SCOPED_TRACE("level " + std::to_string(n));
        GenerateOptions o;
        o.candidates = 2;
        const auto a = GenerateLevel(n, 11, View(), o);
        const auto b = GenerateLevel(n, 11, View(), o);
        ASSERT_TRUE(a && b);
        // Compared as JSON text, so any difference that would reach a level file counts.
        EXPECT_EQ(LevelDataToJson(a->data), LevelDataToJson(b->data));
        const LevelCheck check = CheckLevel(a->data, n, View());
        EXPECT_TRUE(check.ok());
        EXPECT_TRUE(a->result.won);
        // Another seed must change the level, but nothing is asked of level 1 here.
        if (n > 1) {
            const auto c = GenerateLevel(n, 12, View(), o);
            ASSERT_TRUE(c);
            EXPECT_NE(LevelDataToJson(a->data), LevelDataToJson(c->data));
        }
    }
}

TEST(Generator, PlansRiseWithTheLevelNumber) {
    const double area = double(Assets().layout.boardArea.w) * Assets().layout.boardArea.h;
    LevelPlan last = PlanFor(3, area);
    for (int n = 4; n <= 200; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelPlan p = PlanFor(n, area);
        // Neighbours are compared only if both are Normal and neither number ends in 1. Level 12
        // is skipped because 11 precedes it; 13 is compared with 12.
        const bool bumped = p.eDifficulty != Difficulty::Normal || last.eDifficulty != Difficulty::Normal ||
                            n % 10 == 1 || (n - 1) % 10 == 1;
        if (!bumped) {
            EXPECT_GE(p.cars, last.cars);
            EXPECT_GE(p.colors, last.colors);
            EXPECT_GE(p.bayBudget, last.bayBudget);
            // Scale may rise when the garage count changes, so it is held only between equal
            // counts.
            if (p.garages == last.garages) {
                EXPECT_LE(p.scale, last.scale);
            }
        }
        EXPECT_LE(p.bayBudget, kOpenBays);
        EXPECT_LT(p.helperDepth, p.bayBudget);
        if (n < 12) {
            EXPECT_EQ(p.garages, 0);
        }
        // Updated after skipped pairs too, so each plan is measured against its direct
        // predecessor.
        last = p;
    }
}

}  // namespace
