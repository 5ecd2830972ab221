/*
 * Works through one static list of steps, each a click or a text entry, finishing at most one step
 * per frame. Steps are queued in the shared state; Update takes the front one, looks its widget up
 * afresh each frame, and either performs it or counts a wasted frame. A timeout drops the
 * remaining steps and asks the engine to quit, and FinishRun turns what is left into pass or fail.
 */
#include "game/Tools/PressTool.h"

#include <cstdio>
#include <optional>

#include "game/Managers/GameplayManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiTest.h"

namespace game {

namespace {
struct Run {
    std::vector<std::string> paths;
    std::vector<std::optional<std::string>> texts;  // set for a typing step
    size_t next = 0;
    int waited = 0;
    int cooldown = 0;
    bool failed = false;
    bool hadCentre = false;
    engine::Vec2 lastCentre;
};
Run& State() {
    static Run run;
    return run;
}
// Needs next to be a valid index. Moving next to the end abandons the later steps and keeps
// FinishRun from reporting the same step twice.
void NotFound() {
    Run& r = State();
    std::printf("%s: %s not found\n", r.texts[r.next] ? "type" : "press", r.paths[r.next].c_str());
    std::fflush(stdout);
    r.failed = true;
    r.next = r.paths.size();
}
}  // namespace

void PressTool::Add(std::string path) {
    State().paths.push_back(std::move(path));
    // The empty optional keeps texts as long as paths, so one index serves both, and marks the
    // step as a click.
    State().texts.emplace_back();
}
void PressTool::AddType(std::string path, std::string text) {
    State().paths.push_back(std::move(path));
    State().texts.emplace_back(std::move(text));
}
const std::vector<std::string>& PressTool::Paths() { return State().paths; }
void PressTool::Reset() { State() = Run{}; }

bool PressTool::FinishRun() {
    Run& r = State();
    if (r.next < r.paths.size()) NotFound();
    return !r.failed;
}

void PressTool::Awake() {
    if (!gameObject()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PressTool::Update() {
    Run& r = State();
    if (r.next >= r.paths.size()) return;
    if (r.cooldown > 0) {  // the click lands over the next two frames
        --r.cooldown;
        return;
    }
    // A popup about to open would take the click; a tester waits for it too.
    if (engine::Engine* e = engine::Engine::Current())
        if (GameplayManager* gm = e->FindObjectOfType<GameplayManager>(); gm && gm->levelStartPopupDue()) return;
    const std::string& path = r.paths[r.next];
    engine::GameObject* target = engine::ui::UiTest::Find(path);
    // Typing needs an active object with an InputField, but not that it is topmost or standing
    // still.
    if (const auto& text = r.texts[r.next]) {
        auto* field = target && target->activeInHierarchy() ? target->GetComponent<engine::ui::InputField>() : nullptr;
        if (field) {
            field->SetText(*text);
            ++r.next;
            r.waited = 0;
            r.cooldown = 1;
            return;
        }
        // With a limit of 600 the 601st fruitless frame fails; frames spent in cooldown or behind
        // a due popup are not counted.
        if (++r.waited > kMaxWaitFrames) {
            NotFound();
            if (engine::Engine* e = engine::Engine::Current()) e->Quit();
        }
        return;
    }
    bool hit = false;
    // The topmost hit may be a descendant of the target, so the walk goes up through the parents.
    if (target && target->activeInHierarchy())
        for (engine::GameObject* g = engine::ui::UiTest::TopAt(path); g; g = g->parent())
            if (g == target) {
                hit = true;
                break;
            }
    // Only once it stands still: a widget still scaling in would move from under the click.
    engine::Vec2 centre;
    const bool located = hit && engine::ui::UiTest::ScreenCenter(path, centre);
    // Takes two located frames in a row: a centre moving from x 100 to 100.4 counts as still, to
    // 100.6 does not.
    const bool still = located && r.hadCentre && (centre - r.lastCentre).Length() < 0.5f;
    r.hadCentre = located;
    if (located) r.lastCentre = centre;
    if (still) {
        r.hadCentre = false;
        engine::ui::UiTest::InjectClick(path);
        ++r.next;
        r.waited = 0;
        r.cooldown = 3;
        return;
    }
    if (++r.waited > kMaxWaitFrames) {
        NotFound();
        if (engine::Engine* e = engine::Engine::Current()) e->Quit();
    }
}

}  // namespace game
