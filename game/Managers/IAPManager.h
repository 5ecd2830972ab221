#pragma once
// Placeholder of the shop glue: only the product id lookup the revive log asks for.
#include <optional>
#include <string>

#include "game/SO/ShopSO.h"

namespace game {

class IAPManager {
public:
    // The store product id of a pack; none until the shop catalogue exists.
    static std::optional<std::string> GetProductID(ShopItemKey /*key*/) { return std::nullopt; }
};

}  // namespace game
