#pragma once
// Reading what reached the analytics recorder, and an ad service whose readiness the
// test sets, registered in a kernel of the test's own.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Numbers.h"
#include "platform/services/Analytics.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/ZorvanSdkSetup.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace testsupport {

using services::AnalyticsParam;
using services::AnalyticsRecord;

// A value as text: texts as they are, ints in decimal, doubles in their shortest form.
inline std::string ValueText(const AnalyticsParam& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    return engine::numbers::FloatToString(std::get<double>(p.value));
}

// The kind of a value: "text", "int" or "double".
inline std::string KindOf(const AnalyticsParam& p) {
    if (std::holds_alternative<std::string>(p.value)) return "text";
    return std::holds_alternative<int64_t>(p.value) ? "int" : "double";
}

// "name=value" for every parameter, in order; "network_connect_type" left out.
inline std::vector<std::string> ParamTexts(const AnalyticsRecord& r, bool withConnection = false) {
    std::vector<std::string> out;
    for (const auto& p : r.params)
        if (withConnection || p.name != "network_connect_type") out.push_back(p.name + "=" + ValueText(p));
    return out;
}

// The first parameter of that name as text, "" when absent.
inline std::string Param(const AnalyticsRecord& r, const std::string& name) {
    const AnalyticsParam* p = r.Param(name);
    return p ? ValueText(*p) : std::string();
}

inline services::RecordingAnalytics& Recorder() { return *services::Analytics::Recorder(); }

inline std::vector<AnalyticsRecord> Events(const std::string& name, const std::string& client = "firebase") {
    return Recorder().Events(name, client);
}

// "client:name" of every event (and "client:@property=value" of every user property)
// from record `from` on.
inline std::vector<std::string> Trail(size_t from = 0) {
    std::vector<std::string> out;
    const auto& records = Recorder().Records();
    for (size_t i = from; i < records.size(); ++i) {
        const AnalyticsRecord& r = records[i];
        out.push_back(r.client + ":" +
                      (r.kind == AnalyticsRecord::Kind::Event ? r.name : "@" + r.name + "=" + r.value));
    }
    return out;
}

// Ads whose readiness the test chooses; readiness questions are counted. A show counts, keeps the log it was handed
// and finishes at once: the interstitial runs its continuation, the video its reward.
class RecordingAds : public ZorvanSdk::AdsManager {
public:
    bool interstitialReady = false, videoReady = false;
    int interstitials = 0, videos = 0;
    int interstitialQueries = 0;
    std::shared_ptr<ZorvanSdk::ZorvanLogShowInterstitial> interstitialLog;
    std::shared_ptr<ZorvanSdk::ZorvanLogVideoRewarded> videoLog;
    std::function<void()> beforeReward;  // runs inside the show, before the reward

    bool IsInterstitialAdsReady() override {
        ++interstitialQueries;
        return interstitialReady;
    }
    bool IsVideoAdsReady() override { return videoReady; }
    bool ShowInterstitial(std::shared_ptr<ZorvanSdk::ZorvanLogShowInterstitial> log, bool, bool,
                          std::function<void()> action, int) override {
        ++interstitials;
        interstitialLog = std::move(log);
        if (action) action();
        return true;
    }
    void ShowVideoAds(std::function<void()> rewardedAction,
                      std::shared_ptr<ZorvanSdk::ZorvanLogVideoRewarded> log) override {
        ++videos;
        videoLog = std::move(log);
        if (beforeReward) beforeReward();
        if (rewardedAction) rewardedAction();
    }
};

// The kit's kernel with its services, plus the recording ad service when `withAds`.
// Analytics and the Firebase guard are ready at once, so events reach the recorder
// without waiting for the start-up replay.
inline RecordingAds* InstallKernel(bool withAds = true, bool analyticsReady = true,
                                   const std::function<void(engine::GameObject* root)>& more = {}) {
    RecordingAds* ads = nullptr;
    ZorvanSdk::CreateKernelObject([&](engine::GameObject* root) {
        if (withAds) ads = engine::GameObject::Create("AdsManager", root)->AddComponent<RecordingAds>();
        if (more) more(root);
    });
    if (analyticsReady) {
        ZorvanSdk::ZorvanAnalyticTracker::FirebaseReady = true;
        ZorvanSdk::FireBaseController::DependencyStatusAvailable = true;
    }
    return ads;
}

}  // namespace testsupport
