#pragma once
// A road strip along the board. A car running off the board that touches it follows
// its nodes, in order, to the lot.
#include <vector>

#include "platform/engine/Object.h"

namespace game {

class Boundary : public engine::Component {
public:
    // The nodes live under the strip's own object, so they go with it.
    std::vector<engine::Transform*> nodePathBoundary;
    const std::vector<engine::Transform*>& NodePathBoundary() const { return nodePathBoundary; }
};

}  // namespace game
