#pragma once
// Source of level files: a downloaded level pack first, the caller's built-in
// loader otherwise.
//
// PLACEHOLDER: the announcement, the download and the bundle cache do not exist
// yet. Until they do, no pack is ever in use (unless UsePack hands one over), so
// GetData always serves the built-in loader.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace ZorvanSdk {

class DownloadLevelManager {
public:
    template <typename T>
    using DefaultLoadDataRaw = std::function<T(const std::string& fileName)>;
    // A loaded pack: the text of a file by name, nullopt when the pack lacks it.
    using PackLookup = std::function<std::optional<std::string>(const std::string& fileName)>;

    // Id of the pack that served the last GetData, empty when the built-in loader did.
    static inline std::string mapId;

    // The pack's file `fileName` read as T (through T's from_json) when a pack is in
    // use and holds a non-empty text of that name; otherwise defaultLoad(fileName).
    // A pack text that does not read as T is logged and the built-in file serves.
    template <typename T>
    T GetData(const std::string& fileName, const DefaultLoadDataRaw<T>& defaultLoad) {
        if (!outOfSegment && pack_) {
            std::optional<std::string> text = pack_(fileName);
            if (text && !text->empty()) {
                try {
                    engine::JsonParse parsed = engine::ParseJson(*text);
                    if (!parsed.ok()) throw std::runtime_error(parsed.error);
                    T result = parsed.value.template get<T>();
                    mapId = lastId_;
                    return result;
                } catch (const std::exception& e) {
                    engine::Debug::LogError("DownloadLevelManager: pack file " + fileName +
                                            " is unreadable, using the built-in one: " + e.what());
                }
            }
        }
        engine::Debug::Log("DownloadLevelManager: default!!");
        mapId.clear();
        return defaultLoad ? defaultLoad(fileName) : T{};
    }

    // Hands over a loaded pack (the download step's result).
    void UsePack(std::string id, PackLookup lookup);
    bool HasPack() const { return static_cast<bool>(pack_); }

    // No pack to use this run.
    bool outOfSegment = false;

private:
    PackLookup pack_;
    std::string lastId_;
};

}  // namespace ZorvanSdk
