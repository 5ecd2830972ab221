#include "game/Managers/IAPManager.h"

#include "game/Managers/DataManager.h"
#include "game/Managers/ZorvanTracking.h"

namespace game {

void IAPManager::Claim(const std::vector<Reward>& rewards, int level, const std::string& source,
                       const std::string& screen, const std::string& placement, const std::string& spendItemType,
                       const std::string& spendItemId) {
    DataManager* data = DataManager::Instance();
    for (const Reward& r : rewards) {
        if (r.id != RewardID::coin || !data) continue;
        data->ChangeCoin(r.amount, false);
        ZorvanTracking::LogEarnCurrency("coin", "currency", r.amount, screen, placement, source, level, spendItemType,
                                        spendItemId, false);
    }
}

}  // namespace game
