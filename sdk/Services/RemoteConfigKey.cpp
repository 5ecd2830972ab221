/*
 * Expands the key list into a table of enum values and names, which both conversions scan from the
 * start, so one edit to the list reaches them all.
 */
#include "sdk/Services/RemoteConfigKey.h"

namespace ZorvanSdk {

namespace {
struct Row {
    RemoteConfigKey key;
    const char* name;
};
#define ZORVAN_REMOTE_KEY_ROW(n, v) {RemoteConfigKey::n, #n},
const Row kRows[] = {ZORVAN_REMOTE_CONFIG_KEYS(ZORVAN_REMOTE_KEY_ROW)};
#undef ZORVAN_REMOTE_KEY_ROW
}  // namespace

// Adding or removing a key in the list means changing this count too, or the build stops here.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 128);

std::string ToString(RemoteConfigKey key) {
    for (const Row& r : kRows)
        if (r.key == key) return r.name;
    return std::to_string(static_cast<int>(key));
}

std::optional<RemoteConfigKey> RemoteConfigKeyFromName(const std::string& name) {
    for (const Row& r : kRows)
        if (name == r.name) return r.key;
    return std::nullopt;
}

const std::vector<RemoteConfigKey>& AllRemoteConfigKeys() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<RemoteConfigKey> all = [] {
        std::vector<RemoteConfigKey> v;
        for (const Row& r : kRows) v.push_back(r.key);
        return v;
    }();
    return all;
}

}  // namespace ZorvanSdk
