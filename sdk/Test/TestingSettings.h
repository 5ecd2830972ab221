/*
 * Keeps plain static values that the whole program shares and that last until written again;
 * access to them takes no lock.
 */
#pragma once
// Process-wide switches for QA builds; all off at start.

namespace ZorvanSdk {

struct TestingSettings {
    static inline bool TurnOffBanner = false;
    static inline bool TurnOffOnFocusAds = false;
    static inline bool SkipRewarded = false;
    static inline bool InternetConnected = false;
    static inline bool DebugBreak = false;
    static inline bool DebugBreak1 = false;
    static inline int EpochDayAdd = 0;
    static inline int Param1 = 0;
    // Gates UIDebugLog::Log0 (level <= 0), Log1 (< 2) and Log2 (< 3).
    static inline int DebugLevel = 0;
    static inline bool CopyPaste = false;
    static inline bool DrawPointMap = false;
    static inline bool UiLogEnable = false;
    static inline bool AlwaysNewDay = false;

    // Restores the values of the initialisers above. A switch added to the struct must be added
    // here too, or it survives a reset.
    static void Reset() {
        TurnOffBanner = TurnOffOnFocusAds = SkipRewarded = InternetConnected = false;
        DebugBreak = DebugBreak1 = CopyPaste = DrawPointMap = UiLogEnable = AlwaysNewDay = false;
        EpochDayAdd = Param1 = DebugLevel = 0;
    }
};

}  // namespace ZorvanSdk
