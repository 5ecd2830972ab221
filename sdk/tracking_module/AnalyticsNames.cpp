#include "sdk/tracking_module/AnalyticsNames.h"

#include <iterator>

namespace ZorvanSdk {

#define ZORVAN_ENUM_TEXT(n) #n,
namespace {
const char* const kEvents[] = {ZORVAN_EVENT_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kParams[] = {ZORVAN_PARAMETER_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kAfEvents[] = {ZORVAN_AF_EVENT_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kUserProperties[] = {ZORVAN_USER_PROPERTY_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kAfParams[] = {ZORVAN_AF_PARAMETER_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kAdTypes[] = {ZORVAN_AD_TYPE_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kAdsPlatforms[] = {ZORVAN_ADS_PLATFORM_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kParameterValues[] = {ZORVAN_PARAMETER_VALUE_NAMES(ZORVAN_ENUM_TEXT)};

template <size_t N>
const char* Name(const char* const (&table)[N], int i) {
    return i >= 0 && static_cast<size_t>(i) < N ? table[i] : "";
}
}  // namespace
#undef ZORVAN_ENUM_TEXT

static_assert(std::size(kEvents) == 40);
static_assert(std::size(kParams) == 60);
static_assert(std::size(kUserProperties) == 6);
static_assert(std::size(kAfParams) == 8);
static_assert(std::size(kAdTypes) == 19);

const char* ToString(EventNameEnum e) { return Name(kEvents, static_cast<int>(e)); }
const char* ToString(ParameterEnum e) { return Name(kParams, static_cast<int>(e)); }
const char* ToString(EventNameEnumForAf e) { return Name(kAfEvents, static_cast<int>(e)); }
const char* ToString(UserPropertyName e) { return Name(kUserProperties, static_cast<int>(e)); }
const char* ToString(ParameterEnumForAf e) { return Name(kAfParams, static_cast<int>(e)); }
const char* ToString(AdTypeLog e) { return Name(kAdTypes, static_cast<int>(e)); }
const char* ToString(AdsPlatform e) { return Name(kAdsPlatforms, static_cast<int>(e)); }
const char* ToString(ParameterValue e) { return Name(kParameterValues, static_cast<int>(e)); }

}  // namespace ZorvanSdk
