#pragma once
// The Facebook service: initialises the client and reports an app activation at
// every start. It also carries an optional login with the public profile and a
// logout, reported through four callback fields that nothing in the game sets.
// The access token is handed to those callbacks only, never to a log.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/services/Facebook.h"
#include "sdk/BaseService.h"

namespace ZorvanSdk {

class FacebookController : public BaseService {
    ENGINE_TYPE_TAG(FacebookController, BaseService, "ZorvanSdk.FacebookController")
public:
    // On an already initialised client, also report the login state at registration.
    bool login = false;
    std::function<void(const std::string& token)> loggedReadyCallback;
    std::function<void(const std::string& token)> onLoggingCallback;
    std::function<void()> loggedOutCallback;
    std::function<void(bool loggedIn)> loggedEvent;
    std::optional<services::Facebook::LoginResult> _result;

    void Register() override;
    void LoginWithFacebook();
    void LogOut();
    // The login state through loggedReadyCallback: the token text, or empty.
    void CheckPlayFab();

    // The client's callbacks (public for the client's stand-in).
    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void AuthCallback(const services::Facebook::LoginResult& result);

private:
    engine::Routine CheckForSuccussfulLogout();

    // The time scale in force when the client covered the game.
    std::optional<float> hiddenTimeScale_;
};

}  // namespace ZorvanSdk
