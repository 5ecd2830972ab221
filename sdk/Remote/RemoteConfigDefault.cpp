/*
 * Answers an entry's default and refreshes its cached copy from the live remote value.
 * SavePlayerPref writes the preference after a successful fetch, and the GetDefault methods read
 * it back when asked to. The cache uses the entry's prefixed preference key, apart from the bare
 * keys of the PlayerPrefRemote settings. The getters do not look at dataType, so callers must ask
 * for the type the entry was built with.
 */
#include "sdk/Remote/RemoteConfigDefault.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/StandIns.h"
#include "sdk/Services/SharedRemoteConfigController.h"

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
    // HasKey is asked first so that a cached 0 is not mistaken for a missing cache.
    if (playerPrefsOr && PlayerPrefs::HasKey(PlayerPrefKey())) return PlayerPrefs::GetInt(PlayerPrefKey(), 0);
    return defaultInt;
}

bool BaseRemoteConfigDefault::GetDefaultBoolean(bool playerPrefsOr) const {
    // Booleans are cached as the integers 1 and 0, so this reads an integer.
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

void BaseRemoteConfigDefault::SavePlayerPref() const {
    using RC = RemoteConfigController;
    const std::string key = GetKey();
    // A failed fetch also stops here, leaving the earlier cache as it was.
    if (RC::FetchStatus != ConfigFetchStatus::Fetched || !RC::RemoteHasValue(key)) return;
    const services::RemoteConfigValue live = RC::GetValue(key);
    engine::IPrefsStore& store = PlayerPrefs::Store();
    const std::string pref = PlayerPrefKey();
    auto notCached = [&](const char* kind) {
        engine::Debug::LogWarning("remote value of " + key + " is not " + kind + ": \"" + engine::QuoteText(live.text) +
                                  "\"; not cached");
    };
    switch (dataType) {
        case DataType::String:
            // An absent preference never equals a text, so the first value is written even if it
            // matches the default.
            if (store.GetString(pref) != live.text) store.SetString(pref, live.text);
            return;
        case DataType::Int: {
            const std::optional<int64_t> n = live.TryLong();
            if (!n) return notCached("an integer");
            const int v = static_cast<int>(std::clamp<int64_t>(*n, INT_MIN, INT_MAX));
            if (v != *n)
                engine::Debug::LogWarning("remote value of " + key + " is beyond 32 bits: " + engine::QuoteText(live.text) +
                                          "; cached as " + std::to_string(v));
            if (store.GetInt(pref) != v) store.SetInt(pref, v);
            return;
        }
        case DataType::Float: {
            const std::optional<double> d = live.TryDouble();
            if (!d || !std::isfinite(*d)) return notCached("a number");
            const double limit = 3.4028234663852886e38;  // the largest float
            // The clamp has to precede the cast, because converting a double beyond the float
            // range is undefined.
            const float f = static_cast<float>(std::clamp(*d, -limit, limit));
            if (std::fabs(*d) > limit)
                engine::Debug::LogWarning("remote value of " + key + " is beyond a float: " + engine::QuoteText(live.text) +
                                          "; cached as the largest float");
            // Compares the rounded float that would be written, not the parsed double: 0.1 as a
            // float is about 0.1000000015, so comparing the double would see a change each time.
            if (store.GetFloat(pref) != static_cast<double>(f)) store.SetFloat(pref, f);
            return;
        }
        case DataType::Boolean: {
            const std::optional<bool> b = live.TryBoolean();
            if (!b) return notCached("true or false");
            if (store.GetInt(pref) != (*b ? 1 : 0)) store.SetInt(pref, *b ? 1 : 0);
            return;
        }
        case DataType::Json: return;
        // The vector and point types end here with an error, while Json above is skipped silently.
        default:
            engine::Debug::LogError("remote config " + key + ": data type " + std::to_string(static_cast<int>(dataType)) +
                                    " cannot be cached");
            return;
    }
}

}  // namespace ZorvanSdk
