#pragma once
// The level events and the base chain most events share: ZorvanLogBasic (level,
// phase), ZorvanLogBasicMode (+ mode), ZorvanLogLevelStartEndBase (+ continuation,
// map id, the per-level start counts).
#include <climits>
#include <string>
#include <vector>

#include "sdk/tracking_module/BaseZorvanAnalyticLog.h"
#include "sdk/tracking_module/IntegerSerializableDictionary2.h"

namespace ZorvanSdk {

class ZorvanLogBasic : public BaseZorvanAnalyticLog {
public:
    int level = INT_MIN;  // INT_MIN: unset
    int phase = INT_MIN;

    // The text sent as the user property "level".
    virtual std::string SetUserPropertyLevel();
    virtual int ParameterLevelValue() const { return level; }
    // "level" (text, when 0 or more), "phase" (int, when 0 or more).
    virtual ZorvanParams BaseLogs();

protected:
    ZorvanLogBasic() = default;
};

class ZorvanLogBasicMode : public ZorvanLogBasic {
public:
    std::string mode = "classic";
    // Adds "mode" when not empty.
    ZorvanParams BaseLogs() override;

protected:
    ZorvanLogBasicMode() = default;
};

// Only New counts a start.
enum class StartLevelType { New = 0, Revive = 1, NextPhase = 2 };

class ZorvanLogLevelStartEndBase : public ZorvanLogBasicMode {
public:
    std::string continue_with;
    int continue_times = 0;
    std::string map_id;

    // Level starts per level, loaded from "dict_log_level" on first use and never
    // written back: counts start each launch from what that preference holds.
    static IntegerSerializableDictionary2& logDict();

    // Adds "continue_with" (when not empty), "continue_times" (above 0), "map_id" (not empty).
    ZorvanParams BaseLogs() override;
    // A phase of 0 or less becomes 1 on the object; level 12 phase 3 gives "12.3".
    std::string SetUserPropertyLevel() override;

    // The level and mode last sent as user properties ("user_property_level", 0;
    // "user_property_mode", "classic").
    static int UserPropertyLevel();
    static void SetUserPropertyLevel(int level);
    static std::string UserPropertyMode();
    static void SetUserPropertyMode(const std::string& mode);

    static void ResetStatics();

protected:
    ZorvanLogLevelStartEndBase() = default;
};

class ZorvanLogLevelStart : public ZorvanLogLevelStartEndBase {
    ZORVAN_LOG_MAKE(ZorvanLogLevelStart)
public:
    bool setUserProperty = true;
    bool is_first_play = false;
    StartLevelType start_level_type = StartLevelType::New;
    // Levels that report the lifetime values, each once per installation.
    static const std::vector<int> LevelLog;

    std::string EventName() const override;
    ZorvanParams GetParameters() override;
    // The post, then (at the first post of this object) the level-start milestone.
    void Post(bool logAf = false, int debugLog = 0) override;

protected:
    ZorvanLogLevelStart() = default;
};

class ZorvanLogLevelEnd : public ZorvanLogLevelStartEndBase {
    ZORVAN_LOG_MAKE(ZorvanLogLevelEnd)
public:
    int use_booster_count = 0;
    int play_time = 0;
    int move_count = 0;
    bool is_first_play = false;
    bool success = false;
    std::string flow;
    std::string lose_cause;
    int score = INT_MIN;  // INT_MIN: unset
    int highest_score = INT_MIN;
    // The booster count of the last level end that was a loss (0 after a win), shared
    // by every level end of the process.
    static inline int prevUseBoosterCount = 0;

    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogLevelEnd() = default;
    ZorvanLogLevelEnd(int level, int phase, int play_time, bool success, bool is_first_play,
                      std::string mode = "classic");
};

class ZorvanLogLevelUp : public ZorvanLogBasic {
    ZORVAN_LOG_MAKE(ZorvanLogLevelUp)
public:
    std::string character;

    std::string EventName() const override;
    ZorvanParams GetParameters() override;

protected:
    ZorvanLogLevelUp() = default;
};

}  // namespace ZorvanSdk
