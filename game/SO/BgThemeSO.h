#pragma once
// PLACEHOLDER (backgrounds and seasons): the background collection's rows and the
// board's scenery sprites per theme, built in. The backgrounds' own work replaces this
// file (with editor-made tables).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace game {

enum class CollectionPurchaseType : int { Free = 0, WatchAds = 1 };

struct BgCollectionData {
    BgTheme bgTheme = BgTheme::Restaurant;
    BgThemeEvent bgThemeEvent = BgThemeEvent::Day;
    std::string elementIcon;
    std::string previewIcon;
    int levelStartUnlock = 0;
    int levelUnlock = 0;
    std::string name;
    CollectionPurchaseType purchaseType = CollectionPurchaseType::Free;
};

class BgCollectionSO {
public:
    std::vector<BgCollectionData> bgCollectionData;
    const BgCollectionData* GetBgCollectionData(BgTheme theme, BgThemeEvent event) const;
    static std::shared_ptr<BgCollectionSO> Default();
};

struct IngameTheme {
    BgTheme theme = BgTheme::Restaurant;
    BgThemeEvent themeEvent = BgThemeEvent::Day;
    std::string root, ground, deco, rootCover, sign, road, bg;
};

class BgThemeSO {
public:
    std::vector<IngameTheme> bgThemeList;
    bool IsValid(BgTheme theme, BgThemeEvent event) const;
    // The first matching row, else the first Restaurant/Day row.
    IngameTheme GetIngameTheme(BgTheme theme, BgThemeEvent event) const;
    static std::shared_ptr<const BgThemeSO> Default();
};

}  // namespace game
