#pragma once
// The analytics back end as the kit sees it: named events with ordered, typed
// parameters and user properties. The stand-in records everything so tests and the
// desktop log can read what was sent.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace services {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    bool operator==(const AnalyticsParam&) const = default;
};

struct AnalyticsRecord {
    enum class Kind { Event, UserProperty };
    Kind kind = Kind::Event;
    std::string client;  // "firebase", "appsflyer", ...
    std::string name;    // event or user-property name
    std::vector<AnalyticsParam> params;
    std::string value;  // user property value
    double time = 0;    // scaled game time when sent, 0 without an engine
};

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void LogEvent(const std::string& client, const std::string& name,
                          const std::vector<AnalyticsParam>& params) = 0;
    virtual void SetUserProperty(const std::string& client, const std::string& name, const std::string& value) = 0;
};

class RecordingAnalytics : public IAnalyticsSink {
public:
    void LogEvent(const std::string& client, const std::string& name,
                  const std::vector<AnalyticsParam>& params) override;
    void SetUserProperty(const std::string& client, const std::string& name, const std::string& value) override;

    const std::vector<AnalyticsRecord>& Records() const { return records_; }
    // Events named `name`, oldest first.
    std::vector<AnalyticsRecord> Events(const std::string& name) const;
    void Clear() { records_.clear(); }

private:
    std::vector<AnalyticsRecord> records_;
};

class Analytics {
public:
    // Process-wide sink; a RecordingAnalytics until Use() is called.
    static IAnalyticsSink& Sink();
    static void Use(std::unique_ptr<IAnalyticsSink> sink);
    // The default recorder, or null when another sink is in use.
    static RecordingAnalytics* Recorder();
    // A fresh recorder (between tests).
    static void Reset();
};

}  // namespace services
