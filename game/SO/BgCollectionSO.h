#pragma once
// The background collection: which backgrounds exist and how each unlocks, the
// scenery sprites of each theme, the loading-screen splashes, and the saved state of
// every background. Read-only in play apart from the day/night rearrangement, which
// changes the collection in memory only. Stored as JSON (assets/SO/*.json).
#include <optional>
#include <string>
#include <vector>

#include "game/Configs/GameConfigs.h"

namespace game {

enum class CollectionPurchaseType : int { Free = 0, WatchAds = 1 };

template <>
struct EnumTable<CollectionPurchaseType> {
    static const std::array<EnumMember<CollectionPurchaseType>, 2>& Members();
};

// One background's saved state.
struct BgSaveData {
    BgTheme bgTheme = BgTheme::None;
    BgThemeEvent bgThemeEvent = BgThemeEvent::None;
    bool isUnlocked = false;
    bool isUsing = false;

    BgSaveData() = default;
    BgSaveData(BgTheme t, BgThemeEvent e, bool unlocked, bool using_)
        : bgTheme(t), bgThemeEvent(e), isUnlocked(unlocked), isUsing(using_) {}
    bool operator==(const BgSaveData&) const = default;
};

// The preference text: an array of {"bgTheme","bgThemeEvent","isUnlocked","isUsing"},
// enums as integers, no indentation.
std::string BgSaveDataToJson(const std::vector<BgSaveData>& list);
// nullopt (why in error) when the text is not such an array; entries with an enum out
// of range are an error too, so nothing saved is silently changed.
std::optional<std::vector<BgSaveData>> BgSaveDataFromJson(const std::string& text, std::string* error = nullptr);

struct BgCollectionData {
    BgTheme bgTheme = BgTheme::None;
    BgThemeEvent bgThemeEvent = BgThemeEvent::None;
    std::string elementIcon;  // sprite: the collection tile
    std::string previewIcon;  // sprite: the large preview
    int levelStartUnlock = 0;  // first level of its progress span
    int levelUnlock = 0;       // last level of its span; winning it unlocks the background
    std::string name;
    CollectionPurchaseType purchaseType = CollectionPurchaseType::Free;

    // levelUnlock below levelStartUnlock: no span to show progress over.
    bool HasValidSpan() const { return levelUnlock >= levelStartUnlock; }
};

class BgCollectionSO {
public:
    static constexpr const char* kPath = "SO/BgCollectionSO";

    std::vector<BgCollectionData> bgCollectionData;

    // The first row with both values, or null.
    BgCollectionData* GetBgCollectionData(BgTheme theme, BgThemeEvent themeEvent);
    const BgCollectionData* GetBgCollectionData(BgTheme theme, BgThemeEvent themeEvent) const;
    // Puts the default Restaurant variant first with span 0..0 and the other second on
    // span 1..10. A missing row is skipped with a line.
    void ChangeBgDefault(bool night);

    // nullopt (logged) when the text is not a JSON object; a bad row is left out with a
    // line; a row whose span ends before it starts is kept and logged.
    static std::optional<BgCollectionSO> Parse(const std::string& text, const std::string& source);
};

struct IngameTheme {
    BgTheme theme = BgTheme::None;
    BgThemeEvent themeEvent = BgThemeEvent::None;
    // Sprites of the board's scenery pieces of the same names.
    std::string root, ground, deco, rootCover, sign, road, bg;
};

class BgThemeSO {
public:
    static constexpr const char* kPath = "SO/BgThemeSO";

    std::vector<IngameTheme> bgThemeList;

    bool IsValid(BgTheme theme, BgThemeEvent themeEvent) const;
    // The first row with both values, else the first Restaurant/Day row, else a plain
    // built-in theme (logged).
    IngameTheme GetIngameTheme(BgTheme theme, BgThemeEvent themeEvent) const;
    // The theme used when the table has no Restaurant/Day row.
    static IngameTheme PlainTheme();

    static std::optional<BgThemeSO> Parse(const std::string& text, const std::string& source);
};

struct SplashSO {
    static constexpr const char* kNormalPath = "SO/NormalSplashSO";
    static constexpr const char* kThanksgivingPath = "SO/ThanksgivingSplashSO";

    BgThemeEvent themeEvent = BgThemeEvent::None;
    std::string bg;    // sprite
    std::string logo;  // sprite

    static std::optional<SplashSO> Parse(const std::string& text, const std::string& source);
};

}  // namespace game
