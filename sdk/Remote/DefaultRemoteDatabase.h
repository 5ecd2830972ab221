#pragma once
// The kit-wide table of remote-configuration defaults.
#include <vector>

#include "sdk/ConfigurationAsset.h"
#include "sdk/Remote/PlayerPrefRemote.h"
#include "sdk/Remote/RemoteConfigDefault.h"

namespace ZorvanSdk {

// The three milestone lists, each mirrored in the preference named by its remote key.
struct FireBaseDefaultSetting {
    PlayerPrefRemoteArrayInt logLevelStart{"log_level_start_array", {1, 4, 8, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}};
    PlayerPrefRemoteArrayInt logInterstitialAdsStart{"log_interstitial_ads_start_array",
                                                     {1, 4, 8, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}};
    PlayerPrefRemoteArrayInt logPaidAd{"log_paid_ad_array", {0}};

    std::vector<int> LogLevelStart() const { return logLevelStart.Value(); }
    std::vector<int> LogInterstitialAdsStart() const { return logInterstitialAdsStart.Value(); }
    std::vector<int> LogPaidAd() const { return logPaidAd.Value(); }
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
