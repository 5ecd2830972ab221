#include "sdk/Services/BasePurchaser.h"

#include "sdk/PlayerPrefEntries.h"

namespace ZorvanSdk {

bool BasePurchaser::PaidUser() const { return PlayerPrefListInt("item_purchased", {}).Count() > 0; }

}  // namespace ZorvanSdk
