/*
 * Gives every analytics test a clean start and cleans up after it. The constructor swaps in its
 * own preferences and resets the shared state, and the destructor does the reverse once the engine
 * is gone. Tests then post logs and read them back as texts through the helpers here.
 */
#pragma once
// The analytics tests' set-up: a fake-clock engine, fresh in-memory preferences, the
// kit's process-wide state at start-up, the recorder as the sink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/ZorvanSdkSetup.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanTrackingHelper.h"
#include "tests/support/AnalyticsSupport.h"

namespace analytics_test {

using services::AnalyticsRecord;
using testsupport::Events;
using testsupport::Param;
using testsupport::ParamTexts;
using testsupport::Recorder;
using testsupport::Trail;

class AnalyticsTest : public ::testing::Test {
protected:
    // The engine already exists when this body runs, because member initializers come before it.
    // Derived constructors run later still, so a Ready() there is not undone by the reset.
    AnalyticsTest() {
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefs());
        ZorvanSdk::ResetProcessState();
        services::DeviceInfo::SetNumberFormat({});
    }
    ~AnalyticsTest() override {
        // The engine goes first, while the preferences and shared state it may still use are in
        // place.
        engine_.reset();
        ZorvanSdk::ResetProcessState();
        engine::PlayerPrefs::Use(nullptr);
    }

    engine::Engine& E() { return *engine_; }
    static void Ready() { ZorvanSdk::ZorvanAnalyticTracker::FirebaseReady = true; }
    // Logs posted while FirebaseReady is false and still waiting to be sent.
    static size_t Queued() { return ZorvanSdk::ZorvanTrackingHelper::NotReadyQueues().size(); }

    // (name, kind, value) of every parameter, "network_connect_type" left out.
    static std::vector<std::string> Typed(const AnalyticsRecord& r) {
        std::vector<std::string> out;
        for (const auto& p : r.params)
            if (p.name != "network_connect_type")
                out.push_back(p.name + ":" + testsupport::KindOf(p) + ":" + testsupport::ValueText(p));
        return out;
    }

    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FakeClock>());
};

}  // namespace analytics_test
