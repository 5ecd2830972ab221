/*
 * Runs FacebookController against a scripted Facebook client that answers an initialisation on a
 * later frame. Make builds a controller by hand and records the tokens it reports, while the
 * activation count, the script and the initialised state are static and shared between
 * controllers. The tests therefore register, step frames for the answer and then compare both
 * sides. One test lets the kernel do the registering, to see that a failed initialisation delays
 * start-up but does not stop it.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/services/Facebook.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/FacebookController.h"
#include "sdk/Services/UIDebugLog.h"

using namespace ZorvanSdk;
using engine::GameObject;
using engine::LogCapture;
using services::Facebook;

namespace {

class FacebookTest : public servicestest::ServicesTest {
protected:
    FacebookController* Make(bool login = false) {
        auto* fb = GameObject::Create("Facebook")->AddComponent<FacebookController>();
        fb->forceInitialized = false;
        fb->ForceInit();
        fb->login = login;
        // Set before Register, which can report at once when the client is already initialised.
        // Controllers of one test add to the same list, so its size counts their reports together.
        fb->loggedReadyCallback = [this](const std::string& token) { ready.push_back(token); };
        return fb;
    }
    std::vector<std::string> ready;
};

TEST_F(FacebookTest, RegisterInitialisesThenActivatesAtEveryRegistration) {
    FacebookController* fb = Make(false);
    fb->Register();
    EXPECT_FALSE(fb->Initialized());
    EXPECT_EQ(Facebook::activations(), 0);
    E().StepFrames(1);
    EXPECT_TRUE(fb->Initialized());
    EXPECT_EQ(Facebook::activations(), 1);
    EXPECT_EQ(ready, (std::vector<std::string>{""}));  // after a fresh initialisation, always

    // On an initialised client: a second activation at once; login false reports nothing.
    FacebookController* second = Make(false);
    second->Register();
    EXPECT_TRUE(second->Initialized());
    EXPECT_EQ(Facebook::activations(), 2);
    EXPECT_EQ(ready.size(), 1u);
    FacebookController* withLogin = Make(true);
    withLogin->Register();
    EXPECT_EQ(ready.size(), 2u);
}

TEST_F(FacebookTest, AFailedInitialisationLeavesItNotInitialised) {
    Facebook::ScriptInitFailure(true);
    FacebookController* fb = Make();
    LogCapture cap;
    fb->Register();
    E().StepFrames(2);
    EXPECT_FALSE(fb->Initialized());
    EXPECT_EQ(Facebook::activations(), 0);
    // The callback runs after a failure too, so a caller must ask Initialized() and not take the
    // report as success.
    EXPECT_EQ(ready, (std::vector<std::string>{""}));
    EXPECT_TRUE(cap.Has("Failed to Initialize the Facebook SDK"));
}

TEST_F(FacebookTest, TheKernelTimesOutOnAFailedInitialisationAndGoesOn) {
    Facebook::ScriptInitFailure(true);
    FireBaseController::DependencyStatusAvailable = true;
    BuildKernel();
    LogCapture cap;
    // The two steps bracket the limit: not ready at 29.5 seconds, ready at 30.5.
    E().StepSeconds(29.5);
    EXPECT_FALSE(Kernel::IsReady());
    E().StepSeconds(1.0);
    EXPECT_TRUE(cap.Has("time out CheckService ready"));
    EXPECT_TRUE(cap.Has("Kernel loaded!"));
    EXPECT_TRUE(Kernel::IsReady());
}

// Hiding gives back the time scale of the moment the game was covered: a level
// paused under a popup stays paused.
TEST_F(FacebookTest, HideRestoresTheTimeScaleInForce) {
    struct Row {
        float before;
        float hidden, shown;
    };
    for (Row r : {Row{1, 0, 1}, Row{0, 0, 0}, Row{0.5f, 0, 0.5f}}) {
        SCOPED_TRACE(r.before);
        engine::Time::SetTimeScale(r.before);
        FacebookController* fb = Make();
        fb->Register();
        E().StepFrames(1);
        // The argument says whether the game is shown, so false covers it.
        Facebook::HideGame(false);
        EXPECT_EQ(engine::Time::timeScale(), r.hidden);
        Facebook::HideGame(true);
        EXPECT_EQ(engine::Time::timeScale(), r.shown);
        Facebook::HideGame(true);  // shown again without a hide: nothing changes
        EXPECT_EQ(engine::Time::timeScale(), r.shown);
        // Puts the static client back to its start, so that the next row's Register initialises it
        // afresh.
        Facebook::Reset();
    }
}

TEST_F(FacebookTest, LoginIsCancelledAndLogoutWithoutAUserDoesNothing) {
    FacebookController* fb = Make();
    int events = 0, outs = 0;
    fb->loggedEvent = [&](bool) { ++events; };
    fb->loggedOutCallback = [&] { ++outs; };
    LogCapture cap;
    fb->LoginWithFacebook();
    EXPECT_EQ(AdsManager::AppLeaving, 10);
    E().StepFrames(1);
    EXPECT_TRUE(cap.Has("LoginWithFacebook"));
    EXPECT_TRUE(cap.Has("Service:Zorvan User cancelled login"));
    EXPECT_EQ(services::ClientCalls::Of("facebook", "LogInWithReadPermissions").at(0).args,
              (std::vector<std::string>{"public_profile"}));
    fb->LogOut();
    E().StepSeconds(1);
    EXPECT_TRUE(cap.Has("LogOut"));
    EXPECT_EQ(services::ClientCalls::Count("facebook", "LogOut"), 0);
    // Neither counter can go below zero, so a zero sum means neither callback ran.
    EXPECT_EQ(events + outs, 0);
    EXPECT_FALSE(fb->_result);
}

}  // namespace
