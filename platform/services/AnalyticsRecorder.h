#pragma once
// What the analytics and attribution clients are handed: named events with ordered,
// typed parameters and user properties. Every client stand-in writes into one sink;
// the recorder keeps each record in memory so tests and tools can read what was sent.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    bool operator==(const AnalyticsParam&) const = default;
};

// Text values of an attribution event: kept in insertion order, one value per key.
class AttributionValues {
public:
    using Entry = std::pair<std::string, std::string>;
    AttributionValues() = default;
    AttributionValues(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) emplace(e.first, e.second);
    }

    // Adds the pair unless the key is there already; true when added.
    bool emplace(const std::string& key, const std::string& value);
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    const std::string* find(const std::string& key) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

struct AnalyticsRecord {
    // Beside events and user properties: the user ids handed to analytics and the
    // crash reporter, and the crash reporter's log lines and non-fatal exceptions.
    enum class Kind { Event, UserProperty, UserId, CrashLog, Exception };
    Kind kind = Kind::Event;
    std::string client;  // "firebase", "appsflyer", ...
    std::string name;    // event or user-property name
    std::vector<AnalyticsParam> params;
    std::string value;   // the text of every kind but an event
    double time = 0;     // scaled game time when sent, 0 without an engine
    int64_t frame = 0;   // engine frame count when sent
    int64_t wallMs = 0;  // wall clock (UTC, unix ms) when sent

    // The first parameter of that name, or null.
    const AnalyticsParam* Param(const std::string& paramName) const;
};

// "event", "user_property", "user_id", "crash_log", "exception".
const char* ToString(AnalyticsRecord::Kind kind);

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    // The parameters are taken by value: a sender that is done with its list moves it in.
    virtual void LogEvent(const std::string& client, const std::string& name, std::vector<AnalyticsParam> params) = 0;
    virtual void SetUserProperty(const std::string& client, const std::string& name, const std::string& value) = 0;
    // A record of one of the text kinds (user id, crash log, exception).
    virtual void LogText(const std::string& /*client*/, AnalyticsRecord::Kind /*kind*/, const std::string& /*name*/,
                         const std::string& /*value*/) {}
};

// Keeps every record in memory, stamped with the engine's clocks.
class RecordingAnalytics : public IAnalyticsSink {
public:
    void LogEvent(const std::string& client, const std::string& name, std::vector<AnalyticsParam> params) override;
    void SetUserProperty(const std::string& client, const std::string& name, const std::string& value) override;
    void LogText(const std::string& client, AnalyticsRecord::Kind kind, const std::string& name,
                 const std::string& value) override;

    const std::vector<AnalyticsRecord>& Records() const { return records_; }
    // Events named `name`, oldest first; with a client, only that client's.
    std::vector<AnalyticsRecord> Events(const std::string& name, const std::string& client = "") const;
    void Clear() { records_.clear(); }

protected:
    // Called after each record is kept.
    virtual void OnRecord(const AnalyticsRecord& /*record*/) {}

private:
    void Keep(AnalyticsRecord r);
    std::vector<AnalyticsRecord> records_;
};

}  // namespace services
