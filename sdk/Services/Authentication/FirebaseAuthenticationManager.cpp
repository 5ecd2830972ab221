/*
 * Holds the backend and messaging tokens as process-wide statics, filled on request and emptied
 * together by Reset.
 */
#include "sdk/Services/Authentication/FirebaseAuthenticationManager.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/services/Firebase.h"

namespace ZorvanNetwork {

std::string FirebaseAuthenticationManager::token;
std::string FirebaseAuthenticationManager::fcm_token;

void FirebaseAuthenticationManager::GetToken() {
    services::FirebaseMessaging::GetTokenAsync().ContinueWith([](const services::Task<std::string>& t) {
        if (!t.IsCompletedSuccessfully()) return;
        engine::Debug::Log("FirebaseManager - Got New Token");
        // The continuation writes a static, so it needs no live object when the answer arrives.
        fcm_token = t.Result();
    });
}

void FirebaseAuthenticationManager::LoadTokenFromEnvironment() {
    // An unset variable leaves the current token in place.
    if (const char* v = std::getenv("CURBSIDE_BACKEND_TOKEN")) token = v;
}

void FirebaseAuthenticationManager::Reset() {
    token.clear();
    fcm_token.clear();
}

}  // namespace ZorvanNetwork
