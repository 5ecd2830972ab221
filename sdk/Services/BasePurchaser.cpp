#include "sdk/Services/BasePurchaser.h"

#include "sdk/PlayerPrefEntries.h"
#include "sdk/tracking_module/TrackingPrefs.h"

namespace ZorvanSdk {

float BasePurchaser::zv_ltv_iap() { return TrackingPrefs::GetFloat("zv_ltv_iap", 0.0f); }

bool BasePurchaser::PaidUser() const { return PlayerPrefListInt("item_purchased", {}).Count() > 0; }

std::vector<int> BasePurchaser::GetListPurchased() const { return PlayerPrefListInt("item_purchased", {}).Current; }

}  // namespace ZorvanSdk
