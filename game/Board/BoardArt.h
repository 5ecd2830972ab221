#pragma once
// The lot's art, drawn in code: the bay looks, the garages, the walls and the exit
// arrow. The ground, lot, road and kerb follow the theme (BoardScenery).
#include <memory>
#include <string>

#include "game/Board/BoardLayout.h"
#include "game/Configs/GameConfigs.h"
#include "platform/engine/Sprite.h"

namespace game {

class BoardArt {
public:
    static constexpr const char* kBayOpen = "bay_open";
    static constexpr const char* kBayLock = "bay_lock";
    static constexpr const char* kBayVip = "bay_vip";

    // Bays in the layout's size; a garage per facing ("garage_top", ...).
    static void RegisterSprites(const BoardLayout& layout);
    static std::string GarageSprite(Direction d);
};

// Draws the walls and the exit arrow over the scenery, under the bays and cars.
class BoardBackdrop : public engine::WorldDrawable {
public:
    std::shared_ptr<const BoardLayout> layout;
    void DrawWorld(engine::IDrawTarget& target, const engine::Camera& cam) override;
};

}  // namespace game
