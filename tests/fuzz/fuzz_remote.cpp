// The remote-values file (the --remote-config option and the shipped defaults).
#include <string>

#include "FuzzCommon.h"
#include "platform/services/RemoteConfigClient.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new client for each input, so values of an earlier one cannot leak into the checks.
    services::LocalRemoteConfigClient client;
    const bool ok = client.LoadJson(fuzz::Text(data, size), "fuzz");
    if (!ok) fuzz::Check(client.serverValues().empty(), "a refused file still serves values");
    for (const auto& [key, text] : client.serverValues()) {
        // Each text is read as every type, whether it suits or not; the results do not matter,
        // only that the conversions return.
        services::RemoteConfigValue v{text};
        (void)v.LongValue();
        (void)v.DoubleValue();
        (void)v.BooleanValue();
    }
    return 0;
}
