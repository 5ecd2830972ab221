#pragma once
// The two on-screen consoles: OnScreenDebugLog shows analytics events as they are
// sent (newest first, at most 31); OnScreenDebugLogForUIDebugLog shows the kit
// logger's stored entries. Both draw in the GUI pass.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Object.h"
#include "sdk/Tool/ConsoleBase.h"

namespace ZorvanSdk {

class OnScreenDebugLog : public ConsoleBase {
public:
    // The console made last; none once it is destroyed.
    static OnScreenDebugLog* Instance();
    // Newest first; outlives the consoles.
    static std::deque<std::string>& events();
    // Bumped whenever `events` changes, so drawers can keep their layout.
    static uint64_t eventsVersion();

    bool IsShow = false;
    bool ShowButton = true;
    bool autoHideOnDevice = false;

    static void Log(const std::string& message);
    static void Clear(const std::string& message);
    void Show();

    void OnCreate() override;
    void OnGUI() override;
    std::string TypeName() const override { return "OnScreenDebugLog"; }

    // Between tests.
    static void ResetStatics();

private:
    std::string joined_;
    uint64_t joinedVersion_ = UINT64_MAX;
};

class OnScreenDebugLogForUIDebugLog : public ConsoleBase {
public:
    static OnScreenDebugLogForUIDebugLog* Instance();

    bool IsShow = false;
    bool ShowButton = true;
    bool autoHideOnDevice = false;

    static void Clear(const std::string& message);
    void Show();

    void OnCreate() override;
    void OnGUI() override;
    std::string TypeName() const override { return "OnScreenDebugLogForUIDebugLog"; }

    static void ResetStatics();

private:
    std::string joined_;
    uint64_t joinedVersion_ = UINT64_MAX;
};

}  // namespace ZorvanSdk
