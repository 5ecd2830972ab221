#pragma once
// Where the program keeps its files (preferences database, caches).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDir {
public:
    // The override (the app's --data-dir) when given and not empty, else
    // $XDG_DATA_HOME/curbside (absolute values only), else ~/.local/share/curbside.
    // The folder is created when missing; a failure to create it is logged and the
    // path is still returned (opening files there will then fail and fall back).
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir = std::nullopt);
    // The folder Resolve() picks without an override; nothing is created.
    static std::filesystem::path Default();
};

}  // namespace engine
