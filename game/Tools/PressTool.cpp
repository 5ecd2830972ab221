#include "game/Tools/PressTool.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/UiTest.h"

namespace game {

namespace {
struct Run {
    std::vector<std::string> paths;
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
void NotFound() {
    Run& r = State();
    std::printf("press: %s not found\n", r.paths[r.next].c_str());
    std::fflush(stdout);
    r.failed = true;
    r.next = r.paths.size();
}
}  // namespace

void PressTool::Add(std::string path) { State().paths.push_back(std::move(path)); }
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
    const std::string& path = r.paths[r.next];
    engine::GameObject* target = engine::ui::UiTest::Find(path);
    bool hit = false;
    if (target && target->activeInHierarchy())
        for (engine::GameObject* g = engine::ui::UiTest::TopAt(path); g; g = g->parent())
            if (g == target) {
                hit = true;
                break;
            }
    // Only once it stands still: a widget still scaling in would move from under the click.
    engine::Vec2 centre;
    const bool located = hit && engine::ui::UiTest::ScreenCenter(path, centre);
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
