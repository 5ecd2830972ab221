// Level files against the rules, and the geometry the search is built on: which cars
// a car's rays cross, garage exits, and agreement with the board's own cars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Board/BoardBuilder.h"
#include "game/Managers/LevelLoader.h"
#include "game/Managers/ParkingLotManager.h"
#include "game/Objects/Car.h"
#include "game/Objects/Garage.h"
#include "game/Tools/LevelSolver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "tests/support/CarRecord.h"

namespace {

using namespace game;
using namespace game::levels;
using engine::Vec2;

// The assets are loaded on the first call and then kept for the whole run, so the reference
// returned here and the pointers in View stay valid in every test.
const BoardAssets& Assets() {
    static std::shared_ptr<const BoardAssets> a = BoardAssets::Load();
    return *a;
}
BoardAssetsView View() { return {&Assets().layout, &Assets().carSO}; }

// Builds the record of a car, not a car on a board. Because this helper takes the name, the
// board's own class is written game::Car further down.
std::shared_ptr<CarData> Car(Direction d, Vec2 p, ObjectColor c = ObjectColor::Blue, CarSize s = CarSize::Small4Slots) {
    return testsupport::CarRecord(d, p, c, s);
}

// Seats of every colour as passengers, so only what a case changes is at fault.
void Balance(LevelData& level) {
    // Rebuilds the queue from nothing, one group per car with as many passengers as it has seats:
    // a small Blue car and a big Green one in a garage give 4 Blue and 10 Green. It has to run
    // after all cars and garages are in place.
    level.guestDatas.clear();
    auto add = [&](const CarData& c) { level.guestDatas.push_back({c.eColor, c.size == CarSize::Small4Slots ? 4 : c.size == CarSize::Medium6Slots ? 6 : 10}); };
    for (const auto& c : level.carDatas) add(*c);
    for (const auto& g : level.garageDatas)
        for (const auto& c : g->cars) add(*c);
}

// Puts each fault on its own line, so one search covers them all and a failure can print the whole
// list.
std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += s + "\n";
    return out;
}

TEST(LevelChecks, BrokenFilesNameTheirFault) {
    struct Case {
        const char* name;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"not JSON", R"({"carDatas": [)", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"unknown colour", R"({"carDatas":[{"eColor":12,"position":{"x":0,"y":0}}],"guestDatas":[{"eColor":0,"number":4}]})",
         "'eColor' = 12"},
        {"unknown facing", R"({"carDatas":[{"eColor":0,"direction":9,"position":{"x":0,"y":0}}],"guestDatas":[{"eColor":0,"number":4}]})",
         "'direction' = 9"},
        {"unbalanced", R"({"carDatas":[{"eColor":5,"position":{"x":0,"y":0}}],"guestDatas":[{"eColor":5,"number":3}]})",
         "Red: 3 passengers for 4 seats"},
        {"riders without a car", R"({"carDatas":[{"eColor":5,"position":{"x":0,"y":0}}],"guestDatas":[{"eColor":5,"number":4},{"eColor":2,"number":4}]})",
         "Green: 4 passengers for 0 seats"},
        {"overlapping cars", R"({"carDatas":[{"eColor":5,"position":{"x":0,"y":0}},{"eColor":5,"position":{"x":0.5,"y":0.3}}],
                                 "guestDatas":[{"eColor":5,"number":8}]})",
         "car 0 overlaps car 1"},
        {"empty", "{}", "no cars"},
    };
    // Where a text can be read, its seat count is kept even unless that is the point of the row.
    // The two overlapping cars have four seats each and eight passengers, so no imbalance is added
    // to the overlap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelCheck check = CheckLevel(c.text, "Levels/7", 7, View());
        EXPECT_FALSE(check.ok());
        // Searches the whole list, so a text may raise further faults as long as the named one is
        // among them.
        EXPECT_NE(Joined(check.faults).find(c.fault), std::string::npos) << Joined(check.faults);
    }
}

TEST(LevelChecks, PlacementFaults) {
    const Vec2 garageAt{0, -4};
    // The exit's height comes from the loaded layout, so the row that parks a car there still hits
    // it if the layout's offset changes.
    const float exitY = garageAt.y + Assets().layout.GarageFor(Direction::Top)->exit4.y;
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CarData>> cars;
        Direction garage;  // Top: a garage at garageAt; Down: one the board cannot build
        const char* fault;  // null: no fault
    };
    const Case cases[] = {
        {"clear of everything", {Car(Direction::Top, {2, 0})}, Direction::Top, nullptr},
        {"outside the board area", {Car(Direction::Top, {0, 2.5f})}, Direction::Top, "car 0 is not inside the board area"},
        {"on a garage exit", {Car(Direction::Left, {0.3f, exitY})}, Direction::Top, "car 0 stands on the exit of garage 0"},
        {"on a garage", {Car(Direction::Left, {0.5f, garageAt.y})}, Direction::Top, "car 0 overlaps a garage or wall"},
        {"a garage facing down", {Car(Direction::Top, {2, 0})}, Direction::Down, "garage 0 faces Down, which has no garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level;
        level.carDatas = c.cars;
        auto g = std::make_shared<GarageInfo>();
        g->direction = c.garage;
        g->position = {garageAt.x, garageAt.y};
        // The queue holds one Green car facing the way its garage does. Its seats need passengers
        // as well, which is why Balance runs after the garage has been added.
        g->cars = {Car(c.garage, {0, 0}, ObjectColor::Green)};
        level.garageDatas = {g};
        Balance(level);
        const LevelCheck check = CheckLevel(level, 5, View());
        // The row without a fault is the control: it shows that the garage and the queue around
        // the other rows raise nothing themselves.
        if (!c.fault) {
            EXPECT_TRUE(check.ok()) << Joined(check.faults);
            continue;
        }
        EXPECT_NE(Joined(check.faults).find(c.fault), std::string::npos) << Joined(check.faults);
    }
}

TEST(LevelChecks, AQueueNoBoardCouldSeatIsRefusedBeforeItIsLaidOut) {
    LevelData level;
    level.carDatas = {Car(Direction::Top, {0, 0}, ObjectColor::Red)};
    // Each group fits a 32-bit int but their sum of 4,000,000,000 does not. The exact total in the
    // faults shows that it is added up in a wider type.
    level.guestDatas = {{ObjectColor::Red, 2000000000}, {ObjectColor::Red, 2000000000}};
    const LevelCheck check = CheckLevel(level, 3, View());
    // No model is built, so the search never starts on a queue of this size.
    EXPECT_FALSE(check.model);
    EXPECT_NE(Joined(check.faults).find("Red: 4000000000 passengers for 4 seats"), std::string::npos) << Joined(check.faults);
    EXPECT_NE(Joined(check.faults).find("4000000000 passengers; at most 1280"), std::string::npos) << Joined(check.faults);
    // The game's own loader limit, checked the same way.
    EXPECT_NE(Joined(check.faults).find("4000000000 passengers; a level holds at most 10000"), std::string::npos);
}

TEST(LevelChecks, TheTutorialLevelWalksItsGroups) {
    LevelData level;
    // Both cars face up the same column, with Red at 0 standing in front of Blue at -2. The queue
    // asks for Blue first, so the first tutorial step has no car that can leave.
    level.carDatas = {Car(Direction::Top, {0, -2}, ObjectColor::Blue), Car(Direction::Top, {0, 0}, ObjectColor::Red)};
    level.guestDatas = {{ObjectColor::Blue, 4}, {ObjectColor::Red, 4}};
    const LevelCheck check = CheckLevel(level, 1, View());
    EXPECT_NE(Joined(check.faults).find("tutorial step 1 (Blue) finds no free car of its colour"), std::string::npos)
        << Joined(check.faults);
    EXPECT_TRUE(CheckLevel(level, 2, View()).ok()) << "the rule is level 1's alone";
    // With Red first, the front car leaves and clears the way for Blue, so the same two cars pass.
    std::swap(level.guestDatas[0], level.guestDatas[1]);
    EXPECT_TRUE(CheckLevel(level, 1, View()).ok());
}

// A Top car at the origin against one other car: is it in the way?
TEST(LevelGeometry, RaysFromTheFrontCornersAndTheMiddle) {
    struct Case {
        const char* name;
        Direction facing;
        Vec2 at;
        std::shared_ptr<CarData> other;
        bool blocked;
    };
    // The rows close in on the width of the path. A car facing the same way is caught 0.85 to the
    // side but missed at 1.5. One lying sideways reaches further across and is still caught at
    // 1.1.
    const Case cases[] = {
        {"straight ahead", Direction::Top, {0, -2}, Car(Direction::Top, {0, 0}), true},
        {"behind", Direction::Top, {0, 0}, Car(Direction::Top, {0, -2}), false},
        {"beside", Direction::Top, {0, -2}, Car(Direction::Top, {1.5f, 0}), false},
        {"caught by the right corner ray", Direction::Top, {0, -2}, Car(Direction::Top, {0.85f, 0}), true},
        {"caught by the left corner ray", Direction::Top, {0, -2}, Car(Direction::Left, {-1.1f, 0}), true},
        {"down, ahead", Direction::Down, {0, 0}, Car(Direction::Top, {0, -2}), true},
        {"right-facing (mirrored), ahead", Direction::Right, {-2, 0}, Car(Direction::Top, {0, 0}), true},
        {"right-facing (mirrored), behind", Direction::Right, {0, 0}, Car(Direction::Top, {-2, 0}), false},
        {"diagonal, along (1.26, 1)", Direction::TopRight, {-1.26f, -1}, Car(Direction::Top, {0.63f, 0.5f}), true},
        {"diagonal, off to the side", Direction::TopRight, {-1.26f, -1}, Car(Direction::Top, {-1.2f, 1.2f}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level;
        // Car 0 is the one looking and car 1 the one that may be in its way. For the diagonal,
        // (0.63, 0.5) is (-1.26, -1) plus one and a half times (1.26, 1), so it lies exactly on
        // the middle ray.
        level.carDatas = {Car(c.facing, c.at), c.other};
        std::vector<std::string> faults;
        auto model = BuildModel(level, View(), faults);
        ASSERT_TRUE(model);
        // The level has no passengers, yet no fault is raised: BuildModel looks at the placement,
        // and the seat count is left to CheckLevel.
        EXPECT_TRUE(faults.empty()) << Joined(faults);
        EXPECT_EQ(model->cars[0].blockers.test(1), c.blocked);
        EXPECT_FALSE(model->cars[0].walled);
    }
}

TEST(LevelGeometry, GarageBodiesWallAndReleasedCarsStandAtTheExit) {
    LevelData level;
    const Vec2 g{0, -4};
    // Both cars face down. The first looks straight at the garage below it, while the second is
    // two units to the side and misses it.
    level.carDatas = {Car(Direction::Down, {0, 0}), Car(Direction::Down, {2, 0})};
    auto garage = std::make_shared<GarageInfo>();
    garage->direction = Direction::Top;
    garage->position = {g.x, g.y};
    garage->cars = {Car(Direction::Top, {}, ObjectColor::Green), Car(Direction::Top, {}, ObjectColor::Red, CarSize::Big10Slots)};
    level.garageDatas = {garage};
    std::vector<std::string> faults;
    auto model = BuildModel(level, View(), faults);
    ASSERT_TRUE(model);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    // Parked cars are numbered first and garage cars follow in queue order, so the garage holds
    // cars 2 and 3 here.
    ASSERT_EQ(model->cars.size(), 4u);
    EXPECT_TRUE(model->cars[0].walled) << "its rays meet the garage";
    EXPECT_TRUE(model->cars[0].blockers.test(2)) << "... and any car waiting at the exit";
    EXPECT_FALSE(model->cars[1].walled);
    EXPECT_TRUE(model->cars[2].blockers.test(0)) << "the released car looks up at car 0";
    EXPECT_FALSE(model->cars[2].blockers.test(3)) << "cars of one queue never stand together";
    const SolverGarage& sg = model->garages[0];
    EXPECT_EQ(sg.cars, (std::vector<int>{2, 3}));
    // Each exit keeps the set of cars that would stand over it, by car size. The small car 2
    // covers the exit for four seats and the big car 3 the one for ten, while car 0 further up
    // covers neither.
    EXPECT_TRUE(sg.overExit4.test(2));
    EXPECT_TRUE(sg.overExit10.test(3));
    EXPECT_FALSE(sg.overExit4.test(0));
    const Vec2 exit10 = model->cars[3].spot;
    // A garage car has no place of its own in the level. Its spot is the garage's position plus
    // the exit offset for its size.
    EXPECT_NEAR(exit10.y, g.y + Assets().layout.GarageFor(Direction::Top)->exit10.y, 1e-4f);
}

// The search's view of who may leave must be the board's: for every shipped level,
// each car's own look-ahead on the real board agrees with the model at the start.
TEST(LevelGeometry, ShippedLevelsAgreeWithTheBoardsOwnCars) {
    namespace fs = std::filesystem;
    GameVariables vars;
    engine::Engine eng{std::make_unique<engine::FakeClock>()};
    engine::Input::Reset();
    BoardObjects objs = BoardBuilder::Build(BoardAssets::Load(), vars);
    std::shared_ptr<LevelData> level;
    // The lambda holds the variable by reference, so assigning the next level in the loop below is
    // enough for the board to load it at the next start.
    objs.board->levelSource = [&level] { return level; };
    eng.StepFrames(1);

    const fs::path dir = fs::path(CURBSIDE_SOURCE_DIR) / "assets" / "Levels";
    int levels = 0, cars = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        // The file name without its extension must be a number, since std::stoi throws on other
        // text. The number matters to the check because level 1 has a rule of its own.
        const int number = std::stoi(entry.path().stem().string());
        SCOPED_TRACE(entry.path().string());
        std::optional<LevelData> parsed = ParseLevelData(ss.str(), entry.path().string());
        ASSERT_TRUE(parsed);
        level = std::make_shared<LevelData>(*parsed);
        // The previous level's cars may still be on the board, so the count is compared with the
        // one before the check and not with zero.
        const size_t colliders = engine::Physics2DWorld::Get().colliders().size();
        const LevelCheck check = CheckLevel(*level, number, View());
        // The model is dereferenced below, so a level with faults ends the test here.
        ASSERT_TRUE(check.ok()) << Joined(check.faults);
        EXPECT_EQ(engine::Physics2DWorld::Get().colliders().size(), colliders) << "the check leaves nothing behind";

        vars.OnStartLevel.Raise();
        eng.StepSeconds(0.2);  // the cars' tap shapes come 0.1 s after set-up
        ASSERT_EQ(objs.board->carsInGame.size(), level->carDatas.size());
        // Holds the parked cars alone. With ten of them bits 0 to 9 are set, so a blocker numbered
        // 10, the first car in a garage, is masked out because it is not on the board yet.
        CarSet standing;
        for (size_t i = 0; i < level->carDatas.size(); ++i) standing.set(i);
        for (size_t i = 0; i < level->carDatas.size(); ++i) {
            game::Car* car = objs.board->carsInGame[i];
            // Comparing the record pointers shows that both lists have the same order, so index i
            // means the same car on the board and in the model.
            ASSERT_EQ(car->carData, level->carDatas[i]);
            EXPECT_EQ(car->CanMove(), (check.model->cars[i].blockers & standing).none()) << "car " << i;
            ++cars;
        }
        for (size_t g = 0; g < objs.board->garages.size(); ++g) {
            game::Garage* garage = objs.board->garages[g];
            std::vector<engine::PolygonCollider2D*> found;
            // The exit depends on the size of the car that leaves first, so the shape tested is
            // the one for the front of the queue. A count of zero means that nothing on the
            // garage's layers stands in it.
            EXPECT_EQ(engine::Physics2D::OverlapCollider(garage->ExitFor(garage->garageInfo->cars.front()->size),
                                                         garage->layerMask, found),
                      0)
                << "garage " << g << " is free to release its first car";
        }
        ++levels;
    }
    // Lower bounds for the whole run: a folder with few or no level files would otherwise pass
    // without comparing anything.
    EXPECT_GE(levels, 200);
    EXPECT_GT(cars, 2000);
}

}  // namespace
