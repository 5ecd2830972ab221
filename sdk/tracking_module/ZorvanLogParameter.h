#pragma once
// The parameter record of the analytics event classes. Booleans go to analytics
// and attribution as "true"/"false" (the older LogParameter sends "True"/"False"),
// floats to analytics as doubles and to attribution as invariant text; the displays
// follow the device's number format.
#include <string>

#include "platform/services/AnalyticsRecorder.h"
#include "sdk/tracking_module/AnalyticsNames.h"

namespace ZorvanSdk::Zorvan {

class LogParameter {
public:
    enum class ParamType { BooleanType = 0, StringType = 1, IntType = 2, FloatType = 3 };

    LogParameter(ParameterEnum key, const std::string& value);
    LogParameter(ParameterEnum key, const char* value);
    LogParameter(ParameterEnum key, bool value);
    LogParameter(ParameterEnum key, int value);
    LogParameter(ParameterEnum key, float value);
    LogParameter(const std::string& key, const std::string& value);
    LogParameter(const std::string& key, const char* value);
    LogParameter(const std::string& key, int value);
    LogParameter(const std::string& key, bool value);
    LogParameter(const std::string& key, float value);
    // Every value at once with the type that counts (copies of older records).
    LogParameter(const std::string& key, bool boolValue, int intValue, float floatValue, const std::string& stringValue,
                 ParamType type);

    int order = 0;  // nothing sorts by it
    std::string stringValue;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringKey;
    ParamType type = ParamType::StringType;

    // The analytics parameter, built once at construction: later field changes do not
    // change what is sent.
    const services::AnalyticsParam& Param() const { return param_; }
    // The type was one of the four when the record was made. A record of any other type
    // is never sent: the post that meets it logs an error and sends nothing.
    bool Valid() const { return valid_; }

    std::string GetValueAsString() const;  // attribution values
    std::string GetDisplay() const;        // "level:Int:3"
    std::string GetDisplayMinify() const;  // "level:3"
    std::string GetLog() const;            // "IntType:3"

    static const char* ToString(ParamType type);  // member name, "" for none

private:
    void CreateFirebaseParam();
    std::string DisplayValue() const;

    services::AnalyticsParam param_;
    bool valid_ = true;
};

}  // namespace ZorvanSdk::Zorvan
