#pragma once
// Plays a list of skeletal clips one after another, each after its own delay on
// unscaled time; a looping clip ends the queue.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine::ui {
class SkeletonGraphic;
}

namespace game {

struct AnimTrack {
    std::string animationName;
    float delay = 0;
    bool loop = false;
};

class SkeletonAnimQueue : public engine::Component {
public:
    engine::ui::SkeletonGraphic* skeletonGraphic = nullptr;
    std::vector<AnimTrack> animTracks;
    int trackIndex = 0;
    bool reInit = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayQueue();

private:
    void PlayTrack(int index);
    uint64_t generation_ = 0;  // a newer play makes older pending steps stale
};

}  // namespace game
