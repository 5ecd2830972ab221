#pragma once
// Test tool (--press PATH, repeatable): presses UI elements by path in order, each once
// it has been what the pointer would hit at its centre for a few frames in a row (so an
// entrance animation has settled), through a real injected click. Lives across scenes.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace game {

class Presser : public engine::Component {
public:
    std::vector<std::string> paths;
    int settleFrames = 20;

    void Awake() override;
    void Update() override;
    size_t pressed() const { return next_; }

private:
    size_t next_ = 0;
    int seen_ = 0;
    int cooldown_ = 0;
};

}  // namespace game
