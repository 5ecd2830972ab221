#pragma once
// Level packs the publisher ships without a new build. The remote value
// remote_level_data announces a pack (an address whose last segment is the pack id,
// "levels_101_200" or "extra_AllLevel"); the service waits at most 3 s for remote
// configuration, downloads the pack once per id into the cache folder and serves its
// files to level loading through GetData, the built-in loader serving the rest. A new
// pack whose first level is below the player's level is not taken. However the attempt
// ends, the service reports itself initialised.
//
// A pack is one JSON object {"files": {"<name>": <level JSON as text or as an object>}}.
// Its files are untrusted level data, read through the same checks as built-in ones.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/CachedDownload.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "sdk/BaseService.h"
#include "sdk/PlayerPrefEntries.h"

namespace ZorvanSdk {

class DownloadLevelManager : public BaseService {
    ENGINE_TYPE_TAG(DownloadLevelManager, BaseService, "ZorvanSdk.DownloadLevelManager")
public:
    template <typename T>
    using DefaultLoadDataRaw = std::function<T(const std::string& fileName)>;
    // A loaded pack: the text of a file by name, nullopt when the pack lacks it.
    using PackLookup = std::function<std::optional<std::string>(const std::string& fileName)>;

    static constexpr const char* kLastIdKey = "LAST_REMOTE_LEVEL_DATA_ID";
    static constexpr const char* kCachedRemoteKey = "CACHED_REMOTE_VALUE";
    static constexpr const char* kLogKey = "DOWN_LOAD_LEVEL_LOG";
    static constexpr float kRemoteWait = 3.0f;  // scaled seconds

    struct LevelRemoteConfigData {
        std::string url;
        std::string id;
        int order = 0;
        int levelStart = 0;
        int levelEnd = 0;
        // id from the url's last segment, the range from the id. False (range left 0..0)
        // when the id ends neither in "alllevel" nor in two decimal numbers, or the range
        // starts after its end.
        bool ParseData();
    };

    DownloadLevelManager();

    LevelRemoteConfigData levelRemoteConfigData;
    bool outOfSegment = false;  // no pack to use this run
    PlayerPrefString cachedRemoteValue{kCachedRemoteKey, ""};
    static PlayerPrefString& lastId();
    // Id of the pack that served the last GetData, empty when the built-in loader did.
    static inline std::string mapId;

    // ---- settings ----
    // Where packs are cached (<data dir>/level_packs); unset: no cache, nothing downloads.
    static void SetCacheFolder(std::optional<std::filesystem::path> folder);
    static std::optional<std::filesystem::path> CacheFolder();
    static engine::CachedDownload::Limits& Limits();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine WaitRemote();
    // The announcement step; a negative level reads the analytics level property.
    void GetRemoteData(int currentLevel);
    void LogDownLoadPhase(const std::string& phase, const std::string& map_id);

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

    // Hands over a loaded pack (the download step's result; tests).
    void UsePack(std::string id, PackLookup lookup);
    bool HasPack() const { return static_cast<bool>(pack_); }

    // The files of a pack text; nullopt when it is not a pack.
    static std::optional<std::map<std::string, std::string>> ReadPack(const std::string& text);

    enum class Phase { Waiting, NoPack, Downloading, Loaded, Failed };
    Phase phase() const { return phase_; }

private:
    void StartDownload();
    void EndDownload();
    void Fail(const std::string& why);
    void Done();

    PackLookup pack_;
    std::string lastId_;
    Phase phase_ = Phase::Waiting;
    std::unique_ptr<engine::CachedDownload> download_;
    bool retried_ = false;
    bool stepTaken_ = false;
    bool started_ = false;
};

}  // namespace ZorvanSdk
