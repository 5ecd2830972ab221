/*
 * Brings at most one remote level pack into use per run. Start waits for remote configuration,
 * GetRemoteData judges the announcement, StartDownload opens the request, Update polls it frame by
 * frame, and EndDownload turns the text into a lookup that UsePack installs. The steps share
 * levelRemoteConfigData, download_ and phase_, while outOfSegment steers level loading to the
 * built-in files. Two saved values outlive the run: the id of the last pack taken, and a key that
 * silences phase logging after a success.
 */
#include "sdk/Services/DownloadLevelManager.h"

#include <charconv>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "sdk/Kernel.h"
#include "sdk/Services/FireBaseController.h"
#include "sdk/Services/RemoteConfigHelper.h"
#include "sdk/tracking_module/ZorvanLogAdEvents.h"

namespace ZorvanSdk {

namespace {

// Shared by the whole process and read when StartDownload runs, so it has to be set before the
// announcement step.
std::optional<std::filesystem::path> gCacheFolder;

// Accepts a string only when all of it is one int: "200" gives 200, while "", "200b" and a value
// too large for int give nullopt.
std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    const char* end = s.data() + s.size();
    auto [at, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc() || at != end) return std::nullopt;
    return v;
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Splits the last url segment at underscores and reads the range from the final parts. A url
// ending in "/levels_101_200" gives the id "levels_101_200", the parts "levels", "101", "200" and
// the range 101..200.
bool DownloadLevelManager::LevelRemoteConfigData::ParseData() {
    const size_t slash = url.rfind('/');
    id = slash == std::string::npos ? url : url.substr(slash + 1);
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t at = id.find('_', from);
        // Runs at least once, even for an empty id, so parts.back() below has an element to read.
        parts.push_back(id.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // Tested before the part count, so a bare "AllLevel" is accepted as well as "extra_AllLevel".
    if (Lower(parts.back()) == "alllevel") {
        levelStart = 1;
        levelEnd = 999999;
        return true;
    }
    levelStart = levelEnd = 0;
    if (parts.size() < 2) return false;
    const std::optional<int> start = ParseInt(parts[parts.size() - 2]);
    const std::optional<int> end = ParseInt(parts.back());
    // Equal ends pass: "levels_7_7" is a pack for the single level 7.
    if (!start || !end || *start > *end) return false;
    levelStart = *start;
    levelEnd = *end;
    return true;
}

DownloadLevelManager::DownloadLevelManager() { forceInitialized = false; }

// The saved id of the last pack that downloaded and parsed, kept between runs. The member lastId_
// is separate: it names the pack in memory and is what GetData copies to mapId.
PlayerPrefString& DownloadLevelManager::lastId() {
    static PlayerPrefString entry(kLastIdKey, "");
    return entry;
}

void DownloadLevelManager::SetCacheFolder(std::optional<std::filesystem::path> folder) { gCacheFolder = std::move(folder); }
std::optional<std::filesystem::path> DownloadLevelManager::CacheFolder() { return gCacheFolder; }
engine::CachedDownload::Limits& DownloadLevelManager::Limits() {
    static engine::CachedDownload::Limits limits;
    return limits;
}

// Sets id and lookup together so that mapId names the pack the text came from. outOfSegment is
// left alone, and GetData asks the pack only while that flag is false.
void DownloadLevelManager::UsePack(std::string id, PackLookup lookup) {
    lastId_ = std::move(id);
    pack_ = std::move(lookup);
}

std::optional<std::map<std::string, std::string>> DownloadLevelManager::ReadPack(const std::string& text) {
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
    auto it = parsed.value.find("files");
    if (it == parsed.value.end() || !it->is_object()) return std::nullopt;
    std::map<std::string, std::string> files;
    // Text entries are taken as they are, other JSON values are serialised back to text, so
    // GetData can parse both alike. An empty "files" object gives an empty map, which still counts
    // as a pack.
    for (auto f = it->begin(); f != it->end(); ++f)
        files[f.key()] = f->is_string() ? f->get<std::string>() : f->dump();
    return files;
}

void DownloadLevelManager::Start() {
    if (started_) return;
    started_ = true;
    StartCoroutine(WaitRemote());
}

engine::Routine DownloadLevelManager::WaitRemote() {
    float t = 0;
    // Leaves early once remote configuration is ready. After a timeout the step below runs all the
    // same, with whatever value can be read by then.
    while (!FireBaseController::FireBaseRemoteReady && t < kRemoteWait) {
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    GetRemoteData(-1);
}

// Ending for an announcement that can't be used: level loading falls back to the built-in files
// and the service still counts as initialised, so nothing keeps waiting for it.
void DownloadLevelManager::Fail(const std::string& why) {
    engine::Debug::Log("DownloadLevelManager: " + why);
    outOfSegment = true;
    phase_ = Phase::NoPack;
    SetInitialized(true);
}

void DownloadLevelManager::GetRemoteData(int currentLevel) {
    // Once per run, whoever asks first.
    if (stepTaken_) return;
    // Set before any work, so a step that fails or throws also uses up the run's only attempt.
    stepTaken_ = true;
    try {
        std::string text = RemoteConfigHelper::GetValueString(RemoteConfigKey::remote_level_data, true);
        // The saved announcement stands in only when offline. An empty value with a connection
        // means there is no pack.
        if (text.empty() && !Kernel::IsInternetConnection()) text = cachedRemoteValue.Value();
        if (text.empty()) {
            outOfSegment = true;
            phase_ = Phase::NoPack;
            SetInitialized(true);
            return;
        }
        // A changed announcement is saved and the log key cleared, so the phases of the new pack
        // are logged again.
        if (cachedRemoteValue.Value() != text) {
            cachedRemoteValue.SetValue(text);
            if (engine::PlayerPrefs::HasKey(kLogKey)) engine::PlayerPrefs::DeleteKey(kLogKey);
        }
        engine::JsonParse parsed = engine::ParseJson(text);
        if (!parsed.ok() || !parsed.value.is_object()) return Fail("the announcement is not a JSON object");
        const nlohmann::json& j = parsed.value;
        LevelRemoteConfigData data;
        // A field of the wrong type is treated as missing and keeps its default.
        if (auto u = j.find("url"); u != j.end() && u->is_string()) data.url = u->get<std::string>();
        if (auto o = j.find("order"); o != j.end() && o->is_number_integer()) data.order = o->get<int>();
        if (data.url.empty()) return Fail("the announcement has no url");
        if (data.url.find('/') == std::string::npos) return Fail("the announcement's url has no path: " + data.url);
        const bool ranged = data.ParseData();
        // Stored before the range is checked; the download steps read the id and url from here.
        levelRemoteConfigData = data;
        if (!ranged) return Fail("the pack id " + data.id + " names no level range");

        const std::string last = lastId().Value();
        // The level test applies only to a pack not taken before. With "levels_101_200", a player
        // at level 101 gets it, one at 150 is refused, but one who already took it keeps it at
        // 150.
        if (last.empty() || last != data.id) {
            int level = currentLevel;
            if (level < 0) level = engine::PlayerPrefs::GetInt("user_property_level", 0);
            if (data.levelStart < level) {
                outOfSegment = true;
                phase_ = Phase::NoPack;
                SetInitialized(true);
                return;
            }
        }
        StartDownload();
    } catch (const std::exception& e) {
        Fail(std::string("announcement step failed: ") + e.what());
    }
}

void DownloadLevelManager::StartDownload() {
    const std::string& id = levelRemoteConfigData.id;
    engine::Debug::Log("DownloadLevelManager: start load remote level data");
    LogDownLoadPhase("start", id);
    phase_ = Phase::Downloading;
    const std::optional<std::filesystem::path> folder = CacheFolder();
    // Without a folder the attempt ends here as Failed, after both a "start" and a "failed" phase
    // were logged.
    if (!folder) {
        engine::Debug::Log("DownloadLevelManager: request fail!!");
        engine::Debug::LogWarning("DownloadLevelManager: no cache folder set");
        LogDownLoadPhase("failed", id);
        phase_ = Phase::Failed;
        SetInitialized(true);
        return;
    }
    download_ = std::make_unique<engine::CachedDownload>(*folder, id, levelRemoteConfigData.url, Limits());
    download_->Start();
}

// Drives the request while one exists. An exception ends the attempt as Failed, and dropping
// download_ keeps the next frame from polling it again.
void DownloadLevelManager::Update() {
    if (!download_) return;
    try {
        download_->Poll();
        if (download_->isDone()) EndDownload();
    } catch (const std::exception& e) {
        download_.reset();
        engine::Debug::Log("DownloadLevelManager: request fail!!");
        engine::Debug::LogError(std::string("DownloadLevelManager: ") + e.what());
        phase_ = Phase::Failed;
        SetInitialized(true);
    }
}

void DownloadLevelManager::EndDownload() {
    // Ownership moves to a local, so the member is free for a second request and Update goes idle
    // if none is made.
    std::unique_ptr<engine::CachedDownload> d = std::move(download_);
    const std::string& id = levelRemoteConfigData.id;
    std::optional<std::map<std::string, std::string>> files;
    if (d->ok()) files = ReadPack(d->text());
    if (d->ok() && !files && d->fromCache()) {
        // A corrupt cached pack: dropped, and fetched afresh once when online.
        engine::Debug::LogWarning("DownloadLevelManager: the cached pack " + id + " is corrupt; dropped");
        d->Drop();
        // retried_ limits this to one fresh fetch. Returning here leaves phase_ at Downloading and
        // the service uninitialised until the second request ends. Offline, control falls through
        // to the failure below.
        if (!retried_ && Kernel::IsInternetConnection()) {
            retried_ = true;
            download_ = std::make_unique<engine::CachedDownload>(d->path().parent_path(), id, levelRemoteConfigData.url,
                                                                 Limits());
            download_->Start();
            return;
        }
    }
    if (!files) {
        if (!d->ok()) engine::Debug::LogWarning("DownloadLevelManager: " + id + ": " + d->error());
        else engine::Debug::LogWarning("DownloadLevelManager: " + id + " is not a level pack");
        engine::Debug::Log("DownloadLevelManager: request fail!!");
        LogDownLoadPhase("failed", id);
        phase_ = Phase::Failed;
        SetInitialized(true);
        return;
    }
    // Reached only after the text has been read as a pack, so a download that isn't one is never
    // kept.
    d->Keep();
    engine::Debug::Log("DownloadLevelManager: download success!");
    // The lookup holds the map through a shared_ptr, so copies of the std::function share one map,
    // which lives as long as they do.
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(*files));
    UsePack(id, [shared](const std::string& name) -> std::optional<std::string> {
        auto it = shared->find(name);
        if (it == shared->end()) return std::nullopt;
        return it->second;
    });
    // Saved so that later runs skip the level test for this id.
    lastId().SetValue(id);
    phase_ = Phase::Loaded;
    // The service may be destroyed before the delay ends; the weak reference then turns the
    // callback into nothing.
    engine::WeakRef<DownloadLevelManager> self(this);
    engine::Engine::Get().Delay(0.1, [self] {
        if (DownloadLevelManager* s = self.get()) s->Done();
    }, false, gameObject());
}

// The key is set last because LogDownLoadPhase stays silent once it exists; set earlier, it would
// swallow the "success" entry.
void DownloadLevelManager::Done() {
    SetInitialized(true);
    LogDownLoadPhase("success", levelRemoteConfigData.id);
    engine::PlayerPrefs::SetInt(kLogKey, 1);
}

void DownloadLevelManager::OnDestroy() { download_.reset(); }

// After a success the same announcement logs nothing in later runs. A failure leaves the key
// unset, so the next attempt logs again.
void DownloadLevelManager::LogDownLoadPhase(const std::string& phase, const std::string& map_id) {
    if (engine::PlayerPrefs::HasKey(kLogKey)) return;
    auto log = ZorvanLogDownloadLevelData::Make();
    log->phase = phase;
    log->map_id = map_id;
    log->Post(false);
}

}  // namespace ZorvanSdk
