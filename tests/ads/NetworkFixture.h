#pragma once
// The ad network stand-in on a fake clock, its callbacks written into `events` as
// "tag what unit" lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/services/AdNetwork.h"

namespace adstest {

class AdNetworkTest : public ::testing::Test {
protected:
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    engine::ui::UiSystem& ui = engine.System<engine::ui::UiSystem>();
    services::AdNetwork& net = services::AdNetwork::Get();
    std::vector<std::string> events;

    AdNetworkTest() { ui.SetScreenSize(540, 960); }

    // The callbacks every format's lines write alike; a fixture adds the loaded and
    // revenue lines (and the reward) in its own words.
    void RecordCommon(services::AdFormatCallbacks& cb, const std::string& tag) {
        using services::AdErrorInfo;
        using services::AdInfo;
        cb.OnAdLoadFailedEvent = [this, tag](const std::string& u, const AdErrorInfo&) {
            events.push_back(tag + " load failed " + u);
        };
        cb.OnAdDisplayedEvent = [this, tag](const std::string& u, const AdInfo&) { events.push_back(tag + " displayed " + u); };
        cb.OnAdClickedEvent = [this, tag](const std::string& u, const AdInfo&) { events.push_back(tag + " clicked " + u); };
        cb.OnAdHiddenEvent = [this, tag](const std::string& u, const AdInfo&) { events.push_back(tag + " hidden " + u); };
        cb.OnAdDisplayFailedEvent = [this, tag](const std::string& u, const AdErrorInfo&, const AdInfo&) {
            events.push_back(tag + " display failed " + u);
        };
    }
};

}  // namespace adstest
