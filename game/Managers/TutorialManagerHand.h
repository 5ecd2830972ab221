#pragma once
// The tutorial's pointing hand: a world object drawn in code above the cars, with a
// looping tap (a press toward the finger's tip and back).
#include "platform/engine/Sprite.h"

namespace game {

class TutorialHand : public engine::Component {
public:
    static constexpr const char* kSprite = "tut_hand";
    static constexpr float kTapPeriod = 0.8f;  // seconds per tap
    static constexpr int kSortingOrder = 50;   // above cars and bays

    // The hand under parent (a scene root when null), hidden.
    static TutorialHand* Create(engine::GameObject* parent = nullptr);
    static void RegisterSprite();

    void Show(engine::Vec3 position);
    void Hide();
    bool IsShown() const;
    void Restart() { time_ = 0; }
    float tapTime() const { return time_; }

    void Update() override;

private:
    engine::Transform* art_ = nullptr;  // the drawn child that the tap moves
    float time_ = 0;
};

}  // namespace game
