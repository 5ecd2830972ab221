#pragma once
// Builds the lot from its layout: the car and garage templates, the sprites, the layer
// pairs that report contacts, and the scene objects (camera, ground, bays, road strips,
// car container, lot exit, space warning and the managers the board talks to).
#include <memory>
#include <vector>

#include "game/Board/BoardLayout.h"
#include "game/Board/BoardScenery.h"
#include "game/Configs/GameVariables.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Curve.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class GameplayManager;
class ParkingLotManager;
class ParkingSpace;
class WarningSpace;
class Boundary;

// Read-only data the board's objects point into; kept alive by every object that does.
struct BoardAssets {
    BoardLayout layout;
    CarSO carSO;
    std::shared_ptr<const engine::AnimationCurve> curve;

    static std::shared_ptr<const BoardAssets> Make(BoardLayout layout, CarSO carSO);
    // assets/Board/Board.json and assets/SO/CarSO.json.
    static std::shared_ptr<const BoardAssets> Load();
};

struct BoardObjects {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    ParkingLotManager* board = nullptr;
    GameplayManager* gameplay = nullptr;
    WarningSpace* warning = nullptr;
    std::vector<ParkingSpace*> bays;  // ordinary bays in hand-out order
    ParkingSpace* vipBay = nullptr;
    std::vector<Boundary*> roads;
    BoardScenery scenery;  // the theme pieces the in-game bar and the cheat panel dress
};

class BoardBuilder {
public:
    // Templates "Board/Car" and "Board/Garage<Facing>", the sprites and the layer pairs.
    static void Prepare(const std::shared_ptr<const BoardAssets>& assets, GameVariables& vars);
    // Prepare, then the scene objects in the active scene. The managers listen from their
    // first frame on; the board is built when the level starts (OnStartLevel).
    static BoardObjects Build(const std::shared_ptr<const BoardAssets>& assets, GameVariables& vars);

    // The exit area of a garage facing for cars of a size: the car's own touch shape,
    // a little smaller, so a neighbour merely touching it does not hold the queue.
    static std::vector<engine::Vec2> ExitShape(const CarSO& table, Direction facing, CarSize size);
};

}  // namespace game
