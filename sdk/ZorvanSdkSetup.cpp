#include "sdk/ZorvanSdkSetup.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppsFlyer.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Facebook.h"
#include "platform/services/Firebase.h"
#include "platform/services/RemoteConfigClient.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandIns.h"
#include "platform/services/Store.h"
#include "sdk/Network/KeyPinHandler.h"
#include "sdk/Attributes/EnumList.h"
#include "sdk/Function/ForceUpdate.h"
#include "sdk/Kernel.h"
#include "sdk/Network/NetworkManager.h"
#include "sdk/SdkOverlay.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/AppFlyerController.h"
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"
#include "sdk/Services/FacebookController.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/SharedRemoteConfigController.h"
#include "sdk/Services/UIDebugLog.h"
#include "sdk/Test/TestingSettings.h"
#include "sdk/Tool/ConsoleBase.h"
#include "sdk/Tool/LoadingIndicator.h"
#include "sdk/Tool/OnScreenDebugLog.h"
#include "sdk/Tool/SdkCheck.h"
#include "sdk/Ultilities/ZorvanSdkUltilities.h"
#include "sdk/tracking_module/AdDurationTracker.h"
#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogLevel.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"

namespace ZorvanSdk {

engine::GameObject* CreateKernelObject(const std::function<void(engine::GameObject* root)>& addServices) {
    engine::GameObject* root = engine::GameObject::Create("Kernel");
    // Held inactive while it is assembled: the kernel wakes first and then finds
    // every service below it.
    root->SetActive(false);
    Kernel* kernel = root->AddComponent<Kernel>();
    kernel->autoCheckInternet = true;

    engine::GameObject* fbObject = engine::GameObject::Create("FireBaseController", root);
    auto* fireBase = fbObject->AddComponent<FireBaseController>();
    // The first launch holds the kernel until remote configuration arrives, 4 s at most.
    fireBase->waitFirstTime = true;
    fireBase->timeWait = 4;
    auto* remote = fbObject->AddComponent<RemoteConfigController>();
    remote->defaultRemoteDatabase = std::make_shared<DefaultRemoteDatabase>(DefaultRemoteDatabase::KitDefaults());
    fireBase->remoteConfigController = remote;
    kernel->fireBase = fireBase;

    // The kernel waits for these two: attribution 2 s after its start, Facebook until
    // its client has initialised.
    const services::ServiceSettings& settings = services::Services::Settings();
    auto* appFlyer = engine::GameObject::Create("AppFlyerController", root)->AddComponent<AppFlyerController>();
    appFlyer->forceInitialized = false;
    appFlyer->devKey = settings.appsFlyerDevKey;
    appFlyer->appID_GP = settings.appsFlyerStoreId;
    engine::GameObject* fbSocial = engine::GameObject::Create("FacebookController", root);
    fbSocial->AddComponent<FacebookController>()->forceInitialized = false;

    if (addServices) addServices(root);
    // The ad service with its three adapters, unless the caller brought its own.
    if (!root->GetComponentInChildren<AdsManager>(true)) {
        engine::GameObject* adsObject = engine::GameObject::Create("AdsManager", root);
        auto* max = adsObject->AddComponent<AdsInstanceMaxLovin>();
        max->sdkKey = settings.ads.sdkKey;
        max->bannerId = settings.ads.bannerId;
        max->interstitialId = settings.ads.interstitialId;
        max->videoId = settings.ads.rewardedId;
        max->openId = settings.ads.appOpenId;
        max->nativeBannerId = settings.ads.mrecId;
        adsObject->AddComponent<AdsInstanceAdmob>()->isDefault = false;
        adsObject->AddComponent<AdsInstanceIronSource>()->isDefault = false;
        adsObject->AddComponent<AdsManager>()->countDownFirstTime = static_cast<int>(settings.ads.countDownFirstTime);
    }
    services::AdNetwork::Get().Configure(settings.ads);
    root->SetActive(true);
    CreateSdkOverlay();
    return root;
}

bool UseRemoteConfigFile(const std::string& path) { return services::RemoteConfig::UseFile(path); }

bool UseServicesFile(const std::string& path) {
    const bool ok = services::Services::LoadFile(path);
    UseBackendSettings();
    return ok;
}

void UseBackendSettings() {
    const services::ServiceSettings& s = services::Services::Settings();
    ZorvanNetwork::NetworkManager::host = s.backendHost;
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY = s.backendPublicKey;
}

void UseDataFolder(const std::filesystem::path& folder) {
    services::StandInFiles::SetFolder(folder);
    ZorvanNetwork::NetworkManager::downloadFolder = folder / "downloads";
    // Made again on first use, serving what an earlier run activated.
    services::RemoteConfig::Use(nullptr);
}

void ResetProcessState() {
    UIDebugLog::ResetForTests();
    TestingSettings::Reset();
    Kernel::ResetStatics();
    FireBaseController::ResetStatics();
    ZorvanAnalyticTracker::ResetStatics();
    ZorvanTrackingHelper::ResetStatics();
    ZorvanLogLevelStartEndBase::ResetStatics();
    ZorvanLogRecursive::ResetStatics();
    AdDurationTracker::ResetInstance();
    BaseZorvanAnalyticLog::OnScreenConsole() = nullptr;
    AdsManager::ResetStatics();
    ForceUpdate::instan = {};
    ZorvanNetwork::NetworkManager::Reset();
    ZorvanNetwork::FirebaseAuthenticationManager::Reset();
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY.clear();
    engine::WebRequest::SetDefaultCaFile({});
    EnumNames::Reset();
    ZorvanSdkUltilities::SdkRateUs::Instance = {};
    SharedRemoteConfigController::FetchStatus = ConfigFetchStatus::NotStarted;
    SharedRemoteConfigController::OnInitialized() = BooleanAction{};
    services::DeviceInfo::Reset();
    services::Analytics::Reset();
    services::ClientCalls::Clear();
    services::StandInFiles::SetFolder(std::nullopt);
    services::Services::Reset();
    services::FirebaseApp::Reset();
    services::AppsFlyer::Reset();
    services::Facebook::Reset();
    services::RemoteConfig::Reset();
    services::Store::Reset();
    OnScreenDebugLog::ResetStatics();
    OnScreenDebugLogForUIDebugLog::ResetStatics();
    ConsoleBase::ResetStatics();
    ZorvanSdkInspector::ResetStatics();
    RoutineRunner::ResetStatics();
    services::AndroidBridge::Reset();
}

bool UseAndroidClassesFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarning("android classes: cannot open " + path + "; the bridge table stays empty");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return services::AndroidBridge::LoadJson(text.str(), path);
}

}  // namespace ZorvanSdk
