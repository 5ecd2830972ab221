#pragma once
// Preference reads of the analytics events. A key that holds a value of another kind
// reads as the default, with an error line naming the key (the plain reads would
// give the default silently).
#include <string>

namespace ZorvanSdk::TrackingPrefs {

int GetInt(const std::string& key, int defaultValue);
float GetFloat(const std::string& key, float defaultValue);
std::string GetString(const std::string& key, const std::string& defaultValue);

}  // namespace ZorvanSdk::TrackingPrefs
