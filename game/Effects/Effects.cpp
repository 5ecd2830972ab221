/*
 * Registers the pooled visual effects: particle bursts and emoji bubbles whose sprites are drawn
 * in code. Each template factory builds an object and attaches the component that later hands it
 * back to the pool. Bursts go back when their particles have died, bubbles after a fixed time.
 * RegisterEffects must run before an effect is spawned by name.
 */
#include "game/Effects/Effects.h"

#include <cmath>

#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::SpritePainter;
using engine::Vec2;

namespace fx {
// These names have to match the ones RegisterEffects uses for the emoji templates, since the
// strings are typed separately in both places.
const std::vector<std::string>& EmojiWait() {
    static const std::vector<std::string> names{"Effects/EmojiAngry", "Effects/EmojiBored"};
    return names;
}
const std::vector<std::string>& EmojiSit() {
    static const std::vector<std::string> names{"Effects/EmojiHappy", "Effects/EmojiLove"};
    return names;
}
}  // namespace fx

// One live emitter anywhere below the object keeps it out of the pool. An object with no emitter
// at all is returned on its first LateUpdate.
void ReturnWhenStopped::LateUpdate() {
    for (ParticleEmitter* e : gameObject()->GetComponentsInChildren<ParticleEmitter>())
        if (e->IsAlive()) return;
    engine::ObjectPool::Get().Despawn(gameObject());
}

// Pooled objects are enabled again and not rebuilt, so the age has to restart here; otherwise a
// reused bubble would be despawned at once.
void TimedEffect::OnEnable() {
    age_ = 0;
    // A reused bubble comes back at whatever scale its last life left.
    transform().SetLocalScale({0, 0, 1});
    // OutBack overshoots full size a little before settling, which gives the pop.
    engine::Tweens::Scale(transform(), {1, 1, 1}, popTime).SetEase(engine::Ease::OutBack);
}

void TimedEffect::LateUpdate() {
    age_ += engine::Time::deltaTime();
    if (age_ >= lifetime) engine::ObjectPool::Get().Despawn(gameObject());
}

namespace {

const Color kGold = Color::Hex(0xFFC83D);
const Color kDark = Color::Hex(0x3B2A1A);

// Filled by position in the order colours, count, speed, lifetime, size, gravity. Only gravity has
// a default, so it is the one value a caller may leave off.
struct Burst {
    std::vector<Color> colors;
    int count;
    float speed, lifetime, size, gravity = 0;
};

engine::TemplateFactory BurstTemplate(const std::string& name, Burst b) {
    // Name and settings are captured by value because the factory is called long after this
    // function's arguments are gone.
    return [name, b](GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* e = go->AddComponent<ParticleEmitter>();
        // Playing on enable lets an instance reused from the pool burst again without being told
        // to.
        e->playOnEnable = true;
        e->burst = b.count;
        e->duration = 0.05f;
        e->speed = b.speed;
        e->lifetime = b.lifetime;
        e->startSize = b.size;
        e->gravity = b.gravity;
        e->colors = b.colors;
        e->sortingOrder = 5;
        go->AddComponent<ReturnWhenStopped>();
        return go;
    };
}

// Bubble with a tail, pointing down at the passenger; the face sits inside it.
void Bubble(SpritePainter& p) {
    // The body reaches down to y = 0.06 - 0.28 = -0.22 and the tail starts at -0.2, so the two
    // overlap without a gap.
    p.RoundedRect({0, 0.06f}, {0.62f, 0.56f}, 0.16f, Color::White());
    p.Polygon({{-0.08f, -0.2f}, {0.06f, -0.2f}, {-0.12f, -0.34f}}, Color::White());
}
void Face(SpritePainter& p, Color skin) { p.Circle({0, 0.06f}, 0.22f, skin); }
void Eyes(SpritePainter& p, float y = 0.11f) {
    p.Circle({-0.08f, y}, 0.03f, kDark);
    p.Circle({0.08f, y}, 0.03f, kDark);
}

void RegisterSprites() {
    auto& lib = engine::SpriteLibrary::Get();
    // The sprites are added together, so finding this one means all four are there and a repeated
    // call does nothing.
    if (lib.Has("fx_emoji_happy")) return;
    const Vec2 size{0.62f, 0.7f};
    lib.AddCustom("fx_emoji_happy", size, [](SpritePainter& p) {
        Bubble(p);
        Face(p, kGold);
        Eyes(p);
        p.Polygon({{-0.11f, 0.0f}, {0.11f, 0.0f}, {0.06f, -0.06f}, {0, -0.075f}, {-0.06f, -0.06f}}, kDark);
    });
    lib.AddCustom("fx_emoji_love", size, [](SpritePainter& p) {
        Bubble(p);
        Face(p, kGold);
        const Color red = Color::Hex(0xE8384F);
        // Each eye is a heart made of two circles and a triangle. For x = -0.08 the circles sit at
        // -0.102 and -0.058, and the tip points down at y = 0.06.
        for (float x : {-0.08f, 0.08f}) {
            p.Circle({x - 0.022f, 0.12f}, 0.026f, red);
            p.Circle({x + 0.022f, 0.12f}, 0.026f, red);
            p.Polygon({{x - 0.046f, 0.112f}, {x + 0.046f, 0.112f}, {x, 0.06f}}, red);
        }
        p.Line({-0.07f, -0.02f}, {0.07f, -0.02f}, 0.025f, kDark);
    });
    lib.AddCustom("fx_emoji_angry", size, [](SpritePainter& p) {
        Bubble(p);
        Face(p, Color::Hex(0xF2704A));
        Eyes(p, 0.09f);
        // The brows fall from 0.17 at the outer ends to 0.13 near the middle, which makes the
        // frown.
        p.Line({-0.13f, 0.17f}, {-0.03f, 0.13f}, 0.025f, kDark);
        p.Line({0.13f, 0.17f}, {0.03f, 0.13f}, 0.025f, kDark);
        // The mouth is a band 0.015 thick, given as its lower edge and then its upper edge
        // backwards. Its middle lies 0.04 above the corners, so it curves down.
        p.Polygon({{-0.08f, -0.05f}, {0, -0.01f}, {0.08f, -0.05f}, {0.08f, -0.035f}, {0, 0.005f}, {-0.08f, -0.035f}},
                  kDark);
    });
    lib.AddCustom("fx_emoji_bored", size, [](SpritePainter& p) {
        Bubble(p);
        Face(p, kGold);
        // Flat strokes take the place of round eyes, and the mouth is a straight line.
        p.Line({-0.12f, 0.1f}, {-0.04f, 0.1f}, 0.025f, kDark);
        p.Line({0.04f, 0.1f}, {0.12f, 0.1f}, 0.025f, kDark);
        p.Line({-0.07f, -0.03f}, {0.07f, -0.03f}, 0.025f, kDark);
    });
}

engine::TemplateFactory EmojiTemplate(const std::string& name, const std::string& sprite) {
    return [name, sprite](GameObject* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<engine::SpriteRenderer>(sprite);
        // One above the 5 used by bursts, so the two kinds do not share a sorting order.
        r->sortingOrder = 6;
        go->AddComponent<TimedEffect>();
        return go;
    };
}

}  // namespace

void RegisterEffects(engine::Templates& t) {
    RegisterSprites();
    // The coin template stands for the whole set: once it is registered, a second call leaves all
    // of them as they are.
    if (t.Has(fx::kCoin)) return;
    const Color white = Color::White();
    // Read by position: 12 particles, speed 2.6, lifetime 0.6, size 0.09 and gravity -6. The click
    // burst below stops after the size, so its gravity is 0.
    t.Register(fx::kCoin, BurstTemplate(fx::kCoin, {{kGold, Color::Hex(0xFFE48A)}, 12, 2.6f, 0.6f, 0.09f, -6}));
    t.Register(fx::kClickCar, BurstTemplate(fx::kClickCar, {{white}, 6, 1.6f, 0.25f, 0.06f}));
    t.Register(fx::kShuffleCar,
               BurstTemplate(fx::kShuffleCar, {{Color::Hex(0x4DA3FF), Color::Hex(0x5BD16B), Color::Hex(0xFF8A3D),
                                                Color::Hex(0xE85BD1), kGold},
                                               40, 4.5f, 0.8f, 0.12f}),
               engine::TemplateSettings().Set("posX", 0.0).Set("posY", 0.0).Set("posZ", 0.0));
    t.Register(fx::kCarDisappear,
               BurstTemplate(fx::kCarDisappear, {{Color::Hex(0xD8DDE3), Color::Hex(0xA9B1BA)}, 14, 1.2f, 0.5f, 0.2f}));
    t.Register(fx::kCarAppear, BurstTemplate(fx::kCarAppear, {{white, Color::Hex(0xFFF2A8)}, 14, 1.8f, 0.45f, 0.1f}));
    t.Register(fx::kCarImpact, BurstTemplate(fx::kCarImpact, {{Color::Hex(0xFF9F3D), white}, 8, 2.5f, 0.3f, 0.07f}));
    // Gravity is positive here, the opposite sign to the coin burst's -6, so these particles are
    // pulled the other way.
    t.Register(fx::kCoinRcv, BurstTemplate(fx::kCoinRcv, {{kGold}, 10, 1.4f, 0.7f, 0.1f, 3}));
    t.Register("Effects/EmojiAngry", EmojiTemplate("Effects/EmojiAngry", "fx_emoji_angry"));
    t.Register("Effects/EmojiBored", EmojiTemplate("Effects/EmojiBored", "fx_emoji_bored"));
    t.Register("Effects/EmojiHappy", EmojiTemplate("Effects/EmojiHappy", "fx_emoji_happy"));
    t.Register("Effects/EmojiLove", EmojiTemplate("Effects/EmojiLove", "fx_emoji_love"));
}

}  // namespace game
