#pragma once
// Small helpers shared by the ad service's source files.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace ZorvanSdk::ads_detail {

// Game time: the engine's scaled time since start.
inline float GameTime() { return static_cast<float>(engine::Time::time()); }

// An int preference that may hold another kind after a damaged save: 0 and a line.
inline int ReadIntPref(const std::string& key, int def) {
    auto kind = engine::PlayerPrefs::KindOf(key);
    if (!kind) return def;
    if (*kind != engine::IPrefsStore::Kind::Int) {
        engine::Debug::LogWarning("ads: preference \"" + key + "\" is not a number; reading 0");
        return 0;
    }
    return static_cast<int>(engine::PlayerPrefs::GetInt(key, def));
}

}  // namespace ZorvanSdk::ads_detail
