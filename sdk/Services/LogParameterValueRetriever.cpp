/*
 * Keeps the player's level and mode as two separate preferences with no copy in memory, so a read
 * sees the latest write; until something is stored, the level reads 0 and the mode "classic".
 */
#include "sdk/Services/LogParameterValueRetriever.h"

#include "platform/engine/Prefs.h"

namespace ZorvanSdk {

int DummyLogParameterValueRetriever::UserPropertyLevel() { return engine::PlayerPrefs::GetInt("user_property_level", 0); }
void DummyLogParameterValueRetriever::SetUserPropertyLevel(int level) {
    engine::PlayerPrefs::SetInt("user_property_level", level);
}
std::string DummyLogParameterValueRetriever::UserPropertyMode() {
    return engine::PlayerPrefs::GetString("user_property_mode", "classic");
}
void DummyLogParameterValueRetriever::SetUserPropertyMode(const std::string& mode) {
    engine::PlayerPrefs::SetString("user_property_mode", mode);
}

}  // namespace ZorvanSdk
