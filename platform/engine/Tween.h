#pragma once
// Tweens: values driven over time by the TweenSystem (frame phase OnAfterUpdate).
//
//   Tweens::Move(car.transform(), {x, y, y}, speed).SetSpeedBased().SetEase(Ease::Linear)
//       .OnComplete([this] { Park(); });
//
// Rules every tween follows:
// - A tween made during frame N first advances on frame N+1, so its elapsed time equals the
//   time since it was made, like Engine::Delay and routine waits.
// - Clock: scaled by default (stands still at time scale 0), unscaled with SetUpdate(true).
// - Start values are read when the tween starts (after its delay), not when it is made.
// - Loops count one-way plays: SetLoops(2, Yoyo) goes there and back once, and "N times back
//   and forth" is SetLoops(N, Yoyo): N half-cycles, so an even N ends where it began.
// - A tween linked to an object (SetLink; transform tweens link themselves) dies with it: it is
//   killed when the object's tree is despawned or destroyed, and no callback of it ever runs once
//   the object is gone.
// - On-kill runs whenever a tween ends: killed, completed, or its object cancelled; completion
//   runs before it only when the tween reached (or was sent to) its end.
// - Kill/Rewind/IsTweening by target look at playing tweens and at sequences holding a tween of
//   that target (the whole sequence is affected).
// - Tweens may be made, killed or rewound from inside any tween callback.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/engine/Curve.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace engine {

// Unset: the project default (TweenSystem::defaultEase); sequences default to Linear.
enum class Ease { Unset, Linear, OutQuad, InOutSine, InCubic, InBack, OutBack };
enum class LoopType { Restart, Yoyo };

// t in 0..1; the back eases overshoot.
float EvaluateEase(Ease e, float t);

class TweenSystem;

namespace detail {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Options.
    const void* target = nullptr;
    GameObject* link = nullptr;
    std::weak_ptr<void> linkLife;
    double delay = 0;
    double duration = 0;  // seconds per loop; units per second when speedBased
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    bool speedBased = false;
    std::function<void()> onUpdate, onComplete, onKill;
    std::function<void(int)> onWaypoint;

    // State.
    TweenSystem* system = nullptr;
    TweenCore* parent = nullptr;  // the sequence holding this tween
    int64_t createdFrame = 0;
    bool alive = true;
    bool playing = true;
    bool begun = false;
    bool completed = false;
    bool ending = false;  // being completed by a kill; guards re-entry from its callbacks
    double elapsed = 0;  // delay included
    int loop = 0;

    std::weak_ptr<void> guardLife;  // a component the tween writes into
    bool guarded = false;

    void SetLink(GameObject* go);
    void SetGuard(const Component* c);
    bool OwnLinkAlive() const;
    virtual bool LinksAlive() const { return OwnLinkAlive(); }
    virtual bool LinkedInto(const GameObject* root) const;
    virtual bool HasTarget(const void* t) const { return target == t; }
    virtual bool IsSequence() const { return false; }
    // Length with delay and loops (endless loops count once); known exactly once begun.
    double TotalDuration() const;

    // Move to total time t (delay included), firing callbacks unless silent.
    void Goto(double t, bool silent);
    // Jump to the end; an endless tween ends with the loop it is in.
    void Complete();
    // Back to the start values with the clock at zero; no callbacks.
    void Restart();
    // Restart, then paused.
    void Rewind();
    // Mark dead and run on-kill (own link permitting), nested tweens included.
    virtual void MarkKilled();

    void Call(const std::function<void()>& fn);
    void CallWaypoint(int index);

protected:
    virtual void Begin() = 0;  // read start values
    // eased: eased progress (may overshoot); p: raw progress 0..1 after yoyo mirroring.
    virtual void Apply(float eased, float p, bool silent) = 0;
    virtual void ApplyStart() { Apply(0, 0, true); }
    virtual void ResetProgress() {}  // a loop or a replay starts over
    virtual double Distance() const { return -1; }
    virtual Ease FallbackEase() const;

private:
    bool EnsureBegun();  // false when the start killed it
    void ApplyAt(int loopIndex, double local, bool silent);
    float Eased(float p) const;
};

inline float Interp(float a, float b, float e) { return a + (b - a) * e; }
inline double Interp(double a, double b, float e) { return a + (b - a) * e; }
inline Vec2 Interp(Vec2 a, Vec2 b, float e) { return a + (b - a) * e; }
inline Vec3 Interp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }
inline Color Interp(Color a, Color b, float e) { return Color::Lerp(a, b, e); }
inline double Dist(double a, double b) { return std::fabs(b - a); }
inline double Dist(Vec2 a, Vec2 b) { return (b - a).Length(); }
inline double Dist(Vec3 a, Vec3 b) { return (b - a).Length(); }
inline double Dist(Color a, Color b) {
    return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                     (b.a - a.a) * (b.a - a.a));
}

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    void Begin() override { start_ = get_ ? get_() : T{}; }
    void Apply(float e, float, bool) override {
        if (!set_) return;
        // The ends are written exactly, not as a + (b - a) * 1.
        if (e == 0.0f) return set_(start_);
        if (e == 1.0f) return set_(end_);
        if constexpr (std::is_integral_v<T>)
            set_(static_cast<T>(mathf::RoundToEvenInt(Interp(double(start_), double(end_), e))));
        else
            set_(Interp(start_, end_, e));
    }
    double Distance() const override {
        if constexpr (std::is_arithmetic_v<T>)
            return Dist(double(start_), double(end_));
        else
            return Dist(start_, end_);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

}  // namespace detail

// Handle to a tween; every call on a dead tween does nothing. Setters return the handle for
// chaining and take effect only before the tween starts, unless said otherwise.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}

    bool IsActive() const;   // not killed or finished
    bool IsPlaying() const;  // active and not paused (delay counts as playing)
    float Duration() const;  // seconds per loop; for speed-based tweens known once started
    float Elapsed() const;   // delay included
    int CompletedLoops() const;
    const void* target() const;

    Tween SetEase(Ease e) const;
    Tween SetEase(const AnimationCurve& curve) const;  // progress mapped onto the curve's key range
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1 (any negative): endless
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetSpeedBased(bool on = true) const;  // the duration argument is units per second
    Tween SetTarget(const void* target) const;
    // Dies with the object (and, for a component, with the component too).
    Tween SetLink(GameObject* go) const;
    Tween SetLink(Component* c) const;
    Tween SetLink(std::nullptr_t) const;
    Tween OnUpdate(std::function<void()> fn) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween OnKill(std::function<void()> fn) const;
    // Path tweens: 0 when the path starts, k + 1 on reaching waypoint k.
    Tween OnWaypointChange(std::function<void(int)> fn) const;

    // On a tween inside a sequence these act on the outermost sequence.
    void Kill(bool complete = false) const;
    void Complete() const;  // jump to the end, completion and on-kill run
    void Rewind() const;    // back to the start and paused
    void Pause() const;
    void Play() const;

    detail::TweenCore* core() const;

protected:
    std::weak_ptr<detail::TweenCore> core_;
};

// Children run on the sequence's clock; their start values are read when the sequence reaches
// them. Children must be fresh (not started, not in another sequence); their own delays count.
// Callbacks at a time fire when the sequence passes it playing forward.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> c) : Tween(std::move(c)) {}

    Sequence Append(const Tween& t) const;
    Sequence Insert(float atSeconds, const Tween& t) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> fn) const;
};

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    void OnAfterUpdate() override;
    void OnCancelObject(GameObject* root) override;

    Tween Add(std::shared_ptr<detail::TweenCore> core, double duration);
    void Kill(detail::TweenCore& core, bool complete);
    int Kill(const void* target, bool complete = false);
    int Rewind(const void* target);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    // For tweens that name no ease.
    Ease defaultEase = Ease::OutQuad;
    // Shakes draw from this; seeded so runs repeat.
    std::mt19937& random() { return rng_; }

private:
    void Compact();
    std::vector<std::shared_ptr<detail::TweenCore>> Matching(const void* target) const;

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    int updating_ = 0;
    bool tearingDown_ = false;
    std::mt19937 rng_{0x7E3E7u};
};

// Shortcuts. Transform tweens target &transform and link to its object. Getter/setter tweens
// that take an owner target it and, when it is a Component or GameObject, link to its object.
class Tweens {
public:
    static TweenSystem& System();

    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveY(Transform& t, float y, float duration);
    // World-space straight segments through the waypoints, linear, depth as given.
    static Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration);
    static Tween Scale(Transform& t, Vec3 to, float duration);
    // Local position; both end exactly where they began.
    static Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    template <class Owner>
    static Tween ColorTo(Owner* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration) {
        return Own(owner, MakeColor(std::move(get), std::move(set), to, duration));
    }
    // Alpha only: red, green and blue are read live and kept.
    template <class Owner>
    static Tween Fade(Owner* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
                      float duration) {
        return Own(owner, MakeFade(std::move(get), std::move(set), alpha, duration));
    }
    template <class Owner>
    static Tween AnchorPos(Owner* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                           float duration) {
        return Own(owner, To<Vec2>(std::move(get), std::move(set), to, duration));
    }
    template <class Owner>
    static Tween AnchorPosX(Owner* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, float x,
                            float duration) {
        return Own(owner, MakeAxis2(std::move(get), std::move(set), 0, x, duration));
    }
    template <class Owner>
    static Tween AnchorPosY(Owner* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, float y,
                            float duration) {
        return Own(owner, MakeAxis2(std::move(get), std::move(set), 1, y, duration));
    }

    // float, int (rounded half to even), double, Vec2, Vec3, Color. T comes from `to`.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
                    T to, float duration) {
        return System().Add(std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), to), duration);
    }

    static Sequence NewSequence();
    // A killable tween whose completion runs fn.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime = false);

    static int Kill(const void* target, bool complete = false);
    static int Rewind(const void* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    static void SetDefaultEase(Ease e);
    static Ease DefaultEase();

private:
    template <class Owner>
    static Tween Own(Owner* owner, Tween t) {
        t.SetTarget(static_cast<const void*>(owner));
        if constexpr (std::is_base_of_v<Component, Owner>) {
            if (owner) t.SetLink(const_cast<Component*>(static_cast<const Component*>(owner)));
        } else if constexpr (std::is_same_v<std::remove_cv_t<Owner>, GameObject>) {
            t.SetLink(const_cast<GameObject*>(owner));
        }
        return t;
    }
    static Tween MakeColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    static Tween MakeFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
    static Tween MakeAxis2(std::function<Vec2()> get, std::function<void(Vec2)> set, int axis, float to,
                           float duration);
};

}  // namespace engine
