#pragma once
// The desktop's analytics back end: keeps every record in memory as the recorder does
// and appends each as one JSON object per line to a file, flushed line by line, so a
// run that ends abruptly keeps what it sent. A file that cannot be written costs one
// error line; the records stay in memory and play goes on.
//
//   {"time":"2025-01-31T10:00:06.250Z","frame":361,"client":"firebase","kind":"event",
//    "name":"level_start","params":[{"name":"level","value":"1"},{"name":"phase","value":1}]}
//   {"time":...,"frame":...,"client":"firebase","kind":"user_property","name":"level","value":"1"}
// User ids, crash-report lines and non-fatal exceptions as kinds "user_id",
// "crash_log" and "exception" with their text as "value".
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/services/AnalyticsRecorder.h"

namespace services {

class JsonLinesAnalytics : public RecordingAnalytics {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Lines still reach the file.
    bool writing() const { return out_ != nullptr; }

    // One record as its line, without the line feed. Texts are escaped and invalid
    // UTF-8 is replaced; never throws.
    static std::string ToJsonLine(const AnalyticsRecord& record);
    // "2025-01-31T10:00:06.250Z"
    static std::string IsoTime(int64_t unixMs);

protected:
    void OnRecord(const AnalyticsRecord& record) override;

private:
    void Fail(const std::string& what);

    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
};

}  // namespace services
