/*
 * Keeps the player record in step between PlayerPrefs and the shared variables. Load publishes the
 * stored level and coins, and the listeners set up in Start carry later changes back through
 * SaveLevel and UpdateCoin to Save. Save turns a write away until Load has run and postpones it
 * while a WriteScope is alive. LoadCurLevel joins the record to the loader: it asks for a plan,
 * counts the play and loads the file that the plan names.
 */
#include "game/Managers/DataManager.h"

#include "sdk/Kernel.h"
#include "sdk/Services/DownloadLevelManager.h"

#include "game/Managers/ZorvanTracking.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/DeviceInfo.h"
#include "sdk/Kernel.h"
#include "sdk/Services/AdsManager.h"

namespace game {

DataManager::DataManager(GameVariables& v) : vars(v), loader_(v.currentLevel) {}

void DataManager::Awake() {
    if (!gameObject()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    LevelLoader::CountLevel();
    CheckVersion();
}

void DataManager::Start() {
    // From here on an assignment to either variable that notifies also updates the record, so
    // other code changes the variable and not the record's field.
    vars.coin.Subscribe([this](const int& v) { UpdateCoin(v); }, this);
    vars.currentLevel.Subscribe([this](const int& v) { SaveLevel(v); }, this);
}

// There are three outcomes: an intact text is returned without a write, a damaged one is backed up
// and rewritten from its readable fields, and anything else ends in a new record.
PlayerData DataManager::ReadRecord() {
    using Kind = engine::IPrefsStore::Kind;
    if (engine::PlayerPrefs::HasKey(PLAYERDATA_KEY)) {
        const std::optional<Kind> kind = engine::PlayerPrefs::KindOf(PLAYERDATA_KEY);
        // The kind is checked before the text is read, so a number under this key is backed up as
        // it stands.
        if (kind != Kind::String) {
            const char* as = kind == Kind::Int ? "a whole number" : kind == Kind::Float ? "a float" : "an unknown kind";
            KeepAside(std::string("stored as ") + as + ", not a text", "a new record is started");
        } else {
            const std::string text = engine::PlayerPrefs::GetString(PLAYERDATA_KEY);
            std::string why;
            std::vector<std::string> damage;
            if (std::optional<PlayerData> record = PlayerData::FromJson(text, &why, &damage)) {
                if (damage.empty()) return std::move(*record);
                std::string list;
                // The log names at most four damaged fields: with six, it lists four and then ",
                // ...".
                for (size_t i = 0; i < damage.size() && i < 4; ++i) list += (i ? ", " : "") + damage[i];
                if (damage.size() > 4) list += ", ...";
                // The backup copies the raw slot, so it has to come before WriteRecord replaces
                // that slot.
                KeepAside("damaged (" + list + ")", "its readable fields are used");
                WriteRecord(&*record);
                return std::move(*record);
            }
            KeepAside(why, "a new record is started");
        }
    }
    // Reached when the key is missing and also after the two cases above that found no usable
    // record.
    PlayerData fresh = PlayerData::NewRecord(engine::DateTime::UtcNow());
    WriteRecord(&fresh);
    return fresh;
}

// `then` is only wording for the log; the caller carries it out, whichever of the three ways this
// ends.
void DataManager::KeepAside(const std::string& why, const std::string& then) {
    // Keep what was there for a later look, but never over an earlier backup.
    if (engine::PlayerPrefs::HasKey(PLAYERDATA_BACKUP_KEY)) {
        engine::Debug::LogError(std::string("PlayerData: the stored record is ") + why + "; " + then +
                                " (an earlier backup in " + PLAYERDATA_BACKUP_KEY + " is kept)");
        return;
    }
    if (!engine::PlayerPrefs::Copy(PLAYERDATA_KEY, PLAYERDATA_BACKUP_KEY)) {
        engine::Debug::LogError(std::string("PlayerData: the stored record is ") + why + " and cannot be copied; " +
                                then);
        return;
    }
    engine::Debug::LogError(std::string("PlayerData: the stored record is ") + why + "; it is kept in " +
                            PLAYERDATA_BACKUP_KEY + " and " + then);
}

void DataManager::WriteRecord(const PlayerData* record) {
    engine::PlayerPrefs::SetNullableString(PLAYERDATA_KEY,
                                           record ? std::optional<std::string>(record->ToJson()) : std::nullopt);
}

void DataManager::Load() {
    playerData = ReadRecord();
    // Set before the assignments below: their listeners call Save, which would only log a warning
    // while this is false.
    loaded_ = true;
    // Our own listeners hear these: a stored level that differs from the variable
    // resets its play count, so the first start after a launch counts as a first play.
    vars.currentLevel = playerData.saveLevelData.currentLevel;
    vars.coin = playerData.coins;
    ZorvanSdk::AdsManager* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>();
    // With no ads service registered, the static NoAds() answers instead.
    vars.isNoAds = ads ? ads->IsNoAds() : ZorvanSdk::AdsManager::NoAds();
}

void DataManager::Save() {
    // Before Load the record is empty; writing it would replace the stored one.
    if (!loaded_) {
        engine::Debug::LogWarning("PlayerData: not loaded yet, the change is not written");
        return;
    }
    // A held save leaves only a flag, so many calls inside one scope end in a single write of the
    // latest state.
    if (holdWrites_ > 0) {
        writeHeld_ = true;
        return;
    }
    WriteRecord(&playerData);
}

// A null manager is accepted and makes the scope do nothing, so callers need no check of their
// own.
DataManager::WriteScope::WriteScope(DataManager* data) : data_(data) {
    if (data_) ++data_->holdWrites_;
}

DataManager::WriteScope::~WriteScope() {
    // The order of the tests matters: null stops before the count is touched, and an inner scope
    // leaves while the count is above 0. With two nested scopes the count goes 2 to 1 (return),
    // then 1 to 0 (write, if one was asked for).
    if (!data_ || --data_->holdWrites_ > 0 || !data_->writeHeld_) return;
    data_->writeHeld_ = false;
    data_->Save();
}

void DataManager::SaveLevel(int value) {
    playerData.saveLevelData.currentLevel = value;
    // The count belongs to one level, so a newly set level starts again as a first play.
    playerData.saveLevelData.playCount = 0;
    Save();
}

void DataManager::UpdateCoin(int value) {
    // A total of 0 is written too: spending down to 0 must not come back after a restart.
    playerData.coins = value;
    Save();
}

void DataManager::ChangeCoin(int value, bool isUpdateText) {
    // Raised before the coins change, so its listeners already know the flag when the coin
    // listeners run. The assignment below then saves through UpdateCoin.
    vars.OnUpdateCoinText.Raise(isUpdateText);
    vars.coin = vars.coin.Value() + value;
}

// LoadCurLevel raises the count before play begins, so a level's first run sees 1 (true) and its
// second sees 2 (false).
bool DataManager::IsFirstPlay() const { return playerData.saveLevelData.playCount < 2; }

void DataManager::EnableNoAds() {
    if (auto* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>()) {
        ads->EnableNoAds();
        ads->DestroyBanner();
    }
    // Set even when no ads service was found, so the game's own state still follows the call.
    vars.isNoAds = true;
}

void DataManager::DisableNoAds() {
    if (auto* ads = ZorvanSdk::Kernel::Resolve<ZorvanSdk::AdsManager>()) ads->DisableNoAds();
    vars.isNoAds = false;
}

void DataManager::BuyItem() {
    playerData.buyCount += 1;
    Save();
}

void DataManager::CheckVersion() {
    vars.currentVersion = services::DeviceInfo::ApplicationVersion();
    engine::Debug::Log("Current version: " + vars.currentVersion.Value());
}

bool DataManager::LoadCurLevel() {
    // The level-pack service, when the kernel has one, serves its files first.
    loader_.SetLevelSource(ZorvanSdk::Kernel::Resolve<ZorvanSdk::DownloadLevelManager>());
    const int cur = vars.currentLevel.Value();
    const CurLevelPlan plan = loader_.PlanCurLevel();
    playerData.realLevel = plan.realLevel;

    // Taken before the count is raised below; afterwards it could not be 0 on a built-in level.
    const bool firstPlay = playerData.saveLevelData.playCount == 0;
    if (firstPlay) ZorvanTracking::LogStartLevelUA(cur);
    ZorvanTracking::LogLevelStart(cur, firstPlay, StartLevelType::New, "", 0);

    bool loaded = false;
    if (plan.builtIn) {
        playerData.nextLevel = cur;
        playerData.saveLevelData.playCount += 1;
        Save();
        loaded = loader_.LoadLevel(plan.realLevel);
    } else {
        // Past the built-in files: the looping range plays, and the play count stays,
        // so each such start counts as a first play.
        engine::Debug::LogError("Not have Level: " + std::to_string(plan.realLevel));
        // nextLevel takes the file that is really loaded, while realLevel keeps the number the
        // plan asked for.
        playerData.nextLevel = plan.fileLevel;
        loaded = loader_.LoadLevel(plan.fileLevel);
        Save();
    }
    return loaded;
}

}  // namespace game
