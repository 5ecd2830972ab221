/*
 * Forwards haptic requests to one process-wide sink, which is a NoopHaptics until Use installs
 * another, so callers can play a pattern at any time without a check. RecordingHaptics is a sink
 * that stores each request with the engine's frame number, or 0 when no engine exists.
 */
#include "platform/services/Haptics.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace services {

namespace {
std::unique_ptr<IHapticsSink>& Sink() {
    static std::unique_ptr<IHapticsSink> s = std::make_unique<NoopHaptics>();
    return s;
}
int64_t FrameNow() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->timeState.frameCount : 0;
}
}  // namespace

const char* HapticPatternName(HapticPattern p) {
    switch (p) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
    }
    return "?";
}

void RecordingHaptics::Play(HapticPattern p) { calls_.push_back({true, p, 0, 0, FrameNow()}); }

// The leading false marks a raw vibration; MediumImpact only fills the pattern field.
void RecordingHaptics::Vibrate(long milliseconds, int amplitude) {
    calls_.push_back({false, HapticPattern::MediumImpact, milliseconds, amplitude, FrameNow()});
}

// Null brings the no-op sink back, so the other methods can dereference Sink() unchecked.
void Haptics::Use(std::unique_ptr<IHapticsSink> sink) { Sink() = sink ? std::move(sink) : std::make_unique<NoopHaptics>(); }
IHapticsSink& Haptics::sink() { return *Sink(); }
void Haptics::Play(HapticPattern p) { Sink()->Play(p); }

void Haptics::Vibrate(long milliseconds, int amplitude) {
    if (milliseconds <= 0) return;
    // The default marker passes through unclamped; other values are forced into range, so 300
    // becomes 255.
    if (amplitude != kDefaultAmplitude) amplitude = std::clamp(amplitude, 1, 255);
    Sink()->Vibrate(milliseconds, amplitude);
}

}  // namespace services
