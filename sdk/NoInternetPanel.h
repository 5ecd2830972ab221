#pragma once
// The kit's answer to the kernel's internet watch: a blocking popup while a check
// finds no network. Continue (or coming back to the app with the network up)
// hides it and schedules the next check, whatever the network is doing then.
#include "platform/engine/Object.h"

namespace engine::ui {
class Button;
}

namespace ZorvanSdk {

class NoInternetPanel : public engine::Component {
public:
    engine::ui::Button* continueButton = nullptr;
    engine::GameObject* popup = nullptr;

    virtual void OnContinueClick();

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnNoInternet();
    void CloseIfBackOnline();
};

}  // namespace ZorvanSdk
