#pragma once
// The glue between the shop's buttons and the grants: a claimed pack gives each of its
// rewards (coins, boosters, no-ads) and reports each as earned currency; a pack's store
// product id comes from the kit's shop-item catalogue.
#include <optional>
#include <string>
#include <vector>

#include "game/SO/ShopSO.h"

namespace game {

class IAPManager {
public:
    // The pack of `key` from the shop table, at the record's saved current level, with
    // spend item "pack" / GetProductID(key). A key without a pack grants nothing.
    static void Claim(ShopItemKey key, const std::string& screen, const std::string& placement,
                      const std::string& source);
    static void Claim(const std::vector<Reward>& rewards, int level, const std::string& source,
                      const std::string& screen, const std::string& placement,
                      const std::optional<std::string>& spendItemType, const std::optional<std::string>& spendItemId);
    static void Claim(const Reward& reward, int level, const std::string& source, const std::string& screen,
                      const std::string& placement, const std::optional<std::string>& spendItemType,
                      const std::optional<std::string>& spendItemId);

    // The catalogue row's store product id; "" while the shop-item service is not
    // initialised or not registered; none when no row has that key.
    static std::optional<std::string> GetProductID(ShopItemKey key);
};

}  // namespace game
