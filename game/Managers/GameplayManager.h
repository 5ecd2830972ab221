#pragma once
// Placeholder of the level driver: the tap dispatch onto the board and the two end
// calls the board makes. Level start, timers, the idle hint, the bay purchase and the
// end popups come with the level-driver task.
#include <cstdint>
#include <functional>

#include "game/Configs/GameVariables.h"
#include "game/Managers/SingletonBase.h"
#include "platform/engine/Events.h"

namespace engine {
class Camera;
}

namespace game {

class GameplayManager : public SingletonBase<GameplayManager> {
public:
    GameVariables* vars = nullptr;
    engine::Camera* cam = nullptr;
    uint32_t touchLayer = 0;

    // Raised by the placeholder ends so the board's outcome can be seen.
    engine::Event<> OnWin;
    engine::Event<> OnShowWin;

    // What loads the level record at a level start (the data manager's loader).
    std::function<void()> loadLevel;

    // Flags of the last level reset, the record loaded, OnStartLevel raised.
    void StartLevel();

    // The board's last car has started to leave and no garage holds cars.
    void Win();
    // The last car has driven off the lot.
    void ShowWin();

    // The tap of this frame, if any: pointer down, not over the UI, onto a car's tap target.
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // What a tap at a world point does (the car under it, VIP or magnet move, or the tap rule).
    void TapAt(engine::Vec2 worldPoint);
};

}  // namespace game
