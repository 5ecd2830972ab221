#pragma once
// A car's level-file record, as the board builder reads it.
#include <memory>

#include "game/Objects/LevelData.h"
#include "platform/engine/Math.h"

namespace testsupport {

inline std::shared_ptr<game::CarData> CarRecord(game::Direction d, engine::Vec2 p, game::ObjectColor c,
                                                game::CarSize s) {
    auto r = std::make_shared<game::CarData>();
    r->direction = d;
    r->position = {p.x, p.y};
    r->eColor = c;
    r->size = s;
    return r;
}

}  // namespace testsupport
