/*
 * Draws sprites, texts and particles in a fixed order onto a 2D target. A WorldDrawable joins a
 * shared list when constructed and leaves it when destroyed; WorldRenderer filters that list by
 * pass and visibility, sorts it and has each entry draw itself through the main camera. A sprite
 * finds its recipe by name in the shared SpriteLibrary and runs it with a SpritePainter, which
 * maps local points to the screen. DrawKey condenses a drawable's looks into a hash, so that two
 * states can be compared without drawing.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Shapes.h"

namespace engine {

// ---- painter ----

SpritePainter::SpritePainter(IDrawTarget& target, const Affine2& localToScreen, Color tint)
    : target_(target), m_(localToScreen), tint_(tint), pixelScale_(std::sqrt(std::fabs(localToScreen.Determinant()))) {}

void SpritePainter::Polygon(const std::vector<Vec2>& pts, Color c) {
    // Tinting comes first so that the alpha test below sees the final colour.
    c = Tinted(c);
    if (c.a <= 0 || pts.size() < 3) return;
    std::vector<Vec2> screen;
    screen.reserve(pts.size());
    for (Vec2 p : pts) screen.push_back(m_.Apply(p));
    target_.FillPolygon(screen, c);
}

void SpritePainter::RoundedRect(Vec2 center, Vec2 size, float radius, Color c) {
    // The outline is built in local units; pixelScale_ only sets how finely the corners are cut,
    // and Polygon does the mapping to the screen.
    Polygon(shapes::RoundedRect(center, {1, 0}, size.x * 0.5f, size.y * 0.5f, radius, pixelScale_), c);
}

void SpritePainter::Circle(Vec2 center, float radius, Color c) { Polygon(shapes::Circle(center, radius, pixelScale_), c); }

void SpritePainter::Line(Vec2 a, Vec2 b, float width, Color c) {
    // One width serves every direction: under a scale of 2 by 8, pixelScale_ is sqrt(16) = 4, so a
    // line of width 3 becomes 12 wide whichever way it runs.
    target_.DrawLine(m_.Apply(a), m_.Apply(b), width * pixelScale_, Tinted(c));
}

// ---- library ----

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary lib;
    return lib;
}

void SpriteLibrary::Register(SpriteDef def) {
    std::string name = def.name;
    sprites_[name] = std::move(def);
    // The version is part of each SpriteRenderer's DrawKey, so registering any sprite, even under
    // an old name, changes the keys of all of them.
    ++version_;
}

void SpriteLibrary::AddRoundedRect(const std::string& name, Vec2 size, float radius, Color c) {
    Register({name, size, [size, radius, c](SpritePainter& p) { p.RoundedRect({0, 0}, size, radius, c); }});
}

void SpriteLibrary::AddCircle(const std::string& name, float radius, Color c) {
    Register({name, {2 * radius, 2 * radius}, [radius, c](SpritePainter& p) { p.Circle({0, 0}, radius, c); }});
}

void SpriteLibrary::AddPolygon(const std::string& name, std::vector<Vec2> pts, Color c) {
    // Starting from the first point rather than the origin keeps the size right for outlines that
    // lie off centre: x from 1 to 3 gives width 2. The points themselves are not recentred, and an
    // empty list gives size 0.
    Vec2 lo{0, 0}, hi{0, 0};
    if (!pts.empty()) lo = hi = pts[0];
    for (Vec2 q : pts) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Register({name, hi - lo, [pts = std::move(pts), c](SpritePainter& p) { p.Polygon(pts, c); }});
}

// The arrow points towards +x. For size 100 by 50 the shaft is 18 thick, the head is min(45, 30) =
// 30 long, and so the shaft runs from -50 to 20 and the head from 20 to 50.
std::vector<Vec2> SpriteLibrary::ArrowOutline(Vec2 size) {
    float hw = size.x * 0.5f, hh = size.y * 0.5f;
    float shaft = size.y * 0.18f;
    float head = std::min(size.x * 0.45f, size.y * 0.6f);
    return {{-hw, -shaft}, {hw - head, -shaft}, {hw - head, -hh}, {hw, 0},
            {hw - head, hh}, {hw - head, shaft}, {-hw, shaft}};
}

void SpriteLibrary::AddArrow(const std::string& name, Vec2 size, Color c) {
    Register({name, size, [pts = ArrowOutline(size), c](SpritePainter& p) { p.Polygon(pts, c); }});
}

void SpriteLibrary::AddCustom(const std::string& name, Vec2 size, std::function<void(SpritePainter&)> draw) {
    Register({name, size, std::move(draw)});
}

// The pointer leads into the library's own storage: Clear leaves it dangling, so look the name up
// again instead of keeping it.
const SpriteDef* SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    ++version_;
}

// ---- drawables ----

namespace {
std::vector<WorldDrawable*>& Drawables() {
    static std::vector<WorldDrawable*> v;
    return v;
}
uint64_t g_drawSeq = 0;

// True only the first time a name comes in, which limits the warning to one per name rather than
// one per frame.
bool WarnMissingSprite(const std::string& name) {
    static std::set<std::string> warned;
    return warned.insert(name).second;
}

// FNV-1a over the fields that decide a drawable's looks.
class KeyHash {
public:
    KeyHash& Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
        return *this;
    }
    // Hashes the value as it lies in memory, so 0.0 and -0.0 give different keys, as would
    // differing padding bytes.
    template <typename T>
    KeyHash& Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        return Bytes(&v, sizeof v);
    }
    // The length goes in first so that neighbouring strings cannot run together: "ab", "c" and
    // "a", "bc" hash different bytes.
    KeyHash& Add(const std::string& s) { return Add(s.size()).Bytes(s.data(), s.size()); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};
}  // namespace

WorldDrawable::WorldDrawable() : seq_(++g_drawSeq) { Drawables().push_back(this); }

// Covers identity and placement only. A subclass whose looks depend on anything else has to
// override this, or its changes will not show in the key.
uint64_t WorldDrawable::DrawKey() const { return KeyHash().Add(seq_).Add(transform().LocalToWorldMatrix()).value(); }

WorldDrawable::~WorldDrawable() {
    auto& v = Drawables();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Vec2 SpriteRenderer::nativeSize() const {
    const SpriteDef* d = SpriteLibrary::Get().Find(sprite_);
    return d ? d->size : Vec2{0, 0};
}

bool SpriteRenderer::Visible() const { return isActiveAndEnabled() && !sprite_.empty() && color.a > 0; }

uint64_t SpriteRenderer::DrawKey() const {
    return KeyHash()
        .Add(sequence())
        .Add(SpriteLibrary::Get().version())
        .Add(sprite_)
        .Add(color)
        .Add(size())
        .Add(transform().LocalToWorldMatrix())
        .value();
}

uint64_t TextMesh::DrawKey() const {
    return KeyHash()
        .Add(sequence())
        .Add(text)
        .Add(characterSize)
        .Add(color)
        .Add(bold)
        .Add(transform().position())
        .Add(transform().lossyScale().y)
        .value();
}

void SpriteRenderer::DrawWorld(IDrawTarget& target, const Camera& cam) {
    const SpriteDef* d = SpriteLibrary::Get().Find(sprite_);
    if (!d) {
        if (WarnMissingSprite(sprite_)) Debug::LogWarning("sprite not found: " + sprite_);
        return;
    }
    if (!d->draw) return;
    Vec2 drawn = size();
    // Stretch from the size the recipe was written for to the size wanted: a 2 by 1 sprite drawn
    // at 3 by 3 gets k = (1.5, 3). An axis with no native extent keeps factor 1 to avoid dividing
    // by zero.
    Vec2 k{d->size.x != 0 ? drawn.x / d->size.x : 1.0f, d->size.y != 0 ? drawn.y / d->size.y : 1.0f};
    // Applied right to left: stretch, then object to world, then world to screen.
    Affine2 m = cam.WorldToScreenMatrix() * transform().LocalToWorldMatrix() * Affine2::TRS({0, 0}, 0, k);
    if (std::fabs(m.Determinant()) < 1e-12f) return;  // scale 0: nothing to see
    SpritePainter p(target, m, color);
    d->draw(p);
}

void TextMesh::DrawWorld(IDrawTarget& target, const Camera& cam) {
    if (text.empty() || color.a <= 0) return;
    // Character size 0.5 at y scale 2 and 54 pixels per unit gives 54 pixels. The absolute value
    // keeps text in a flipped parent at a positive size.
    float px = characterSize * std::fabs(transform().lossyScale().y) * cam.pixelsPerUnit();
    if (px < 1.0f) return;
    Vec2 at = cam.WorldToScreen(transform().position());
    Vec2 sz = target.MeasureText(text, px, bold);
    target.DrawText(text, at - sz * 0.5f, px, color, bold);
}

// ---- particles ----

float ParticleEmitter::Rand01() {
    // A xorshift step: a state of zero would stay zero for good, so rng_ must start from something
    // else.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit(int n) {
    // Read once and stored in each particle as a world position, so particles already out do not
    // follow the emitter when it moves.
    Vec2 origin = transform().position().xy();
    for (int i = 0; i < n; ++i) {
        float a = Rand01() * 2 * kPi;
        float s = speed * (0.5f + 0.5f * Rand01());
        Particle p;
        p.pos = origin;
        p.vel = Vec2{std::cos(a), std::sin(a)} * s;
        p.life = lifetime * (0.7f + 0.3f * Rand01());
        p.size = startSize;
        // The modulo guards the index in case the float product rounds up to colors.size().
        p.color = colors.empty() ? Color::White() : colors[static_cast<size_t>(Rand01() * colors.size()) % colors.size()];
        particles_.push_back(p);
    }
}

void ParticleEmitter::Play() {
    playing_ = true;
    // Arms the Stopped event, which Update raises once emission is over and the last particle is
    // gone. Stop leaves it armed; OnDisable disarms it, so a disabled emitter ends without the
    // event.
    notify_ = true;
    elapsed_ = 0;
    emitAcc_ = 0;
    if (isActiveAndEnabled()) Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    playing_ = false;
    notify_ = false;
    particles_.clear();
}

void ParticleEmitter::Update() {
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (playing_) {
        elapsed_ += dt;
        if (rate > 0) {
            emitAcc_ += rate * dt;
            // The fraction is carried over, which keeps low rates exact: rate 25 and dt 0.05 give
            // 1.25, so one particle is emitted now and 0.25 waits for the next frame.
            int n = static_cast<int>(emitAcc_);
            emitAcc_ -= n;
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop) {
                elapsed_ = 0;
                Emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
    // Runs after emission, so particles born in this update already age and move by dt.
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (notify_ && !playing_ && particles_.empty()) {
        // Cleared before raising, so a handler that calls Play can arm the next event without it
        // being wiped afterwards.
        notify_ = false;
        Stopped.Raise();
    }
}

void ParticleEmitter::DrawWorld(IDrawTarget& target, const Camera& cam) {
    float ppu = cam.pixelsPerUnit();
    for (const auto& p : particles_) {
        // Falls from 1 to 0 over the particle's life. Halfway through, fade is 0.5, the radius is
        // 0.4 + 0.3 = 0.7 of its full size and the alpha is halved.
        float fade = 1.0f - p.age / p.life;
        target.FillCircle(cam.WorldToScreen(Vec3(p.pos)), p.size * ppu * (0.4f + 0.6f * fade),
                          p.color.WithAlpha(p.color.a * fade));
    }
}

// ---- the world pass ----

int WorldRenderer::PassOf(const WorldDrawable& d) {
    // Walks from the object up through its parents, so the nearest enabled group decides. A
    // negative order counts as pass 0, the same as having no group.
    for (const GameObject* g = d.gameObject(); g; g = g->parent())
        for (auto* s : g->GetComponents<SortingGroup>())
            if (s->enabled()) return std::max(0, s->sortingOrder);
    return 0;
}

std::vector<WorldDrawable*> WorldRenderer::Sorted(int pass) {
    struct Item {
        WorldDrawable* d;
        float z;
    };
    std::vector<Item> items;
    for (WorldDrawable* d : Drawables()) {
        if (!d->gameObject() || d->IsDestroyed() || !d->Visible()) continue;
        if (PassOf(*d) != pass) continue;
        items.push_back({d, d->transform().position().z});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.d->sortingOrder != b.d->sortingOrder) return a.d->sortingOrder < b.d->sortingOrder;
        // Larger z is drawn first, so smaller z ends up on top.
        if (a.z != b.z) return a.z > b.z;
        // Creation order breaks the remaining ties. std::sort is not stable, so without this,
        // equal drawables could swap places between frames.
        return a.d->sequence() < b.d->sequence();
    });
    std::vector<WorldDrawable*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.d);
    return out;
}

// Distinct passes above 0, in ascending order because the set is sorted; pass 0 is left out.
std::vector<int> WorldRenderer::LiftedPasses() {
    std::set<int> passes;
    for (WorldDrawable* d : Drawables()) {
        if (!d->gameObject() || d->IsDestroyed() || !d->Visible()) continue;
        if (int p = PassOf(*d); p > 0) passes.insert(p);
    }
    return {passes.begin(), passes.end()};
}

void WorldRenderer::DrawPass(IDrawTarget& target, int pass) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // Sorted returns its own list of raw pointers, so a DrawWorld may add drawables but must not
    // destroy one still waiting in this pass.
    for (WorldDrawable* d : Sorted(pass)) d->DrawWorld(target, *cam);
}

}  // namespace engine
