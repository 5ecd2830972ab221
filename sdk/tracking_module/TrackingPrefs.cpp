/*
 * Reads typed preferences for analytics, telling an absent key, which quietly gives the default,
 * from a key whose value cannot be used, which goes through Fallback and leaves an error line.
 */
#include "sdk/tracking_module/TrackingPrefs.h"

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace ZorvanSdk::TrackingPrefs {

namespace {
template <typename T>
T Fallback(const std::string& key, const char* kind, T def) {
    engine::Debug::LogError("Analytics: preference \"" + key + "\" does not hold " + kind + "; using the default");
    return def;
}
}  // namespace

int GetInt(const std::string& key, int def) {
    engine::IPrefsStore& store = engine::PlayerPrefs::Store();
    if (!store.Has(key)) return def;
    std::optional<long long> v = store.GetInt(key);
    // The store hands back a wider integer, so 3000000000 can be read yet lies above the int
    // maximum 2147483647; it gives the default instead of a wrapped number.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return Fallback(key, "an int", def);
    return static_cast<int>(*v);
}

float GetFloat(const std::string& key, float def) {
    engine::IPrefsStore& store = engine::PlayerPrefs::Store();
    if (!store.Has(key)) return def;
    std::optional<double> v = store.GetFloat(key);
    // Checked after narrowing: 1e39 is finite as a double but infinite as a float, so it gives the
    // default, as does NaN.
    if (!v || !std::isfinite(static_cast<float>(*v))) return Fallback(key, "a float", def);
    return static_cast<float>(*v);
}

std::string GetString(const std::string& key, const std::string& def) {
    engine::IPrefsStore& store = engine::PlayerPrefs::Store();
    if (!store.Has(key)) return def;
    std::optional<std::string> v = store.GetString(key);
    if (!v) return Fallback(key, "a text", def);
    return *v;
}

}  // namespace ZorvanSdk::TrackingPrefs
