/*
 * Runs scripted presses and typing against the live UI, one step at a time. The option handlers
 * set up by Register collect the steps, Start copies them into process-wide state and creates a
 * Runner, and the Runner attempts the current step on its updates until it succeeds or the wait
 * runs out. Finish reads the same state afterwards to say whether every step was done, so Start
 * has to come before it.
 */
#include "ScriptedInput.h"

#include <cstdio>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiTest.h"

namespace app {

namespace {
constexpr int kWaitFrames = 600;  // a widget not there by then is not coming

struct Shared {
    std::vector<ScriptedInput::Step> steps;
    // Index of the first step not yet done; equal to steps.size() once all are.
    size_t next = 0;
    bool failed = false;
};

Shared& State() {
    static Shared s;
    return s;
}

void NotFound(const ScriptedInput::Step& s) {
    std::printf("%s: %s not found\n", s.type ? "type" : "press", s.path.c_str());
    std::fflush(stdout);
}

// True when the element, or something inside it, is what the pointer hits at its centre.
bool Reachable(engine::GameObject* go, const std::string& path) {
    if (!go || !go->activeInHierarchy()) return false;
    // Climbs from the topmost hit towards the root, so a label inside a button counts as the
    // button, while a popup lying over it does not.
    for (engine::GameObject* top = engine::ui::UiTest::TopAt(path); top; top = top->parent())
        if (top == go) return true;
    return false;
}

class Runner : public engine::Component {
public:
    bool boundedRun = false;
    void Update() override {
        Shared& s = State();
        if (s.failed || s.next >= s.steps.size()) return;
        // A press in frame n makes frame n+1 return here, so the next step is first tried in frame
        // n+2.
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        const ScriptedInput::Step& step = s.steps[s.next];
        engine::GameObject* go = engine::ui::UiTest::Find(step.path);
        if (step.type) {
            // A missing or inactive field is not an error yet: it falls through to the wait count
            // below.
            auto* field = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::InputField>() : nullptr;
            if (field) {
                field->SetText(step.text);
                Advance();
                return;
            }
        } else if (Reachable(go, step.path) && engine::ui::UiTest::Click(go, step.path)) {
            cooldown_ = 1;  // each press gets a frame of its own
            Advance();
            return;
        }
        // A widget that comes late (a panel after a connection check) may still come:
        // the run's end decides, unless no frame count was given.
        if (++waited_ >= kWaitFrames && !boundedRun) {
            NotFound(step);
            // Finish returns false on this without printing the message a second time.
            s.failed = true;
            engine::Engine::Get().Quit();
        }
    }

private:
    void Advance() {
        ++State().next;
        waited_ = 0;
    }
    // Counts failed tries at the current step only; Advance sets it back to 0 and cooldown frames
    // are left out.
    int waited_ = 0;
    int cooldown_ = 0;
};
}  // namespace

void ScriptedInput::Register(engine::AppOptions& options) {
    options.AddValue("--press", "PATH",
                     "press the UI element at PATH (\"PopupSetting/Panel/BtnCheat\") once it shows; repeatable, "
                     "in order with --type; one not done by the end of --frames (or within 600 frames without it) ends the run with 1",
                     [this](const std::string& v, std::string& err) {
                         if (v.empty()) {
                             err = "--press: empty path";
                             return false;
                         }
                         steps_.push_back({false, v, ""});
                         return true;
                     });
    options.AddValue("--type", "PATH=TEXT", "type TEXT into the input field at PATH (in order with --press)",
                     [this](const std::string& v, std::string& err) {
                         // Splits at the first '=', so "A/B=x=y" types "x=y" into A/B, and "A/B="
                         // types an empty text.
                         const size_t eq = v.find('=');
                         if (eq == std::string::npos || eq == 0) {
                             err = "--type: expected PATH=TEXT";
                             return false;
                         }
                         steps_.push_back({true, v.substr(0, eq), v.substr(eq + 1)});
                         return true;
                     });
}

void ScriptedInput::Start(bool boundedRun) {
    // Done even without steps, so that Finish sees an empty list and returns true.
    State() = Shared{steps_, 0, false};
    if (steps_.empty()) return;
    engine::GameObject* go = engine::GameObject::Create("ScriptedInput");
    // Keeps the runner alive when a step leads to another scene.
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<Runner>()->boundedRun = boundedRun;
}

bool ScriptedInput::Finish() const {
    const Shared& s = State();
    if (s.failed) return false;
    if (s.next < s.steps.size()) {
        NotFound(s.steps[s.next]);
        return false;
    }
    return true;
}

}  // namespace app
