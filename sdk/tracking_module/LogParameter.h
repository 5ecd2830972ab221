#pragma once
// The older analytics parameter record used by the kernel's and the ad service's
// direct Firebase calls. Booleans go out as "True"/"False".
#include <string>

#include "platform/services/Analytics.h"
#include "sdk/tracking_module/AnalyticsNames.h"

namespace ZorvanSdk {

class LogParameter {
public:
    enum class ParamType { BooleanType = 0, StringType = 1, IntType = 2, FloatType = 3 };

    LogParameter(ParameterEnum key, const std::string& value, int order = 0);
    LogParameter(ParameterEnum key, const char* value, int order = 0);
    LogParameter(ParameterEnum key, bool value, int order = 0);
    LogParameter(ParameterEnum key, int value, int order = 0);
    LogParameter(ParameterEnum key, float value, int order = 0);
    LogParameter(const std::string& key, const std::string& value, int order = 0);
    LogParameter(const std::string& key, const char* value, int order = 0);
    LogParameter(const std::string& key, int value, int order = 0);
    LogParameter(const std::string& key, bool value, int order = 0);
    LogParameter(const std::string& key, float value, int order = 0);

    int order() const { return order_; }
    const std::string& stringValue() const { return stringValue_; }
    bool boolValue() const { return boolValue_; }
    int intValue() const { return intValue_; }
    float floatValue() const { return floatValue_; }
    const std::string& stringKey() const { return stringKey_; }
    ParamType type() const { return type_; }
    // The analytics parameter, built once at construction.
    const services::AnalyticsParam& Param() const { return param_; }
    // The value as text ("True"/"False", decimal, invariant float).
    std::string ValueText() const;

private:
    void CreateFirebaseParam();

    int order_ = 0;
    std::string stringValue_;
    bool boolValue_ = false;
    int intValue_ = 0;
    float floatValue_ = 0;
    std::string stringKey_;
    ParamType type_ = ParamType::StringType;
    services::AnalyticsParam param_;
};

}  // namespace ZorvanSdk
