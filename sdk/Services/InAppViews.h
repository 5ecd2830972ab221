#pragma once
// The kit's small shop-item widgets: a buy view (price text and buy button), its
// no-ads form, and a script that shows its object only while the store lists the
// item as available.
#include <string>

#include "platform/engine/Object.h"
#include "sdk/KernelLoadedView.h"
#include "sdk/tracking_module/ZorvanLogEvents.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace ZorvanSdk {

class BaseInAppView : public KernelLoadedView {
public:
    int key = 0;
    engine::ui::Text* textPrice = nullptr;   // rich text, optional
    engine::ui::Text* textPrice2 = nullptr;  // plain text, optional
    engine::ui::Button* buyButton = nullptr;
    ZorvanLogBuyShopItemIapInput input;

    void Start() override;
    void OnKernelLoaded() override;
    virtual void UpdateView();
    void OnEnable() override;
    virtual void OnBuyClick();
    virtual void Claim(bool onSuccess) = 0;

private:
    bool started_ = false;
};

// Key 0, or a key listed in the purchaser's othersNoAdsKey, removes ads when granted.
class InAppShopItemView : public BaseInAppView {
public:
    void Claim(bool onSuccess) override;
};

class InAppAvailableScript : public engine::Component {
public:
    int itemKey = 0;
    void Start() override;
};

}  // namespace ZorvanSdk
