/*
 * Holds the process's one sink in a function-local static, created on the first call; installing
 * another destroys the previous one, which ends references and recorder pointers handed out
 * before.
 */
#include "platform/services/Analytics.h"

namespace services {

namespace {
std::unique_ptr<IAnalyticsSink>& Current() {
    static std::unique_ptr<IAnalyticsSink> sink = std::make_unique<RecordingAnalytics>();
    return sink;
}
}  // namespace

IAnalyticsSink& Analytics::Sink() { return *Current(); }
void Analytics::Use(std::unique_ptr<IAnalyticsSink> sink) {
    // A null argument installs a new recorder, so Sink() can dereference without a check.
    Current() = sink ? std::move(sink) : std::make_unique<RecordingAnalytics>();
}
RecordingAnalytics* Analytics::Recorder() { return dynamic_cast<RecordingAnalytics*>(Current().get()); }
void Analytics::Reset() { Current() = std::make_unique<RecordingAnalytics>(); }

}  // namespace services
