#pragma once
// What the screen stack needs of the coin counter: a pushed screen that shows coins
// lifts the counter above it (Forcus), any other screen lets it go (UnForcus).
namespace engine {
class Transform;
}

namespace game {

class CoinCounterFocus {
public:
    virtual ~CoinCounterFocus() = default;
    virtual void Forcus() = 0;
    virtual void UnForcus() = 0;
    // Where flying coins land; null when the counter has no icon.
    virtual engine::Transform* GetIconTrf() { return nullptr; }
};

}  // namespace game
