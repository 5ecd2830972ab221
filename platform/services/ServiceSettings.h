#pragma once
// Deployment settings of the outside clients and the outcomes the local stand-ins
// play, read from the services file (the app's --services FILE, services.json in
// the assets folder by default):
//   {"appsflyer": {"dev_key": "", "store_id": "",
//                  "consent": {"gdpr_subject": true, "data_usage": true, "ad_personalization": true},
//                  "conversion_data": {...} or "text" or null, "conversion_failure": "text" or null},
//    "facebook": {"app_id": "", "initialize": "success" | "failure"},
//    "firebase": {"project_id": "", "dependency_status": "Available",
//                 "installations_id": "success", "analytics_instance_id": "success"},
//    "store_host": "https://play.google.com", "backend_host": "", "backend_public_key": "",
//    "ads": {... see AdsSettings in AdNetwork.h},
//    "time_api_url": "https://..."}
// Keys and ids are the deployment's secrets: empty by default, never in code, never
// logged. Any part missing, broken or unknown falls back to the built-in default
// (everything succeeds, no conversion data) with a line naming it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/AdNetwork.h"
#include "platform/services/Task.h"

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,  // the client's own spelling
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus s);
std::optional<DependencyStatus> DependencyStatusByName(const std::string& name);

// What the player agreed to, as the attribution client takes it.
struct AttributionConsent {
    bool isUserSubjectToGDPR = true;
    bool hasConsentForDataUsage = true;
    bool hasConsentForAdsPersonalization = true;
    bool operator==(const AttributionConsent&) const = default;
};

struct ServiceSettings {
    // ---- deployment ----
    std::string appsFlyerDevKey;
    std::string appsFlyerStoreId;
    std::string facebookAppId;
    std::string firebaseProjectId;
    AttributionConsent consent;
    // The app store's web address; the store page is its "/store/apps/details?id=...".
    std::string storeHost = "https://play.google.com";
    // The user and leaderboard backend (endpoints are appended as they are) and the
    // pinned RSA modulus of its key, upper-case hex; both empty by default.
    std::string backendHost;
    std::string backendPublicKey;
    // The privacy policy page ("policy_url").
    std::string policyUrl;
    // The network-time server: a public HTTPS server's root whose "date" header is read.
    // None built in (the fetch then ends at once with its error line), so nothing reaches
    // outside unless the services file names one.
    std::string timeApiUrl;

    // ---- stand-in outcomes ----
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    TaskOutcome installationsId = TaskOutcome::Success;
    TaskOutcome analyticsInstanceId = TaskOutcome::Success;
    // The text the attribution client hands its listener after start.
    std::optional<std::string> conversionData;
    std::optional<std::string> conversionFailure;
    bool facebookInitFails = false;

    // ---- testers' tools ----
    // The inspector's project lookup and the storage address up to the object name
    // (both empty: not set).
    std::string sdkInspectorLookupHost;
    std::string sdkInspectorStoragePrefix;
    // The cheat panel's access code; empty turns the panel off.
    std::string cheatAccessCode = "pilku@470";
    // The simulated ad network's outcomes and the ad adapter's desktop settings.
    AdsSettings ads;
};

class Services {
public:
    static const ServiceSettings& Settings();
    static void SetSettings(ServiceSettings settings);
    // Reads the file. False when it cannot be used at all (then the built-in defaults).
    static bool LoadFile(const std::filesystem::path& file);
    static bool LoadJson(const std::string& text, const std::string& sourceName);
    // The built-in defaults (between tests).
    static void Reset();
};

}  // namespace services
