/*
 * Supplies a popup screen that logs its stack hooks and a fixture that sets up a PopupManager to
 * show such screens. Screens, the coin counter and the pause flag write to one shared log, so a
 * test can check their order against each other. The fake screen finishes its push and pop inside
 * the hook itself, so transitions need no frames to complete. Scripts are looked up by template
 * name and run on either side of that finish, which lets a test queue further orders in the middle
 * of a transition.
 */
#pragma once
// Recording screens on a stack built from a private template registry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/PopupFactory/PopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Pool.h"

namespace popups_test {

using game::PopupManager;
using game::View;
using Log = std::vector<std::string>;

// What a screen of one template does besides recording; every hook is optional.
struct Script {
    // Orders queued here arrive while the manager still regards the push as running; those queued
    // from afterPushFinished arrive once it has been told the push is done.
    std::function<void(View&, const View::Data*)> beforePushFinished;
    std::function<void(View&, const View::Data*)> afterPushFinished;
    std::function<void(View&)> beforePopFinished;
    std::function<void(View&)> afterPopFinished;
};

class FakeView : public View {
public:
    Log* log = nullptr;
    std::string tag;
    const Script* script = nullptr;
    bool showEffect = false, showCoin = false;
    int setups = 0;
    bool sawNullData = false;

    void ApplySettings(const engine::TemplateSettings& s) override {
        // The base reads its own settings first; a screen that skipped this would lose them.
        View::ApplySettings(s);
        showEffect = s.GetBool("showEffect");
        showCoin = s.GetBool("showCoin");
    }
    bool IsShowEffect() const override { return showEffect; }
    bool IsShowCoin() const override { return showCoin; }

    void OnSetup() override {
        ++setups;
        Rec("setup");
    }
    void OnPush(const Data* data) override {
        sawNullData = data == nullptr;
        Rec("push");
        if (script && script->beforePushFinished) script->beforePushFinished(*this, data);
        // Reports the finish synchronously. Code in the manager that reacts to it runs inside this
        // call, before afterPushFinished.
        PushFinished();
        if (script && script->afterPushFinished) script->afterPushFinished(*this, data);
    }
    void OnPop() override {
        Rec("pop");
        if (script && script->beforePopFinished) script->beforePopFinished(*this);
        PopFinished();
        if (script && script->afterPopFinished) script->afterPopFinished(*this);
    }
    void OnFocus() override { Rec("focus"); }
    void OnFocusLost() override { Rec("focusLost"); }

private:
    void Rec(const std::string& what) {
        // Without a log the screen works but records nothing.
        if (log) log->push_back(tag + ":" + what);
    }
};

class CoinRecorder : public game::CoinCounterFocus {
public:
    explicit CoinRecorder(Log* l) : log(l) {}
    void Forcus() override { log->push_back("coin+"); }
    void UnForcus() override { log->push_back("coin-"); }
    Log* log;
};

class StackFixture : public ::testing::Test {
public:  // the case tables reach in from lambdas
    Log log;  // outlives the engine, whose teardown still runs hooks
    std::map<std::string, Script> scripts;
    // Declared before the engine, so it still exists while the engine's teardown runs screen
    // hooks.
    CoinRecorder coin{&log};
    engine::Templates templates;
    std::map<std::string, engine::TemplateSettings> defined;
    engine::Engine engine{std::make_unique<engine::FakeClock>()};
    PopupManager* pm = nullptr;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        root = engine::GameObject::Create("PopupCanvas");
        pm = engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
        pm->templates = &templates;
        pm->uiCoin = &coin;
        pm->SetRootCanvas(root);
        // Subscribed before the first push, so pause changes appear in the log between the hooks
        // they fall among.
        pm->isPauseGame->Subscribe([this](const bool& v) { log.push_back(v ? "pause=1" : "pause=0"); });
        for (const char* name : {"A", "B", "C", "D"}) Define(name);
    }

    // (Re)defines a template; the registry is rebuilt so a redefinition is not a replacement.
    void Define(const std::string& name, engine::TemplateSettings settings = {}) {
        defined[name] = std::move(settings);
        // The registry is emptied and refilled from the stored settings, so the other templates
        // survive. Screens already built are not touched.
        templates.Clear();
        for (const auto& [n, st] : defined)
            templates.Register(
                "Popups/" + n,
                [this, n = n](engine::GameObject* parent) {
                    auto* go = engine::GameObject::Create(n, parent);
                    auto* v = go->AddComponent<FakeView>();
                    v->log = &log;
                    v->tag = n;
                    // Creates an empty script if the name has none. Map nodes keep their address
                    // when others are added, so the pointer stays valid, but erasing the entry
                    // would leave it dangling. A script changed later also affects screens already
                    // built.
                    v->script = &scripts[n];
                    return go;
                },
                st);
    }

    static View::Id Id(const std::string& name) { return View::Id(name); }
    void Push(const std::string& name) { pm->QueuePush(Id(name)); }

    // Top first: pushing A and then B gives B, A.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (View* v : pm->Stack()) out.push_back(v->id().name());
        return out;
    }
    // Null when the id is not in the stack or its screen is not a FakeView.
    FakeView* Screen(const std::string& name) const { return dynamic_cast<FakeView*>(pm->GetScreen(Id(name))); }
};

}  // namespace popups_test
