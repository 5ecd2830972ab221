#pragma once
// PLACEHOLDER (coin counter and reward items): one reward shown as an item that a
// claim sends to the counter or into a button. The counter's own work replaces this
// file; until then a coin item's flight releases the held counter at once.
#include "game/SO/ShopSO.h"
#include "platform/engine/Object.h"

namespace game {

class UIReward : public engine::Component {
public:
    Reward reward;
    engine::Event<bool>* OnUpdateCoinText = nullptr;
    // Ten coins fly from here to target; the first to land releases the counter.
    void FlyCoin(engine::Transform* /*target*/) {
        if (OnUpdateCoinText) OnUpdateCoinText->Raise(true);
    }
};

}  // namespace game
