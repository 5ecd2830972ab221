#pragma once
// Placeholder of the shop glue: only the product id lookup the revive log asks for.
#include <optional>
#include <string>

namespace game {

enum class ShopItemKey : int {
    None = -1,
    NoAds = 0,
    Coin1 = 1,
    Coin2 = 2,
    Coin3 = 3,
    Coin4 = 4,
    Coin5 = 5,
    Coin6 = 6,
    StarterPack = 7,
    JustFun = 8,
    CompactBundle = 9,
    SedanBundle = 10,
    SUVBundle = 11,
    LimousineBundle = 12,
    PresidentialBundle = 13,
    SafetyNetBundle = 14,
};

class IAPManager {
public:
    // The store product id of a pack; none until the shop catalogue exists.
    static std::optional<std::string> GetProductID(ShopItemKey /*key*/) { return std::nullopt; }
};

}  // namespace game
