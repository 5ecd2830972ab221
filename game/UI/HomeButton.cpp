#include "game/UI/HomeButton.h"

#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "game/Popups/PopupBase.h"
#include "game/Utils/Helper.h"
#include "platform/engine/ui/Selectable.h"

namespace game {

void HomeButton::OnSelect(bool state) {
    if (Type == HomeBtnType::Shop) {
        selected = state;
        PopupManager* pm = popups ? popups : PopupManager::Instance();
        if (pm) {
            if (state) {
                if (pm->HasTemplate(PopupConfig::PopupShop)) pm->QueuePush(PopupConfig::PopupShop);
            } else if (auto* shop = dynamic_cast<PopupBase*>(pm->GetScreen(PopupConfig::PopupShop))) {
                shop->Dismiss();
            }
        }
        Helper::OnChanged(onSelect, state);
        return;
    }
    if (!panelDisplay) {
        selected = state;  // nothing to show
        return;
    }
    selected = state;
    Helper::OnChanged(onSelect, state);
    panelDisplay->SetActive(state);
}

bool HomeButton::TakesTaps() const {
    engine::Engine* e = engine::Engine::Current();
    PopupManager* pm = popups ? popups : e ? e->FindObjectOfType<PopupManager>() : nullptr;
    View* top = pm ? pm->GetTopScreen() : nullptr;
    // Over the shop another popup (the reward after a purchase) would be the one the
    // shop's dismissal pops, skipping its fly-in and leaving the counter held.
    return !top || top->id() == PopupConfig::PopupShop;
}

void HomeButton::SetAction(std::function<void()> action) {
    action_ = std::move(action);
    if (button && !listening_) {
        listening_ = true;
        button->onClick.AddListener([this] { Click(); });
    }
}

void HomeButton::Click() {
    if (action_ && TakesTaps()) action_();
}

}  // namespace game
