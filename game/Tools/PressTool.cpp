#include "game/Tools/PressTool.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiTest.h"

namespace game {

namespace {
struct Run {
    std::vector<std::string> paths;
    size_t next = 0;
    int waited = 0;
    int cooldown = 0;
    int hitFrames = 0;  // frames in a row the widget has been under the pointer
    bool failed = false;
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
    // A popup's button is hit while its entrance still scales it in; pressed only once it
    // has held still under the pointer for a few frames, as a player would.
    r.hitFrames = hit ? r.hitFrames + 1 : 0;
    if (hit && r.hitFrames >= kSettleFrames) {
        r.hitFrames = 0;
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
