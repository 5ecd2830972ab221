/*
 * Animates values over time and lets callers control the running animations through weak handles.
 * TweenSystem owns the top-level tweens and steps them after each update; a step goes through
 * Goto, which works out loop and local time, then ApplyAt, which eases the progress, then the
 * Apply of the concrete kind. A sequence takes over its children and drives them through the same
 * Goto, so the system skips whatever has a parent. Start values are read in Begin, when the delay
 * has passed, and not at creation. Callbacks may kill tweens at any point, so alive is tested
 * again after calls that can run them.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {
// Time comparisons tolerate float frame steps (0.1f is a hair above 0.1).
constexpr double kEps = 1e-6;
// Sets how far the Back eases swing out: InBack dips to about -0.1 near t = 0.42 before it climbs
// to 1.
constexpr float kBack = 1.70158f;

// Counts an object as part of its own tree.
bool InTree(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == root) return true;
    return false;
}
}  // namespace

float EvaluateEase(Ease e, float t) {
    switch (e) {
        case Ease::Unset:
        case Ease::Linear: return t;
        // Fast first, then slowing: t = 0.5 gives 1 - 0.25 = 0.75.
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            // InBack mirrored, 1 - InBack(1 - t), so it passes 1 and settles back. Code that uses
            // the result must cope with values outside 0 to 1.
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
    }
    // Reached only by a value outside the enum; it plays as linear.
    return t;
}

namespace detail {

// ---- timeline ----

void TweenCore::SetLink(GameObject* go) {
    // The raw pointer says nothing about the object's life, so the token is kept beside it and has
    // to be tested before link is used.
    link = go;
    linkLife = go ? go->LifeToken() : std::weak_ptr<void>{};
}

void TweenCore::SetGuard(const Component* c) {
    // The flag is needed because an empty token looks expired: without it, having no guard would
    // read as a dead one.
    guarded = c != nullptr;
    guardLife = c ? c->LifeToken() : std::weak_ptr<void>{};
}

bool TweenCore::OwnLinkAlive() const {
    if (guarded && guardLife.expired()) return false;
    // No link counts as alive. The token is tested first, since IsDestroyed may not be called on a
    // freed object.
    return !link || (!linkLife.expired() && !link->IsDestroyed());
}

bool TweenCore::LinkedInto(const GameObject* root) const {
    // An expired link belongs to no tree and must not be walked.
    return link && !linkLife.expired() && InTree(link, root);
}

// Endless loops count as one play. A delay of 0.5 with 3 loops of 2 seconds gives 6.5.
double TweenCore::TotalDuration() const { return delay + duration * std::max(loops, 1); }

Ease TweenCore::FallbackEase() const { return system ? system->defaultEase : Ease::Linear; }

float TweenCore::Eased(float p) const {
    if (curve && !curve->empty()) {
        // A curve is stretched so that its own first and last key times cover progress 0 to 1. Its
        // end values are used as they are, so a curve need not end at 1.
        float t0 = curve->startTime(), t1 = curve->endTime();
        return curve->Evaluate(t0 + (t1 - t0) * p);
    }
    // Returns exact 0 and 1, because the kinds compare with these to set the exact start or end
    // value without rounding.
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return EvaluateEase(ease == Ease::Unset ? FallbackEase() : ease, p);
}

void TweenCore::Call(const std::function<void()>& fn) {
    // Nothing is called once the linked object or component is gone, as the function may refer to
    // it.
    if (!fn || !OwnLinkAlive()) return;
    auto keep = shared_from_this();  // the callback may kill and drop this tween
    // Runs a copy, since the callback may assign a new function to the very slot it was called
    // from.
    std::function<void()> f = fn;
    f();
}

void TweenCore::CallWaypoint(int index) {
    if (!onWaypoint || !OwnLinkAlive()) return;
    auto keep = shared_from_this();
    std::function<void(int)> f = onWaypoint;
    f(index);
}

bool TweenCore::EnsureBegun() {
    if (begun) return true;
    // Set before Begin, so the start values are captured only once, also across Restart.
    begun = true;
    loop = 0;
    Begin();
    if (!alive) return false;
    if (speedBased) {
        // Until here duration holds a speed. The distance is known only after Begin has read the
        // start: 10 units at speed 4 become 2.5 seconds.
        double d = Distance();
        if (d < 0) {
            Debug::LogWarning("Tween: this tween has no distance for speed-based timing; the value is used as seconds");
        } else if (duration <= 0) {
            Debug::LogWarning("Tween: speed must be above 0; the tween finishes at once");
            duration = 0;
        } else {
            duration = d / duration;
        }
        speedBased = false;
    }
    // Goto divides by duration when loops are endless, so a zero must not get there with them.
    if (loops < 0 && duration <= 0) {
        Debug::LogWarning("Tween: endless loops need a duration above 0; playing once");
        loops = 1;
    }
    return true;
}

void TweenCore::ApplyAt(int loopIndex, double local, bool silent) {
    // Without a duration the tween stands at its end at once.
    float raw = duration > 0 ? static_cast<float>(std::clamp(local / duration, 0.0, 1.0)) : 1.0f;
    bool back = loopType == LoopType::Yoyo && (loopIndex % 2 == 1);
    // Progress is turned around before easing, so a yoyo retraces the same curve: a quarter into
    // loop 1, p is 0.75.
    float p = back ? 1 - raw : raw;
    Apply(Eased(p), p, silent);
}

void TweenCore::Goto(double t, bool silent) {
    if (!alive) return;
    if (t < 0) t = 0;
    elapsed = t;
    if (!begun) {
        // Nothing is read or written during the first delay, so the target can still be moved by
        // others.
        if (t + kEps < delay) return;
        if (!EnsureBegun()) return;
    }
    const int plays = loops < 0 ? -1 : std::max(loops, 1);
    // Time without the delay. With delay 0.5, duration 1 and 3 loops, t = 2.25 gives 1.75: loop 1,
    // local 0.75.
    const double active = std::max(0.0, t - delay);
    int target;
    double local;
    bool done;
    // With a finite loop count a zero duration always ends here, so the division below is not
    // reached.
    if (plays > 0 && active + kEps >= duration * plays) {
        done = true;
        target = plays - 1;
        local = duration;
    } else {
        done = false;
        double whole = std::floor(active / duration);
        // Capped below the int limit, because converting a larger double is undefined.
        target = static_cast<int>(std::min(whole, 2.0e9));
        local = active - whole * duration;
    }
    if (target != loop) {
        // Finish the loop we were in, so a big step still reaches its end (and its waypoints).
        bool forward = target > loop;
        // Only the loop being left is finished, or taken back to its start; loops skipped in
        // between are not played.
        ApplyAt(loop, forward ? duration : 0.0, silent);
        if (!alive) return;
        // Restart loops report their waypoints and sequence items afresh. A yoyo keeps its
        // progress because it walks back from there.
        if (forward && loopType == LoopType::Restart) ResetProgress();
        loop = target;
    }
    ApplyAt(loop, local, silent);
    if (!alive) return;
    if (!silent) Call(onUpdate);
    if (!alive) return;
    if (done) {
        if (!completed) {
            completed = true;
            if (!silent) Call(onComplete);
        }
    } else {
        // Seeking back before the end lets onComplete run again later.
        completed = false;
    }
}

void TweenCore::Complete() {
    // Must begin first: a speed-based tween has no real duration before that.
    if (!alive || !EnsureBegun()) return;
    // Endless loops end with the one now playing.
    if (loops < 0) loops = loop + 1;
    Goto(TotalDuration(), false);
}

void TweenCore::Restart() {
    // begun stays set, so the start values captured the first time are used again. Elapsed returns
    // to 0, so the delay runs again as well.
    if (begun) ApplyStart();
    ResetProgress();
    elapsed = 0;
    loop = 0;
    completed = false;
}

void TweenCore::Rewind() {
    if (!alive) return;
    Restart();
    // The tween stays alive but stands still until Play.
    playing = false;
}

void TweenCore::MarkKilled() {
    if (!alive) return;
    // Cleared before the callback, so a kill from inside onKill returns at once.
    alive = false;
    Call(onKill);
}

// ---- kinds ----

// One component of a vector or colour, the others read live and kept.
template <class V>
class AxisTween final : public TweenCore {
public:
    AxisTween(std::function<V()> get, std::function<void(V)> set, int axis, float end)
        : get_(std::move(get)), set_(std::move(set)), axis_(axis), end_(end) {}

protected:
    void Begin() override {
        V v = get_ ? get_() : V{};
        start_ = At(v, axis_);
    }
    void Apply(float e, float, bool) override {
        if (!get_ || !set_) return;
        // Reads the value anew on each step and changes one component, so two axis tweens can
        // share a vector.
        V v = get_();
        At(v, axis_) = e == 0.0f ? start_ : (e == 1.0f ? end_ : Interp(start_, end_, e));
        set_(v);
    }
    // Valid only after Begin has set start_.
    double Distance() const override { return std::fabs(end_ - start_); }

private:
    static float& At(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
    static float& At(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
    static float& At(Color& c, int i) { return i == 0 ? c.r : (i == 1 ? c.g : (i == 2 ? c.b : c.a)); }

    std::function<V()> get_;
    std::function<void(V)> set_;
    int axis_;
    float end_;
    float start_ = 0;
};

class PathTween final : public TweenCore {
public:
    PathTween(Transform* t, std::vector<Vec3> nodes) : tr_(t), nodes_(std::move(nodes)) {}

protected:
    void Begin() override {
        pts_.clear();
        // The path starts at the world position held when the tween begins, so pts_ has one entry
        // more than nodes_.
        pts_.push_back(tr_->position());
        pts_.insert(pts_.end(), nodes_.begin(), nodes_.end());
        cum_.assign(1, 0.0);
        // Distance along the path up to each point: a start at 0 with nodes at 3 and 7 gives 0, 3,
        // 7.
        for (size_t i = 1; i < pts_.size(); ++i) cum_.push_back(cum_.back() + Dist(pts_[i - 1], pts_[i]));
        reported_ = -1;
    }
    void Apply(float e, float, bool silent) override {
        const int n = static_cast<int>(nodes_.size());
        const double length = cum_.back();
        Vec3 pos;
        int reached;
        // An ease that overshoots stays on the last node, and one that dips below 0 is held at the
        // start.
        if (e >= 1) {
            pos = pts_.back();
            reached = n;
        } else {
            double s = std::max(0.0f, e) * length;
            // Nodes whose distance from the start has been covered.
            reached = static_cast<int>(std::upper_bound(cum_.begin() + 1, cum_.end(), s + kEps) - (cum_.begin() + 1));
            // Finds the segment that ends at or after s. With 0, 3, 7 and s = 3.5 that is segment
            // 1, and f = 0.5 / 4 = 0.125.
            size_t seg = static_cast<size_t>(std::lower_bound(cum_.begin() + 1, cum_.end(), s) - (cum_.begin() + 1));
            if (seg >= nodes_.size()) {
                pos = pts_.back();
            } else {
                double len = cum_[seg + 1] - cum_[seg];
                // Two equal points make a segment of length 0; taking its end avoids dividing by
                // it.
                float f = len > 0 ? static_cast<float>((s - cum_[seg]) / len) : 1.0f;
                pos = f == 0.0f ? pts_[seg] : Interp(pts_[seg], pts_[seg + 1], f);
            }
        }
        tr_->SetPosition(pos);
        while (reported_ != reached) {
            // Moves one index at a time, so a long step still reports each waypoint on the way,
            // and a yoyo reports them in falling order. Index 0 is the start itself, reported on
            // the first step.
            reported_ += reported_ < reached ? 1 : -1;
            if (!silent) CallWaypoint(reported_);
            if (!alive) return;
        }
    }
    void ResetProgress() override { reported_ = -1; }
    // EnsureBegun asks for this after Begin, when the distances are filled in.
    double Distance() const override { return cum_.empty() ? 0.0 : cum_.back(); }

private:
    Transform* tr_;
    std::vector<Vec3> nodes_;
    std::vector<Vec3> pts_;
    std::vector<double> cum_;
    int reported_ = -1;
};

// Local-position offsets through a polyline of points that starts and ends at zero.
class OffsetTween : public TweenCore {
public:
    explicit OffsetTween(Transform* t) : tr_(t) {}

protected:
    virtual void BuildOffsets(int n) = 0;
    void Begin() override {
        start_ = tr_->localPosition();
        // The number of steps follows from vibrato and duration: 10 for 0.5 seconds makes 5 steps
        // and 6 points. Two is the least that leaves a point between the zero ends.
        int n = std::max(2, static_cast<int>(vibrato_ * duration));
        offsets_.assign(n + 1, Vec3{});
        BuildOffsets(n);
        offsets_.front() = Vec3{};
        offsets_.back() = Vec3{};
    }
    void Apply(float e, float p, bool) override {
        if (p <= 0 || p >= 1) {
            tr_->SetLocalPosition(start_);  // exact, whatever the ease gives
            return;
        }
        const int n = static_cast<int>(offsets_.size()) - 1;
        // With 6 points, an eased progress of 0.5 gives x = 2.5, halfway between points 2 and 3.
        float x = std::clamp(e, 0.0f, 1.0f) * n;
        // At x = n the last segment is used, as there is no point n + 1.
        int i = std::min(static_cast<int>(x), n - 1);
        // Offsets are added to the position saved in Begin, so movement by others during the tween
        // is overwritten.
        tr_->SetLocalPosition(start_ + Interp(offsets_[i], offsets_[i + 1], x - i));
    }

    Transform* tr_;
    float vibrato_ = 10;
    Vec3 start_;
    std::vector<Vec3> offsets_;
};

class PunchTween final : public OffsetTween {
public:
    PunchTween(Transform* t, Vec3 punch, int vibrato, float elasticity)
        : OffsetTween(t), punch_(punch), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        vibrato_ = static_cast<float>(std::max(vibrato, 1));
    }

protected:
    void BuildOffsets(int n) override {
        // Full punch first, then bounces through the start shrinking to nothing.
        for (int i = 1; i < n; ++i) {
            float decay = static_cast<float>(n - i) / n;
            // With 5 steps and elasticity 0.5 the factors are 0.8, -0.3, 0.4, -0.1. Elasticity 0
            // lets it fall back to the start without crossing it.
            offsets_[i] = punch_ * (decay * (i % 2 == 1 ? 1.0f : -elasticity_));
        }
    }

private:
    Vec3 punch_;
    float elasticity_;
};

class ShakeTween final : public OffsetTween {
public:
    ShakeTween(Transform* t, Vec3 strength, int vibrato, float randomness, bool fadeOut)
        : OffsetTween(t), strength_(strength), randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {
        vibrato_ = static_cast<float>(std::max(vibrato, 1));
    }

protected:
    void BuildOffsets(int n) override {
        // Uses the generator of the system, which Add has set before Begin can run.
        std::mt19937& rng = system->random();
        std::uniform_real_distribution<float> full(0.0f, 360.0f), jitter(-randomness_, randomness_);
        // Each step turns roughly around, off by up to `randomness` degrees.
        float a = full(rng), b = full(rng);
        for (int i = 1; i < n; ++i) {
            // Shrinks evenly when fading: 0.8, 0.6, 0.4, 0.2 for 5 steps.
            float fade = fadeOut_ ? static_cast<float>(n - i) / n : 1.0f;
            // One angle drives x and y, the other z. With randomness 0 the angles just flip by 180
            // degrees, a shake to and fro along one line.
            offsets_[i] = {strength_.x * std::cos(a * kDeg2Rad) * fade, strength_.y * std::sin(a * kDeg2Rad) * fade,
                           strength_.z * std::sin(b * kDeg2Rad) * fade};
            a += 180.0f + jitter(rng);
            b += 180.0f + jitter(rng);
        }
    }

private:
    Vec3 strength_;
    float randomness_;
    bool fadeOut_;
};

// Changes no value; it only lets time pass until onComplete.
class CallTween final : public TweenCore {
protected:
    void Begin() override {}
    void Apply(float, float, bool) override {}
};

class SequenceTween final : public TweenCore {
public:
    struct Item {
        // Seconds from the start of the sequence. An item holds either a tween or a function, and
        // the other stays empty.
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> fn;
    };

    bool IsSequence() const override { return true; }
    bool LinksAlive() const override {
        // One dead link among the children ends the whole sequence, not just that child.
        if (!OwnLinkAlive()) return false;
        for (const auto& it : items_)
            if (it.tween && !it.tween->LinksAlive()) return false;
        return true;
    }
    bool LinkedInto(const GameObject* root) const override {
        if (TweenCore::LinkedInto(root)) return true;
        for (const auto& it : items_)
            if (it.tween && it.tween->LinkedInto(root)) return true;
        return false;
    }
    bool HasTarget(const void* t) const override {
        if (target == t) return true;
        // A child's target finds the sequence too, so killing by target takes the whole sequence
        // down.
        for (const auto& it : items_)
            if (it.tween && it.tween->HasTarget(t)) return true;
        return false;
    }
    void MarkKilled() override {
        if (!alive) return;
        // Children are marked after this flag and before the sequence's own onKill, so their
        // onKill callbacks come first.
        alive = false;
        for (auto& it : items_)
            if (it.tween) it.tween->MarkKilled();
        Call(onKill);
    }

    bool Open(const char* what) const {
        // Begin sorts the items and Apply walks them, so the list is fixed from then on.
        if (!begun) return true;
        Debug::LogWarning(std::string("Tween: a started sequence takes no more ") + what);
        return false;
    }

    // at < 0: append at the end.
    void AddTween(double at, const Tween& t) {
        if (!Open("tweens")) return;
        TweenCore* raw = t.core();
        // A tween that has begun or has a parent already follows another clock and cannot be
        // placed here.
        if (!raw || !raw->alive || raw->begun || raw->parent || raw == this) {
            Debug::LogWarning("Tween: only a fresh, live tween can join a sequence");
            return;
        }
        if (raw->loops < 0) {
            Debug::LogWarning("Tween: endless loops play once inside a sequence");
            // An endless child has no end, and the sequence needs one to find its length.
            raw->loops = 1;
        }
        if (raw->speedBased) {
            Debug::LogWarning("Tween: speed-based timing is not available inside a sequence; the value is used as seconds");
            // The length is fixed before the child begins, when a speed cannot yet be turned into
            // seconds.
            raw->speedBased = false;
        }
        raw->parent = this;
        if (at < 0) at = length_;
        // The sequence becomes an owner here. The system drops its own reference at the next
        // Compact because parent is set.
        items_.push_back({at, raw->shared_from_this(), nullptr});
        // Measured now, including the child's delay and loops: appending delay 0.5 and duration 1
        // to a length of 1 gives 2.5. Set those before joining, as later changes do not lengthen
        // the sequence.
        Grow(at + raw->TotalDuration());
    }
    void AddCallback(double at, std::function<void()> fn) {
        if (!Open("callbacks")) return;
        if (at < 0) at = length_;
        items_.push_back({at, nullptr, std::move(fn)});
        Grow(at);
    }
    void AddInterval(double seconds) {
        // An interval adds no item; it only moves the end, where the next append goes.
        if (Open("intervals")) Grow(length_ + std::max(0.0, seconds));
    }

protected:
    // Keeps the system's default ease from bending the time of the children; an ease set on the
    // sequence itself still does.
    Ease FallbackEase() const override { return Ease::Linear; }
    void Begin() override {
        // Apply stops at the first item that lies ahead, so the order matters. A stable sort keeps
        // items with equal times in the order they were added.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
        // Below 0, so that callbacks placed at 0 count as still ahead.
        cursor_ = -1;
    }
    void Apply(float e, float p, bool silent) override {
        // The sequence's own eased progress is its playhead in seconds, held between 0 and
        // duration.
        double to = p >= 1 && e >= 1 ? duration : std::clamp(static_cast<double>(e), 0.0, 1.0) * duration;
        if (to >= cursor_) {
            const double from = cursor_;
            for (size_t i = 0; i < items_.size(); ++i) {
                Item& it = items_[i];
                if (it.at > to + kEps) break;
                if (it.tween) {
                    TweenCore& c = *it.tween;
                    double local = to - it.at;
                    // A finished child is left alone while time moves on, so it does not overwrite
                    // a later child that animates the same value.
                    if (!(c.completed && local >= c.elapsed)) c.Goto(local, silent);
                } else if (it.at > from && !silent) {
                    Call(it.fn);
                }
                if (!alive) return;
            }
        } else {
            // Going back runs from the last item to the first, so that the earliest child has the
            // final say on a shared value. Callbacks do not run in this direction.
            for (size_t i = items_.size(); i-- > 0;) {
                Item& it = items_[i];
                if (it.tween && it.tween->begun) it.tween->Goto(std::max(0.0, to - it.at), silent);
                if (!alive) return;
            }
        }
        cursor_ = to;
    }
    void ApplyStart() override { ResetProgress(); }
    void ResetProgress() override {
        // Later children first, so the earliest one's start value is what remains.
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i].tween) items_[i].tween->Restart();
        cursor_ = -1;
    }

private:
    void Grow(double end) {
        // The length only grows; inserting something early does not shorten it.
        length_ = std::max(length_, end);
        duration = length_;
    }

    std::vector<Item> items_;
    double length_ = 0;
    double cursor_ = -1;
};

}  // namespace detail

using detail::TweenCore;

// ---- handle ----

namespace {
// A child has no playback of its own, so Kill, Pause, Play and Rewind on its handle act on the
// outermost sequence.
TweenCore* Outermost(TweenCore* c) {
    while (c && c->parent) c = c->parent;
    return c;
}
}  // namespace

// The pointer does not keep the tween alive; it is good only while the system or a sequence holds
// it.
detail::TweenCore* Tween::core() const { return core_.lock().get(); }

bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && c->alive;
}
bool Tween::IsPlaying() const {
    auto c = core_.lock();
    return c && c->alive && c->playing;
}
float Tween::Duration() const {
    auto c = core_.lock();
    // Length of one loop without the delay. A speed-based tween gives its speed here until it has
    // begun.
    return c ? static_cast<float>(c->duration) : 0.0f;
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    // Includes the delay.
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}
int Tween::CompletedLoops() const {
    auto c = core_.lock();
    if (!c) return 0;
    // loop is the index of the running one: during the third of three loops this gives 2, and 3
    // once finished.
    return c->completed ? std::max(c->loops, 1) : c->loop;
}
const void* Tween::target() const {
    auto c = core_.lock();
    return c ? c->target : nullptr;
}

Tween Tween::SetEase(Ease e) const {
    if (auto c = core_.lock()) {
        c->ease = e;
        // A curve goes before an ease in Eased, so it has to be removed for the ease to count.
        c->curve.reset();
    }
    return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto c = core_.lock()) c->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    auto c = core_.lock();
    // After the start a new delay would shift the time already played.
    if (!c || c->begun) return *this;
    // Written as a negation so that NaN is caught too.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Debug::LogWarning("Tween: delay " + std::to_string(seconds) + " is not valid, using 0");
        seconds = 0;
    }
    c->delay = seconds;
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto c = core_.lock()) {
        // Any negative count means endless and is stored as -1; 0 becomes one play.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return *this;
}
Tween Tween::SetUpdate(bool unscaledTime) const {
    // Has no effect on a child of a sequence, as only the outermost tween is stepped with a clock.
    if (auto c = core_.lock()) c->unscaled = unscaledTime;
    return *this;
}
Tween Tween::SetSpeedBased(bool on) const {
    auto c = core_.lock();
    if (!c || c->begun) return *this;
    if (on && c->parent) {
        Debug::LogWarning("Tween: speed-based timing is not available inside a sequence");
        return *this;
    }
    c->speedBased = on;
    return *this;
}
Tween Tween::SetTarget(const void* target) const {
    if (auto c = core_.lock()) c->target = target;
    return *this;
}
Tween Tween::SetLink(GameObject* go) const {
    if (auto c = core_.lock()) {
        c->SetLink(go);
        // Linking to an object drops the watch on a component set earlier.
        c->SetGuard(nullptr);
    }
    return *this;
}
Tween Tween::SetLink(Component* comp) const {
    if (auto c = core_.lock()) {
        // Watches both: the tween ends when the component goes, even if its object stays.
        c->SetLink(comp ? comp->gameObject() : nullptr);
        c->SetGuard(comp);
    }
    return *this;
}
// A plain nullptr would fit both pointer overloads, so this one settles it.
Tween Tween::SetLink(std::nullptr_t) const { return SetLink(static_cast<GameObject*>(nullptr)); }
Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (auto c = core_.lock()) c->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto c = core_.lock()) c->onComplete = std::move(fn);
    return *this;
}
Tween Tween::OnKill(std::function<void()> fn) const {
    if (auto c = core_.lock()) c->onKill = std::move(fn);
    return *this;
}
Tween Tween::OnWaypointChange(std::function<void(int)> fn) const {
    if (auto c = core_.lock()) c->onWaypoint = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    auto c = core_.lock();
    TweenCore* root = Outermost(c.get());
    if (root && root->alive && root->system) root->system->Kill(*root, complete);
}
// Finishes the tween and then ends it, so it cannot be rewound afterwards.
void Tween::Complete() const { Kill(true); }
void Tween::Rewind() const {
    auto c = core_.lock();
    if (TweenCore* root = Outermost(c.get())) root->Rewind();
}
void Tween::Pause() const {
    auto c = core_.lock();
    if (TweenCore* root = Outermost(c.get())) root->playing = false;
}
void Tween::Play() const {
    auto c = core_.lock();
    if (TweenCore* root = Outermost(c.get()); root && root->alive) root->playing = true;
}

namespace {
detail::SequenceTween* AsSequence(TweenCore* c) {
    // The cast relies on SequenceTween alone answering true to IsSequence.
    return c && c->IsSequence() ? static_cast<detail::SequenceTween*>(c) : nullptr;
}
double CheckedAt(float at) {
    // A negative time must not get through, because AddTween and AddCallback take it as an append.
    if (at >= 0 && std::isfinite(at)) return at;
    Debug::LogWarning("Tween: sequence time " + std::to_string(at) + " is not valid, using 0");
    return 0;
}
}  // namespace

Sequence Sequence::Append(const Tween& t) const {
    if (auto* s = AsSequence(core())) s->AddTween(-1, t);
    return *this;
}
Sequence Sequence::Insert(float atSeconds, const Tween& t) const {
    if (auto* s = AsSequence(core())) s->AddTween(CheckedAt(atSeconds), t);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* s = AsSequence(core())) s->AddInterval(seconds);
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (auto* s = AsSequence(core())) s->AddCallback(-1, std::move(fn));
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (auto* s = AsSequence(core())) s->AddCallback(CheckedAt(atSeconds), std::move(fn));
    return *this;
}

// ---- system ----

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
    // The engine is going away: drop everything without callbacks.
    for (auto& t : active_) t->alive = false;
    active_.clear();
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core, double duration) {
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Debug::LogWarning("Tween: duration " + std::to_string(duration) + " is not valid, using 0");
        duration = 0;
    }
    core->duration = duration;
    core->system = this;
    // Makes the first step wait for a later frame, which leaves the caller the rest of this one to
    // set options or fill a sequence.
    core->createdFrame = Time::frameCount();
    active_.push_back(core);
    return Tween(std::move(core));
}

void TweenSystem::OnAfterUpdate() {
    const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    // While this is above 0, Kill leaves the list alone. Erasing during the pass would shift
    // entries under the index.
    ++updating_;
    // Tweens added during the pass wait for the next frame; kills only mark.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // Held by value: a callback may add tweens, which can move the list's storage.
        std::shared_ptr<TweenCore> t = active_[i];
        if (!t->alive || t->parent || !t->playing || t->createdFrame >= frame) continue;
        // Tested before the step because applying it may use the linked object.
        if (!t->LinksAlive()) {
            Kill(*t, false);
            continue;
        }
        const double step = t->unscaled ? udt : dt;
        // A time scale of 0 stops scaled tweens here, while unscaled ones go on.
        if (step <= 0) continue;
        t->Goto(t->elapsed + step, false);
        // onComplete has already run inside Goto, so the kill does not complete again.
        if (t->alive && t->completed) Kill(*t, false);
    }
    --updating_;
    Compact();
}

void TweenSystem::OnCancelObject(GameObject* root) {
    if (!root) return;
    // Works on a copy, as Kill may compact the list and callbacks may add to it.
    auto snapshot = active_;
    for (auto& t : snapshot)
        if (t->alive && !t->parent && t->LinkedInto(root)) Kill(*t, false);
}

void TweenSystem::Kill(TweenCore& core, bool complete) {
    // ending is set while Complete runs, so an onComplete that kills its own tween does not start
    // over.
    if (!core.alive || core.ending) return;
    // Keeps the tween in memory through Compact, which may drop the last other reference.
    auto keep = core.shared_from_this();
    if (complete) {
        core.ending = true;
        core.Complete();
        core.ending = false;
        if (!core.alive) return;
    }
    core.MarkKilled();
    if (!updating_) Compact();
}

std::vector<std::shared_ptr<TweenCore>> TweenSystem::Matching(const void* target) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    // Tweens without a target hold null, so a null search would otherwise match them.
    if (!target) return out;
    for (const auto& t : active_)
        if (t->alive && !t->parent && t->HasTarget(target)) out.push_back(t);
    return out;
}

int TweenSystem::Kill(const void* target, bool complete) {
    // The list is collected first and holds references, so callbacks can change active_ freely. A
    // sequence counts as one.
    auto list = Matching(target);
    for (auto& t : list) Kill(*t, complete);
    return static_cast<int>(list.size());
}

int TweenSystem::Rewind(const void* target) {
    auto list = Matching(target);
    // Newest first, so the oldest tween's start value is what remains.
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Rewind();
    return static_cast<int>(list.size());
}

int TweenSystem::KillAll(bool complete) {
    // Taken before the first kill, so tweens started from a callback survive.
    std::vector<std::shared_ptr<TweenCore>> list;
    for (const auto& t : active_)
        if (t->alive && !t->parent) list.push_back(t);
    for (auto& t : list) Kill(*t, complete);
    return static_cast<int>(list.size());
}

bool TweenSystem::IsTweening(const void* target) const {
    if (!target) return false;
    for (const auto& t : active_)
        if (t->alive && !t->parent && t->playing && t->HasTarget(target)) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& t : active_) n += (t->alive && !t->parent) ? 1 : 0;
    return n;
}

void TweenSystem::Compact() {
    // Also drops tweens that joined a sequence, which owns them from then on.
    std::erase_if(active_, [](const auto& t) { return !t->alive || t->parent; });
}

// ---- shortcuts ----

namespace {
// The transform serves as target, so Tweens::Kill(&transform) finds the tween, and the link ends
// it with its object.
Tween OnTransform(Transform& t, Tween tw) { return tw.SetTarget(&t).SetLink(t.gameObject()); }
}  // namespace

TweenSystem& Tweens::System() { return Engine::Get().System<TweenSystem>(); }

Tween Tweens::Move(Transform& t, Vec3 to, float duration) {
    // The functions below hold a bare pointer. The link set by OnTransform is what stops the steps
    // before it dangles, so whoever replaces the link must keep the transform alive.
    Transform* p = &t;
    return OnTransform(t, System().Add(std::make_shared<detail::ValueTween<Vec3>>(
                                           [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, to),
                                       duration));
}

Tween Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return OnTransform(t, System().Add(std::make_shared<detail::ValueTween<Vec3>>(
                                           [p] { return p->localPosition(); },
                                           [p](Vec3 v) { p->SetLocalPosition(v); }, to),
                                       duration));
}

Tween Tweens::LocalMoveY(Transform& t, float y, float duration) {
    Transform* p = &t;
    // Axis 1 is y; x and z stay free for other tweens.
    return OnTransform(t, System().Add(std::make_shared<detail::AxisTween<Vec3>>(
                                           [p] { return p->localPosition(); },
                                           [p](Vec3 v) { p->SetLocalPosition(v); }, 1, y),
                                       duration));
}

Tween Tweens::Path(Transform& t, std::vector<Vec3> waypoints, float duration) {
    // Only a warning: the tween still runs and holds the transform at its start position for the
    // duration.
    if (waypoints.empty()) Debug::LogWarning("Tween: path without waypoints on '" + t.gameObject()->name() + "'");
    return OnTransform(t, System().Add(std::make_shared<detail::PathTween>(&t, std::move(waypoints)), duration));
}

Tween Tweens::Scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return OnTransform(t, System().Add(std::make_shared<detail::ValueTween<Vec3>>(
                                           [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to),
                                       duration));
}

Tween Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(t, System().Add(std::make_shared<detail::PunchTween>(&t, punch, vibrato, elasticity), duration));
}

Tween Tweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return OnTransform(
        t, System().Add(std::make_shared<detail::ShakeTween>(&t, strength, vibrato, randomness, fadeOut), duration));
}

Tween Tweens::MakeColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return To<Color>(std::move(get), std::move(set), to, duration);
}

Tween Tweens::MakeFade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    // Component 3 is alpha. No target or link is set here, so the caller has to add them if the
    // tween should be found or ended by one.
    return System().Add(std::make_shared<detail::AxisTween<Color>>(std::move(get), std::move(set), 3, alpha), duration);
}

Tween Tweens::MakeAxis2(std::function<Vec2()> get, std::function<void(Vec2)> set, int axis, float to, float duration) {
    return System().Add(std::make_shared<detail::AxisTween<Vec2>>(std::move(get), std::move(set), axis, to), duration);
}

Sequence Tweens::NewSequence() {
    // Starts with length 0, which grows as items are added. Left empty, it completes on its first
    // step.
    Tween t = System().Add(std::make_shared<detail::SequenceTween>(), 0);
    return Sequence(t.core()->shared_from_this());
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
    // The wait is the duration, and fn runs as onComplete. A kill without completing therefore
    // cancels the call.
    return System().Add(std::make_shared<detail::CallTween>(), seconds).SetUpdate(unscaledTime).OnComplete(std::move(fn));
}

int Tweens::Kill(const void* target, bool complete) { return System().Kill(target, complete); }
int Tweens::Rewind(const void* target) { return System().Rewind(target); }
int Tweens::KillAll(bool complete) { return System().KillAll(complete); }
bool Tweens::IsTweening(const void* target) { return System().IsTweening(target); }
// Unset is turned into Linear, so the fallback is a real ease. It is looked up on every step, so
// running tweens without an ease of their own change too.
void Tweens::SetDefaultEase(Ease e) { System().defaultEase = e == Ease::Unset ? Ease::Linear : e; }
Ease Tweens::DefaultEase() { return System().defaultEase; }

}  // namespace engine
