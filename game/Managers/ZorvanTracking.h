#pragma once
// Placeholder of the game's analytics facade: the calls the board makes, recording
// nothing until the analytics task fills them in.
#include <optional>
#include <string>

namespace game {

class ZorvanTracking {
public:
    using OptText = std::optional<std::string>;
    static void LogEarnCurrency(const std::string& /*currencyName*/, const std::string& /*currencyType*/,
                                int /*value*/, const std::string& /*screen*/, const std::string& /*placement*/,
                                const std::string& /*source*/, int /*level*/, const OptText& /*spendItemType*/,
                                const OptText& /*spendItemId*/, bool /*isFirstBuy*/) {}
    static void LogUseBooster(int /*level*/, const std::string& /*boosterName*/) {}
    static void LogSpendCurrency(const std::string& /*currencyName*/, const std::string& /*currencyType*/,
                                 int /*value*/, const std::string& /*screen*/, const std::string& /*placement*/,
                                 const OptText& /*itemType*/, const OptText& /*itemId*/) {}
};

}  // namespace game
