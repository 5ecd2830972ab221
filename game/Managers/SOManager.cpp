#include "game/Managers/SOManager.h"

namespace game {

void SOManager::Start() {
    boosterSO = GetSO<BoosterSO>(kBoosterPath);
    shopSO = GetSO<ShopSO>(kShopPath);
}

const BoosterInfo* SOManager::GetBoosterInfo(BoosterType type) const {
    return boosterSO ? boosterSO->GetBoosterInfo(type) : nullptr;
}

const ShopPack* SOManager::GetShopPack(ShopItemKey key) const { return shopSO ? shopSO->GetShopPack(key) : nullptr; }

}  // namespace game
