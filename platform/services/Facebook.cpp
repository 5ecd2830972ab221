/*
 * Imitates a social login client whose answers arrive through tasks posted to the engine. Init
 * settles its outcome at once but sets the initialized flag only in the posted task, just before
 * the completion callback. Login attempts are answered as cancelled, so no access token ever
 * exists. All calls share one state, and replacing it in Reset also cancels answers still waiting.
 */
#include "platform/services/Facebook.h"

#include <deque>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/StandIns.h"

namespace services {

namespace {
constexpr const char* kClient = "facebook";

struct State {
    bool initialized = false;
    int activations = 0;
    std::deque<bool> scriptedFailure;
    std::function<void(bool)> onHide;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};
State& S() {
    static State s;
    return s;
}

// The task holds the life token weakly, so it does nothing once Reset has replaced the state.
// Without an engine the callback is dropped with a warning rather than run at once.
void Later(std::function<void()> fn) {
    if (engine::Engine* e = engine::Engine::Current())
        e->Post([fn = std::move(fn), life = std::weak_ptr<int>(S().life)] {
            if (!life.expired()) fn();
        });
    else
        engine::Debug::LogWarning("facebook stand-in: no running engine, the call gets no answer");
}
}  // namespace

bool Facebook::IsInitialized() { return S().initialized; }

void Facebook::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    ClientCalls::Record(kClient, "Init", {Services::Settings().facebookAppId.empty() ? "no app id" : "app id given"});
    S().onHide = std::move(onHideUnity);
    bool fails = Services::Settings().facebookInitFails;
    // Each Init uses up one scripted outcome, which overrides the setting even when it says
    // success.
    if (!S().scriptedFailure.empty()) {
        fails = S().scriptedFailure.front();
        S().scriptedFailure.pop_front();
    }
    Later([fails, done = std::move(onInitComplete)] {
        // The completion callback carries no result and also runs after a failure, so callers must
        // check IsInitialized() in it. A failed Init does not clear a flag set by an earlier
        // success.
        if (!fails) S().initialized = true;
        ClientCalls::Record(kClient, "onInitComplete", {fails ? "failed" : "initialized"});
        if (done) done();
    });
}

void Facebook::ActivateApp() {
    ClientCalls::Record(kClient, "ActivateApp");
    ++S().activations;
}

bool Facebook::IsLoggedIn() { return false; }

std::optional<Facebook::AccessToken> Facebook::CurrentAccessToken() { return std::nullopt; }

void Facebook::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> callback) {
    ClientCalls::Record(kClient, "LogInWithReadPermissions", permissions);
    Later([callback = std::move(callback)] {
        LoginResult r;
        r.cancelled = true;
        ClientCalls::Record(kClient, "loginResult", {"cancelled"});
        if (callback) callback(r);
    });
}

void Facebook::LogOut() { ClientCalls::Record(kClient, "LogOut"); }

void Facebook::ScriptInitFailure(bool fails) { S().scriptedFailure.push_back(fails); }

int Facebook::activations() { return S().activations; }

void Facebook::HideGame(bool isGameShown) {
    ClientCalls::Record(kClient, "onHideUnity", {isGameShown ? "shown" : "hidden"});
    // The handler comes from the latest Init and is in place before that Init completes.
    if (S().onHide) S().onHide(isGameShown);
}

void Facebook::Reset() { S() = State{}; }

}  // namespace services
