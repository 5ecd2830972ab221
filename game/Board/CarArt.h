#pragma once
// The cars' art, drawn in code: one sprite per colour, size and drawn facing plus the
// parked look, the facing arrows and the garage lights, all under the names the car
// table gives. Car bodies follow the table's touch shapes, so what is drawn is what
// collides.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"
#include "game/SO/CarSO.h"
#include "platform/engine/Math.h"

namespace engine {
struct SpriteAnimSet;
}

namespace game {

class CarArt {
public:
    // Body colour of a car, passenger or garage light; every colour reads apart from
    // the others at a glance.
    static engine::Color ColorOf(ObjectColor color);

    // Registers every sprite the table names (replacing earlier ones of the same name).
    // The parked look stands upright in its bay, nose up, centred on the car: the car's
    // own width and length (its Top touch shape), each cut to what fits, shadow and
    // all, inside a bay of baySize with a margin; {0, 0}: no limit. Its sprite size is
    // the body's.
    static void RegisterSprites(const CarSO& table, engine::Vec2 baySize = {});

    // The animator set of one car look: a sprite per facing, the parked look while "Phase2".
    static std::shared_ptr<const engine::SpriteAnimSet> AnimSet(const CarAnimation& look);

    // Outline paths of a sprite in its own units (the tap area is made from them at 0.7);
    // null for a sprite without shapes.
    static const std::vector<std::vector<engine::Vec2>>* PhysicsShapes(const std::string& sprite);
    static void SetPhysicsShapes(const std::string& sprite, std::vector<std::vector<engine::Vec2>> paths);

private:
    static std::map<std::string, std::vector<std::vector<engine::Vec2>>>& Shapes();
};

}  // namespace game
