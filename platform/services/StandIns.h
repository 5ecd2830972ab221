#pragma once
// What every local stand-in of an outside client shares: the record of calls that
// tests read, the folder where a stand-in keeps its own state between runs (the
// data folder on the desktop; none, so memory only, unless a test sets one), and
// a JSON reader that keeps key order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// One call into a stand-in or one callback out of it.
struct ClientCall {
    std::string client;  // "firebase", "crashlytics", "appsflyer", "facebook", ...
    std::string call;
    std::vector<std::string> args;
    int64_t frame = 0;
};

class ClientCalls {
public:
    static void Record(const std::string& client, const std::string& call, std::vector<std::string> args = {});
    static const std::vector<ClientCall>& All();
    // The calls of one client, optionally of one name, oldest first.
    static std::vector<ClientCall> Of(const std::string& client, const std::string& call = "");
    static int Count(const std::string& client, const std::string& call);
    static void Clear();
};

class StandInFiles {
public:
    // Where stand-ins keep their files; nullopt: nothing is kept between runs.
    static void SetFolder(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& Folder();

    // The JSON object in <folder>/<name>. Absent (no folder, no file) gives nullopt
    // silently; an unreadable or broken file is logged and also gives nullopt, so the
    // caller makes its state afresh.
    static std::optional<nlohmann::json> Load(const std::string& name);
    // Replaces the file whole (written aside, then renamed). False, logged, on failure.
    static bool Save(const std::string& name, const nlohmann::json& object);
};

// Outside JSON whose objects keep their key order (engine::ParseJson sorts them),
// with the same nesting cap; nullopt with the reason.
std::optional<nlohmann::ordered_json> ParseOrderedJson(const std::string& text, std::string* error = nullptr);

}  // namespace services
