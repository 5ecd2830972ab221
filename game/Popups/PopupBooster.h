#pragma once
// The booster shop popup, opened by an empty booster button: one booster for coins
// or for a video, used at once.
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Popups/PopupBase.h"
#include "game/SO/BoosterSO.h"

namespace engine {
class Templates;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupBooster : public PopupBase {
public:
    engine::ui::Text* descriptionText = nullptr;
    engine::ui::Text* costText = nullptr;
    engine::ui::Image* boosterIcon = nullptr;
    engine::ui::Button* buyBtn = nullptr;
    engine::ui::Button* adsBtn = nullptr;
    GameVariables* vars = nullptr;  // coin
    BoosterInfo info;

    static constexpr const char* kShopMissing = "PopupBooster: PopupShop is not available yet; skipped";

    BoosterType type() const { return info.type; }
    bool HasInfo() const { return hasInfo_; }

    void Build();
    void OnSetup() override;
    void OnPush(const Data* data) override;
    void OnPop() override;

    void Init(BoosterType type);
    void BuyWithCoins();
    void WatchVideo();

private:
    bool hasInfo_ = false;
    bool taken_ = false;
};

// Registers "PopupBooster" and "PopupUnlockBooster" under folder.
void RegisterBoosterPopups(engine::Templates& templates, const std::string& folder);

// Shared by the two booster popups: the table row of a type, or an error line.
const BoosterInfo* FindBoosterInfo(BoosterType type);

}  // namespace game
