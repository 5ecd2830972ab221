#pragma once
// Owner of the player record and of level loading. Lives in the loading scene and
// survives scene changes. Mirrors the record's level and coins into the shared
// `currentLevel` and `coin` and writes them back when they change.
#include <functional>
#include <memory>
#include <string>

#include "game/Configs/GameVariables.h"
#include "game/Configs/PlayerData.h"
#include "game/Managers/LevelLoader.h"
#include "game/Utils/Singleton.h"

namespace game {

class DataManager : public SingletonBase<DataManager> {
public:
    static constexpr const char* LEVEL_FILE_PATH = "Levels/";
    static constexpr const char* PLAYERDATA_KEY = "PlayerData";
    // Where a stored record that cannot be read is kept before a new one replaces it.
    static constexpr const char* PLAYERDATA_BACKUP_KEY = "PlayerData_corrupt";

    explicit DataManager(GameVariables& vars);

    void Awake() override;
    void Start() override;

    // The stored record; a new one (stored at once) when there is none or it cannot be read.
    PlayerData ReadRecord();
    // Null deletes the stored record.
    void WriteRecord(const PlayerData* record);

    // Holds the record's writes while it lives; when the outermost one ends, a record
    // that asked to be written in the meantime is written once. A step that changes
    // several fields (a win's level and coins) thus lands whole or not at all.
    class WriteScope {
    public:
        explicit WriteScope(DataManager* data);
        ~WriteScope();
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;

    private:
        DataManager* data_;
    };

    void Load();
    void Save();
    void SaveLevel(int value);
    void UpdateCoin(int value);
    void ChangeCoin(int value, bool isUpdateText);
    bool IsFirstPlay() const;
    void EnableNoAds();
    void DisableNoAds();
    void BuyItem();
    void CheckVersion();

    // Level loading.
    bool ExistLevel(int level) const { return LevelLoader::ExistLevel(level); }
    bool LoadLevel(int level) { return loader_.LoadLevel(level); }
    static LevelData GetLevelDefault(const std::string& levelText) { return LevelLoader::GetLevelDefault(levelText); }
    // False when no file for the level can be read (the record is then left as it was).
    bool LoadCurLevel();
    Difficulty GetLevelDiff(int level) const { return loader_.GetLevelDiff(level); }
    Difficulty GetCurrentLevelDiff() const { return loader_.GetCurrentLevelDiff(); }
    int GetCurrentLevelGuests() const { return loader_.GetCurrentLevelGuests(); }
    const std::shared_ptr<LevelData>& levelData() const { return loader_.levelData(); }

    PlayerData playerData;  // an empty record until Load
    GameVariables& vars;

    bool loaded() const { return loaded_; }

private:
    // Copies the stored slot to PLAYERDATA_BACKUP_KEY unless a backup is there already.
    void KeepAside(const std::string& why, const std::string& then);

    LevelLoader loader_;
    bool loaded_ = false;
    int holdWrites_ = 0;
    bool writeHeld_ = false;
};

}  // namespace game
