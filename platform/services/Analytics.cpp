#include "platform/services/Analytics.h"

#include "platform/engine/Engine.h"

namespace services {

namespace {
std::unique_ptr<IAnalyticsSink>& Current() {
    static std::unique_ptr<IAnalyticsSink> sink = std::make_unique<RecordingAnalytics>();
    return sink;
}

double Now() { return engine::Engine::Current() ? engine::Engine::Current()->timeState.time : 0.0; }
}  // namespace

void RecordingAnalytics::LogEvent(const std::string& client, const std::string& name,
                                  const std::vector<AnalyticsParam>& params) {
    AnalyticsRecord r;
    r.client = client;
    r.name = name;
    r.params = params;
    r.time = Now();
    records_.push_back(std::move(r));
}

void RecordingAnalytics::SetUserProperty(const std::string& client, const std::string& name, const std::string& value) {
    AnalyticsRecord r;
    r.kind = AnalyticsRecord::Kind::UserProperty;
    r.client = client;
    r.name = name;
    r.value = value;
    r.time = Now();
    records_.push_back(std::move(r));
}

std::vector<AnalyticsRecord> RecordingAnalytics::Events(const std::string& name) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : records_)
        if (r.kind == AnalyticsRecord::Kind::Event && r.name == name) out.push_back(r);
    return out;
}

IAnalyticsSink& Analytics::Sink() { return *Current(); }
void Analytics::Use(std::unique_ptr<IAnalyticsSink> sink) {
    Current() = sink ? std::move(sink) : std::make_unique<RecordingAnalytics>();
}
RecordingAnalytics* Analytics::Recorder() { return dynamic_cast<RecordingAnalytics*>(Current().get()); }
void Analytics::Reset() { Current() = std::make_unique<RecordingAnalytics>(); }

}  // namespace services
