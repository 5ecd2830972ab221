#pragma once
// The tokens of the backend calls. `token` is the "Authorization" header of every
// backend request: set by code or read from the environment (CURBSIDE_BACKEND_TOKEN),
// never from a shipped file, never logged. `fcm_token` is the push-messaging token.
#include <string>

namespace ZorvanNetwork {

class FirebaseAuthenticationManager {
public:
    static std::string token;
    static std::string fcm_token;

    // No sign-in is specified: nothing.
    static void SignInAnonymously() {}
    // Asks the messaging client for its token; on the main thread it is stored in
    // fcm_token with the line "FirebaseManager - Got New Token". A failure keeps the old one.
    static void GetToken();
    // token from CURBSIDE_BACKEND_TOKEN when set.
    static void LoadTokenFromEnvironment();
    static void Reset();
};

}  // namespace ZorvanNetwork
