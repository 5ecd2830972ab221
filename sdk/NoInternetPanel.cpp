/*
 * Shows the popup and raises NeedPauseGame(true) when the kernel reports a lost connection, then
 * undoes both through OnContinueClick. That one exit serves the button and the return to the app,
 * so an override of it runs on either path.
 */
#include "sdk/NoInternetPanel.h"

#include "platform/engine/Log.h"
#include "platform/engine/ui/Selectable.h"
#include "sdk/Kernel.h"

namespace ZorvanSdk {

void NoInternetPanel::Start() {
    if (popup) popup->SetActive(false);
    if (continueButton) continueButton->onClick.AddListener([this] { OnContinueClick(); });
    // Owner-bound: a destroyed panel is never called.
    Kernel::OnInternetDisconnected().Subscribe([this] { OnNoInternet(); }, this);
}

void NoInternetPanel::OnNoInternet() {
    if (popup) popup->SetActive(true);
    engine::Debug::Log("NoInternetPanel: no internet connection");
    if (!Kernel::NeedPauseGame().Empty()) Kernel::NeedPauseGame().Raise(true);
}

void NoInternetPanel::OnContinueClick() {
    if (popup) popup->SetActive(false);
    if (Kernel* k = Kernel::kernel()) k->ScheduleInternetCheck();
    if (!Kernel::NeedPauseGame().Empty()) Kernel::NeedPauseGame().Raise(false);
}

// The activeSelf test keeps ordinary focus changes from scheduling checks and raising the unpause
// when no popup is up.
void NoInternetPanel::CloseIfBackOnline() {
    if (popup && popup->activeSelf() && Kernel::IsInternetConnection()) OnContinueClick();
}

void NoInternetPanel::OnApplicationFocus(bool focused) {
    if (focused) CloseIfBackOnline();
}

void NoInternetPanel::OnApplicationPause(bool paused) {
    if (!paused) CloseIfBackOnline();
}

}  // namespace ZorvanSdk
