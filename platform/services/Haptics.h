#pragma once
// Haptics stand-in. Phones play named patterns or a plain timed vibration; the
// desktop has no motor, so its sink does nothing and tests record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace services {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

const char* HapticPatternName(HapticPattern p);

struct HapticCall {
    bool isPattern = true;
    HapticPattern pattern = HapticPattern::MediumImpact;
    long milliseconds = 0;
    int amplitude = 0;  // 1..255, or -1 for the device default
    int64_t frame = 0;
};

class IHapticsSink {
public:
    virtual ~IHapticsSink() = default;
    virtual void Play(HapticPattern p) = 0;
    virtual void Vibrate(long milliseconds, int amplitude) = 0;
};

class NoopHaptics : public IHapticsSink {
public:
    void Play(HapticPattern) override {}
    void Vibrate(long, int) override {}
};

class RecordingHaptics : public IHapticsSink {
public:
    void Play(HapticPattern p) override;
    void Vibrate(long milliseconds, int amplitude) override;
    const std::vector<HapticCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<HapticCall> calls_;
};

// Process-wide entry point; a no-op sink until Use() is called.
class Haptics {
public:
    static constexpr int kDefaultAmplitude = -1;
    static void Use(std::unique_ptr<IHapticsSink> sink);
    static IHapticsSink& sink();
    static void Play(HapticPattern p);
    // Non-positive lengths are dropped; the amplitude is clamped to 1..255
    // (-1 keeps the device default), as the phone API would reject anything else.
    static void Vibrate(long milliseconds, int amplitude = kDefaultAmplitude);
};

}  // namespace services
