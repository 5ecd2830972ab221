/*
 * Switches the tabs of the home screen's bottom bar. Start gives each button a callback into
 * SelectPanel, which ignores the current tab, answers a locked one with a toast, and otherwise
 * sets the bar's layer and the highlight. OnEnable opens Home the same way.
 */
#include "game/Managers/HomeManager.h"

#include "platform/engine/ui/Canvas.h"

namespace game {

void HomeManager::Start() {
    started_ = true;
    SetActionAllPanels();
}

void HomeManager::OnEnable() { SelectPanel(HomeBtnType::Home); }

// Without this reset, OnEnable would find Home already current and return before refreshing the
// buttons.
void HomeManager::OnDisable() { curPanel = HomeBtnType::None; }

void HomeManager::SetActionAllPanels() {
    for (HomeButton* b : homeButtons)
        if (b) b->SetAction([this, type = b->Type] { SelectPanel(type); });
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
    if (panelBot) panelBot->SetSortingOrder(panelBotOrder ? panelBotOrder(layer) : layer);
}

}  // namespace game
