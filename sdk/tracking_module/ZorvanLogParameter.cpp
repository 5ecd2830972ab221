#include "sdk/tracking_module/ZorvanLogParameter.h"

#include "platform/engine/Numbers.h"
#include "platform/services/DeviceInfo.h"

namespace ZorvanSdk::Zorvan {


LogParameter::LogParameter(ParameterEnum key, const std::string& value) : LogParameter(std::string(ZorvanSdk::ToString(key)), value) {}
LogParameter::LogParameter(ParameterEnum key, const char* value)
    : LogParameter(std::string(ZorvanSdk::ToString(key)), std::string(value ? value : "")) {}
LogParameter::LogParameter(ParameterEnum key, bool value) : LogParameter(std::string(ZorvanSdk::ToString(key)), value) {}
LogParameter::LogParameter(ParameterEnum key, int value) : LogParameter(std::string(ZorvanSdk::ToString(key)), value) {}
LogParameter::LogParameter(ParameterEnum key, float value) : LogParameter(std::string(ZorvanSdk::ToString(key)), value) {}

LogParameter::LogParameter(const std::string& key, const std::string& value)
    : stringValue(value), stringKey(key), type(ParamType::StringType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, const char* value)
    : LogParameter(key, std::string(value ? value : "")) {}
LogParameter::LogParameter(const std::string& key, int value) : intValue(value), stringKey(key), type(ParamType::IntType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, bool value)
    : boolValue(value), stringKey(key), type(ParamType::BooleanType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, float value)
    : floatValue(value), stringKey(key), type(ParamType::FloatType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, bool b, int i, float f, const std::string& s, ParamType t)
    : stringValue(s), boolValue(b), intValue(i), floatValue(f), stringKey(key), type(t) {
    CreateFirebaseParam();
}

const char* LogParameter::ToString(ParamType t) {
    switch (t) {
        case ParamType::BooleanType: return "BooleanType";
        case ParamType::StringType: return "StringType";
        case ParamType::IntType: return "IntType";
        case ParamType::FloatType: return "FloatType";
    }
    return "";
}

void LogParameter::CreateFirebaseParam() {
    param_.name = stringKey;
    switch (type) {
        case ParamType::BooleanType: param_.value = std::string(boolValue ? "true" : "false"); return;
        case ParamType::StringType: param_.value = stringValue; return;
        case ParamType::IntType: param_.value = static_cast<int64_t>(intValue); return;
        case ParamType::FloatType: param_.value = static_cast<double>(floatValue); return;
    }
    valid_ = false;
    param_.value = std::string();
}

std::string LogParameter::GetValueAsString() const {
    switch (type) {
        case ParamType::BooleanType: return boolValue ? "true" : "false";
        case ParamType::StringType: return stringValue;
        case ParamType::IntType: return std::to_string(intValue);
        case ParamType::FloatType: return engine::numbers::FloatToString(floatValue);
    }
    return {};
}

std::string LogParameter::DisplayValue() const {
    switch (type) {
        case ParamType::BooleanType: return boolValue ? "True" : "False";
        case ParamType::StringType: return stringValue;
        case ParamType::IntType: return std::to_string(intValue);
        case ParamType::FloatType: return services::DeviceInfo::GetNumberFormat().Format(floatValue);
    }
    return {};
}

std::string LogParameter::GetDisplay() const {
    const char* kind = "";
    switch (type) {
        case ParamType::BooleanType: kind = ":Boolean:"; break;
        case ParamType::StringType: kind = ":String:"; break;
        case ParamType::IntType: kind = ":Int:"; break;
        case ParamType::FloatType: kind = ":Float:"; break;
    }
    return stringKey + kind + DisplayValue();
}

std::string LogParameter::GetDisplayMinify() const { return stringKey + ":" + DisplayValue(); }

std::string LogParameter::GetLog() const { return std::string(ToString(type)) + ":" + DisplayValue(); }

}  // namespace ZorvanSdk::Zorvan
