#pragma once
// Owns the saved state of every background: loads it when the game scene starts
// (appending entries for rows added to the collection since), and writes the whole
// list back after every change. The first list follows the remote day/night default,
// which is remembered so later launches rebuild the same spans.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/SO/BgCollectionSO.h"
#include "game/Utils/Singleton.h"
#include "platform/engine/Events.h"

namespace game {

class CollectionManager : public SingletonBase<CollectionManager> {
public:
    static constexpr const char* BG_SAVE_KEY = "BgSaveData";
    static constexpr const char* kCorruptKey = "BgSaveData_corrupt";
    static constexpr const char* kDefaultNightKey = "BgDefaultNight";  // 1 night, 0 day; set with the first list
    static constexpr const char* kThemeKey = "ingame_bg_theme";

    // The collection, changed in memory by the day/night default. Loaded from
    // BgCollectionSO::kPath when the manager starts without one.
    std::shared_ptr<BgCollectionSO> bgCollectionSO;
    engine::IntVar* currentLevel = &ownLevel_;
    std::vector<BgSaveData> bgSaveDatas;

    // The stored list, else a freshly built first list (not stored).
    std::vector<BgSaveData> BgSaveDatas();
    // Stores the list; none deletes the key.
    void SetBgSaveDatas(const std::optional<std::vector<BgSaveData>>& list);
    std::vector<BgSaveData> InitBgSaveData();

    void Start() override;
    // The loading steps (Start runs them once).
    void Load();
    void Save();
    void UseBg(BgTheme theme, BgThemeEvent themeEvent);
    void UnlockBg(BgTheme theme, BgThemeEvent themeEvent);
    // The first entry in use, or none.
    std::optional<BgSaveData> GetUsingBg() const;
    // True when no background is left to unlock by levels at or after `level`.
    bool IsShowProgressBg(int level) const;
    // The first level-unlocked row whose span holds `level`, or null.
    const BgCollectionData* GetCurrentProgressBg(int level) const;

private:
    bool IsProgressRow(const BgCollectionData& d) const;
    engine::IntVar ownLevel_{1};
    bool loaded_ = false;
};

}  // namespace game
