#pragma once
// Loads the booster, shop and reward tables when the game scene starts and answers their lookups.
#include <memory>
#include <string>

#include "game/SO/BoosterSO.h"
#include "game/SO/RewardSO.h"
#include "game/SO/ShopSO.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace game {

class SOManager : public SingletonBase<SOManager> {
public:
    static constexpr const char* kBoosterPath = "SO/BoosterSO";
    static constexpr const char* kShopPath = "SO/ShopSO";
    static constexpr const char* kRewardPath = "SO/RewardSO";

    void Start() override;

    // The table of type T at a resource path (T::Parse(text, source)); null, logged,
    // when it is missing or cannot be read.
    template <typename T>
    static std::shared_ptr<const T> GetSO(const std::string& path) {
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) {
            engine::Debug::LogError("SOManager: no resource " + path);
            return nullptr;
        }
        std::optional<T> so = T::Parse(*text, path);
        if (!so) return nullptr;  // the reader logged why
        return std::make_shared<const T>(std::move(*so));
    }

    // Null before the tables are loaded or when the row is missing.
    const BoosterInfo* GetBoosterInfo(BoosterType type) const;
    const ShopPack* GetShopPack(ShopItemKey key) const;

    std::shared_ptr<const ShopSO> shopSO;
    std::shared_ptr<const RewardSO> rewardSO;
    // The reward's icon; the plain icon without the table.
    std::string GetRewardSprite(RewardID id) const;
    std::shared_ptr<const BoosterSO> boosterSO;
};

}  // namespace game
