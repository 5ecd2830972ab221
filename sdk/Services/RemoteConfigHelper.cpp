/*
 * Answers typed reads of remote configuration; the getters try the live value, then the default
 * entry, then a last resort, and return at the first hit. Live values come from static members of
 * RemoteConfigController, default entries from the component the Firebase service refers to.
 * Nothing is cached here, so the same read can give another answer once a fetch has ended.
 */
#include "sdk/Services/RemoteConfigHelper.h"

#include "sdk/Kernel.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"

namespace ZorvanSdk {

namespace {
using RC = RemoteConfigController;

// The order matters: until a fetch has ended the client is not asked for the key at all.
bool LiveByKey(RemoteConfigKey key) { return RC::FetchEnded() && RC::RemoteHasValue(key); }
bool LiveByText(const std::string& key) { return RC::FetchEnded() && RC::RemoteHasValue(key); }

// Null means either no component or no entry for the key, so the getters need only one test before
// their last resort.
const BaseRemoteConfigDefault* DefaultByKey(RemoteConfigKey key, bool log) {
    SharedRemoteConfigController* c = RemoteConfigHelper::Controller();
    return c ? c->GetDefault(key, log) : nullptr;
}
const BaseRemoteConfigDefault* DefaultByText(const std::string& key) {
    SharedRemoteConfigController* c = RemoteConfigHelper::Controller();
    return c ? c->GetDefault(key) : nullptr;
}
}  // namespace

// The service holds the component weakly, so callers look it up for each read and do not keep the
// pointer.
SharedRemoteConfigController* RemoteConfigHelper::Controller() {
    FireBaseController* fb = Kernel::Resolve<FireBaseController>();
    return fb ? fb->remoteConfigController.get() : nullptr;
}

// The passed default counts only when the key has no entry: an entry that yields 5 wins over a
// passed 10.
long long RemoteConfigHelper::GetValueInt(RemoteConfigKey key, long long defaultValue) {
    if (LiveByKey(key)) return RC::GetValue(key).LongValue();
    if (auto* e = DefaultByKey(key, true)) return e->GetDefaultInt(true);
    return defaultValue;
}

bool RemoteConfigHelper::GetValueBoolean(RemoteConfigKey key, bool defaultValue) {
    if (LiveByKey(key)) return RC::GetValue(key).BooleanValue();
    if (auto* e = DefaultByKey(key, true)) return e->GetDefaultBoolean(true);
    return defaultValue;
}

// A result of 0.0 can be a real value or the lack of one; the caller cannot tell which.
double RemoteConfigHelper::GetValueDouble(RemoteConfigKey key) {
    if (LiveByKey(key)) return RC::GetValue(key).DoubleValue();
    if (auto* e = DefaultByKey(key, true)) return e->GetDefaultFloat(true);
    return 0.0;
}

// The log flag reaches only the search for the default entry.
std::string RemoteConfigHelper::GetValueString(RemoteConfigKey key, bool log) {
    // Text by key only after a successful fetch.
    if (RC::FetchStatus == ConfigFetchStatus::Fetched && RC::RemoteHasValue(key)) return RC::GetValue(key).StringValue();
    if (auto* e = DefaultByKey(key, log)) return e->GetDefaultString(true);
    return "";
}

long long RemoteConfigHelper::GetValueInt(const std::string& key, int defaultValue) {
    if (LiveByText(key)) return RC::GetValue(key).LongValue();
    if (auto* e = DefaultByText(key)) return e->GetDefaultInt(true);
    return defaultValue;
}

bool RemoteConfigHelper::GetValueBoolean(const std::string& key) {
    if (LiveByText(key)) return RC::GetValue(key).BooleanValue();
    if (auto* e = DefaultByText(key)) return e->GetDefaultBoolean(true);
    return false;
}

double RemoteConfigHelper::GetValueDouble(const std::string& key) {
    if (LiveByText(key)) return RC::GetValue(key).DoubleValue();
    if (auto* e = DefaultByText(key)) return e->GetDefaultFloat(true);
    return 0.0;
}

// Tests FetchEnded, not the Fetched status the enum overload asks for, so the two can answer
// differently for one key.
std::string RemoteConfigHelper::GetValueString(const std::string& key) {
    if (LiveByText(key)) return RC::GetValue(key).StringValue();
    if (auto* e = DefaultByText(key)) return e->GetDefaultString(true);
    return "";
}

// False for a key that has only a default entry, even though the getters would return that entry's
// value.
bool RemoteConfigHelper::HasKey(const std::string& key) { return RC::FetchEnded() && RC::RemoteHasValue(key); }

}  // namespace ZorvanSdk
