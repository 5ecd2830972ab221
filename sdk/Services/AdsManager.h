#pragma once
// The ad service, so far as the kernel needs it. The ad policy and adapters are
// not here yet.
#include "sdk/BaseService.h"

namespace ZorvanSdk {

class AdsManager : public BaseService {
    ENGINE_TYPE_TAG(AdsManager, BaseService, "ZorvanSdk.AdsManager")
public:
    // Seconds after a return to the game in which interstitials are refused (an app
    // the player left for, such as a login page). A plain value until the ad policy.
    static inline float AppLeaving = 0;

    // Lets loaded banners show again; no banners exist yet.
    virtual void StartEnableBanner() {}
};

}  // namespace ZorvanSdk
