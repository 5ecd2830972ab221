/*
 * Supplies a built-in background collection and derives the scenery themes from it, so both cover
 * the same theme and event pairs. BgThemeSO::Default walks the rows of BgCollectionSO::Default and
 * builds sprite names from each row's icon name. Lookups return the first matching row.
 */
#include "game/SO/BgThemeSO.h"

namespace game {

const BgCollectionData* BgCollectionSO::GetBgCollectionData(BgTheme theme, BgThemeEvent event) const {
    for (const BgCollectionData& d : bgCollectionData)
        if (d.bgTheme == theme && d.bgThemeEvent == event) return &d;
    return nullptr;
}

// Each call builds a new table, so a caller can change its own without affecting others.
std::shared_ptr<BgCollectionSO> BgCollectionSO::Default() {
    auto so = std::make_shared<BgCollectionSO>();
    using T = BgTheme;
    using E = BgThemeEvent;
    // The one sprite name fills both elementIcon and previewIcon.
    auto row = [](T t, E e, const char* sprite, int from, int to, const char* name, CollectionPurchaseType p) {
        return BgCollectionData{t, e, sprite, sprite, from, to, name, p};
    };
    const auto F = CollectionPurchaseType::Free;
    const auto W = CollectionPurchaseType::WatchAds;
    // The spans from 1 to 70 join without gap or overlap: 1-10, 11-25, 26-45, 46-70. Keep them so
    // when adding a row. The 0-0 rows stand outside that chain.
    so->bgCollectionData = {
        row(T::Restaurant, E::Day, "bg_restaurant_day", 0, 0, "Restaurant", F),
        row(T::Restaurant, E::Night, "bg_restaurant_night", 1, 10, "Restaurant Night", F),
        row(T::Airport, E::Day, "bg_airport_day", 11, 25, "Airport", F),
        row(T::Beach, E::Day, "bg_beach_day", 26, 45, "Beach", F),
        row(T::Cinema, E::Night, "bg_cinema_night", 46, 70, "Cinema", F),
        row(T::Restaurant, E::Halloween, "bg_halloween", 0, 0, "Halloween", W),
        row(T::Restaurant, E::Thanksgiving, "bg_thanksgiving", 0, 0, "Thanksgiving", W),
    };
    return so;
}

bool BgThemeSO::IsValid(BgTheme theme, BgThemeEvent event) const {
    for (const IngameTheme& t : bgThemeList)
        if (t.theme == theme && t.themeEvent == event) return true;
    return false;
}

IngameTheme BgThemeSO::GetIngameTheme(BgTheme theme, BgThemeEvent event) const {
    for (const IngameTheme& t : bgThemeList)
        if (t.theme == theme && t.themeEvent == event) return t;
    for (const IngameTheme& t : bgThemeList)
        if (t.theme == BgTheme::Restaurant && t.themeEvent == BgThemeEvent::Day) return t;
    // Reached only without a Restaurant/Day row: the result is labelled Restaurant/Day by its
    // defaults, but its sprite names are empty.
    return {};
}

std::shared_ptr<const BgThemeSO> BgThemeSO::Default() {
    // Built once, on the first call, then shared by all callers as const.
    static const std::shared_ptr<const BgThemeSO> so = [] {
        auto s = std::make_shared<BgThemeSO>();
        const std::shared_ptr<BgCollectionSO> rows = BgCollectionSO::Default();
        for (const BgCollectionData& d : rows->bgCollectionData) {
            // The icon name is the prefix: "bg_beach_day" gives "bg_beach_day_root",
            // "bg_beach_day_ground" and so on. Renaming an icon therefore renames its seven
            // scenery sprites.
            const std::string p = d.elementIcon + "_";
            s->bgThemeList.push_back({d.bgTheme, d.bgThemeEvent, p + "root", p + "ground", p + "deco", p + "rootCover",
                                      p + "sign", p + "road", p + "bg"});
        }
        return s;
    }();
    return so;
}

}  // namespace game
