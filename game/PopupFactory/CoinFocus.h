#pragma once
// What the screen stack needs of the coin counter: a pushed screen that shows coins
// lifts the counter above it (Forcus), any other screen lets it go (UnForcus).
namespace game {

class CoinCounterFocus {
public:
    virtual ~CoinCounterFocus() = default;
    virtual void Forcus() = 0;
    virtual void UnForcus() = 0;
};

}  // namespace game
