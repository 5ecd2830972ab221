/*
 * Finds text files under one process-wide root directory and reads them whole. LoadText and Exists
 * go through the same lookup, so a name means the same file to both. SetRoot changes the root for
 * later calls; no contents are kept between calls.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root = CURBSIDE_ASSETS_DIR;
    return root;
}

std::optional<fs::path> Resolve(const std::string& path) {
    if (path.find("..") != std::string::npos) return std::nullopt;  // stay under the root
    // The order settles which file wins: with both Levels/12.json and Levels/12.txt present, the
    // .json is taken. The empty suffix comes last and lets a path that already carries its
    // extension match.
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path p = fs::path(RootRef()) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) { RootRef() = dir; }
const std::string& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto p = Resolve(path);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Resources::Exists(const std::string& path) { return Resolve(path).has_value(); }

int Resources::Count(const std::string& folder) {
    std::error_code ec;
    fs::path dir = fs::path(RootRef()) / folder;
    if (!fs::is_directory(dir, ec)) return 0;
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) {
            auto ext = e.path().extension().string();
            if (ext == ".json" || ext == ".txt") ++n;
        }
    return n;
}

}  // namespace engine
