#pragma once
// Process-wide analytics state: whether the analytics back end has started, and the
// player's lifetime ad value. Ad revenue logging comes with the ad work; until then
// the lifetime value is only read.
namespace ZorvanSdk {

class ZorvanAnalyticTracker {
public:
    // Set by the Firebase service when analytics starts; never cleared in a process.
    static inline bool FirebaseReady = false;

    // Preference float "zv_ltv_iaa", 0 when absent.
    static float zv_ltv_iaa();

    static void ResetStatics() { FirebaseReady = false; }
};

}  // namespace ZorvanSdk
