/*
 * Chooses a sprite for each live animator once a frame and passes its name to a SpriteRenderer.
 * Animators enter a process-wide list when constructed and leave it when destroyed; the system
 * walks that list at frame begin and ticks the active ones. Parameters and controllers set in
 * between are only stored, and the next Tick acts on them.
 */
#include "platform/engine/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Sprite.h"

namespace engine {

namespace {
std::vector<SpriteAnimator*>& Animators() {
    static std::vector<SpriteAnimator*> v;
    return v;
}
}  // namespace

SpriteAnimator::SpriteAnimator() { Animators().push_back(this); }
SpriteAnimator::~SpriteAnimator() {
    auto& v = Animators();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SpriteAnimator::Awake() {
    Engine::Get().System<SpriteAnimatorSystem>();
    if (!target_) target_ = GetComponent<SpriteRenderer>();
}

void SpriteAnimator::SetController(std::shared_ptr<const SpriteAnimSet> set) {
    set_ = std::move(set);
    setChanged_ = true;
}

float SpriteAnimator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool SpriteAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool SpriteAnimator::Holds(const AnimCondition& c) const {
    switch (c.op) {
        case AnimCondition::Op::Greater: return GetFloat(c.param) > c.threshold;
        case AnimCondition::Op::Less: return GetFloat(c.param) < c.threshold;
        case AnimCondition::Op::IsTrue: return GetBool(c.param);
        case AnimCondition::Op::IsFalse: return !GetBool(c.param);
    }
    return false;
}

void SpriteAnimator::Tick(float dt) {
    if (!set_) {
        // No controller: the picture stays as it was, as with an emptied animator.
        state_ = nullptr;
        setChanged_ = false;
        return;
    }
    const AnimState* pick = nullptr;
    // The first match wins, so order is priority. A state without conditions passes all_of at once
    // and hides whatever follows it.
    for (const AnimState& s : set_->states) {
        if (std::all_of(s.when.begin(), s.when.end(), [this](const AnimCondition& c) { return Holds(c); })) {
            pick = &s;
            break;
        }
    }
    // setChanged_ restarts the clock even if the pointers compare equal, since a new set may sit
    // at the old one's address.
    if (pick != state_ || setChanged_) {
        state_ = pick;
        time_ = 0;
        setChanged_ = false;
        stateName_ = pick ? pick->name : std::string();
    } else {
        time_ += dt * speed;
    }
    // Without a match stateName_ is empty, but shown_ and the renderer keep the last sprite.
    if (!state_ || state_->frames.empty()) return;
    size_t frame = 0;
    if (state_->fps > 0 && state_->frames.size() > 1) {
        // With 4 frames at 10 fps, 0.35 s gives frame 3; 0.45 s gives n = 4, which wraps to 0 when
        // looping and otherwise stays at 3.
        auto n = static_cast<size_t>(std::floor(time_ * state_->fps));
        frame = state_->loop ? n % state_->frames.size() : std::min(n, state_->frames.size() - 1);
    }
    shown_ = state_->frames[frame];
    if (SpriteRenderer* r = target_.get()) r->SetSprite(shown_);
}

void SpriteAnimatorSystem::OnFrameBegin() {
    float dt = Time::deltaTime();
    auto list = Animators();
    for (SpriteAnimator* a : list)
        if (a->gameObject() && !a->IsDestroyed() && a->isActiveAndEnabled()) a->Tick(dt);
}

}  // namespace engine
