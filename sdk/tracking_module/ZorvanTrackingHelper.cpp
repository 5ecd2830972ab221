/*
 * Sends the events that waited for analytics to become ready, and passes cross-promotion calls on
 * to AppsFlyer. The events wait in one shared queue, which TryToPostQueues empties in order once
 * FirebaseReady is true.
 */
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

#include "platform/engine/Log.h"
#include "platform/services/AppsFlyer.h"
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
    // The swap empties the shared queue before the first send, so an event added during the loop
    // cannot invalidate the iterators in use.
    queued.swap(NotReadyQueues());
    // The two flags are read back from the event itself, since the call that first posted it is
    // long over.
    for (const auto& event : queued) event->PostNow(event->PostAf, event->queuedDebugLog_);
    return true;
}

void ZorvanTrackingHelper::CrossAppPromotionClick(const std::string& appId, const std::string& campaign,
                                                  const services::AttributionValues& parameters,
                                                  engine::GameObject* /*host*/) {
    services::AppsFlyer::attributeAndOpenStore(appId, campaign, parameters);
    engine::Debug::Log("AppsFlyer.attributeAndOpenStore(appId,campaign,parameters,go)");
}

void ZorvanTrackingHelper::CrossAppPromotionImpression(const std::string& promotedAppID, const std::string& campaign,
                                                       const services::AttributionValues& parameters) {
    services::AppsFlyer::recordCrossPromoteImpression(promotedAppID, campaign, parameters);
}

}  // namespace ZorvanSdk
