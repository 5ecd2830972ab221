/*
 * Tests how AdsManager picks its adapters, when it counts as ready and what it keeps between
 * launches. Some tests use Build; others put the object together by hand because flags must be set
 * before set-up or ActiveAds is asked directly. Restart stands for a new launch and keeps the
 * saved preferences, so a test that needs a fresh value deletes the key itself.
 */
#include "tests/ads/AdsFixture.h"

#include "platform/services/Analytics.h"
#include "sdk/Services/Ads/AdsInstanceAdmob.h"
#include "sdk/Services/Ads/AdsInstanceMaxLovin.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"

using namespace ZorvanSdk;
using namespace adstest;

namespace {

TEST_F(AdsManagerTest, InitialisedOnlyOnceItsObjectStarted) {
    AdsManager* made = nullptr;
    CreateKernelObject([&](engine::GameObject* root) {
        made = engine::GameObject::Create("AdsManager", root)->AddComponent<AdsManager>();
    });
    EXPECT_FALSE(made->Initialized());  // the kernel's ForceInit does not count
    E().StepFrames(1);
    EXPECT_TRUE(made->Initialized());
    // Asking for the consent form after the start takes readiness away again, until
    // ForceConsenReady gives it back.
    made->waitConsentForm = true;
    EXPECT_FALSE(made->Initialized());
    made->ForceConsenReady();
    EXPECT_TRUE(made->Initialized());
}

// remoteActive is set by hand, so the platform text matters here only by being empty or not. In
// the second row adapter 0 answers, yet adapter 1 is chosen, because with the empty text only
// defaults count. With other text the answering adapters win and defaults matter only if none
// answers, so the last row leaves out adapter 2 although it is a default.
TEST_F(AdsManagerTest, AdapterChoice) {
    struct Case {
        const char* name;
        std::vector<bool> defaults, active;
        const char* platform;
        std::vector<int> chosen;
    } cases[] = {
        {"one component, whatever the text", {false}, {false}, "iron_source", {0}},
        {"empty text: first default", {false, true, true}, {true, true, true}, "", {1}},
        {"empty text, no default: none", {false, false}, {false, false}, "", {}},
        {"unknown text: first default", {false, true}, {false, false}, "ironsource", {1}},
        {"unknown text, no default: the first", {false, false}, {false, false}, "x", {0}},
        {"answering adapters only", {true, false, true}, {true, false, false}, "max", {0}},
    };
    for (const auto& c : cases) {
        Restart();
        fakes.clear();
        if (*c.platform) Serve("mediation_platform", c.platform);
        engine::GameObject* go = engine::GameObject::Create("Ads");
        // Kept inactive until the fakes carry their flags, so activation finds the finished set.
        go->SetActive(false);
        for (size_t i = 0; i < c.defaults.size(); ++i) {
            auto* f = go->AddComponent<FakeAds>();
            f->isDefault = c.defaults[i];
            f->remoteActive = c.active[i];
            fakes.push_back(f);
        }
        auto* m = go->AddComponent<AdsManager>();
        go->SetActive(true);
        std::vector<AdsInstance*> got = m->ActiveAds();
        std::vector<int> idx;
        // Turns the chosen pointers back into positions, so that they compare with the row.
        for (AdsInstance* a : got)
            for (size_t i = 0; i < fakes.size(); ++i)
                if (fakes[i] == a) idx.push_back(static_cast<int>(i));
        EXPECT_EQ(idx, c.chosen) << c.name;
        engine::GameObject::Destroy(go);
        E().StepFrames(1);
    }
}

TEST_F(AdsManagerTest, ReadyOnceEveryChosenAdapterReportedAndATwiceReportListedOnce) {
    int ready = 0;
    Serve("mediation_platform", "fake");
    CreateKernelObject([&](engine::GameObject* root) {
        engine::GameObject* go = engine::GameObject::Create("AdsManager", root);
        auto* a = go->AddComponent<FakeAds>();
        a->remoteActive = true;
        // The first adapter reports twice; the list of two and the ready count of 1 below show
        // that the repeat adds nothing.
        a->reports = 2;
        auto* b = go->AddComponent<FakeAds>();
        b->remoteActive = true;
        fakes = {a, b};
        ads = go->AddComponent<AdsManager>();
    });
    // Added before the first step. Set-up runs later, so the ready call cannot be missed.
    ads->onReady.Action += [&] { ++ready; };
    E().StepSeconds(0.45, 0.1);
    EXPECT_TRUE(ads->_readyAdsInstances.empty());  // set up 0.5 s after the start
    E().StepSeconds(0.1, 0.1);
    EXPECT_EQ(ads->_readyAdsInstances, (std::vector<AdsInstance*>{fakes[0], fakes[1]}));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(ads->TrueInitialized);
    EXPECT_TRUE(ads->ConsentReady);
    EXPECT_EQ(ads->Resolve<FakeAds>(), fakes[0]);  // the first of a type wins
    EXPECT_EQ(ads->Resolve<AdsInstanceAdmob>(), nullptr);  // never registered
    EXPECT_EQ(Kernel::Resolve<AdsManager>(), ads);
}

TEST_F(AdsManagerTest, FirstTimeCountdownRunsInGameTimeAcrossLaunches) {
    Build(1, 60);
    EXPECT_FALSE(ads->ValidTimePlayShowAds);
    E().StepSeconds(20, 0.1);
    engine::Time::SetTimeScale(0);
    E().StepSeconds(30, 0.1);  // a stopped game clock does not count
    engine::Time::SetTimeScale(1);
    // The 60 s less the roughly 20 s played leave about 41. If the 30 stopped seconds counted as
    // well, only about 11 would be left.
    EXPECT_NEAR(engine::PlayerPrefs::GetInt("count_down_to_first_time_show_ads"), 41, 1);
    Restart();
    fakes.clear();
    Build(1, 60);
    EXPECT_FALSE(ads->ValidTimePlayShowAds);
    // The second launch goes on from the saved 41 or so, which 42 s use up. A countdown begun
    // again at 60 would still be running.
    E().StepSeconds(42, 0.1);
    EXPECT_TRUE(ads->ValidTimePlayShowAds);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("count_down_to_first_time_show_ads"), 0);
    Restart();
    fakes.clear();
    Build(1, 60);
    EXPECT_TRUE(ads->ValidTimePlayShowAds);  // 0: valid at once
}

TEST_F(AdsManagerTest, CountdownReadsBadValuesAsZero) {
    struct Case { const char* name; std::function<void()> store; int setting; } cases[] = {
        {"negative", [] { engine::PlayerPrefs::SetInt("count_down_to_first_time_show_ads", -5); }, 60},
        {"not a number", [] { engine::PlayerPrefs::SetString("count_down_to_first_time_show_ads", "x"); }, 60},
        {"setting 0", [] {}, 0},
    };
    for (const auto& c : cases) {
        Restart();
        // Removed so that the value of the row before does not decide this one; the "setting 0"
        // row stores nothing itself.
        engine::PlayerPrefs::DeleteKey("count_down_to_first_time_show_ads");
        c.store();
        fakes.clear();
        Build(1, c.setting);
        EXPECT_TRUE(ads->ValidTimePlayShowAds) << c.name;
    }
}

TEST_F(AdsManagerTest, NoAdsSwitch) {
    Build(2);
    std::vector<bool> updates;
    ads->OnNoAdsUpdate = [&](bool v) { updates.push_back(v); };
    EXPECT_FALSE(ads->IsNoAds());
    EXPECT_TRUE(fakes[0]->showBanner);
    ads->EnableNoAds();
    ads->EnableNoAds();
    EXPECT_TRUE(ads->IsNoAds());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NoAds"), 1);
    EXPECT_FALSE(fakes[0]->showBanner);
    ads->DisableNoAds();
    // The listener hears each call, not each change, so enabling twice gives two true entries.
    EXPECT_EQ(updates, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NoAds"), 0);
    ads->ShowBanner();
    EXPECT_TRUE(AdsManager::showBannerOnLoad);
    ads->HideBanner();
    EXPECT_FALSE(AdsManager::showBannerOnLoad);
    ads->EnableNoAds();
    ads->ShowBanner();  // nothing under no-ads
    EXPECT_FALSE(AdsManager::showBannerOnLoad);
}

// Either flag alone makes IsAdsOpened true. Video readiness follows the adapter and not these
// flags: VideoOpened is still set when the manager first answers that a video is ready.
TEST_F(AdsManagerTest, SharedOpenFlags) {
    Build(1);
    EXPECT_FALSE(AdsManager::IsAdsOpened());
    AdsManager::BannerOpened = true;
    EXPECT_TRUE(AdsManager::IsAdsOpened());
    AdsManager::BannerOpened = false;
    AdsManager::VideoOpened = true;
    EXPECT_TRUE(AdsManager::IsAdsOpened());
    EXPECT_TRUE(ads->IsVideoAdsReady());
    fakes[0]->videoReady = false;
    EXPECT_FALSE(ads->IsVideoAdsReady());
}

}  // namespace

namespace {

// Real adapters are used here, so the text itself is tested. "ironsource" lacks the underscore and
// neither adapter answers to it; the IronSource one is no default, which leaves the MaxLovin one.
TEST_F(AdsManagerTest, KitAdaptersChosenByThePlatform) {
    struct Case {
        const char* platform;
        const char* chosen;
    } cases[] = {{"max", "ZorvanSdk.AdsInstanceMaxLovin"},
                 {"iron_source", "ZorvanSdk.AdsInstanceIronSource"},
                 {"ironsource", "ZorvanSdk.AdsInstanceMaxLovin"}};  // no adapter answers: the first default
    for (const auto& c : cases) {
        Restart();
        engine::PlayerPrefs::DeleteAll();
        Serve("mediation_platform", c.platform);
        engine::GameObject* go = engine::GameObject::Create("Ads");
        go->SetActive(false);
        go->AddComponent<AdsInstanceMaxLovin>();
        go->AddComponent<AdsInstanceIronSource>()->isDefault = false;
        auto* m = go->AddComponent<AdsManager>();
        std::vector<AdsInstance*> got = m->ActiveAds();
        // Ends the test here if the list is empty, before got[0] is read.
        ASSERT_EQ(got.size(), 1u) << c.platform;
        EXPECT_EQ(got[0]->GetType().fullName, std::string(c.chosen)) << c.platform;
        engine::GameObject::Destroy(go);
        E().StepFrames(1);
    }
}

TEST_F(AdsManagerTest, AttStatusPostedUnlessItsKeyExists) {
    Build(1);
    // Set so that events go out at once and do not wait in the queue.
    ZorvanAnalyticTracker::FirebaseReady = true;
    AdsManager::AskAtt();
    engine::PlayerPrefs::SetInt("ZORVAN_LOG_ATT_DENY", 1);
    // The key set above ends in DENY like the first argument, so this call adds no event and the
    // count stays at one.
    AdsManager::CheckShowLogAtt("DENY", "deny");
    auto events = services::Analytics::Recorder()->Events("att_status", "firebase");
    ASSERT_EQ(events.size(), 1u);
}

}  // namespace
