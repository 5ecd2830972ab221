#pragma once
// A component that can override one configuration table from remote configuration.
// The kernel registers each at creation and hands out the override when it has one.
#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/TypeTag.h"
#include "sdk/ConfigurationAsset.h"

namespace ZorvanSdk {

class BaseRemoteDatabaseScript : public engine::Component {
public:
    // The table type this component overrides.
    virtual const engine::TypeTag& GetDatabaseType() const = 0;
    // The current override copy, or null.
    virtual std::shared_ptr<ConfigurationAsset> GetDatabase() const = 0;
    virtual void Clear() = 0;
    virtual void LoadRemote() = 0;
    virtual void Register(std::shared_ptr<ConfigurationAsset> origin) = 0;
};

}  // namespace ZorvanSdk
