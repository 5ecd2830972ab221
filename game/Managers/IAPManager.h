#pragma once
// Placeholder of the shop glue: only the product id lookup the revive log asks for.
#include <optional>
#include <string>
#include <vector>

#include "game/SO/ShopSO.h"

namespace game {

class IAPManager {
public:
    // PLACEHOLDER (claims): grants the rewards (coins with the counter held) and logs the
    // earned currency. The shop's claim work replaces this.
    static void Claim(const std::vector<Reward>& rewards, int level, const std::string& source,
                      const std::string& screen, const std::string& placement, const std::string& spendItemType,
                      const std::string& spendItemId);
    // The store product id of a pack; none until the shop catalogue exists.
    static std::optional<std::string> GetProductID(ShopItemKey /*key*/) { return std::nullopt; }
};

}  // namespace game
