#pragma once
// Process-wide analytics state: whether the analytics back end has started.
namespace ZorvanSdk {

class ZorvanAnalyticTracker {
public:
    // Set by the Firebase service when analytics starts; never cleared in a process.
    static inline bool FirebaseReady = false;

    static void ResetStatics() { FirebaseReady = false; }
};

}  // namespace ZorvanSdk
