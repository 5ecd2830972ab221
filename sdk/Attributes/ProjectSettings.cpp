/*
 * Reads one setting from the environment and writes the project record as JSON, with the keys in
 * the order they are added.
 */
#include "sdk/Attributes/ProjectSettings.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace ZorvanSdk {

std::string ProjectSettings::KeystorePasswordSetting() {
    const char* v = std::getenv("CURBSIDE_KEYSTORE_PASSWORD");
    return v ? v : kDefaultSku;
}

nlohmann::ordered_json ProjectSettings::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["projectSku"] = projectSku;
    j["startSceneName"] = startSceneName;
    j["levelEditorSceneName"] = levelEditorSceneName;
    j["nameSpace"] = nameSpace;
    j["folder1"] = folder1;
    j["folder2"] = folder2;
    return j;
}

bool ProjectSettings::SaveProjectSettings(const std::filesystem::path& root) const {
    const std::filesystem::path file = root / Path;
    // A directory that can't be made is not reported here; opening the file then fails, and the
    // stream state makes the result false.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    // Indent -1 keeps the output on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    out << ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return static_cast<bool>(out);
}

}  // namespace ZorvanSdk
