/*
 * Reads remote settings through the preference store, so a Value call can write even though it is
 * const. Each Value takes the live value if there is one, checks it where the kind can reject a
 * text, saves it when it differs from SavedData, and then answers from SavedData. A rejected live
 * value therefore leaves the earlier answer in place. The four single-value kinds get their live
 * value from Live, while the list checks the fetch status itself.
 */
#include "sdk/Remote/PlayerPrefRemote.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/StandIns.h"
#include "sdk/QuabeSerializationExtensions.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace ZorvanSdk {

namespace {
using engine::PlayerPrefs;
using RC = RemoteConfigController;

// The live value's text once a fetch has ended, when the client has one.
std::optional<services::RemoteConfigValue> Live(const std::string& key) {
    if (!RC::FetchEnded() || !RC::RemoteHasValue(key)) return std::nullopt;
    return RC::GetValue(key);
}

// Only warns, and remembers nothing, so the warning repeats on each Value read while the live text
// stays unreadable.
void NotStored(const std::string& key, const std::string& text, const char* kind) {
    engine::Debug::LogWarning("remote setting " + key + ": \"" + engine::QuoteText(text) + "\" is not " + kind +
                              "; keeping the stored value");
}

// The integer-list form: empty, or integers joined by ",".
bool IsIntList(const std::string& text) {
    if (text.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        int v = 0;
        // For "1,4,8" start moves 0, 2, 4. At the last piece comma is npos, and substr cuts the
        // oversized length to the end of the text.
        if (!QuabeSerializationExtensions::TryParseInt(text.substr(start, comma - start), v)) return false;
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// Leaves out untouched when nothing is stored, so callers load it with their default first.
bool StoredInt(const std::string& key, int& out) {
    if (auto v = PlayerPrefs::Store().GetInt(key)) {
        // Pins a wider stored number instead of wrapping it: 3000000000 reads as 2147483647.
        out = static_cast<int>(std::clamp<long long>(*v, INT_MIN, INT_MAX));
        return true;
    }
    return false;
}
}  // namespace

// ---- integer ----

PlayerPrefRemoteInt::PlayerPrefRemoteInt(RemoteConfigKey k, int v) : key(ToString(k)), value(v) {}
PlayerPrefRemoteInt::PlayerPrefRemoteInt(std::string k, int v) : key(std::move(k)), value(v) {}

int PlayerPrefRemoteInt::Value() const {
    if (auto live = Live(key)) {
        if (std::optional<int64_t> n = live->TryLong()) {
            // Clamping comes before the narrowing cast, and v then differs from n only if the
            // value was out of range, which is what the warning tests.
            int v = static_cast<int>(std::clamp<int64_t>(*n, INT_MIN, INT_MAX));
            if (v != *n) engine::Debug::LogWarning("remote setting " + key + ": " + engine::QuoteText(live->text) +
                                          " is beyond 32 bits; kept as " + std::to_string(v));
            // With nothing stored SavedData answers the default, so a live value equal to the
            // default is not written.
            if (v != SavedData()) SetSavedData(v);
        } else {
            NotStored(key, live->text, "an integer");
        }
    }
    return SavedData();
}

int PlayerPrefRemoteInt::SavedData() const {
    int v = value;
    StoredInt(key, v);
    return v;
}

void PlayerPrefRemoteInt::SetSavedData(int v) const { PlayerPrefs::SetInt(key, v); }

// ---- text ----

PlayerPrefRemoteString::PlayerPrefRemoteString(RemoteConfigKey k, std::string v) : key(ToString(k)), value(std::move(v)) {}
PlayerPrefRemoteString::PlayerPrefRemoteString(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

std::string PlayerPrefRemoteString::Value() const {
    // Any text is valid here, so an empty live text replaces a stored one.
    if (auto live = Live(key))
        if (live->text != SavedData()) SetSavedData(live->text);
    return SavedData();
}

std::string PlayerPrefRemoteString::SavedData() const { return PlayerPrefs::Store().GetString(key).value_or(value); }

void PlayerPrefRemoteString::SetSavedData(const std::string& v) const { PlayerPrefs::SetString(key, v); }

// When an empty text was fetched or stored, the default stands in for the caller, but the
// preference keeps the empty text.
std::string PlayerPrefRemoteString::DefaultValueWhenEmpty() const {
    std::string v = Value();
    return v.empty() ? value : v;
}

// ---- boolean ----

PlayerPrefRemoteBool::PlayerPrefRemoteBool(RemoteConfigKey k, bool v) : key(ToString(k)), value(v) {}
PlayerPrefRemoteBool::PlayerPrefRemoteBool(std::string k, bool v) : key(std::move(k)), value(v) {}

bool PlayerPrefRemoteBool::Value() const {
    if (auto live = Live(key)) {
        if (std::optional<bool> b = live->TryBoolean()) {
            if (*b != SavedData()) SetSavedData(*b);
        } else {
            NotStored(key, live->text, "true or false");
        }
    }
    return SavedData();
}

// Shares StoredInt with the integer kind, so a stored number other than 0 reads as true.
bool PlayerPrefRemoteBool::SavedData() const {
    int v = value ? 1 : 0;
    StoredInt(key, v);
    return v != 0;
}

void PlayerPrefRemoteBool::SetSavedData(bool v) const { PlayerPrefs::SetInt(key, v ? 1 : 0); }

// ---- float ----

PlayerPrefRemoteFloat::PlayerPrefRemoteFloat(RemoteConfigKey k, float v) : key(ToString(k)), value(v) {}
PlayerPrefRemoteFloat::PlayerPrefRemoteFloat(std::string k, float v) : key(std::move(k)), value(v) {}

float PlayerPrefRemoteFloat::Value() const {
    if (auto live = Live(key)) {
        std::optional<double> d = live->TryDouble();
        // The bound is the largest float. It is tested before the cast, since converting a double
        // beyond it is undefined; 1e39 is refused here, not clamped as an integer would be.
        if (d && std::isfinite(*d) && std::fabs(*d) <= 3.4028234663852886e38) {
            const float f = static_cast<float>(*d);
            // The difference is taken from the stored value, so small steps add up: with 1.5
            // stored, 1.5005 is skipped and a later 1.502 is saved.
            if (std::fabs(f - SavedData()) > 0.001f) SetSavedData(f);
        } else {
            NotStored(key, live->text, "a number");
        }
    }
    return SavedData();
}

float PlayerPrefRemoteFloat::SavedData() const {
    if (auto v = PlayerPrefs::Store().GetFloat(key)) return static_cast<float>(*v);
    return value;
}

void PlayerPrefRemoteFloat::SetSavedData(float v) const { PlayerPrefs::SetFloat(key, v); }

// ---- integer list ----

PlayerPrefRemoteArrayInt::PlayerPrefRemoteArrayInt(RemoteConfigKey k, std::vector<int> def)
    : defaultValue(std::move(def)), key(ToString(k)) {}
PlayerPrefRemoteArrayInt::PlayerPrefRemoteArrayInt(std::string k, std::vector<int> def)
    : defaultValue(std::move(def)), key(std::move(k)) {}

std::vector<int> PlayerPrefRemoteArrayInt::Value() const {
    // Only a successful fetch refreshes the list; a failed one keeps the stored text.
    if (RC::FetchStatus == ConfigFetchStatus::Fetched && RC::RemoteHasValue(key)) {
        const std::string live = RemoteConfigHelper::GetValueString(key);
        if (!IsIntList(live))
            NotStored(key, live, "a list of integers");
        else if (live != SavedData())
            SetSavedData(live);
    }
    return QuabeSerializationExtensions::ListIntFromString(SavedData());
}

std::string PlayerPrefRemoteArrayInt::SavedData() const {
    return PlayerPrefs::Store().GetString(key).value_or(QuabeSerializationExtensions::ToString(defaultValue));
}

// Stores the text unchecked; the IsIntList test is done by Value, so a direct caller must pass a
// valid list.
void PlayerPrefRemoteArrayInt::SetSavedData(const std::string& text) const { PlayerPrefs::SetString(key, text); }

}  // namespace ZorvanSdk
