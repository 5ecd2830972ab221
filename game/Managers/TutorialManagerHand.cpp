/*
 * Builds the hand as two objects: a root that Show places in the world and a child that carries
 * the sprite and the tap motion. Update writes only the child's local scale and position, so the
 * animation never disturbs the placement. Showing and hiding switch the root's active state.
 */
#include "game/Managers/TutorialManagerHand.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace game {

void TutorialHand::RegisterSprite() {
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Get();
    // The sprite is shared by name, so further hands reuse the first registration.
    if (lib.Has(kSprite)) return;
    // Finger tip at the local origin's upper left, palm below right: the tip touches
    // the point the hand is placed at minus the tutorial offset.
    lib.AddCustom(kSprite, {1.6f, 1.6f}, [](engine::SpritePainter& p) {
        const engine::Color edge = engine::Color::Hex(0x8A5A3C), skin = engine::Color::Hex(0xFFD8B5);
        const engine::Vec2 tip{-0.55f, 0.55f}, knuckle{0.0f, 0.0f};
        // The darker shapes go down first and the smaller skin shapes cover them, leaving a rim:
        // at the fingertip 0.17 - 0.12 = 0.05 wide.
        p.Line(tip, knuckle, 0.34f, edge);
        p.Circle(tip, 0.17f, edge);
        p.RoundedRect({0.22f, -0.28f}, {0.78f, 0.7f}, 0.24f, edge);
        p.Line(tip, knuckle, 0.24f, skin);
        p.Circle(tip, 0.12f, skin);
        p.RoundedRect({0.22f, -0.28f}, {0.68f, 0.6f}, 0.2f, skin);
    });
}

TutorialHand* TutorialHand::Create(engine::GameObject* parent) {
    // The sprite has to be registered before the renderer below asks for it by name.
    RegisterSprite();
    engine::GameObject* go = engine::GameObject::Create("TutHand", parent);
    auto* hand = go->AddComponent<TutorialHand>();
    engine::GameObject* art = engine::GameObject::Create("Art", go);
    auto* sr = art->AddComponent<engine::SpriteRenderer>(kSprite);
    sr->sortingOrder = kSortingOrder;
    hand->art_ = &art->transform();
    go->SetActive(false);
    return hand;
}

void TutorialHand::Show(engine::Vec3 position) {
    transform().SetPosition(position);
    gameObject()->SetActive(true);
}

void TutorialHand::Hide() { gameObject()->SetActive(false); }

bool TutorialHand::IsShown() const { return gameObject()->activeSelf(); }

void TutorialHand::Update() {
    time_ += engine::Time::deltaTime();
    // art_ is set by Create alone, so a component added any other way has nothing to animate.
    if (!art_) return;
    // Halfway through a tap, at 0.4 s, phase is 0.5 and press is 1: the scale drops to 0.88 and
    // the art shifts by (-0.12, 0.12), up and left toward the fingertip. At 1.0 s the time wraps
    // to 0.2 s of the next tap.
    const float phase = std::fmod(time_, kTapPeriod) / kTapPeriod;
    const float press = std::sin(phase * 3.14159265f);  // 0 -> 1 -> 0
    const float s = 1.0f - 0.12f * press;
    art_->SetLocalScale({s, s, 1});
    art_->SetLocalPosition({-0.12f * press, 0.12f * press, 0});
}

}  // namespace game
