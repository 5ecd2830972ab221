#pragma once
// PLACEHOLDER (backgrounds and seasons): the saved state of every background
// ("BgSaveData"), enough for the collection screen and the in-game theme. The
// backgrounds' own work replaces this file.
#include <memory>
#include <optional>
#include <vector>

#include "game/Configs/GameVariables.h"
#include "game/SO/BgThemeSO.h"
#include "game/Utils/Singleton.h"

namespace game {

struct BgSaveData {
    BgTheme bgTheme = BgTheme::Restaurant;
    BgThemeEvent bgThemeEvent = BgThemeEvent::Day;
    bool isUnlocked = false;
    bool isUsing = false;
};

class CollectionManager : public SingletonBase<CollectionManager> {
public:
    static constexpr const char* BG_SAVE_KEY = "BgSaveData";

    std::shared_ptr<BgCollectionSO> bgCollectionSO = BgCollectionSO::Default();
    engine::IntVar* currentLevel = nullptr;
    std::vector<BgSaveData> bgSaveDatas;

    void Start() override;

    // The stored list, else a first one (not stored).
    std::vector<BgSaveData> BgSaveDatas() const;
    void SetBgSaveDatas(const std::vector<BgSaveData>* list);
    std::vector<BgSaveData> InitBgSaveData() const;
    void Save();
    void UseBg(BgTheme theme, BgThemeEvent event);
    void UnlockBg(BgTheme theme, BgThemeEvent event);
    std::optional<BgSaveData> GetUsingBg() const;

private:
    int Level() const { return currentLevel ? currentLevel->Value() : 1; }
    bool loaded_ = false;
};

}  // namespace game
