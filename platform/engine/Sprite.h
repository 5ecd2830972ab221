#pragma once
// World drawing: sprites drawn in code by name, world-space text, particle dots,
// sorting groups and the pass that orders them.
//
// Draw order inside a pass: sortingOrder ascending, then depth (world z) from far
// to near, larger z first (board objects stand at (x, y, y), so a car lower on the
// board draws over the one behind it), then creation order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/Events.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Camera;

// Draws in a sprite's local units (origin at the pivot, y up) onto the screen,
// with the renderer's tint multiplied in.
class SpritePainter {
public:
    SpritePainter(IDrawTarget& target, const Affine2& localToScreen, Color tint);
    void Polygon(const std::vector<Vec2>& pts, Color c);
    void RoundedRect(Vec2 center, Vec2 size, float radius, Color c);
    void Circle(Vec2 center, float radius, Color c);
    void Line(Vec2 a, Vec2 b, float width, Color c);
    // Screen pixels per local unit (geometric mean under non-uniform scale).
    float pixelScale() const { return pixelScale_; }
    IDrawTarget& target() { return target_; }
    const Affine2& matrix() const { return m_; }
    Color Tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }

private:
    IDrawTarget& target_;
    Affine2 m_;
    Color tint_;
    float pixelScale_;
};

struct SpriteDef {
    std::string name;
    Vec2 size{1, 1};  // native size in world units
    // Draws the same every time (no clock, no outside state): sprites are kept in
    // the cached world layer until they change name, colour, size or pose.
    std::function<void(SpritePainter&)> draw;
};

// Process-wide table of named sprites.
class SpriteLibrary {
public:
    static SpriteLibrary& Get();

    void Register(SpriteDef def);  // replaces a sprite of the same name
    void AddRoundedRect(const std::string& name, Vec2 size, float radius, Color c);
    void AddCircle(const std::string& name, float radius, Color c);
    void AddPolygon(const std::string& name, std::vector<Vec2> pts, Color c);  // size: the bounds
    void AddArrow(const std::string& name, Vec2 size, Color c);               // points along +x
    void AddCustom(const std::string& name, Vec2 size, std::function<void(SpritePainter&)> draw);
    const SpriteDef* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    void Clear();
    // Changes with every Register and Clear (a sprite's drawing may have changed).
    uint64_t version() const { return version_; }

    static std::vector<Vec2> ArrowOutline(Vec2 size);

private:
    std::map<std::string, SpriteDef> sprites_;
    uint64_t version_ = 0;
};

// Base of everything the world pass draws.
//
// The renderer keeps the front of the world pass in a cached layer while it stays
// the same, so a board where nothing moves costs one copy a frame. A drawable may
// join that layer when Cacheable() and DrawKey() changes whenever what DrawWorld
// would draw changes (the camera aside). Sprites and texts are; other drawables opt
// in by setting `cacheable` (the default key covers the world pose).
class WorldDrawable : public Component {
public:
    ~WorldDrawable() override;
    int sortingOrder = 0;
    bool cacheable = false;
    virtual void DrawWorld(IDrawTarget& target, const Camera& cam) = 0;
    virtual bool Visible() const { return isActiveAndEnabled(); }
    virtual bool Cacheable() const { return cacheable; }
    virtual uint64_t DrawKey() const;
    uint64_t sequence() const { return seq_; }

protected:
    WorldDrawable();

private:
    uint64_t seq_;
};

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRenderer() { cacheable = true; }
    explicit SpriteRenderer(std::string spriteName) : sprite_(std::move(spriteName)) { cacheable = true; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& name) { sprite_ = name; }
    Color color = Color::White();  // tint, alpha included

    Vec2 nativeSize() const;  // the sprite's own size, {0,0} when it has none
    Vec2 size() const { return size_ ? *size_ : nativeSize(); }
    void SetSize(Vec2 s) { size_ = s; }
    void SetNativeSize() { size_.reset(); }

    bool Visible() const override;
    void DrawWorld(IDrawTarget& target, const Camera& cam) override;
    uint64_t DrawKey() const override;

private:
    std::string sprite_;
    std::optional<Vec2> size_;
};

// While enabled with sortingOrder above 0, its subtree leaves the world pass and
// draws in a pass of its own at that DrawLayers order (UI canvases are 100 + their
// sort order), e.g. to lift cars and bays above a dimming mask.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

// World-space text, centred on its object.
class TextMesh : public WorldDrawable {
public:
    TextMesh() { cacheable = true; }
    explicit TextMesh(std::string t) : text(std::move(t)) { cacheable = true; }
    std::string text;
    float characterSize = 0.5f;  // line height in world units (times the object's y scale)
    Color color = Color::White();
    bool bold = true;
    void DrawWorld(IDrawTarget& target, const Camera& cam) override;
    uint64_t DrawKey() const override;
};

// A few coloured dots thrown out from the object; particles live in world space.
class ParticleEmitter : public WorldDrawable {
public:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.1f;
        Color color;
    };

    float duration = 0.5f;  // emission time of one play
    bool loop = false;
    bool playOnEnable = false;
    int burst = 8;            // particles at the start of a play
    float rate = 0;           // particles per second while emitting
    float lifetime = 0.6f;
    float speed = 2.0f;       // world units per second
    float startSize = 0.12f;  // radius, world units
    float gravity = 0;
    bool unscaledTime = false;
    std::vector<Color> colors{Color::White()};

    void Play();
    void Stop(bool clear = false);  // stop emitting; live particles run out unless cleared
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Raised once after a play when emission has ended and the last particle died.
    Event<> Stopped;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawWorld(IDrawTarget& target, const Camera& cam) override;
    // With no particle out it draws nothing, and may stand in the cached layer.
    bool Cacheable() const override { return particles_.empty(); }

    void Seed(uint32_t s) { rng_ = s ? s : 1; }

private:
    void Emit(int n);
    float Rand01();
    std::vector<Particle> particles_;
    bool playing_ = false, notify_ = false;
    float elapsed_ = 0, emitAcc_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

class WorldRenderer {
public:
    // The pass a drawable belongs to: 0, or its nearest enabled sorting group's order.
    static int PassOf(const WorldDrawable& d);
    // Visible drawables of a pass in draw order.
    static std::vector<WorldDrawable*> Sorted(int pass);
    // DrawLayers orders of the lifted passes in use, ascending.
    static std::vector<int> LiftedPasses();
    // Draws one pass through Camera::main(); nothing without a camera.
    static void DrawPass(IDrawTarget& target, int pass);
};

}  // namespace engine
