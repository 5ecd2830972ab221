#pragma once
// The game's visual effects, drawn in code: particle bursts for taps, bumps, coins
// and car puffs, and emoji bubbles over passengers. Each is a pool template that
// returns itself to the pool when it has played out.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Pool.h"

namespace game {

// Names of the registered templates.
namespace fx {
inline constexpr const char* kCoin = "Effects/Coin";
inline constexpr const char* kClickCar = "Effects/ClickCar";
inline constexpr const char* kShuffleCar = "Effects/ShuffleCar";
inline constexpr const char* kCarDisappear = "Effects/CarDisappear";
inline constexpr const char* kCarAppear = "Effects/CarAppear";
inline constexpr const char* kCarImpact = "Effects/CarImpact";
inline constexpr const char* kCoinRcv = "Effects/CoinRcv";
const std::vector<std::string>& EmojiWait();  // bubbles over waiting passengers
const std::vector<std::string>& EmojiSit();   // bubbles over seated passengers
}  // namespace fx

// Despawns its object once every particle emitter in it has played out.
class ReturnWhenStopped : public engine::Component {
public:
    void LateUpdate() override;
};

// Pops in, stays `lifetime` scaled seconds, then despawns its object.
class TimedEffect : public engine::Component {
public:
    float lifetime = 1.6f;
    float popTime = 0.2f;
    void OnEnable() override;
    void LateUpdate() override;

private:
    float age_ = 0;
};

// Registers the effect sprites and templates; registering again changes nothing.
void RegisterEffects(engine::Templates& templates = engine::Templates::Global());

}  // namespace game
