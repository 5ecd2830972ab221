#pragma once
// Animator stand-in: a table of states, each a sprite (or a few frames), picked by
// parameters. The shown sprite follows parameter and set changes at the start of
// the next frame, and frames advance in scaled time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace engine {

class SpriteRenderer;

struct AnimCondition {
    enum class Op { Greater, Less, IsTrue, IsFalse };
    std::string param;
    Op op = Op::IsTrue;
    float threshold = 0;
};

struct AnimState {
    std::string name;
    std::vector<AnimCondition> when;  // all must hold; none: always
    std::vector<std::string> frames;  // sprite names; one for a still
    float fps = 0;
    bool loop = true;
};

// A swappable set ("controller"): the first state whose conditions hold is shown.
struct SpriteAnimSet {
    std::string name;
    std::vector<AnimState> states;
};

class SpriteAnimator : public Component {
public:
    SpriteAnimator();
    ~SpriteAnimator() override;

    void SetController(std::shared_ptr<const SpriteAnimSet> set);
    const SpriteAnimSet* controller() const { return set_.get(); }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // What is shown now; empty before the first update or without a matching state.
    const std::string& shownSprite() const { return shown_; }
    const std::string& stateName() const { return stateName_; }
    float speed = 1.0f;

    // Where the sprite goes; by default the renderer on the same object.
    void SetTarget(SpriteRenderer* r) { target_ = r; }

    void Awake() override;
    // Called by the animator system at the start of every frame.
    void Tick(float dt);

private:
    bool Holds(const AnimCondition& c) const;
    std::shared_ptr<const SpriteAnimSet> set_;
    bool setChanged_ = false;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    const AnimState* state_ = nullptr;
    std::string stateName_, shown_;
    float time_ = 0;
    WeakRef<SpriteRenderer> target_;
};

class SpriteAnimatorSystem : public EngineSystem {
public:
    void OnFrameBegin() override;
};

}  // namespace engine
