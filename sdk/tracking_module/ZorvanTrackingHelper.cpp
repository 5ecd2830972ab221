#include "sdk/tracking_module/ZorvanTrackingHelper.h"

#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

namespace ZorvanSdk {

std::vector<std::shared_ptr<BaseZorvanAnalyticLog>>& ZorvanTrackingHelper::NotReadyQueues() {
    static std::vector<std::shared_ptr<BaseZorvanAnalyticLog>> queue;
    return queue;
}

bool ZorvanTrackingHelper::TryToPostQueues() {
    if (!ZorvanAnalyticTracker::FirebaseReady) return false;
    // Taken as a whole first: a send may post further events, which go out directly.
    std::vector<std::shared_ptr<BaseZorvanAnalyticLog>> queued;
    queued.swap(NotReadyQueues());
    for (const auto& event : queued) event->PostNow(event->PostAf, event->queuedDebugLog_);
    return true;
}

}  // namespace ZorvanSdk
