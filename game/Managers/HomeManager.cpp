#include "game/Managers/HomeManager.h"

#include "game/UI/UIHome.h"
#include "platform/engine/ui/Canvas.h"

namespace game {

namespace {
// The bar's canvas: beside the home canvas, and above the popups while the shop is shown,
// so the tabs stay in reach over it.
constexpr int kBarOrder = 2;
constexpr int kBarOverPopups = 11;
}  // namespace

void HomeManager::Start() { SetActionAllPanels(); }

void HomeManager::OnEnable() { SelectPanel(HomeBtnType::Home); }

void HomeManager::OnDisable() { curPanel = HomeBtnType::None; }

void HomeManager::SetActionAllPanels() {
    if (actionsSet_) return;
    actionsSet_ = true;
    for (HomeButton* b : homeButtons) {
        if (!b) continue;
        const HomeBtnType type = b->Type;
        b->SetAction([this, type] { SelectPanel(type); });
    }
}

void HomeManager::SelectPanel(HomeBtnType type) {
    if (type == curPanel) return;
    for (HomeButton* b : homeButtons)
        if (b && b->Type == type && b->State == HomeBtnState::Lock) {
            if (vars) vars->OnShowNotiAlert.Raise("Coming soon");
            return;
        }
    SetPanelBotLayer(type == HomeBtnType::Shop ? 3 : 0);
    curPanel = type;
    for (HomeButton* b : homeButtons)
        if (b && b->State == HomeBtnState::Unlock) b->OnSelect(b->Type == curPanel);
}

void HomeManager::SetPanelBotLayer(int layer) {
    if (panelBot) panelBot->SetSortingOrder(layer == 3 ? kBarOverPopups : kBarOrder + layer);
}

void HomeManager::ClaimRewards(const std::vector<UIReward*>& items) {
    if (homePanel && homePanel->gameObject()->activeInHierarchy()) homePanel->ClaimRewards(items);
}

}  // namespace game
