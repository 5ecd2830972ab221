#pragma once
// PLACEHOLDER (shop and pack popups, reward popup): popups that other screens open,
// each a plain panel with a title and a close button (".../Panel/BtnClose"), enough
// for the home screen and the in-game bar to run. The shop's own work replaces this
// file. The shop's panel holds the daily coin reward as its first row.
#include <functional>
#include <string>
#include <vector>

#include "game/Popups/PopupBase.h"
#include "game/SO/ShopSO.h"

namespace engine {
class Templates;
}

namespace game {

class PlaceholderPopup : public PopupBase {
public:
    std::string logName;  // analytics name
    void OnPush(const Data* data) override;
    void OnPop() override;
};

class PopupShop : public PlaceholderPopup {};
class PopupStarter : public PlaceholderPopup {};
class PopupJustFun : public PlaceholderPopup {};
class PopupNoAds : public PlaceholderPopup {};
// Shows the rewards of the push's "rewards" (a list of Reward).
class PopupReward : public PlaceholderPopup {
public:
    engine::ui::Text* list = nullptr;
    std::vector<Reward> rewards;
    void OnPush(const Data* data) override;
};

// Registers the five under folder; `shopRow` adds the shop's first row under its panel.
void RegisterShopPopups(engine::Templates& templates, const std::string& folder,
                        std::function<void(engine::GameObject* panel)> shopRow = {});

}  // namespace game
