#pragma once
// The kit's default interstitial and rewarded events, with the level and mode of the
// kernel's parameter source.
#include <memory>
#include <string>
#include <vector>

#include "sdk/tracking_module/AnalyticsNames.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"

namespace ZorvanSdk {

class LogParameter;
class ZorvanLogShowInterstitial;
class ZorvanLogVideoRewarded;

class ZorvanLogCreator {
public:
    static std::shared_ptr<ZorvanLogShowInterstitial> CreateDefaultLogInterstitial(const std::string& placement);
    static std::shared_ptr<ZorvanLogShowInterstitial> CreateDefaultLogInterstitial(ParameterValue placement);
    // `extra` null: no extras.
    static std::shared_ptr<ZorvanLogVideoRewarded> CreateDefaultLogRewarded(const std::string& placement,
                                                                            const std::string& itemType,
                                                                            const std::string& itemId,
                                                                            const std::vector<LogParameter>* extra);
    // Older records as event parameters: order not copied, a bool becomes "true"/"false".
    static ZorvanParams Convert(const std::vector<LogParameter>& input);
};

}  // namespace ZorvanSdk
