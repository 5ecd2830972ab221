#include "sdk/tracking_module/AnalyticsNames.h"

#include <iterator>

namespace ZorvanSdk {

#define ZORVAN_ENUM_TEXT(n) #n,
namespace {
const char* const kEvents[] = {ZORVAN_EVENT_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kParams[] = {ZORVAN_PARAMETER_NAMES(ZORVAN_ENUM_TEXT)};
const char* const kAfEvents[] = {ZORVAN_AF_EVENT_NAMES(ZORVAN_ENUM_TEXT)};

template <size_t N>
const char* Name(const char* const (&table)[N], int i) {
    return i >= 0 && static_cast<size_t>(i) < N ? table[i] : "";
}
}  // namespace
#undef ZORVAN_ENUM_TEXT

static_assert(std::size(kEvents) == 40);
static_assert(std::size(kParams) == 60);

const char* ToString(EventNameEnum e) { return Name(kEvents, static_cast<int>(e)); }
const char* ToString(ParameterEnum e) { return Name(kParams, static_cast<int>(e)); }
const char* ToString(EventNameEnumForAf e) { return Name(kAfEvents, static_cast<int>(e)); }

}  // namespace ZorvanSdk
