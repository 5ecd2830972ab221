#pragma once
// Facing of a car on the leg of the road that leads to this node.
#include "game/Configs/GameConfigs.h"
#include "platform/engine/Object.h"

namespace game {

class PointDirect : public engine::Component {
public:
    PointDirect() = default;
    explicit PointDirect(Direction d) : direction(d) {}
    Direction direction = Direction::Top;
};

}  // namespace game
