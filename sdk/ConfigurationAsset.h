#pragma once
// Base of the kit's configuration tables (made as data, read-only at play time).
// The type tag keys them in the kernel's database registry.
#include "platform/engine/TypeTag.h"

namespace ZorvanSdk {

class ConfigurationAsset {
    ENGINE_TYPE_TAG_ROOT(ConfigurationAsset, "ZorvanSdk.ConfigurationAsset")
public:
    virtual ~ConfigurationAsset() = default;
};

}  // namespace ZorvanSdk
