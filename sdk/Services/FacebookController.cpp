/*
 * Starts the Facebook client, pauses the game while the client covers it, and runs an optional
 * login and logout. Register leads to InitCallback on a fresh client, or finishes at once on one
 * already running. Login and logout results reach the outside through the callback fields, each
 * tested before it is called.
 */
#include "sdk/Services/FacebookController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "sdk/Services/AdsManager.h"
#include "sdk/Services/UIDebugLog.h"

namespace ZorvanSdk {

using services::Facebook;

void FacebookController::Register() {
    if (!Facebook::IsInitialized()) {
        engine::WeakRef<FacebookController> self(this);
        // The client may answer after this object is gone, so both callbacks go through a weak
        // reference.
        Facebook::Init(
            [self] {
                if (FacebookController* c = self.get()) c->InitCallback();
            },
            [self](bool shown) {
                if (FacebookController* c = self.get()) c->OnHideUnity(shown);
            });
        return;
    }
    Facebook::ActivateApp();
    SetInitialized(true);
    if (login) CheckPlayFab();
}

void FacebookController::InitCallback() {
    if (Facebook::IsInitialized()) {
        Facebook::ActivateApp();
        SetInitialized(true);
        CheckPlayFab();
        return;
    }
    // A failed start reports an empty token and leaves the service not initialised.
    if (loggedReadyCallback) loggedReadyCallback("");
    engine::Debug::Log("Failed to Initialize the Facebook SDK");
}

void FacebookController::OnHideUnity(bool isGameShown) {
    // Give back the time scale the game had when it was covered: a level paused
    // under a popup stays paused.
    if (!isGameShown) {
        // Only the first of several hide calls saves the scale; a second would read the 0 set
        // below and the game would stay frozen.
        if (!hiddenTimeScale_) hiddenTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        return;
    }
    // A show without an earlier hide changes nothing.
    if (!hiddenTimeScale_) return;
    engine::Time::SetTimeScale(*hiddenTimeScale_);
    hiddenTimeScale_.reset();
}

void FacebookController::CheckPlayFab() {
    if (!loggedReadyCallback) return;
    std::optional<Facebook::AccessToken> token = Facebook::IsLoggedIn() ? Facebook::CurrentAccessToken() : std::nullopt;
    loggedReadyCallback(token ? token->TokenString : "");
}

void FacebookController::LoginWithFacebook() {
    engine::Debug::Log("LoginWithFacebook");
    AdsManager::AppLeaving = 10;
    engine::WeakRef<FacebookController> self(this);
    Facebook::LogInWithReadPermissions({"public_profile"}, [self](const Facebook::LoginResult& r) {
        if (FacebookController* c = self.get()) c->AuthCallback(r);
    });
}

void FacebookController::AuthCallback(const Facebook::LoginResult& result) {
    if (!Facebook::IsLoggedIn()) {
        UIDebugLog::Log("User cancelled login", false, LogType::Service);
        return;
    }
    // Listeners run before _result is updated, so a handler of loggedEvent still sees the previous
    // result.
    if (loggedEvent) loggedEvent(true);
    _result = result;
    std::optional<Facebook::AccessToken> token = Facebook::CurrentAccessToken();
    // The user id is the player's: the line says only that there is one.
    engine::Debug::Log(std::string("Facebook user id ") + (token && !token->UserId.empty() ? "<hidden>" : "none"));
    UIDebugLog::Log("Facebook authentication completed", false, LogType::Service);
    if (onLoggingCallback) onLoggingCallback(token ? token->TokenString : "");
}

void FacebookController::LogOut() {
    engine::Debug::Log("LogOut");
    if (!Facebook::IsLoggedIn()) return;
    Facebook::LogOut();
    // Stops an earlier poll, so repeated calls don't report the same logout twice.
    StopCoroutine("CheckForSuccussfulLogout");
    StartCoroutine("CheckForSuccussfulLogout", CheckForSuccussfulLogout());
}

// Polls until the client no longer counts as logged in, and only then reports the logout.
engine::Routine FacebookController::CheckForSuccussfulLogout() {
    while (Facebook::IsLoggedIn()) co_await engine::WaitForSeconds(0.1);
    if (loggedEvent) loggedEvent(false);
    if (loggedOutCallback) loggedOutCallback();
}

}  // namespace ZorvanSdk
