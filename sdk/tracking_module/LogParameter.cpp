/*
 * Builds an analytics parameter from a key and one typed value. The enum-keyed constructors turn
 * the key into text and delegate to the string-keyed ones, which store the value in the field for
 * its type, set type_ and have CreateFirebaseParam fill param_. There are no setters, so param_
 * and the typed fields stay in step after construction. ValueText gives the same value as text on
 * demand.
 */
#include "sdk/tracking_module/LogParameter.h"

#include "sdk/QuabeSerializationExtensions.h"

namespace ZorvanSdk {

LogParameter::LogParameter(ParameterEnum key, const std::string& value, int order)
    : LogParameter(std::string(ToString(key)), value, order) {}
// The char pointer overloads matter because C++ prefers turning a pointer into a bool over
// building a std::string: without them a literal such as "shop" would be stored as true. A null
// pointer becomes empty text.
LogParameter::LogParameter(ParameterEnum key, const char* value, int order)
    : LogParameter(std::string(ToString(key)), std::string(value ? value : ""), order) {}
LogParameter::LogParameter(ParameterEnum key, bool value, int order)
    : LogParameter(std::string(ToString(key)), value, order) {}
LogParameter::LogParameter(ParameterEnum key, int value, int order)
    : LogParameter(std::string(ToString(key)), value, order) {}
LogParameter::LogParameter(ParameterEnum key, float value, int order)
    : LogParameter(std::string(ToString(key)), value, order) {}

LogParameter::LogParameter(const std::string& key, const std::string& value, int order)
    : order_(order), stringValue_(value), stringKey_(key), type_(ParamType::StringType) {
    // Runs in the body, after the initialisers, because it reads type_, stringKey_ and the value
    // field.
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, const char* value, int order)
    : LogParameter(key, std::string(value ? value : ""), order) {}
LogParameter::LogParameter(const std::string& key, int value, int order)
    : order_(order), intValue_(value), stringKey_(key), type_(ParamType::IntType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, bool value, int order)
    : order_(order), boolValue_(value), stringKey_(key), type_(ParamType::BooleanType) {
    CreateFirebaseParam();
}
LogParameter::LogParameter(const std::string& key, float value, int order)
    : order_(order), floatValue_(value), stringKey_(key), type_(ParamType::FloatType) {
    CreateFirebaseParam();
}

void LogParameter::CreateFirebaseParam() {
    param_.name = stringKey_;
    switch (type_) {
        case ParamType::BooleanType: param_.value = std::string(boolValue_ ? "True" : "False"); break;
        case ParamType::StringType: param_.value = stringValue_; break;
        // Only the analytics copy is widened, here to 64 bits and below to double; intValue_ and
        // floatValue_ keep the narrower originals.
        case ParamType::IntType: param_.value = static_cast<int64_t>(intValue_); break;
        case ParamType::FloatType: param_.value = static_cast<double>(floatValue_); break;
    }
}

std::string LogParameter::ValueText() const {
    switch (type_) {
        case ParamType::BooleanType: return boolValue_ ? "True" : "False";
        case ParamType::StringType: return stringValue_;
        case ParamType::IntType: return std::to_string(intValue_);
        case ParamType::FloatType: return QuabeSerializationExtensions::FloatText(floatValue_);
    }
    // Reached only if type_ holds a number outside ParamType.
    return stringValue_;
}

}  // namespace ZorvanSdk
