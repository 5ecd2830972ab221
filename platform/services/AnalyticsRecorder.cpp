/*
 * Turns each logging call into a record, stamps it with the clocks and appends it to a list in
 * memory. The three logging methods only fill in their fields and end in Keep, the one place that
 * stamps, stores and then notifies the OnRecord hook.
 */
#include "platform/services/AnalyticsRecorder.h"

#include "platform/engine/Engine.h"

namespace services {

bool AttributionValues::emplace(const std::string& key, const std::string& value) {
    // The first value for a key wins; a later one is dropped, not overwritten.
    if (contains(key)) return false;
    entries_.emplace_back(key, value);
    return true;
}

const std::string* AttributionValues::find(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

const AnalyticsParam* AnalyticsRecord::Param(const std::string& paramName) const {
    for (const auto& p : params)
        if (p.name == paramName) return &p;
    return nullptr;
}

void RecordingAnalytics::Keep(AnalyticsRecord r) {
    if (engine::Engine* e = engine::Engine::Current()) {
        r.time = e->timeState.time;
        r.frame = e->timeState.frameCount;
        r.wallMs = e->clock().UtcNowMs();
    } else {
        // With no engine running, time and frame keep their zeros and only the wall clock is
        // stamped.
        r.wallMs = engine::RealClock().UtcNowMs();
    }
    records_.push_back(std::move(r));
    // The hook gets the stored element because r has been moved from. That reference holds only
    // until the list next grows or is cleared.
    OnRecord(records_.back());
}

void RecordingAnalytics::LogEvent(const std::string& client, const std::string& name,
                                  std::vector<AnalyticsParam> params) {
    // The kind stays at its default, Event.
    AnalyticsRecord r;
    r.client = client;
    r.name = name;
    r.params = std::move(params);
    Keep(std::move(r));
}

void RecordingAnalytics::SetUserProperty(const std::string& client, const std::string& name, const std::string& value) {
    AnalyticsRecord r;
    r.kind = AnalyticsRecord::Kind::UserProperty;
    r.client = client;
    r.name = name;
    r.value = value;
    Keep(std::move(r));
}

void RecordingAnalytics::LogText(const std::string& client, AnalyticsRecord::Kind kind, const std::string& name,
                                 const std::string& value) {
    AnalyticsRecord r;
    r.kind = kind;
    r.client = client;
    r.name = name;
    r.value = value;
    Keep(std::move(r));
}

const char* ToString(AnalyticsRecord::Kind kind) {
    switch (kind) {
        case AnalyticsRecord::Kind::Event: return "event";
        case AnalyticsRecord::Kind::UserProperty: return "user_property";
        case AnalyticsRecord::Kind::UserId: return "user_id";
        case AnalyticsRecord::Kind::CrashLog: return "crash_log";
        case AnalyticsRecord::Kind::Exception: return "exception";
    }
    // Reached only by a value outside the enumerators.
    return "event";
}

// Returns copies, so the result outlives later records and Clear().
std::vector<AnalyticsRecord> RecordingAnalytics::Events(const std::string& name, const std::string& client) const {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : records_)
        if (r.kind == AnalyticsRecord::Kind::Event && r.name == name && (client.empty() || r.client == client))
            out.push_back(r);
    return out;
}

}  // namespace services
