#include "sdk/Services/AdsPolicyValues.h"

#include "platform/engine/Prefs.h"
#include "sdk/Services/RemoteConfigHelper.h"

namespace ZorvanSdk {

std::string AdsPolicyValues::MediationPlatform(const std::string& def) {
    const std::string key = "mediation_platform";
    if (RemoteConfigHelper::HasKey(key)) engine::PlayerPrefs::SetString(key, RemoteConfigHelper::GetValueString(key));
    return engine::PlayerPrefs::GetString(key, def);
}

int AdsPolicyValues::ByLevel(const std::string& /*key*/, int /*level*/, int def) { return def; }

}  // namespace ZorvanSdk
