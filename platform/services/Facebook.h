#pragma once
// Local stand-in of the Facebook client: it initialises a frame after it is asked
// (or fails, as the services settings or a test say), counts app activations, is
// never logged in, answers a login as cancelled, and hides the game only when a
// test asks. Every call is recorded (client "facebook"); no token is ever logged.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

class Facebook {
public:
    struct AccessToken {
        std::string TokenString;
        std::string UserId;
    };
    struct LoginResult {
        bool cancelled = false;
        std::string error;
        std::optional<AccessToken> accessToken;
    };

    static bool IsInitialized();
    // onHideUnity gets true when the game is shown again, false when it is covered.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    static void ActivateApp();
    static bool IsLoggedIn();
    static std::optional<AccessToken> CurrentAccessToken();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    static void LogOut();

    // ---- test hooks ----
    static void ScriptInitFailure(bool fails);  // the next Init calls; else the settings
    static int activations();
    static void HideGame(bool isGameShown);  // runs the hide callback given at Init
    static void Reset();
};

}  // namespace services
