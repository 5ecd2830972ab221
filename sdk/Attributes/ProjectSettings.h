#pragma once
// The editor's project record. keystorePassword is a setting (CURBSIDE_KEYSTORE_PASSWORD,
// else the default SKU text): it is never written out and never logged.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ZorvanSdk {

class ProjectSettings {
public:
    static constexpr const char* Path = "Assets/ProjectSettings.json";
    static constexpr const char* kDefaultSku = "trivet_bundler";

    std::string projectSku = kDefaultSku;
    std::string startSceneName = "Main";
    std::string levelEditorSceneName = "LevelEditor";
    std::string nameSpace = "Vexmoor";
    std::string keystorePassword = KeystorePasswordSetting();
    std::string folder1 = "Assets/Prefabs";
    std::string folder2 = "Assets/Prefabs";

    // The SKU is still the default.
    bool IsNotCurrent() const { return projectSku == kDefaultSku; }
    // The record as JSON (without the password).
    nlohmann::ordered_json ToJson() const;
    // Writes ToJson() to <root>/Path. False on failure.
    bool SaveProjectSettings(const std::filesystem::path& root = ".") const;
    // Nothing in the running game.
    static std::optional<ProjectSettings> LoadProjectSettings() { return std::nullopt; }
    static std::string GetKey(const std::string& /*enumName*/, const std::string& /*key*/) { return {}; }
    // No run-time type lookup: nothing.
    static const void* GetType(const std::string& /*nameSpace*/, const std::string& /*className*/) { return nullptr; }

    static std::string KeystorePasswordSetting();
};

}  // namespace ZorvanSdk
