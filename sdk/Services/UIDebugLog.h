#pragma once
// The kit's logger. Every call writes a console line "<Category>:Zorvan <message>"
// and, while an on-screen panel exists, a colour-tagged entry in a short shared list
// that the panel shows. Without a panel, forced Service messages are still kept
// (at most 50) for the logger console.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace ZorvanSdk {

enum class LogType { Bypass = 0, Ads = 1, Service = 2, PopupAndScreen = 3 };
const char* ToString(LogType t);

class UIDebugLog : public engine::Component {
public:
    struct LogData {
        int TypeIndex = 0;  // accepted position, or 1 for entries kept without a panel
        std::string Mess;
    };

    static constexpr int DefaultMaxLengthOfLog = 50;

    // Scene data, read when the panel is created.
    bool deactivateOnStart = false;
    int maxLog = 5;
    std::vector<LogType> acceptedLogs;
    std::vector<engine::Color> colors;

    // ---- static logging API ----
    static void Log(const std::string& log, bool force = false, LogType logType = LogType::Bypass);
    static void Log0(const std::string& log, bool force = false, LogType logType = LogType::Bypass);
    static void Log1(const std::string& log, bool force = false, LogType logType = LogType::Bypass);
    static void Log2(const std::string& log, bool force = false, LogType logType = LogType::Bypass);
    // Panel or kept entry only, no console line.
    static void LogError(const std::string& log, bool force = false, LogType logType = LogType::Bypass);
    static void LogWarning(const std::string& log, bool force = false, LogType logType = LogType::Bypass);

    // Every entry's text, tags included, unfiltered, oldest first.
    static std::vector<std::string> GetLogs();
    static const std::deque<LogData>& Logs();
    static void Clear();
    // Bumped whenever the stored entries change.
    static uint64_t LogsVersion();
    // The live panel, or null.
    static UIDebugLog* Instance();

    static std::string ToRgbHex(engine::Color c);  // "#RRGGBB"
    static uint8_t ToByte(float channel);

    // ---- the panel ----
    void Awake() override;

    void UpdateToggle();
    void UpdateTextLog();
    std::vector<std::string> GetLog() const;  // visible entries
    void ShowLog(const std::string& log, LogType logType);

    // Button actions.
    void PressClose();
    void PressDelete();
    void PressFilter(int position);

    // What the text element shows. Joined when read: a burst of entries costs one join.
    const std::string& text() const;
    // Bumped whenever the text may have changed, so a mirror copies it only then.
    uint64_t textVersion() const { return textVersion_; }
    // Per accepted position: the filter image colour and whether its button shows.
    const std::vector<engine::Color>& filterImageColors() const { return filterImgs_; }
    const std::vector<bool>& filterButtonsShown() const { return filterShown_; }
    bool categoryHidden(int position) const;

    // Empties the shared list and forgets the panel (between tests).
    static void ResetForTests();

private:
    static void Store(const std::string& log, bool force, LogType logType);
    void SetText(const std::string& t);

    mutable std::string text_;
    mutable bool textStale_ = false;
    uint64_t textVersion_ = 0;
    std::vector<bool> _unenable;
    std::vector<engine::Color> _inactiveColors;
    std::vector<std::string> _colorTags;
    std::vector<engine::Color> filterImgs_;
    std::vector<bool> filterShown_;
};

}  // namespace ZorvanSdk
