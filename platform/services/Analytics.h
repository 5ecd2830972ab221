#pragma once
// The process-wide analytics sink that every client stand-in writes into: the
// in-memory recorder unless the program installs another (the desktop app appends
// JSON lines, AnalyticsJsonLines.h).
#include <memory>

#include "platform/services/AnalyticsRecorder.h"

namespace services {

class Analytics {
public:
    // Process-wide sink; a RecordingAnalytics until Use() is called.
    static IAnalyticsSink& Sink();
    static void Use(std::unique_ptr<IAnalyticsSink> sink);
    // The sink's in-memory records, or null when the sink keeps none.
    static RecordingAnalytics* Recorder();
    // A fresh recorder (between tests).
    static void Reset();
};

}  // namespace services
