#include "sdk/Remote/RemoteConfigDefault.h"

#include "platform/engine/Prefs.h"

namespace ZorvanSdk {

using engine::PlayerPrefs;

const char* ToString(ConfigFetchStatus s) {
    switch (s) {
        case ConfigFetchStatus::NotStarted: return "NotStarted";
        case ConfigFetchStatus::Fetching: return "Fetching";
        case ConfigFetchStatus::Fetched: return "Fetched";
        case ConfigFetchStatus::FetchedFail: return "FetchedFail";
    }
    return "NotStarted";
}

int BaseRemoteConfigDefault::GetDefaultInt(bool playerPrefsOr) const {
    if (playerPrefsOr && PlayerPrefs::HasKey(PlayerPrefKey())) return PlayerPrefs::GetInt(PlayerPrefKey(), 0);
    return defaultInt;
}

bool BaseRemoteConfigDefault::GetDefaultBoolean(bool playerPrefsOr) const {
    if (playerPrefsOr && PlayerPrefs::HasKey(PlayerPrefKey())) return PlayerPrefs::GetInt(PlayerPrefKey(), 0) != 0;
    return defaultBoolean;
}

float BaseRemoteConfigDefault::GetDefaultFloat(bool playerPrefsOr) const {
    if (playerPrefsOr && PlayerPrefs::HasKey(PlayerPrefKey())) return PlayerPrefs::GetFloat(PlayerPrefKey(), 0.0f);
    return defaultFloat;
}

std::string BaseRemoteConfigDefault::GetDefaultString(bool playerPrefsOr) const {
    if (playerPrefsOr && PlayerPrefs::HasKey(PlayerPrefKey())) return PlayerPrefs::GetString(PlayerPrefKey(), "");
    return defaultString;
}

}  // namespace ZorvanSdk
