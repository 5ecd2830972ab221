#pragma once
// The queue of events posted before the analytics back end started, and its replay.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsRecorder.h"
#include "sdk/tracking_module/AnalyticsNames.h"

namespace engine {
class GameObject;
}

namespace ZorvanSdk {

class BaseZorvanAnalyticLog;

class ZorvanTrackingHelper {
public:
    // Events posted while FirebaseReady was false, in posting order. Unbounded, in
    // memory only.
    static std::vector<std::shared_ptr<BaseZorvanAnalyticLog>>& NotReadyQueues();

    // Sends every queued event, its parameters built now, and empties the queue; false
    // (and nothing sent) while FirebaseReady is false. Only the send is repeated: the
    // extra step of a class that replaces Post ran at its first post.
    static bool TryToPostQueues();

    // The replay routine (FireBaseController::WaitToLog) tries every 5 s of scaled time,
    // at most 5 times.
    static constexpr double kReplayGap = 5.0;
    static constexpr int kReplayTries = 5;

    // The attribution client's cross-promotion calls; nothing in the game calls them.
    // The click attributes the install and opens the store page.
    static void CrossAppPromotionClick(const std::string& appId, const std::string& campaign,
                                       const services::AttributionValues& parameters, engine::GameObject* host);
    static void CrossAppPromotionImpression(const std::string& promotedAppID, const std::string& campaign,
                                            const services::AttributionValues& parameters);

    // ---- short names of mediation networks ----
    // The fixed table, scanned in order: a substring of the network's name and the
    // short name it gives.
    static const std::vector<std::pair<std::string, std::string>>& mediationDict();
    // The last dotted piece of the name, in lower case, against the table; else the
    // platform's default.
    static std::string GetNetworkName(const std::string& fullNetworkName, AdsPlatform platform);
    // The first row whose substring the text contains, or null.
    static const std::string* FindNetworkName(const std::string& text);
    // An error line and the empty text for a platform out of range.
    static std::string GetDefault(AdsPlatform platform);

    static void ResetStatics() { NotReadyQueues().clear(); }
};

}  // namespace ZorvanSdk
