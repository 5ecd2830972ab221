/*
 * Works through paths one at a time, counting the frames in a row that the current button is
 * topmost and clicking when the count reaches settleFrames.
 */
#include "game/Tools/Presser.h"

#include "platform/engine/Log.h"
#include "platform/engine/ui/UiTest.h"

namespace game {

void Presser::Awake() {
    if (!gameObject()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Presser::Update() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (next_ >= paths.size()) return;
    const std::string& path = paths[next_];
    engine::GameObject* button = engine::ui::UiTest::Find(path);
    bool onTop = false;
    for (engine::GameObject* g = button ? engine::ui::UiTest::TopAt(path) : nullptr; g; g = g->parent())
        if (g == button) onTop = true;
    // A single covered or missing frame restarts the count; with 20 settle frames the click falls
    // on the twentieth good one.
    seen_ = onTop ? seen_ + 1 : 0;
    if (seen_ < settleFrames) return;
    engine::Debug::Log("press: " + path);
    engine::ui::UiTest::InjectClick(path);
    seen_ = 0;
    cooldown_ = 3;
    ++next_;
}

}  // namespace game
