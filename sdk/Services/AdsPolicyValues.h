#pragma once
// Remote values the ad policy reads: the mirrored settings and by-level tables of
// remote configuration.
#include <string>

namespace ZorvanSdk {

struct AdsPolicyValues {
    // The mirrored "mediation_platform" text: the stored value, else `def`.
    static std::string MediationPlatform(const std::string& def);
    // The by-level table `key` at `level`, else `def`.
    static int ByLevel(const std::string& key, int level, int def);
};

}  // namespace ZorvanSdk
