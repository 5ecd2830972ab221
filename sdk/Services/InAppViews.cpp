/*
 * Connects shop widgets to the purchaser resolved from the kernel: price texts flow from it to the
 * labels, a buy click flows to it, and the outcome comes back as a call to Claim. The buy views
 * look the service up at each use, so a view that started without one picks it up at a later
 * refresh. Callbacks handed to the purchaser hold weak references, because the widget may be gone
 * when they run.
 */
#include "sdk/Services/InAppViews.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/BasePurchaser.h"

namespace ZorvanSdk {

using engine::Debug;

void BaseInAppView::Start() {
    KernelLoadedView::Start();
    // From here on OnEnable refreshes the price as well.
    started_ = true;
    UpdateView();
    if (buyButton) buyButton->onClick.AddListener([this] { OnBuyClick(); });
}

void BaseInAppView::OnKernelLoaded() {
    KernelLoadedView::OnKernelLoaded();
    UpdateView();
}

void BaseInAppView::OnEnable() {
    // The first enable comes before the fields are wired; Start writes the price then.
    if (started_) UpdateView();
}

// Without a purchaser both labels are emptied, so no outdated price stays on screen.
void BaseInAppView::UpdateView() {
    BasePurchaser* purchaser = Kernel::Resolve<BasePurchaser>();
    const std::string text = purchaser ? purchaser->GetPriceText(key) : "";
    if (textPrice) textPrice->SetText(text);
    if (textPrice2) textPrice2->SetText(text);
}

void BaseInAppView::OnBuyClick() {
    Debug::Log("click buy " + std::to_string(key));
    BasePurchaser* purchaser = Kernel::Resolve<BasePurchaser>();
    if (!purchaser) {
        Debug::LogWarning("BaseInAppView: no shop-item service; nothing bought");
        return;
    }
    const engine::WeakRef<BaseInAppView> self(this);
    purchaser->GrantItem(key, [self](bool ok) {
        if (BaseInAppView* v = self.get()) v->Claim(ok);
    });
}

namespace {
void RemoveAds() {
    if (AdsManager* ads = Kernel::Resolve<AdsManager>()) ads->EnableNoAds();
    Kernel::LogFirebase(EventNameEnum::remove_ads_success);
}
}  // namespace

void InAppShopItemView::Claim(bool onSuccess) {
    if (!onSuccess) return;
    if (key == 0) RemoveAds();
    BasePurchaser* purchaser = Kernel::Resolve<BasePurchaser>();
    if (purchaser) {
        const std::vector<int>& others = purchaser->OthersNoAdsKey();
        if (std::find(others.begin(), others.end(), key) != others.end()) RemoveAds();
    }
    Debug::Log("buy success " + std::to_string(key));
}

// An item that is available at once stays shown and subscribes to nothing. Otherwise the object is
// hidden first, and it stays hidden when there is no purchaser to wait for.
void InAppAvailableScript::Start() {
    BasePurchaser* purchaser = Kernel::Resolve<BasePurchaser>();
    const auto available = [this](BasePurchaser* p) { return p && p->IsInitialized() && p->IsItemAvailable(itemKey); };
    const bool now = available(purchaser);
    Debug::Log(std::string("InAppAvailableScript(purchaser.IsInitialized() && purchaser.IsItemAvailable(itemKey):") +
               (now ? "True" : "False"));
    if (now) return;
    gameObject()->SetActive(false);
    if (!purchaser) return;
    const engine::WeakRef<InAppAvailableScript> self(this);
    const engine::WeakRef<BasePurchaser> shop(purchaser);
    purchaser->onInitializedSuccess.Action.Subscribe([self, shop, available] {
        InAppAvailableScript* s = self.get();
        // This test must come before the call of available, which captured the raw this pointer
        // and reads itemKey through it.
        if (!s) return;
        s->gameObject()->SetActive(available(shop.get()));
    });
}

}  // namespace ZorvanSdk
