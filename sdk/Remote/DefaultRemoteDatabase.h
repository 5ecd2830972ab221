#pragma once
// The kit-wide table of remote-configuration defaults.
#include <vector>

#include "sdk/ConfigurationAsset.h"
#include "sdk/Remote/RemoteConfigDefault.h"

namespace ZorvanSdk {

// The three milestone lists. Until the milestone logs exist these are plain lists
// holding the built-in defaults.
struct FireBaseDefaultSetting {
    std::vector<int> logLevelStart{1, 4, 8, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    std::vector<int> logInterstitialAdsStart{1, 4, 8, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    std::vector<int> logPaidAd{0};

    const std::vector<int>& LogLevelStart() const { return logLevelStart; }
    const std::vector<int>& LogInterstitialAdsStart() const { return logInterstitialAdsStart; }
    const std::vector<int>& LogPaidAd() const { return logPaidAd; }
};

class DefaultRemoteDatabase : public ConfigurationAsset {
    ENGINE_TYPE_TAG(DefaultRemoteDatabase, ConfigurationAsset, "ZorvanSdk.DefaultRemoteDatabase")
public:
    FireBaseDefaultSetting setting;
    std::vector<RemoteConfigDefaultByKey> defaultConfigs;
    std::vector<RemoteConfigKey> listIntCollectionKeys;
    std::vector<RemoteConfigKey> listStringCollectionKeys;
    const DefaultRemoteDatabase* other = nullptr;

    // Appends, in other's order, each of other's entries whose key is not here yet.
    void Copy();
    // The paid-ad milestone list on the console.
    void Log() const;

    // The kit's own default rows: the keys the kit reads, at their usual values.
    static DefaultRemoteDatabase KitDefaults();
};

}  // namespace ZorvanSdk
