/*
 * Decides when the starter and just-for-fun widgets are visible and queues their popups on a
 * click. Awake connects the button to the virtual OnClick. Visibility is checked in OnEnable, and
 * event subscriptions last only until OnDisable.
 */
#include "game/UI/Widgets.h"

#include <algorithm>

#include "game/PopupFactory/PopupConfig.h"
#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/ui/Selectable.h"
#include "sdk/Kernel.h"
#include "sdk/PlayerPrefEntries.h"
#include "sdk/Services/BasePurchaser.h"

namespace game {

std::vector<int> GrantedPackKeys() {
    if (auto* shop = ZorvanSdk::Kernel::Resolve<ZorvanSdk::BasePurchaser>()) return shop->GetListPurchased();
    return ZorvanSdk::PlayerPrefListInt("item_purchased", {}).Current;
}

void WidgetBase::Awake() {
    // The flag is set only once a button exists, so a repeated Awake adds no second listener.
    if (!openBtn || wired_) return;
    wired_ = true;
    openBtn->onClick.AddListener([this] { OnClick(); });
}

PopupManager* WidgetBase::Popups() const { return popups ? popups : PopupManager::Instance(); }

// Reads the state once per enabling; a later change of gameState or isNoAds counts at the next
// one. In a level with ads on the widget hides, and outside a level it shows unless key 7 is
// granted. Null vars leaves it as it is.
void WidgetStarter::OnEnable() {
    if (!vars) return;
    const std::vector<int> keys = purchasedKeys ? purchasedKeys() : GrantedPackKeys();
    const bool granted = std::find(keys.begin(), keys.end(), 7) != keys.end();
    const bool show = (vars->gameState.Value() != GameState::Ingame || vars->isNoAds.Value()) && !granted;
    if (!show) {
        gameObject()->SetActive(false);
        return;
    }
    // Reached only when the widget stays visible; Hide then deactivates it after a purchase.
    vars->OnBuyStarter.Subscribe([this] { Hide(); }, &whileEnabled_);
}

void WidgetStarter::OnDisable() {
    whileEnabled_.EndSubscriptions();
}

void WidgetStarter::Hide() { gameObject()->SetActive(false); }

void WidgetStarter::OnClick() {
    if (PopupManager* pm = Popups()) {
        View::Data data;
        data.Add("isAuto", false);
        pm->QueuePush(PopupConfig::PopupStarter, std::move(data));
    }
}

void WidgetJustFun::OnEnable() {
    if (!vars) return;
    if (vars->isNoAds.Value()) {
        gameObject()->SetActive(false);
        return;
    }
    // Covers ads being turned off while the widget is on screen; the test above covers the state
    // at enabling.
    vars->isNoAds.Subscribe(
        [this](const bool& noAds) {
            if (noAds) gameObject()->SetActive(false);
        },
        &whileEnabled_);
}

void WidgetJustFun::OnDisable() {
    whileEnabled_.EndSubscriptions();
}

void WidgetJustFun::OnClick() {
    if (PopupManager* pm = Popups()) {
        View::Data data;
        data.Add("isAuto", false);
        pm->QueuePush(PopupConfig::PopupJustFun, std::move(data));
    }
}

}  // namespace game
