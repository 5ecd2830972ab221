#include "platform/services/StandIns.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace services {

namespace {
std::vector<ClientCall>& Calls() {
    static std::vector<ClientCall> calls;
    return calls;
}
std::optional<std::filesystem::path>& FolderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

// ---- calls ----

void ClientCalls::Record(const std::string& client, const std::string& call, std::vector<std::string> args) {
    engine::Engine* e = engine::Engine::Current();
    Calls().push_back({client, call, std::move(args), e ? e->timeState.frameCount : 0});
}

const std::vector<ClientCall>& ClientCalls::All() { return Calls(); }

std::vector<ClientCall> ClientCalls::Of(const std::string& client, const std::string& call) {
    std::vector<ClientCall> out;
    for (const auto& c : Calls())
        if (c.client == client && (call.empty() || c.call == call)) out.push_back(c);
    return out;
}

int ClientCalls::Count(const std::string& client, const std::string& call) {
    return static_cast<int>(Of(client, call).size());
}

void ClientCalls::Clear() { Calls().clear(); }

// ---- files ----

void StandInFiles::SetFolder(std::optional<std::filesystem::path> folder) { FolderSlot() = std::move(folder); }

const std::optional<std::filesystem::path>& StandInFiles::Folder() { return FolderSlot(); }

std::optional<nlohmann::json> StandInFiles::Load(const std::string& name) {
    if (!FolderSlot()) return std::nullopt;
    const std::filesystem::path file = *FolderSlot() / name;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::string error = "cannot be read";
    if (in) {
        engine::JsonParse parsed = engine::ParseJson(text.str());
        if (parsed.ok() && parsed.value.is_object()) return std::move(parsed.value);
        error = parsed.ok() ? "is not a JSON object" : parsed.error;
    }
    engine::Debug::LogError("stand-in file " + file.string() + ": " + error + "; starting afresh");
    return std::nullopt;
}

bool StandInFiles::Save(const std::string& name, const nlohmann::json& object) {
    if (!FolderSlot()) return true;
    const std::filesystem::path file = *FolderSlot() / name;
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out.flush();
        if (!out) {
            engine::Debug::LogError("stand-in file " + file.string() + " cannot be written");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        engine::Debug::LogError("stand-in file " + file.string() + " cannot be written: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// ---- JSON ----

std::optional<nlohmann::ordered_json> ParseOrderedJson(const std::string& text, std::string* error) {
    bool tooDeep = false;
    auto limit = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > engine::kJsonMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text, limit, true);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = tooDeep ? "nested too deep" : e.what();
        return std::nullopt;
    }
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(engine::kJsonMaxDepth) + " levels";
        return std::nullopt;
    }
    return j;
}

}  // namespace services
