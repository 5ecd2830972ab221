/*
 * Draws particle bursts and skeleton-style figures as simple shapes computed from elapsed time.
 * Update advances the clocks and raises the completion events, while PopulateMesh only reads that
 * state and turns it into quads, rings and sprites. Named clips supply lengths and the figure name
 * selects the drawing; no bones are evaluated.
 */
#include "platform/engine/ui/Effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiSprites.h"

namespace engine::ui {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float Dt(bool unscaled) { return unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(); }
}  // namespace

// ---- UIParticle ----

UIParticle::UIParticle() { SetRaycastTarget(false); }

void UIParticle::Start() {
    if (playOnStart) Play();
}

// Also restarts a burst that is already running, without raising onStopped.
void UIParticle::Play() {
    playing_ = true;
    time_ = 0;
}

void UIParticle::Stop() {
    if (!playing_) return;
    // Cleared before the event is raised, so a handler may call Play again and the new run is not
    // undone.
    playing_ = false;
    onStopped.Raise();
}

void UIParticle::Update() {
    if (!playing_) return;
    time_ += Dt(unscaledTime);
    if (time_ < duration) return;
    if (loop && duration > 0) {
        // Keeps the remainder so that a loop does not drift: at a duration of 1, a time of 1.25
        // continues from 0.25. A duration of zero never gets here; it stops even when looping.
        time_ = std::fmod(time_, duration);
        return;
    }
    Stop();
}

void UIParticle::PopulateMesh(MeshBuilder& mb) const {
    if (!playing_ || duration <= 0) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Vec2 c = r.Center();
    float t = time_ / duration;
    const SpriteDef* def = UiSprites::Find(sprite);
    // Fades in a straight line to nothing at the end of the duration.
    Color col = color().WithAlpha(color().a * (1 - t));
    for (int i = 0; i < count; ++i) {
        // Even spread with a fixed wobble: the same picture every run.
        float a = (360.0f * i / std::max(1, count) + 17.0f * (i % 3)) * kDeg2Rad;
        // The factor runs from 0.7 to 1.0 in five steps. For i = 1, 7 % 5 is 2, so it is 0.7 + 0.3
        // * 0.5 = 0.85. The varied speeds keep the particles from forming a plain circle.
        float d = speed * time_ * (0.7f + 0.3f * ((i * 7) % 5) / 4.0f);
        Vec2 p{c.x + std::cos(a) * d, c.y + std::sin(a) * d};
        // Each particle shrinks to half its size by the end.
        float s = size * (1 - 0.5f * t);
        Rect box{p.x - s / 2, p.y - s / 2, s, s};
        if (def)
            def->draw(mb, box, col);
        else
            mb.Quad(box, col);
    }
}

// ---- SkeletonGraphic ----

SkeletonGraphic::SkeletonGraphic() { SetRaycastTarget(false); }

void SkeletonGraphic::SetData(SkeletonData data) {
    data_ = std::move(data);
    Initialize(true);
}

const SkeletonData::Clip* SkeletonGraphic::FindClip(const std::string& name) const {
    for (const auto& c : data_.clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Tracks and skin refer to the data by name, so both are reset when SetData brings new data.
void SkeletonGraphic::Initialize(bool /*overwrite*/) {
    tracks_.clear();
    skin_.clear();
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
}

// An unknown name leaves the current skin in place and returns false.
bool SkeletonGraphic::SetSkin(const std::string& name) {
    if (std::find(data_.skins.begin(), data_.skins.end(), name) == data_.skins.end()) {
        Debug::LogWarning("Skin not found: " + name + " (" + gameObject()->name() + ")");
        return false;
    }
    skin_ = name;
    return true;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) track = 0;
    auto e = std::make_shared<TrackEntry>();
    e->name_ = name;
    e->loop_ = loop;
    if (const SkeletonData::Clip* c = FindClip(name)) {
        e->duration_ = std::max(0.0f, c->duration);
    } else {
        Debug::LogWarning("Animation not found: " + name + " (" + gameObject()->name() + ")");
        // Without looping, Update raises Complete for such an entry at most once.
        e->loop_ = false;
    }
    // Growing leaves empty slots: using track 2 first makes tracks 0 and 1 null, which Update
    // skips and GetCurrent returns as null.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    tracks_[track] = e;
    return e;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

void SkeletonGraphic::ClearTracks() { tracks_.clear(); }

float SkeletonGraphic::AnimationDuration(const std::string& name) const {
    if (const SkeletonData::Clip* c = FindClip(name)) return c->duration;
    Debug::LogWarning("Animation not found: " + name + " (" + gameObject()->name() + ")");
    return 0;
}

void SkeletonGraphic::Update() {
    float dt = Dt(unscaledTime);
    // The copy also shares ownership of the entries, so one that a handler replaces or clears
    // stays valid until this loop is done.
    auto tracks = tracks_;  // a completion may start another clip
    for (auto& e : tracks) {
        if (!e || (e->completed_ && !e->loop_)) continue;
        float before = e->time_;
        e->time_ += dt;
        if (e->loop_ && e->duration_ > 0) {
            // Counts the loop ends passed in this step, so a long frame loses none. With a
            // duration of 1, going from 0.75 to 3.25 gives 3 - 0 = 3 events. The time itself is
            // not wrapped.
            int cycles = static_cast<int>(std::floor(e->time_ / e->duration_)) -
                         static_cast<int>(std::floor(before / e->duration_));
            for (int i = 0; i < cycles; ++i) {
                e->Complete.Raise(*e);
                Complete.Raise(*e);
            }
        } else if (e->time_ >= e->duration_) {
            // Marked finished and held at the clip's length before the events, so handlers see the
            // final state.
            e->completed_ = true;
            e->time_ = e->duration_;
            e->Complete.Raise(*e);
            Complete.Raise(*e);
        }
    }
}

void SkeletonGraphic::PopulateMesh(MeshBuilder& mb) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Palette& p = UiTheme::palette();
    float phase = 0;
    // Only track 0 drives the picture. The phase runs from 0 up to 1 within a cycle and stays 0
    // without a clip or with one of no length.
    if (auto e = GetCurrent(0); e && e->duration() > 0) phase = std::fmod(e->trackTime(), e->duration()) / e->duration();
    Color skinColor = skin_ == "superhard" ? Color::Hex(0x8E44AD) : skin_ == "hard" ? Color::Hex(0xE74C3C) : p.secondary;
    Color tint = color();
    if (data_.figure == "banner") {
        // A ribbon that swells in and settles.
        float k = 0.85f + 0.15f * std::sin(phase * kPi);
        Rect b{r.x + r.w * (1 - k) / 2, r.y + r.h * 0.3f, r.w * k, r.h * 0.4f};
        mb.RoundedRect(b, b.h * 0.3f, Mul(skinColor, tint));
        mb.Triangle({b.x, b.y}, {b.x - b.h * 0.4f, b.y + b.h * 0.5f}, {b.x, b.y + b.h}, Mul(skinColor, tint));
        mb.Triangle({b.x + b.w, b.y}, {b.x + b.w + b.h * 0.4f, b.y + b.h * 0.5f}, {b.x + b.w, b.y + b.h},
                    Mul(skinColor, tint));
    } else if (data_.figure == "burst") {
        Vec2 c = r.Center();
        // The ring grows from 40% to 100% of half the shorter side while its alpha falls to 0.
        float rad = std::min(r.w, r.h) * 0.5f * (0.4f + 0.6f * phase);
        mb.Ring(c, rad, rad * 0.8f, Mul(p.coin.WithAlpha(1 - phase), tint));
    } else {
        // The pointing hand taps: it dips and comes back once per cycle.
        const SpriteDef* hand = UiSprites::Find("hand");
        // The sine is 0 at both ends of the cycle, so the hand returns without a jump; its largest
        // shift, at mid-cycle, is 12% of the height.
        float dip = std::sin(phase * kPi) * r.h * 0.12f;
        Rect box{r.x, r.y - dip, r.w, r.h};
        if (hand) hand->draw(mb, box, tint);
        mb.Ring({r.x + r.w * 0.47f, r.y + r.h * 0.95f}, r.w * 0.12f * (1 + phase), r.w * 0.09f * (1 + phase),
                Mul(Color(1, 1, 1, 0.6f * (1 - phase)), tint));
    }
}

}  // namespace engine::ui
