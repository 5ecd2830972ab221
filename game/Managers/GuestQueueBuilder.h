#pragma once
// Builds the passenger queue of the game scene: the passenger template, the waiting
// places along the kerb between the board and the bays, the entrance where new
// passengers appear, the count of those still waiting (on a sign of its own beside the
// front of the queue), and the queue manager.
#include <memory>

#include "game/Configs/GameVariables.h"
#include "game/SO/GuestSO.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class GuestManager;

// Read-only data the passengers point into; kept alive by every passenger.
struct GuestAssets {
    GuestSO guestSO;  // bound to its animation sets

    // assets/SO/GuestSO.json with the code-drawn figures.
    static std::shared_ptr<const GuestAssets> Load();
    static std::shared_ptr<const GuestAssets> Make(GuestSO so);
};

class GuestQueueBuilder {
public:
    static constexpr int kPlaces = 12;
    // Room between the kerb's tail end (or the count's sign) and the nearest place.
    static constexpr float kPlaceMargin = 0.45f;
    // The count's sign keeps this far from the kerb's front end, and stands behind figures.
    static constexpr float kCountInset = 0.12f;
    static constexpr float kCountDepth = 0.5f;

    // Where the waiting count sits on a kerb: a sign at its front (right) end, the
    // places to its left, so no passenger stands on it.
    struct CountPlace {
        engine::Rect badge;      // world rectangle of the sign
        float textHeight = 0;    // line height of the number
    };
    static CountPlace CountPlaceOn(const engine::Rect& kerb);

    // The template "Guests/Guest".
    static void Prepare(const std::shared_ptr<const GuestAssets>& assets);
    // Prepare, then the queue's objects under parent, the places spread along `kerb`
    // with the front at its right end and the entrance beyond its left end.
    static GuestManager* Build(const std::shared_ptr<const GuestAssets>& assets, GameVariables& vars,
                               const engine::Rect& kerb, engine::GameObject* parent);
};

}  // namespace game
