#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

#include "sdk/tracking_module/TrackingPrefs.h"

namespace ZorvanSdk {

float ZorvanAnalyticTracker::zv_ltv_iaa() { return TrackingPrefs::GetFloat("zv_ltv_iaa", 0.0f); }

}  // namespace ZorvanSdk
