#pragma once
// The frame loop takes all of its time from an injected clock, so tests can step
// frames deterministically.
#include <chrono>
#include <cstdint>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double Now() = 0;
    // Wall clock, UTC, milliseconds since the unix epoch.
    virtual int64_t UtcNowMs() = 0;
};

class RealClock : public IClock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t UtcNowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

// Stepped by hand. The wall clock moves with it from a settable base.
class FakeClock : public IClock {
public:
    explicit FakeClock(int64_t wallBaseMs = 1704067200000LL /* 2024-01-01 00:00 UTC */) : wallBaseMs_(wallBaseMs) {}
    double Now() override { return t_; }
    int64_t UtcNowMs() override { return wallBaseMs_ + static_cast<int64_t>(t_ * 1000.0); }
    void Advance(double seconds) { t_ += seconds; }
    void SetWallBase(int64_t ms) { wallBaseMs_ = ms; }

private:
    double t_ = 0.0;
    int64_t wallBaseMs_;
};

}  // namespace engine
