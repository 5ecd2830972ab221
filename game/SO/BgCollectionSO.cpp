/*
 * Turns JSON text into the background, scenery and splash tables, and converts the backgrounds'
 * saved state to and from a JSON string. The two kinds of input fail differently: a table drops a
 * bad row and reads on, while saved state is refused whole at the first bad entry. Lookups walk
 * the rows in order and stop at the first match, so row order counts. ChangeBgDefault reorders the
 * rows in memory, so a pointer from GetBgCollectionData must not be kept across that call.
 */
#include "game/SO/BgCollectionSO.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/Utils/JsonFields.h"
#include "platform/engine/Json.h"
#include "platform/engine/Log.h"

namespace game {

const std::array<EnumMember<CollectionPurchaseType>, 2>& EnumTable<CollectionPurchaseType>::Members() {
    static const std::array<EnumMember<CollectionPurchaseType>, 2> m{
        {{CollectionPurchaseType::Free, "Free"}, {CollectionPurchaseType::WatchAds, "WatchAds"}}};
    return m;
}

// ---- saved state ----

std::string BgSaveDataToJson(const std::vector<BgSaveData>& list) {
    // An ordered_json keeps the keys in the order written here, so equal lists give identical
    // text. Starting from array() makes an empty list come out as [] and not null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const BgSaveData& d : list)
        rows.push_back({{"bgTheme", ToInt(d.bgTheme)},
                        {"bgThemeEvent", ToInt(d.bgThemeEvent)},
                        {"isUnlocked", d.isUnlocked},
                        {"isUsing", d.isUsing}});
    return rows.dump();
}

std::optional<std::vector<BgSaveData>> BgSaveDataFromJson(const std::string& text, std::string* error) {
    // Each failure leaves through here: the reason is stored only if the caller passed a place for
    // it, and the entries read so far are dropped.
    auto fail = [error](std::string why) -> std::optional<std::vector<BgSaveData>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.ok()) return fail(parsed.error);
    if (!parsed.value.is_array()) return fail("not a JSON array");
    std::vector<BgSaveData> out;
    for (size_t i = 0; i < parsed.value.size(); ++i) {
        const nlohmann::json& e = parsed.value[i];
        const std::string where = "entry " + std::to_string(i);
        if (!e.is_object()) return fail(where + " is not an object");
        BgSaveData d;
        // A missing or null key passes and leaves the field at its default, None. A value that is
        // present must be an integer that maps to a member of the field's own enum, found from the
        // type of out. Here out is that field and hides the result list of the same name.
        auto enumAt = [&](const char* key, auto& out) {
            auto it = e.find(key);
            if (it == e.end() || it->is_null()) return true;
            std::optional<long long> n = JsonFields::Integer(*it);
            using E = std::decay_t<decltype(out)>;
            std::optional<E> v = n ? EnumFromInt<E>(*n) : std::nullopt;
            if (v) out = *v;
            return v.has_value();
        };
        // The same rule for flags: absent or null keeps false, but a present value must be a real
        // JSON boolean, so 1 or "true" makes the whole text fail.
        auto flagAt = [&](const char* key, bool& out) {
            auto it = e.find(key);
            if (it == e.end() || it->is_null()) return true;
            if (!it->is_boolean()) return false;
            out = it->get<bool>();
            return true;
        };
        if (!enumAt("bgTheme", d.bgTheme) || !enumAt("bgThemeEvent", d.bgThemeEvent))
            return fail(where + " has a theme or variant out of range");
        if (!flagAt("isUnlocked", d.isUnlocked) || !flagAt("isUsing", d.isUsing))
            return fail(where + " has a flag that is not true or false");
        out.push_back(d);
    }
    // An empty array reaches this point too and gives an empty list, which callers can tell apart
    // from nullopt.
    return out;
}

// ---- collection ----

BgCollectionData* BgCollectionSO::GetBgCollectionData(BgTheme theme, BgThemeEvent themeEvent) {
    for (BgCollectionData& d : bgCollectionData)
        if (d.bgTheme == theme && d.bgThemeEvent == themeEvent) return &d;
    return nullptr;
}

const BgCollectionData* BgCollectionSO::GetBgCollectionData(BgTheme theme, BgThemeEvent themeEvent) const {
    // Both overloads share one search. The non-const one only reads, so casting const away changes
    // nothing, and the result becomes const again on return.
    return const_cast<BgCollectionSO*>(this)->GetBgCollectionData(theme, themeEvent);
}

void BgCollectionSO::ChangeBgDefault(bool night) {
    if (bgCollectionData.empty()) return;
    // Searched afresh for each move, because the erase and insert of the previous move invalidate
    // iterators into the vector.
    auto find = [this](BgThemeEvent e) {
        return std::find_if(bgCollectionData.begin(), bgCollectionData.end(), [e](const BgCollectionData& d) {
            return d.bgTheme == BgTheme::Restaurant && d.bgThemeEvent == e;
        });
    };
    const BgThemeEvent first = night ? BgThemeEvent::Night : BgThemeEvent::Day;
    const BgThemeEvent second = night ? BgThemeEvent::Day : BgThemeEvent::Night;
    auto move = [&](BgThemeEvent e, int start, int end, size_t index) {
        auto it = find(e);
        if (it == bgCollectionData.end()) {
            engine::Debug::Log("BgCollectionSO: no Restaurant/" + EnumName(e) + " row; the default rearrangement skips it");
            return;
        }
        // The row is copied before the erase, which destroys the original and leaves the iterator
        // unusable.
        BgCollectionData row = *it;
        row.levelStartUnlock = start;
        row.levelUnlock = end;
        bgCollectionData.erase(it);
        // The index is clamped to the size after the erase. If Night is the only row and goes
        // second, the list is empty by now, so index 1 becomes 0 and the insert stays in range.
        bgCollectionData.insert(bgCollectionData.begin() + std::min(index, bgCollectionData.size()), std::move(row));
    };
    // The order of these two moves matters. With rows X, Y, Day, Night and night true, the first
    // gives Night, X, Y, Day and the second Night, Day, X, Y. Swapped, Day would be pushed on to
    // index 2.
    move(first, 0, 0, 0);
    move(second, 1, 10, 1);
}

std::optional<BgCollectionSO> BgCollectionSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    BgCollectionSO so;
    const nlohmann::json& rows = f.List(j, "bgCollectionData", "");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "bgCollectionData[" + std::to_string(i) + "]";
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        BgCollectionData d;
        // The pair of enums is the lookup key, so a row that fails on one of the three enums is
        // left out. The results of the String and Int calls below are ignored, so trouble there
        // does not drop the row.
        if (!f.Enum(r, "bgTheme", d.bgTheme, where) || !f.Enum(r, "bgThemeEvent", d.bgThemeEvent, where) ||
            !f.Enum(r, "purchaseType", d.purchaseType, where))
            continue;
        f.String(r, "elementIcon", d.elementIcon, where);
        f.String(r, "previewIcon", d.previewIcon, where);
        f.Int(r, "levelStartUnlock", d.levelStartUnlock, where);
        f.Int(r, "levelUnlock", d.levelUnlock, where);
        f.String(r, "name", d.name, where);
        // Equal levels pass as a span of one level; 11 to 5 is logged, and the row is still added.
        if (!d.HasValidSpan())
            f.Error(where, "levelUnlock " + std::to_string(d.levelUnlock) + " is below levelStartUnlock " +
                               std::to_string(d.levelStartUnlock) + "; never a progress target");
        so.bgCollectionData.push_back(std::move(d));
    }
    return so;
}

// ---- in-game themes ----

bool BgThemeSO::IsValid(BgTheme theme, BgThemeEvent themeEvent) const {
    // Exact match only, with no fallback: false here means GetIngameTheme would answer with a
    // different theme.
    return std::any_of(bgThemeList.begin(), bgThemeList.end(),
                       [&](const IngameTheme& t) { return t.theme == theme && t.themeEvent == themeEvent; });
}

IngameTheme BgThemeSO::PlainTheme() {
    IngameTheme t;
    t.theme = BgTheme::Restaurant;
    t.themeEvent = BgThemeEvent::Day;
    // The board's built-in art, so the lot is still drawn without a table.
    t.root = "theme_restaurant_day_root";
    t.ground = "theme_restaurant_day_ground";
    t.deco = "theme_restaurant_day_deco";
    t.rootCover = "theme_restaurant_day_rootCover";
    t.sign = "theme_restaurant_day_sign";
    t.road = "theme_restaurant_day_road";
    t.bg = "theme_restaurant_day_bg";
    return t;
}

IngameTheme BgThemeSO::GetIngameTheme(BgTheme theme, BgThemeEvent themeEvent) const {
    for (const IngameTheme& t : bgThemeList)
        if (t.theme == theme && t.themeEvent == themeEvent) return t;
    // The fallback needs its own pass. Accepting Restaurant/Day during the first loop could hide
    // an exact match further down the list.
    for (const IngameTheme& t : bgThemeList)
        if (t.theme == BgTheme::Restaurant && t.themeEvent == BgThemeEvent::Day) return t;
    engine::Debug::Log("BgThemeSO: no Restaurant/Day theme; the board gets a plain theme");
    return PlainTheme();
}

std::optional<BgThemeSO> BgThemeSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    // A table that ends up with no rows is still returned; GetIngameTheme then serves PlainTheme
    // for every request.
    BgThemeSO so;
    const nlohmann::json& rows = f.List(j, "bgThemeList", "");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "bgThemeList[" + std::to_string(i) + "]";
        const nlohmann::json& r = rows[i];
        if (!r.is_object()) {
            f.Error(where, "is not an object; left out");
            continue;
        }
        IngameTheme t;
        if (!f.Enum(r, "theme", t.theme, where) || !f.Enum(r, "themeEvent", t.themeEvent, where)) continue;
        f.String(r, "root", t.root, where);
        f.String(r, "ground", t.ground, where);
        f.String(r, "deco", t.deco, where);
        f.String(r, "rootCover", t.rootCover, where);
        f.String(r, "sign", t.sign, where);
        f.String(r, "road", t.road, where);
        f.String(r, "bg", t.bg, where);
        so.bgThemeList.push_back(std::move(t));
    }
    return so;
}

std::optional<SplashSO> SplashSO::Parse(const std::string& text, const std::string& source) {
    const JsonFields f(source);
    nlohmann::json j = engine::ParseJson(text).value;
    if (j.is_discarded() || !j.is_object()) {
        f.Error("", "not a JSON object");
        return std::nullopt;
    }
    SplashSO s;
    // A splash is one object, not a list, and these results are ignored, so only text that is not
    // a JSON object gives nullopt.
    f.Enum(j, "themeEvent", s.themeEvent, "");
    f.String(j, "bg", s.bg, "");
    f.String(j, "logo", s.logo, "");
    return s;
}

}  // namespace game
