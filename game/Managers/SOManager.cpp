/*
 * Fills the three tables at start and forwards each lookup to its table. A table that failed to
 * load stays null; booster and shop lookups then return null, reward sprites the plain icon.
 */
#include "game/Managers/SOManager.h"

namespace game {

void SOManager::Start() {
    boosterSO = GetSO<BoosterSO>(kBoosterPath);
    shopSO = GetSO<ShopSO>(kShopPath);
    rewardSO = GetSO<RewardSO>(kRewardPath);
}

const BoosterInfo* SOManager::GetBoosterInfo(BoosterType type) const {
    return boosterSO ? boosterSO->GetBoosterInfo(type) : nullptr;
}

std::string SOManager::GetRewardSprite(RewardID id) const {
    return rewardSO ? rewardSO->GetRewardSprite(id) : RewardSO::kPlainIcon;
}

const ShopPack* SOManager::GetShopPack(ShopItemKey key) const { return shopSO ? shopSO->GetShopPack(key) : nullptr; }

}  // namespace game
