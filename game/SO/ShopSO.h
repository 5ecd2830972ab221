#pragma once
// The shop table: the fifteen packs and what each grants. Read-only in play; stored
// as JSON (assets/SO/ShopSO.json).
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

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

// `shuffer_car` is the wire spelling of the reward id.
enum class RewardID : int {
    noAds = 0,
    noAds24h = 1,
    coin = 2,
    live = 3,
    unlimitedLives = 4,
    shuffer_car = 5,
    sorting_guest = 6,
    parking_vip = 7,
    magnet = 8,
};

enum class RewardType : int { noAds = 0, booster = 1, currency = 2 };

// Names and range checks for the shop enums, as for the other game enums.
template <>
struct EnumTable<ShopItemKey> {
    static const std::array<EnumMember<ShopItemKey>, 16>& Members();
};
template <>
struct EnumTable<RewardID> {
    static const std::array<EnumMember<RewardID>, 9>& Members();
};
template <>
struct EnumTable<RewardType> {
    static const std::array<EnumMember<RewardType>, 3>& Members();
};

struct Reward {
    RewardID id = RewardID::noAds;
    RewardType type = RewardType::noAds;
    int amount = 0;
    float time = 0;  // a duration; 0 unless given

    Reward() = default;
    Reward(RewardID i, RewardType t, int a) : id(i), type(t), amount(a) {}
    Reward(RewardID i, RewardType t, float tm) : id(i), type(t), time(tm) {}
    Reward(RewardID i, RewardType t, int a, float tm) : id(i), type(t), amount(a), time(tm) {}
    bool operator==(const Reward&) const = default;
};

struct ShopPack {
    std::string name;
    std::vector<Reward> rewards;
    float costValue = 0;    // data only
    int limitBuyCount = 0;  // data only
    std::string packIcon;   // sprite name
    ShopItemKey key = ShopItemKey::None;

    // The amount of the first reward with that id, else 0.
    int GetRewardAmount(RewardID id) const;
};

class ShopSO {
public:
    std::vector<ShopPack> packs;

    // The first pack with that key, or null.
    const ShopPack* GetShopPack(ShopItemKey key) const;

    // nullopt (logged) when the text is not a JSON object; a pack or reward with a
    // value out of range is left out with an error line.
    static std::optional<ShopSO> Parse(const std::string& text, const std::string& source);
    std::string ToJson() const;
};

}  // namespace game

