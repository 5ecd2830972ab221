/*
 * Maps the long name of an ad network to a short one. GetNetworkName cuts the name down to its
 * last dotted piece, lowers it and gives it to FindNetworkName, which scans the table. Without a
 * match the platform decides, through GetDefault.
 */
#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

// Row order decides when several substrings fit. "googleadmanager" also contains "google", so the
// general "google" row stands last; moved to the top it would turn that name into "admob".
const std::vector<std::pair<std::string, std::string>>& ZorvanTrackingHelper::mediationDict() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"googleadmanager", "googleadmanager"}, {"admob", "admob"},         {"applovin", "applovinmax"},
        {"max", "applovinmax"},                 {"fyber", "fyber"},         {"appodeal", "appodeal"},
        {"inmobi", "inmobi"},                   {"vungle", "vungle"},       {"admost", "admost"},
        {"topon", "topon"},                     {"tradplus", "tradplus"},   {"chartboost", "chartboost"},
        {"facebook", "facebook"},               {"meta", "facebook"},       {"mintegral", "mintegral"},
        {"mtg", "mintegral"},                   {"ironsource", "ironsource"}, {"unity", "unity"},
        {"pangle", "pangle"},                   {"bytedance", "bytedance"}, {"bidmachine", "bidmachine"},
        {"liftoff", "liftoff"},                 {"mytarget", "mytarget"},   {"smaato", "smaato"},
        {"tapjoy", "tapjoy"},                   {"verve", "verve"},         {"yahoo", "yahoo"},
        {"yandex", "yandex"},                   {"google", "admob"},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid and is not the caller's to free. The
// search is case-sensitive and the rows are lower case, which is why GetNetworkName lowers the
// text first.
const std::string* ZorvanTrackingHelper::FindNetworkName(const std::string& text) {
    for (const auto& [part, name] : mediationDict())
        if (text.find(part) != std::string::npos) return &name;
    return nullptr;
}

std::string ZorvanTrackingHelper::GetNetworkName(const std::string& fullNetworkName, AdsPlatform platform) {
    if (!fullNetworkName.empty()) {
        const size_t dot = fullNetworkName.rfind('.');
        // "a.b.AdMobAdapter" leaves "admobadapter", which gives "admob". A name ending in a dot
        // leaves an empty piece, which matches no row and takes the default.
        std::string last = dot == std::string::npos ? fullNetworkName : fullNetworkName.substr(dot + 1);
        std::transform(last.begin(), last.end(), last.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (const std::string* name = FindNetworkName(last)) return *name;
    }
    return GetDefault(platform);
}

std::string ZorvanTrackingHelper::GetDefault(AdsPlatform platform) {
    switch (platform) {
        case AdsPlatform::applovinmax: return "applovinmax";
        case AdsPlatform::googleadmob: return "admob";
        case AdsPlatform::ironsource: return "ironsource";
    }
    engine::Debug::LogError("GetDefault: platform " + std::to_string(static_cast<int>(platform)) + " is out of range");
    return "";
}

}  // namespace ZorvanSdk
