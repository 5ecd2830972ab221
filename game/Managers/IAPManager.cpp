/*
 * Grants what a claimed shop pack holds and reports each grant as earned currency. The key
 * overload looks up the pack and hands a copy of its rewards to the list overload, which passes
 * them one by one to the single-reward overload. Nothing is kept between calls: managers are
 * looked up in the running engine each time, so the same code serves scenes with and without a
 * booster bar.
 */
#include "game/Managers/IAPManager.h"

#include <algorithm>
#include <climits>

#include "game/Managers/BoosterManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/SOManager.h"
#include "game/Managers/ZorvanTracking.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "sdk/Kernel.h"
#include "sdk/Services/BasePurchaser.h"

namespace game {

namespace {

// Without a booster bar in the scene (the home screen) the stock goes to the record.
void AddBoosterStock(BoosterType type, int amount) {
    engine::Engine* e = engine::Engine::Current();
    BoosterManager* bar = e ? e->FindObjectOfType<BoosterManager>() : nullptr;
    // The bar takes the stock only when it has an entry for this type; a bar without one is
    // treated like no bar, and the record is changed instead.
    if (bar && bar->GetBooster(type)) {
        bar->AddBooster(type, amount, EarnBy::Iap, false, false);
        return;
    }
    DataManager* data = e ? e->FindObjectOfType<DataManager>() : nullptr;
    if (!data) {
        engine::Debug::LogError("IAPManager: no record to add " + EnumName(type) + " to");
        return;
    }
    Booster* b = data->playerData.FindBooster(type);
    // Added in a wider type so a large stock cannot overflow: 2147483647 + 5 ends at INT_MAX. A
    // negative stored amount counts as 0, so -3 plus 2 gives 2, not -1.
    const long long sum = static_cast<long long>(b ? std::max(0, b->amount) : 0) + amount;
    const int value = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    if (b)
        b->amount = value;
    else
        data->playerData.boosters.emplace_back(type, value, "");
    // This path edits the record directly, so it also has to ask for the save.
    data->Save();
}

}  // namespace

void IAPManager::Claim(ShopItemKey key, const std::string& screen, const std::string& placement,
                       const std::string& source) {
    // None returns silently, while a real key without a pack leaves a log line.
    if (key == ShopItemKey::None) return;
    engine::Engine* e = engine::Engine::Current();
    SOManager* so = e ? e->FindObjectOfType<SOManager>() : nullptr;
    const ShopPack* pack = so ? so->GetShopPack(key) : nullptr;
    if (!pack) {
        engine::Debug::Log("IAPManager: no pack for key " + std::to_string(static_cast<int>(key)) + "; nothing granted");
        return;
    }
    DataManager* data = e ? e->FindObjectOfType<DataManager>() : nullptr;
    // The level only labels the reports; without a record they say 1 and the claim still goes
    // ahead.
    const int level = data ? data->playerData.saveLevelData.currentLevel : 1;
    // Copied: a grant may reload the shop table.
    const std::vector<Reward> rewards = pack->rewards;
    // The product id is looked up once here, so the whole pack is passed on with one and the same
    // id.
    Claim(rewards, level, source, screen, placement, std::string("pack"), GetProductID(key));
}

void IAPManager::Claim(const std::vector<Reward>& rewards, int level, const std::string& source,
                       const std::string& screen, const std::string& placement,
                       const std::optional<std::string>& spendItemType, const std::optional<std::string>& spendItemId) {
    // Rewards are granted in list order, and an empty list grants and reports nothing.
    for (const Reward& r : rewards) Claim(r, level, source, screen, placement, spendItemType, spendItemId);
}

void IAPManager::Claim(const Reward& reward, int level, const std::string& source, const std::string& screen,
                       const std::string& placement, const std::optional<std::string>& spendItemType,
                       const std::optional<std::string>& spendItemId) {
    engine::Engine* e = engine::Engine::Current();
    DataManager* data = e ? e->FindObjectOfType<DataManager>() : nullptr;
    // Shared by the booster cases so that the stock and its report use the same type and amount.
    const auto booster = [&](BoosterType type) {
        AddBoosterStock(type, reward.amount);
        ZorvanTracking::LogEarnCurrency(EnumName(type), "booster", reward.amount, screen, placement, source, level,
                                        std::nullopt, std::nullopt, false);
    };
    switch (reward.id) {
        case RewardID::noAds:
            if (data)
                data->EnableNoAds();
            else
                engine::Debug::LogError("IAPManager: no DataManager to remove ads with");
            // Reported as 1 whatever the reward's amount says, because removing ads is a switch
            // and not a quantity.
            ZorvanTracking::LogEarnCurrency("noAds", "noAds", 1, screen, placement, source, level, spendItemType,
                                            spendItemId, false);
            break;
        case RewardID::coin:
            if (data)
                data->ChangeCoin(reward.amount, false);
            else
                engine::Debug::LogError("IAPManager: no DataManager to add coins to");
            ZorvanTracking::LogEarnCurrency("coin", "currency", reward.amount, screen, placement, source, level,
                                            spendItemType, spendItemId, false);
            break;
        case RewardID::shuffer_car: booster(BoosterType::shuffle_car); break;
        case RewardID::sorting_guest: booster(BoosterType::sorting_guest); break;
        case RewardID::parking_vip: booster(BoosterType::parking_vip); break;
        case RewardID::magnet: booster(BoosterType::magnet); break;
        case RewardID::noAds24h:
        case RewardID::live:
        case RewardID::unlimitedLives: break;
    }
}

std::optional<std::string> IAPManager::GetProductID(ShopItemKey key) {
    ZorvanSdk::BasePurchaser* purchaser = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>();
    if (!purchaser || !purchaser->Initialized()) return std::string();
    // Rows are found by the enum's integer value, so renumbering ShopItemKey would make keys point
    // at other catalogue rows.
    const ZorvanSdk::StoreProductDescriptor* row = purchaser->FindRow(static_cast<int>(key));
    if (!row) return std::nullopt;
    return row->StoreProductId();
}

}  // namespace game
