#pragma once
// Text resources by path under the asset root: "Levels/12" reads <root>/Levels/12.json
// (or .txt). Read-only at play time.
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path);
    // Number of text resources directly inside a folder ("Levels").
    static int Count(const std::string& folder);
};

}  // namespace engine
