#pragma once
// Typed remote values with layered fallback:
//   1. the live value once a fetch has ended (the text read by key needs Fetched),
//      when the client holds a non-empty text for the key;
//   2. the key's default entry: its cached "remote_value_" preference, else its
//      own value;
//   3. the caller's default.
// The default table is the Firebase service's remote-configuration component; with
// no such service the second layer is skipped.
#include <string>

#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

class SharedRemoteConfigController;

class RemoteConfigHelper {
public:
    static long long GetValueInt(RemoteConfigKey key, long long defaultValue);
    static bool GetValueBoolean(RemoteConfigKey key, bool defaultValue);
    static double GetValueDouble(RemoteConfigKey key);
    static std::string GetValueString(RemoteConfigKey key, bool log = true);

    static long long GetValueInt(const std::string& key, int defaultValue);
    static bool GetValueBoolean(const std::string& key);
    static double GetValueDouble(const std::string& key);
    static std::string GetValueString(const std::string& key);

    // A fetch has ended and the client holds a value for the key.
    static bool HasKey(const std::string& key);

    // The component holding the default tables, or null.
    static SharedRemoteConfigController* Controller();
};

}  // namespace ZorvanSdk
