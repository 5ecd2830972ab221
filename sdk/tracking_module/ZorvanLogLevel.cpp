#include "sdk/tracking_module/ZorvanLogLevel.h"

#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "sdk/Services/BasePurchaser.h"
#include "sdk/tracking_module/AnalyticsClient.h"
#include "sdk/tracking_module/TrackingPrefs.h"
#include "sdk/tracking_module/ZorvanAnalyticTracker.h"
#include "sdk/tracking_module/ZorvanLogRecursive.h"

namespace ZorvanSdk {

using Zorvan::LogParameter;

// ---- ZorvanLogBasic ----

std::string ZorvanLogBasic::SetUserPropertyLevel() { return std::to_string(ParameterLevelValue()); }

ZorvanParams ZorvanLogBasic::BaseLogs() {
    ZorvanParams list;
    if (ParameterLevelValue() >= 0) list.emplace_back(ParameterEnum::level, std::to_string(ParameterLevelValue()));
    if (phase >= 0) list.emplace_back(ParameterEnum::phase, phase);
    return list;
}

ZorvanParams ZorvanLogBasicMode::BaseLogs() {
    ZorvanParams list = ZorvanLogBasic::BaseLogs();
    if (!mode.empty()) list.emplace_back(ParameterEnum::mode, mode);
    return list;
}

// ---- ZorvanLogLevelStartEndBase ----

namespace {
std::optional<IntegerSerializableDictionary2>& LogDictSlot() {
    static std::optional<IntegerSerializableDictionary2> dict;
    return dict;
}
}  // namespace

IntegerSerializableDictionary2& ZorvanLogLevelStartEndBase::logDict() {
    auto& slot = LogDictSlot();
    if (!slot) slot = IntegerSerializableDictionary2::Load("dict_log_level");
    return *slot;
}

void ZorvanLogLevelStartEndBase::ResetStatics() {
    LogDictSlot().reset();
    ZorvanLogLevelEnd::prevUseBoosterCount = 0;
}

ZorvanParams ZorvanLogLevelStartEndBase::BaseLogs() {
    ZorvanParams list = ZorvanLogBasicMode::BaseLogs();
    if (!continue_with.empty()) list.emplace_back(ParameterEnum::continue_with, continue_with);
    if (continue_times > 0) list.emplace_back(ParameterEnum::continue_times, continue_times);
    if (!map_id.empty()) list.emplace_back(ParameterEnum::map_id, map_id);
    return list;
}

std::string ZorvanLogLevelStartEndBase::SetUserPropertyLevel() {
    if (phase <= 0) {
        phase = 1;
        return std::to_string(level);
    }
    if (phase == 1) return std::to_string(level);
    return std::to_string(level) + "." + std::to_string(phase);
}

int ZorvanLogLevelStartEndBase::UserPropertyLevel() { return TrackingPrefs::GetInt("user_property_level", 0); }
void ZorvanLogLevelStartEndBase::SetUserPropertyLevel(int v) { engine::PlayerPrefs::SetInt("user_property_level", v); }
std::string ZorvanLogLevelStartEndBase::UserPropertyMode() {
    return TrackingPrefs::GetString("user_property_mode", "classic");
}
void ZorvanLogLevelStartEndBase::SetUserPropertyMode(const std::string& v) {
    engine::PlayerPrefs::SetString("user_property_mode", v);
}

// ---- level_start ----

const std::vector<int> ZorvanLogLevelStart::LevelLog = {4, 6, 10, 15, 20, 30, 40, 50};

std::string ZorvanLogLevelStart::EventName() const { return ToString(EventNameEnum::level_start); }

ZorvanParams ZorvanLogLevelStart::GetParameters() {
    if (setUserProperty) {
        // The level text first: it turns an unset or 0 phase into 1.
        FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::level), SetUserPropertyLevel());
        FirebaseAnalyticsClient::SetUserProperty(ToString(UserPropertyName::mode), mode);
        try {
            ZorvanLogLevelStartEndBase::SetUserPropertyLevel(level);
            SetUserPropertyMode(mode);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("level_start: the user properties were not stored: ") + e.what());
        }
    }

    IntegerSerializableDictionary2& dict = logDict();
    if (start_level_type == StartLevelType::New) dict[level] = dict[level] + 1;

    ZorvanParams list = BaseLogs();
    list.emplace_back(ParameterEnum::is_first_play, is_first_play);
    list.emplace_back(ParameterEnum::start_count, dict.Get(level));

    if (mode == "classic") {
        for (int logged : LevelLog) {
            if (logged != level) continue;
            const std::string flag = "log_iaa_iap_level_" + std::to_string(level);
            if (TrackingPrefs::GetInt(flag, 0) != 0) continue;
            engine::PlayerPrefs::SetInt(flag, 1);
            list.emplace_back(ParameterEnum::zv_ltv_iaa, ZorvanAnalyticTracker::zv_ltv_iaa());
            list.emplace_back(ParameterEnum::zv_ltv_iap, BasePurchaser::zv_ltv_iap());
            break;
        }
    }
    return list;
}

void ZorvanLogLevelStart::Post(bool logAf, int debugLog) {
    ZorvanLogLevelStartEndBase::Post(logAf, debugLog);
    if (TakeFirstPost()) ZorvanLogRecursive::Log(*this);
}

// ---- level_end ----

ZorvanLogLevelEnd::ZorvanLogLevelEnd(int lvl, int ph, int playTime, bool won, bool firstPlay, std::string m)
    : play_time(playTime), is_first_play(firstPlay), success(won) {
    level = lvl;
    phase = ph;
    mode = std::move(m);
}

std::string ZorvanLogLevelEnd::EventName() const { return ToString(EventNameEnum::level_end); }

ZorvanParams ZorvanLogLevelEnd::GetParameters() {
    ZorvanParams list = BaseLogs();
    list.emplace_back(ParameterEnum::start_count, logDict().Get(level));
    list.emplace_back(ParameterEnum::use_booster_count, use_booster_count);
    list.emplace_back(ParameterEnum::play_time, play_time);
    list.emplace_back(ParameterEnum::move_count, move_count);
    if (score != INT_MIN) list.emplace_back(ParameterEnum::score, score);
    if (highest_score != INT_MIN) list.emplace_back(ParameterEnum::highest_score, highest_score);
    list.emplace_back(ParameterEnum::success, success);
    list.emplace_back(ParameterEnum::is_first_play, is_first_play);
    if (!success) list.emplace_back(ParameterEnum::lose_cause, lose_cause);
    list.emplace_back("game_flow", flow);
    if (!continue_with.empty() && prevUseBoosterCount > 0) {
        list.emplace_back(ParameterEnum::prev_use_booster_count, prevUseBoosterCount);
        engine::Debug::Log("Kembo prev use booster: " + std::to_string(prevUseBoosterCount));
    }
    prevUseBoosterCount = success ? 0 : use_booster_count;
    return list;
}

// ---- level_up ----

std::string ZorvanLogLevelUp::EventName() const { return ToString(EventNameEnum::level_up); }

ZorvanParams ZorvanLogLevelUp::GetParameters() {
    ZorvanParams list = ZorvanLogBasic::BaseLogs();
    if (!character.empty()) list.emplace_back(ParameterEnum::character, character);
    return list;
}

}  // namespace ZorvanSdk
