#pragma once
// The shop-item service, so far as the kernel needs it. It registers under its
// base type, so every purchaser resolves as BasePurchaser.
#include "sdk/BaseAction.h"
#include "sdk/BaseService.h"

namespace ZorvanSdk {

class BasePurchaser : public BaseService {
    ENGINE_TYPE_TAG(BasePurchaser, BaseService, "ZorvanSdk.BasePurchaser")
public:
    const engine::TypeTag& GetThisType() const override { return BasePurchaser::StaticType(); }
    // A pack has been granted on this installation ("item_purchased" not empty).
    virtual bool PaidUser() const;
    // The lifetime shop value in US dollars, preference float "zv_ltv_iap" (0 when
    // absent). Read-only until the shop grants packs.
    static float zv_ltv_iap();
    // Raised with a pack's key once it is granted. Placeholder of the shop-item
    // work: nothing grants packs yet, so nothing raises it.
    IntAction onInAppPurchased;
};

}  // namespace ZorvanSdk
