#pragma once
// The shop-item service, so far as the kernel needs it. It registers under its
// base type, so every purchaser resolves as BasePurchaser.
#include <vector>

#include "sdk/BaseService.h"

namespace ZorvanSdk {

class BasePurchaser : public BaseService {
    ENGINE_TYPE_TAG(BasePurchaser, BaseService, "ZorvanSdk.BasePurchaser")
public:
    const engine::TypeTag& GetThisType() const override { return BasePurchaser::StaticType(); }
    // A pack has been granted on this installation ("item_purchased" not empty).
    virtual bool PaidUser() const;
    // The granted pack keys, in order of grant ("item_purchased").
    virtual std::vector<int> GetListPurchased() const;
    // The lifetime shop value in US dollars, preference float "zv_ltv_iap" (0 when
    // absent). Read-only until the shop grants packs.
    static float zv_ltv_iap();
};

}  // namespace ZorvanSdk
