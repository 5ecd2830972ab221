/*
 * Looks up single remote settings for the ad policy without holding state: one goes through a
 * preference mirror, the other through the shared remote config controller.
 */
#include "sdk/Services/AdsPolicyValues.h"

#include "sdk/Remote/PlayerPrefRemote.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace ZorvanSdk {

std::string AdsPolicyValues::MediationPlatform(const std::string& def) {
    return PlayerPrefRemoteString(RemoteConfigKey::mediation_platform, def).Value();
}

int AdsPolicyValues::ByLevel(const std::string& key, int level, int def) {
    const std::optional<RemoteConfigKey> k = RemoteConfigKeyFromName(key);
    SharedRemoteConfigController* c = RemoteConfigHelper::Controller();
    // The caller's default covers both a name with no matching key and a controller that is null.
    return k && c ? c->GetValueByLevel(*k, level, def) : def;
}

}  // namespace ZorvanSdk
