/*
 * Plays the clips as a chain: PlayQueue schedules a delayed PlayTrack, whose completion handler
 * advances trackIndex and calls PlayQueue again. Each scheduled step carries the generation it was
 * made in and does nothing once that number is out of date, so disabling or restarting drops the
 * old chain.
 */
#include "game/UI/SkeletonAnimQueue.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Effects.h"

namespace game {

void SkeletonAnimQueue::Awake() {
    if (!skeletonGraphic) skeletonGraphic = gameObject()->GetComponent<engine::ui::SkeletonGraphic>();
}

void SkeletonAnimQueue::OnEnable() {
    if (!skeletonGraphic) return;
    if (reInit) {
        // Without reInit, enabling resumes at the clip trackIndex last reached.
        trackIndex = 0;
        skeletonGraphic->ClearTracks();
        skeletonGraphic->Initialize(true);
    }
    PlayQueue();
}

void SkeletonAnimQueue::OnDisable() { ++generation_; }

void SkeletonAnimQueue::PlayQueue() {
    if (!skeletonGraphic || trackIndex < 0 || trackIndex >= static_cast<int>(animTracks.size())) return;
    const AnimTrack& track = animTracks[trackIndex];
    const bool hidden = track.delay > 0;
    // Hidden during the wait; PlayTrack shows it again.
    if (hidden) skeletonGraphic->SetEnabled(false);
    const int index = trackIndex;
    const uint64_t gen = ++generation_;
    engine::Engine::Get().Delay(
        track.delay,
        [this, index, gen] {
            if (gen != generation_) return;
            PlayTrack(index);
        },
        true, gameObject());
}

void SkeletonAnimQueue::PlayTrack(int index) {
    if (!skeletonGraphic || index >= static_cast<int>(animTracks.size())) return;
    const AnimTrack track = animTracks[index];
    skeletonGraphic->SetEnabled(true);
    skeletonGraphic->ClearTracks();
    skeletonGraphic->Initialize(true);
    auto entry = skeletonGraphic->SetAnimation(0, track.animationName, track.loop);
    if (!entry || track.loop) return;
    // Read, not raised: the clip belongs to the step that started it, and the next PlayQueue moves
    // the number on.
    const uint64_t gen = generation_;
    entry->Complete.Subscribe(
        [this, gen](engine::ui::TrackEntry&) {
            if (gen != generation_) return;
            ++trackIndex;
            PlayQueue();
        },
        this);
}

}  // namespace game
