#pragma once
// The ad service, so far as the kernel needs it. The ad policy and adapters are
// not here yet.
#include "sdk/BaseService.h"

namespace ZorvanSdk {

class AdsManager : public BaseService {
    ENGINE_TYPE_TAG(AdsManager, BaseService, "ZorvanSdk.AdsManager")
public:
    // Lets loaded banners show again; no banners exist yet.
    virtual void StartEnableBanner() {}
    // Runs the continuation of the interstitial that just closed; nothing is pending yet.
    virtual void StartCallbackInter() {}
};

}  // namespace ZorvanSdk
