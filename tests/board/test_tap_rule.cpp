/*
 * Drives the board's tap decision: whether a tapped car may run to a bay, bumps into another car
 * or stops at a wall. Tests put cars and posts on a fixture board, start the level, tap and then
 * look at the flags, colliders, positions and bay states. A clear tap reserves a bay during the
 * tap itself, while a blocked one records what it hit and plays a run that ends back on the start
 * spot. The board, the level data and the shared game variables carry state between steps, so cars
 * are added before the level starts and the table test rebuilds the board for each row. The last
 * tests send taps through the camera and input, or through the gameplay object.
 */
#include "tests/board/BoardFixture.h"

#include <algorithm>

#include "game/Managers/TutorialManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"

namespace boardtest {
namespace {

using game::Car;
using game::ParkingSpaceStatus;

// One car to put on the board; size may be left out of a row and is then the small one.
struct Placed {
    Direction facing;
    Vec2 at;
    CarSize size = CarSize::Small4Slots;
};

// Negative, so neither value can be mistaken for an index into TapCase::cars.
constexpr int kClear = -1;
constexpr int kWall = -2;

// One small board and its expected outcome. Build adds the cars in list order, so index 0 and
// blocker match what CarNo returns. kWall is checked against walls[0], so a row with several walls
// has to list the blocking one first.
struct TapCase {
    const char* name;
    std::vector<Placed> cars;  // the first one is tapped
    std::vector<engine::Rect> walls;
    int blocker;  // index into cars, or kClear / kWall
};

class TapRule : public BoardFixture {
protected:
    std::vector<engine::GameObject*> walls;

    // The rectangle is given in world space with x and y at its lower left corner, but the polygon
    // is built around the origin and the transform carries the offset. The rect {-0.5, 0.5, 1, 1}
    // becomes a post at (0, 1) with corners at plus and minus 0.5.
    void AddWall(const engine::Rect& r) {
        engine::GameObject* go = engine::GameObject::Create("Post");
        go->transform().SetPosition({r.Center().x, r.Center().y, 0});
        auto* c = go->AddComponent<engine::PolygonCollider2D>(
            std::vector<Vec2>{{-r.w / 2, -r.h / 2}, {r.w / 2, -r.h / 2}, {r.w / 2, r.h / 2}, {-r.w / 2, r.h / 2}});
        // The post goes on the obstacle layer from the layout asset, the same asset that supplies
        // the car mask used further down.
        c->SetLayer(Assets()->layout.layers.obstacle);
        walls.push_back(go);
    }
    void Build(const TapCase& c) {
        for (const Placed& p : c.cars) AddCar(p.facing, p.at, ObjectColor::Blue, p.size);
        for (const engine::Rect& r : c.walls) AddWall(r);
        StartLevel();
    }
};

// Posts on the diagonal line a TopLeft car at (3.5, -5) really drives along, and on the
// 45-degree line it does not (8 units out, where the two lines are apart).
const engine::Rect kOnTrueDiagonal{-3.42f, 0.30f, 0.2f, 0.2f};
// This centre (-2.71, 1.09) lies 6.21 left and 6.09 up from the car at (3.5, -5), close to 45
// degrees. The other post's centre (-3.32, 0.40) lies 6.82 left and 5.40 up, about 38 degrees
// above the horizontal.
const engine::Rect kOn45Degrees{-2.81f, 0.99f, 0.2f, 0.2f};
engine::Rect Mirror(engine::Rect r) { return {-r.x - r.w, r.y, r.w, r.h}; }

TEST_F(TapRule, OutcomesOnSmallBoards) {
    // Rows come in pairs that pin a limit from both sides: a neighbour 0.8 to the side blocks, one
    // 1.2 to the side does not. In the row with three cars both others are in reach, and the one
    // at y = 0 must win over the one at y = 1.5.
    const TapCase cases[] = {
        {"clear way", {{Direction::Top, {0, 0}}}, {}, kClear},
        {"car ahead", {{Direction::Top, {0, -2}}, {Direction::Top, {0, 1}}}, {}, 1},
        {"car beside the path", {{Direction::Top, {0, -2}}, {Direction::Top, {1.2f, 1}}}, {}, kClear},
        {"car in the path of one corner", {{Direction::Top, {0, -2}}, {Direction::Top, {0.8f, 1}}}, {}, 1},
        {"neighbour touching the front edge", {{Direction::Top, {0, 0}}, {Direction::Left, {0, 1.15f}}}, {}, 1},
        {"wall ahead", {{Direction::Top, {0, -2}}}, {{-0.5f, 0.5f, 1.0f, 1.0f}}, kWall},
        {"nearest of the three rays wins",
         {{Direction::Top, {0, -3}}, {Direction::Top, {0.8f, 1.5f}}, {Direction::Left, {0, 0}}},
         {},
         2},
        {"facing down", {{Direction::Down, {0, 1}}, {Direction::Top, {0, -2}}}, {}, 1},
        {"facing left, big car", {{Direction::Left, {2, 0}, CarSize::Big10Slots}, {Direction::Top, {-1.5f, 0.3f}}}, {},
         1},
        {"facing right is mirrored", {{Direction::Right, {-2, 0}}, {Direction::Top, {1.5f, -0.3f}}}, {}, 1},
        {"diagonal on its own line", {{Direction::TopLeft, {3.5f, -5}}}, {kOnTrueDiagonal}, kWall},
        {"diagonal is not 45 degrees", {{Direction::TopLeft, {3.5f, -5}}}, {kOn45Degrees}, kClear},
        {"mirrored diagonal on its own line", {{Direction::TopRight, {-3.5f, -5}}}, {Mirror(kOnTrueDiagonal)}, kWall},
        {"mirrored diagonal is not 45 degrees", {{Direction::TopRight, {-3.5f, -5}}}, {Mirror(kOn45Degrees)}, kClear},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        board->Clear();
        // The list is emptied along with the posts, because walls[0] is the expected blocker and
        // would otherwise still point at a post of an earlier row.
        for (auto* w : walls) engine::GameObject::Destroy(w);
        walls.clear();
        level = std::make_shared<game::LevelData>();
        engine.StepFrames(1);
        Build(c);

        Car* tapped = CarNo(0);
        ASSERT_NE(tapped, nullptr);
        // No frame is stepped after the tap, so the checks below see what OnClick decided by
        // itself, before the car has moved.
        tapped->OnClick();
        if (c.blocker == kClear) {
            EXPECT_FALSE(tapped->isBlocking);
            EXPECT_TRUE(tapped->isMoving);
            EXPECT_EQ(tapped->parkingSpace, Bay(0));
            EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Busy);
        } else {
            EXPECT_TRUE(tapped->isBlocking);
            EXPECT_FALSE(tapped->isMoving);
            EXPECT_EQ(tapped->parkingSpace, nullptr);
            EXPECT_EQ(Bay(0)->CurrentStatus(), ParkingSpaceStatus::Empty);
            engine::GameObject* expected = c.blocker == kWall ? walls[0] : CarNo(c.blocker)->gameObject();
            EXPECT_EQ(tapped->blockObj.get(), expected);
        }
    }
}

// Going off to a bay leaves the static collider attached but disabled, unlike a bump run, which
// detaches it. Of the colliders checked here, subCollider is the one still enabled.
TEST_F(TapRule, ClearWayReservesTheFirstEmptyBayAndRunsOffOnTheMoveShape) {
    int raised = 0;
    engine::Subscription counting = Car::OnMoveToParkingSpace.Listen([&](Car*) { ++raised; });
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    Car* car = CarNo(0);
    car->OnClick();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(car->StaticColliderAttached());
    EXPECT_FALSE(car->staticCollider->enabled());
    EXPECT_FALSE(car->polygonCollider->enabled());
    EXPECT_FALSE(car->touchArea->enabled());
    EXPECT_TRUE(car->subCollider->enabled());
    EXPECT_FALSE(car->arrow->enabled());
}

// Two separate reasons refuse a tap, so the test lifts them one at a time: first no bay is empty,
// then a bay is free but the tutorial is on and this car is not marked.
TEST_F(TapRule, NothingHappensWithoutAFreeBayOrWhileTheTutorialShowsAnotherCar) {
    AddCar(Direction::Top, {0, 0});
    StartLevel();
    Car* car = CarNo(0);
    for (auto* b : board->parkingSpaces) b->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    car->OnClick();
    EXPECT_FALSE(car->isMoving);
    EXPECT_TRUE(car->polygonCollider->enabled());

    // With one bay empty again, the tutorial flag is what refuses the next tap.
    Bay(0)->ChangeSpaceStatus(ParkingSpaceStatus::Empty);
    game::TutorialManager::Instance()->isTut = true;
    car->OnClick();
    EXPECT_FALSE(car->isMoving);
    car->isTutCar = true;
    car->OnClick();
    EXPECT_TRUE(car->isMoving);
}

// Follows a bump through its stages: locked blocker and detached static copy at the tap, run over
// after 0.3 s, and everything restored 1.3 s after the tap.
TEST_F(TapRule, BumpRunHitsTheBlockerAndBothEndExactlyOnTheirSpots) {
    AddCar(Direction::Top, {0, -2});
    AddCar(Direction::Top, {0, 1.5f});
    StartLevel();
    Car* car = CarNo(0);
    Car* blocker = CarNo(1);
    const Vec3 home = car->transform().position();
    const Vec3 blockerHome = blocker->transform().position();
    car->OnClick();
    ASSERT_TRUE(car->isBlocking);
    EXPECT_FALSE(blocker->canClick);
    // The static copy holds the spot while the car runs forward.
    EXPECT_FALSE(car->StaticColliderAttached());
    // The query is made at the start position, so finding the static collider there shows the spot
    // still counts as taken by this car.
    auto atHome = engine::Physics2D::OverlapPointAll(home.xy(), Assets()->layout.layers.carMask());
    EXPECT_NE(std::find(atHome.begin(), atHome.end(), car->staticCollider), atHome.end());

    engine.StepSeconds(0.3);
    EXPECT_FALSE(car->isMovingToWall);
    EXPECT_FALSE(car->isBlocking);
    EXPECT_FALSE(blocker->canClick);  // still being punched

    engine.StepSeconds(1.0);
    // The moving car is compared with a tolerance, but the punched blocker must be back on exactly
    // the same position.
    EXPECT_TRUE(Near(car->transform().position(), home));
    EXPECT_EQ(blocker->transform().position(), blockerHome);
    EXPECT_TRUE(blocker->canClick);
    EXPECT_TRUE(car->StaticColliderAttached());
    EXPECT_TRUE(car->touchArea->enabled());
    EXPECT_TRUE(car->polygonCollider->enabled());
    EXPECT_TRUE(car->arrow->enabled());
    // A blocked tap reserves no bay, so five are still empty at the end.
    EXPECT_EQ(CountStatus(ParkingSpaceStatus::Empty), 5);
}

TEST_F(TapRule, AWallStopsTheRunWithoutAPunch) {
    AddCar(Direction::Top, {0, -2});
    StartLevel();
    // The post is added after the level has started, so the tap has to find it by looking at the
    // board at that moment.
    AddWall({-0.5f, 0.5f, 1.0f, 1.0f});
    Car* car = CarNo(0);
    const Vec3 home = car->transform().position();
    car->OnClick();
    ASSERT_TRUE(car->isBlocking);
    engine.StepSeconds(1.5);
    EXPECT_TRUE(Near(car->transform().position(), home));
    EXPECT_TRUE(car->canClick);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// The pointer goes through the camera onto the touch layer; a tap over the UI is not the board's.
TEST_F(TapRule, APointerDownOnACarRunsItsTapRule) {
    AddCar(Direction::Top, {0, 0});
    AddCar(Direction::Top, {3, -2});
    vars.gameState = game::GameState::Ingame;  // the level starts
    engine.StepSeconds(0.2);
    Car* first = CarNo(0);
    Car* second = CarNo(1);

    // The point is 0.3 below the centre of the second car, so a hit off the centre has to count as
    // well.
    engine::Input::InjectClick(objs.camera->WorldToScreen({3, -2.3f, 0}));
    engine.StepFrames(2);  // press, release
    EXPECT_TRUE(second->isMoving);
    EXPECT_FALSE(first->isMoving);

    vars.isBlockInteract = true;
    engine::Input::InjectClick(objs.camera->WorldToScreen({0, 0, 0}));
    engine.StepFrames(2);
    EXPECT_FALSE(first->isMoving);
    vars.isBlockInteract = false;

    // The same click that was ignored above now works; clearing the flag is the one thing that
    // changed.
    engine::Input::InjectClick(objs.camera->WorldToScreen({0, 0, 0}));
    engine.StepFrames(2);
    EXPECT_TRUE(first->isMoving);
    // No car is left to tap: taps are blocked.
    EXPECT_TRUE(vars.isBlockInteract.Value());
}

// A refused tap must leave the VIP selection armed and the board open, or the player could not
// pick another car. An accepted one blocks input at once, and 1.2 s later both flags are clear
// again.
TEST_F(TapRule, AVipTapThatIsRefusedDoesNotBlockTheBoard) {
    AddCar(Direction::Top, {0, 0});
    vars.gameState = game::GameState::Ingame;
    engine.StepSeconds(0.2);
    vars.isSelectingVipCar = true;
    CarNo(0)->canClick = false;
    objs.gameplay->TapAt({0, 0});
    EXPECT_FALSE(vars.isBlockInteract.Value());
    EXPECT_TRUE(vars.isSelectingVipCar.Value());
    CarNo(0)->canClick = true;
    objs.gameplay->TapAt({0, 0});
    EXPECT_TRUE(vars.isBlockInteract.Value());
    engine.StepSeconds(1.2);
    EXPECT_FALSE(vars.isSelectingVipCar.Value());
    EXPECT_FALSE(vars.isBlockInteract.Value());
}

}  // namespace
}  // namespace boardtest
